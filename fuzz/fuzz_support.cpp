/*
 * Turns the fuzzer's bytes into what a target runs on: the global core record, the headless key
 * queue and files in the current directory. File names are relative, so enter_fuzz_directory has
 * to come first. begin_headless_run comes before a screen is run, because run_screen_on_keys
 * counts on the end of the process arriving as an exception. The record is global and keeps its
 * contents from one input to the next unless something refills it.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"
#include "screen/video.h"
#include "tests/support/chart_fixtures.h"

namespace {

constexpr int kClosingEscapes = 12;

const uint16_t kExtendedKeys[] = {
    screen::kKeyF1,   screen::kKeyF2,   screen::kKeyF3,    screen::kKeyF4,
    screen::kKeyF5,   screen::kKeyF6,   screen::kKeyHome,  screen::kKeyUp,
    screen::kKeyPgUp, screen::kKeyLeft, screen::kKeyRight, screen::kKeyEnd,
    screen::kKeyDown, screen::kKeyPgDn, screen::kKeyIns,   screen::kKeyDel,
};

// Picked by the first byte modulo the table's length, so reordering or adding entries changes what
// saved inputs mean: byte 7 gives 7 % 5 = 2, load_progressed_fixture(0).
void (*const kFixtures[])() = {
    load_natal_fixture,
    load_transit_fixture,
    [] { load_progressed_fixture(0); },
    [] { load_progressed_fixture(1); },
    load_comparative_fixture,
};

const char* const kRunFiles[] = {
    "VORNEL.ERR", "VORNEL.COR", "DEBUG.COR", "POTATO.COR", "NATEV.COR",   "PRGEV.COR",
    "TRNEV.COR",  "CUSP.COR",   "FACT.COR",  "VORNEL.PRN", "VORNEL1.$$$", "VORNEL2.$$$",
};

}  // namespace

void enter_fuzz_directory() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vornel-fuzz.XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::perror("fuzz directory");
        std::abort();
    }
}

void write_fuzz_file(const char* name, const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

std::string read_fuzz_file(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void begin_headless_run() {
    screen::headless_begin();
    frame::install_screen_progress();
    core::set_exit_trap(true);
}

std::size_t craft_core_record(const uint8_t* data, std::size_t size) {
    if (size >= core::kCoreRecordSize) {
        std::memcpy(&core::record, data, core::kCoreRecordSize);
        return core::kCoreRecordSize;
    }
    if (size == 0) {
        load_natal_fixture();
        return 0;
    }
    kFixtures[data[0] % (sizeof kFixtures / sizeof kFixtures[0])]();
    auto* bytes = reinterpret_cast<uint8_t*>(&core::record);
    std::size_t used = 1;
    // At most 64 patches, and only whole triples. With 9 bytes, the triples at 1 and 4 are applied
    // and 7 is returned, leaving two bytes for the caller.
    for (; used + 3 <= size && used < 1 + 3 * 64; used += 3) {
        // The modulo keeps any 16-bit offset inside the record.
        const std::size_t offset = (data[used] | (data[used + 1] << 8)) % core::kCoreRecordSize;
        bytes[offset] = data[used + 2];
    }
    return used;
}

KeysAndFile split_keys_and_file(const uint8_t* data, std::size_t size, std::size_t most_keys) {
    // Needs size of at least 1, or size - 1 wraps. With most_keys 32, a first byte of 40 asks for
    // 40 % 33 = 7 keys; if size is 5, only 4 are given and the file is empty.
    const std::size_t key_count = std::min<std::size_t>(data[0] % (most_keys + 1), size - 1);
    return {data + 1, key_count, data + 1 + key_count, size - 1 - key_count};
}

void push_fuzz_keys(const uint8_t* data, std::size_t size) {
    constexpr std::size_t kExtendedCount = sizeof kExtendedKeys / sizeof kExtendedKeys[0];
    for (std::size_t i = 0; i < size; ++i)
        screen::headless_push_key(data[i] < 0x80 ? data[i]
                                                 : kExtendedKeys[data[i] % kExtendedCount]);
    for (int i = 0; i < kClosingEscapes; ++i) screen::headless_push_key(screen::kKeyEsc);
}

void begin_run_with_file(const char* name, const uint8_t* data, std::size_t size) {
    begin_headless_run();
    std::memset(core::record.program_dir, 0, sizeof core::record.program_dir);
    write_fuzz_file(name, data, size);
}

void run_screen_on_keys(const uint8_t* keys, std::size_t key_count, KeysMayRunOut run_out,
                        const std::function<void()>& screen) {
    push_fuzz_keys(keys, key_count);
    try {
        screen();
    } catch (const core::ProcessExit&) {
    } catch (const screen::KeysExhausted&) {
        // Under kNo the exception goes on to the caller, so a screen still waiting after the
        // closing Escapes does not pass as a normal end.
        if (run_out == KeysMayRunOut::kNo) throw;
    }
}

void remove_run_files() {
    for (const char* name : kRunFiles) std::remove(name);
}
