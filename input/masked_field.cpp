/*
 * Runs the mask editor in rounds and lets a key out once the caller's parser has accepted and
 * stored the value. The cursor lives across the rounds, so after a refusal the user goes on at the
 * same cell. An accepted edit sets the shared record's calc_field_changed, which is never reset
 * here.
 */
#include "input/masked_field.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "input/editor.h"
#include "input/field_keys.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace input {

namespace {

// "Only digits can be typed here", or the letters the field takes ("Only N
// or S can be typed here"); nullptr for a key that is no character.
const char* character_refusal(screen::KeyCode key, const char* allowed) {
    // For a key outside the printable range there is no message, just the alarm.
    if (key < ' ' || key > '~') return nullptr;
    if (std::strpbrk(allowed, "0123456789") != nullptr) return "Only digits can be typed here";
    // Static, so that the returned pointer outlives the call; the next refusal overwrites the
    // text.
    static char refusal[48];
    std::string letters;
    for (const char* c = allowed; *c != '\0'; ++c) {
        // Lower-case forms and other characters are left out of the message: "NnSs" gives "N or
        // S".
        if (*c < 'A' || *c > 'Z') continue;
        if (!letters.empty()) letters += " or ";
        letters += *c;
    }
    std::snprintf(refusal, sizeof refusal, "Only %s can be typed here", letters.c_str());
    return refusal;
}

}  // namespace

screen::KeyCode edit_masked_field(int row, int column, const char* allowed, const char* mask,
                                  char* value, SidewaysKeys sideways, ParseAndStore parse,
                                  void* target) {
    // Cleared first, so that take_modified below answers for this field alone.
    editor.modified = false;
    uint16_t cursor = kDrawField;
    bool refused = false;
    for (;;) {
        uint16_t key = mask_edit(row, column, cursor, allowed, mask, value);
        bool is_sideways = key == screen::kKeyLeft || key == screen::kKeyRight;
        if (is_sideways && sideways == SidewaysKeys::kStay) continue;
        const char* refusal = nullptr;
        if (!is_sideways && !is_leave_key(key)) {
            refusal = character_refusal(key, allowed);
        } else if ((refusal = parse(value, target)) == nullptr) {
            // The message line is cleared only if a refusal was put there during this call.
            if (refused) screen::clear_message();
            if (take_modified()) core::record.calc_field_changed = 1;
            return key;
        }
        if (refusal != nullptr) {
            screen::error_message(refusal);
            refused = true;
        }
        screen::sound_alarm(0);
    }
}

}  // namespace input
