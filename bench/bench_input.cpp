// Prints what the world atlas costs the input program: opening it (reading
// and checking the whole file), and each typed key's narrowing of the list,
// both as the search alone and as the whole screen's work on the headless
// terminal. Peak memory of INPUT.X with the atlas open is in bench_goals.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "core/atlas_file.h"
#include "input/atlas_screen.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Running mean and worst case of a set of timings. print divides by count, so at least one add
// must come before it.
struct Figures {
    double total = 0;
    double worst = 0;
    int count = 0;

    void add(double ms) {
        total += ms;
        worst = std::max(worst, ms);
        ++count;
    }
    void print(const char* what) const {
        std::printf("  %-44s mean %8.4f ms, worst %8.4f ms (%d)\n", what, total / count, worst,
                    count);
    }
};

const char* const kTyped[] = {"london",         "new york city", "zurich", "saint-etienne",
                              "kathmandu",      "sao paulo",     "a",      "m",
                              "los angeles",    "xyz",           "ulm",    "adelaide",
                              "rio de janeiro", "st. gallen"};

}  // namespace

int main() {
    // The path is joined from adjacent string literals, so VORNEL_BIN_DIR has to be defined as a
    // quoted literal.
    const std::string file = VORNEL_BIN_DIR "/VORNEL.ATL";
    core::Atlas atlas;
    std::string error;
    Figures open;
    for (int round = 0; round < 20; ++round) {
        const Clock::time_point start = Clock::now();
        // Each round loads into the same atlas object, and the one from the last round serves the
        // two measurements below.
        if (!core::atlas_load(file, atlas, error)) {
            std::printf("%s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        open.add(milliseconds_since(start));
    }
    std::printf("world atlas: %u places, %zu bytes\n", core::atlas_place_count(atlas),
                atlas.bytes.size());
    open.print("opening (read and check the whole file)");

    Figures search;
    // Sums the name lengths that are read. The exit status depends on it, so the reads in the
    // timed loop cannot be dropped as unused.
    uint32_t shown = 0;
    for (int round = 0; round < 50; ++round) {
        for (const char* word : kTyped) {
            const std::string typed = word;
            // Length 0 is included: "ulm" is searched as "", "u", "ul" and "ulm", four timings for
            // three letters.
            for (std::size_t length = 0; length <= typed.size(); ++length) {
                const Clock::time_point start = Clock::now();
                const core::AtlasRange range = atlas_find(atlas, typed.substr(0, length).c_str());
                // The range is half open, and at most 13 of its places are read however many
                // match; an empty range reads none.
                for (uint32_t i = range.first; i < range.end && i < range.first + 13; ++i)
                    shown += static_cast<uint32_t>(core::atlas_place(atlas, i).name_length);
                search.add(milliseconds_since(start));
            }
        }
    }
    search.print("a key's narrowing: search and 13 lines");

    Figures screen;
    for (const char* word : kTyped) {
        screen::headless_begin();
        screen::apply_colours();
        const std::string typed = word;
        screen::headless_push_text(typed);
        // All the keys must be queued before the clock starts, because the single call to
        // atlas_select works through them without returning here.
        screen::headless_push_keys(
            {screen::kKeyDown, screen::kKeyPgDn, screen::kKeyBackspace, screen::kKeyEsc});
        const Clock::time_point start = Clock::now();
        input::atlas_select(atlas, "", 0);
        // One call handles the typed letters and the four keys after them, so its time is shared
        // out: "ulm" divides by 3 + 4 = 7. The worst figure printed is therefore the worst average
        // of a word, not the slowest single key.
        screen.add(milliseconds_since(start) / static_cast<double>(typed.size() + 4));
    }
    screen.print("a key on the atlas screen, drawn (headless)");
    // Exits with 1 when no name length was read at all, so a run whose searches found nothing does
    // not pass as a success.
    return shown == 0;
}
