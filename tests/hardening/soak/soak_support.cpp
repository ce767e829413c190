/*
 * Drives a program's real entry point with seeded random keys until a set number of keys has been
 * read. SetUp lays out a scratch directory and turns the end of the process into an exception;
 * soak then fills the record, writes it to the core file, queues keys and runs the program, over
 * and over. The global core::record links these steps: the prepare hook changes it, the core file
 * carries it, and the two are compared after a process end. One generator per soak feeds both the
 * hook and the keys, so a seed fixes every draw.
 */
#include "tests/hardening/soak/soak_support.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/support/chart_fixtures.h"

namespace {

const uint16_t kEditingKeys[] = {
    screen::kKeyHome,  screen::kKeyUp,   screen::kKeyPgUp,      screen::kKeyLeft, screen::kKeyRight,
    screen::kKeyEnd,   screen::kKeyDown, screen::kKeyPgDn,      screen::kKeyIns,  screen::kKeyDel,
    screen::kKeyEnter, screen::kKeyEsc,  screen::kKeyBackspace,
};
const uint16_t kFunctionKeys[] = {screen::kKeyF1, screen::kKeyF2, screen::kKeyF3,
                                  screen::kKeyF4, screen::kKeyF5, screen::kKeyF6};

// Reports success and leaves the string alone, so the frame goes on without a real terminal.
bool terminal_stand_in(std::string&) {
    return true;
}

// The array is taken by reference so that N is deduced; a key added to a table needs no count
// changed.
template <std::size_t N>
uint16_t pick(std::mt19937& random, const uint16_t (&keys)[N]) {
    return keys[random() % N];
}

// Function keys are kept rare, since most of them leave the screen at once.
// Never the command-shell key: it would start a real shell.
uint16_t random_key(std::mt19937& random, const std::vector<uint16_t>& favoured) {
    // Of 20 equal chances, 8 go to the favoured keys, 5 to editing keys, 1 to function keys and 6
    // to any 7-bit code. With no favoured keys the first 8 fall through to the editing keys, which
    // then get 13.
    const unsigned choice = random() % 20;
    if (choice < 8 && !favoured.empty()) return favoured[random() % favoured.size()];
    if (choice < 13) return pick(random, kEditingKeys);
    if (choice < 14) return pick(random, kFunctionKeys);
    return static_cast<uint16_t>(random() % 0x80);
}

void expect_saved_record_is_core() {
    static core::CoreRecord saved;
    // The assertion leaves only this helper, but as a fatal failure it also stops the loop in
    // soak.
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof saved, &saved))
        << "VORNEL.COR does not read back";
    EXPECT_EQ(std::memcmp(&saved, &core::record, sizeof saved), 0)
        << "VORNEL.COR differs from the record in memory";
}

// Every *.COR file of the current directory reads back as a core record.
void expect_core_files_read_back() {
    static core::CoreRecord record;
    for (const std::string& name : core::files_with_extension(".COR"))
        EXPECT_TRUE(core::read_core_file(name.c_str(), sizeof record, &record))
            << name << " does not read back";
}

}  // namespace

void SoakTest::SetUp() {
    // Must come first, since path() below depends on the scratch directory.
    ScratchDirectory::SetUp();
    const std::vector<unsigned char> help = read_bytes(VORNEL_SOURCE_DIR "/data/VORNEL.HLP");
    ASSERT_FALSE(help.empty());
    write_bytes(path("VORNEL.HLP"), help);
    // From here on a process end arrives as core::ProcessExit, which soak catches.
    core::set_exit_trap(true);
    frame::frame_terminal_open = terminal_stand_in;
}

SoakFigures SoakTest::soak(const SoakPlan& plan) {
    std::mt19937 random(plan.seed);
    SoakFigures figures;
    char name[] = "PROGRAM.X", dash_f[] = "-F", pattern[] = "*.COR", dash_a[] = "-A";
    char* argv[] = {name, dash_f, pattern, dash_a, nullptr};
    // The target is tested between runs only, so the last run may read past it.
    while (figures.keys < plan.key_target && !::testing::Test::HasFatalFailure()) {
        screen::headless_begin();
        plan.prepare_run(random);
        // Written after prepare_run, so that the file holds what the hook left in the record.
        if (!write_core_file(core::kCoreFileName, sizeof core::record, &core::record)) {
            ADD_FAILURE() << "cannot write the record a run starts with";
            break;
        }
        int queued = 0;
        if (!plan.preludes.empty()) {
            const std::vector<uint16_t>& prelude = plan.preludes[random() % plan.preludes.size()];
            screen::headless_push_keys(prelude);
            queued = static_cast<int>(prelude.size());
        }
        // These go behind the prelude, which is therefore read first and opens the deep screen for
        // them.
        for (int i = 0; i < plan.keys_per_run; ++i)
            screen::headless_push_key(random_key(random, plan.favoured_keys));
        queued += plan.keys_per_run;
        ++figures.runs;
        try {
            frame::program_main(4, argv, *plan.hooks);
        } catch (const core::ProcessExit& exit) {
            ++figures.process_ends;
            EXPECT_EQ(exit.code, 0) << "run " << figures.runs << " (seed " << plan.seed << ")";
            expect_saved_record_is_core();
            if (plan.after_process_end != nullptr) plan.after_process_end();
        } catch (const screen::KeysExhausted&) {
            // The program was stopped in mid-use and need not have saved, so the file is not
            // compared with the record here.
            ++figures.dry_queues;
            // The process would end here; its exit hook tidies up as the
            // next start of the program expects.
            if (plan.hooks->on_end != nullptr) plan.hooks->on_end();
        }
        // Only keys really read count: a prelude of 5 with 400 random keys and 100 left over adds
        // 305.
        figures.keys += queued - static_cast<long>(screen::headless_keys_left());
        expect_core_files_read_back();
    }
    // The files left show how far the keys reached (city database,
    // environments, printer output).
    std::string files;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += " " + entry.path().filename().string();
    std::printf(
        "[ soak     ] %s: %ld keys in %d runs (%d process ends, %d dry queues), seed %u; "
        "files:%s\n",
        plan.hooks->own_program_name, figures.keys, figures.runs, figures.process_ends,
        figures.dry_queues, plan.seed, files.c_str());
    return figures;
}

void load_random_fixture_chart(std::mt19937& random) {
    // The progressed fixture has two of the five cases, one for each argument, so it comes up
    // twice as often as any other.
    switch (random() % 5) {
        case 0:
            load_natal_fixture();
            break;
        case 1:
            load_transit_fixture();
            break;
        case 2:
            load_progressed_fixture(0);
            break;
        case 3:
            load_progressed_fixture(1);
            break;
        default:
            load_comparative_fixture();
            break;
    }
}
