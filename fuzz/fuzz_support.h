// Common ground of the fuzz targets: a scratch current directory, the
// headless terminal with the exit trap, crafted core records and key queues
// built from the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Once, from LLVMFuzzerInitialize: a private temporary current directory.
void enter_fuzz_directory();
void write_fuzz_file(const char* name, const uint8_t* data, std::size_t size);
// The whole file, or nothing when it cannot be read.
std::string read_fuzz_file(const char* name);

// A blank headless page, empty queues, core::ProcessExit instead of exiting.
void begin_headless_run();

// Fills the global core record from the bytes: a whole record when there are
// enough of them, else one of the fixture charts (chosen by the first byte)
// patched by the following (offset low, offset high, value) triples.
// Returns how many bytes it used.
std::size_t craft_core_record(const uint8_t* data, std::size_t size);

// Queues one key per byte (ASCII below 0x80, the cursor and function keys
// above; never the command-shell key), then enough Esc keys to leave every
// screen, so that no run leaves a window or an array open.
void push_fuzz_keys(const uint8_t* data, std::size_t size);

// Bytes that are keys and then a file: the first byte (of at least one)
// says how many of the following bytes, up to most_keys, are keys.
struct KeysAndFile {
    const uint8_t* keys;
    std::size_t key_count;
    const uint8_t* file;
    std::size_t file_size;
};
KeysAndFile split_keys_and_file(const uint8_t* data, std::size_t size, std::size_t most_keys);

// A blank headless run with no program directory, and the file of the name
// in the current directory holding the bytes: the file a screen finds.
void begin_run_with_file(const char* name, const uint8_t* data, std::size_t size);

// Runs a screen on the keys (queued as push_fuzz_keys does) until it returns
// or ends the process; where a screen may ask for more keys than the closing
// Escapes give, running out of keys ends it too.
enum class KeysMayRunOut : bool { kNo, kYes };
void run_screen_on_keys(const uint8_t* keys, std::size_t key_count, KeysMayRunOut run_out,
                        const std::function<void()>& screen);

// Files a run may leave behind that would otherwise grow across runs.
void remove_run_files();
