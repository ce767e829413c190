/*
 * Decides which keys may leave a cusp or planet screen. read_command_key gives each key to the
 * function-key handler first and returns it once key_passes finds it offered for the record's
 * chart type. Otherwise W and D are tried as file keys, and what is left sounds the alarm.
 */
#include "core/core_record.h"
#include "display/display_program.h"
#include "display/display_screens.h"
#include "screen/video.h"

namespace display {

namespace {

bool comparative_only(int16_t type) {
    return type == core::kComparative;
}
bool all_but_comparative(int16_t type) {
    return type != core::kComparative;
}
bool transit_only(int16_t type) {
    return type == core::kTransit;
}
bool progressed_only(int16_t type) {
    return type == core::kProgressed;
}

struct ScreenKey {
    screen::KeyCode key;
    bool (*offered)(int16_t chart_type);
};

const ScreenKey kScreenKeys[] = {
    {'1', comparative_only}, {'2', comparative_only},    {'A', comparative_only},
    {'B', comparative_only}, {'H', all_but_comparative}, {'N', all_but_comparative},
    {'T', transit_only},     {'P', progressed_only},
};

}  // namespace

screen::KeyCode upper_case_key(screen::KeyCode key) {
    return key >= 'a' && key <= 'z' ? static_cast<screen::KeyCode>(key - 'a' + 'A') : key;
}

// The command of the screen already shown is refused, so N on the natal planets does not start
// that screen again. Letters are compared in upper case, as current_command holds them.
bool key_passes(const DisplayState& state, screen::KeyCode key) {
    key = upper_case_key(key);
    if (key == state.current_command) return false;
    for (const ScreenKey& entry : kScreenKeys) {
        if (entry.key == key) return entry.offered(core::record.chart_type);
    }
    return false;
}

screen::KeyCode read_command_key(const DisplayState& state) {
    for (;;) {
        screen::KeyCode key = handle_function_key(screen::read_key());
        if (key_passes(state, key)) return key;
        if (!handle_chart_file_key(key)) screen::sound_alarm(0);
    }
}

}  // namespace display
