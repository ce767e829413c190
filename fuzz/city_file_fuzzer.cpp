// VORNEL.CIT as the city browser checks and opens it, and the virtual array
// store opening the same bytes under its own geometry. Byte 0 says how many
// of the following bytes are keys for the browser; the rest is the file.
// A file found sound stays sound after any browsing; a damaged one is left
// byte for byte as it was.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "input/city_database.h"
#include "input/city_file_check.h"
#include "input/input_program.h"
#include "input/virtual_array.h"

namespace {

constexpr const char* kCityFile = "VORNEL.CIT";
constexpr const char* kStoreFile = "STORE.TST";
constexpr std::size_t kMostKeys = 48;
constexpr int kMostElementsRead = 40;

void browse(const uint8_t* keys, std::size_t key_count) {
    input::PlaceGroup place{};
    std::memcpy(place.place, "FUZZVILLE", 9);
    run_screen_on_keys(keys, key_count, KeysMayRunOut::kYes, [&place] { city_select(place); });
}

void open_as_store(const uint8_t* data, std::size_t size, uint8_t put_index) {
    write_fuzz_file(kStoreFile, data, size);
    input::VirtualArray* array = input::varray_open(kStoreFile, 48, 30);
    if (array == nullptr) return;
    // An old array keeps the element size of its header, whatever was asked.
    static uint8_t element[input::kArrayDataLimit];
    const int32_t count = varray_count(array);
    for (int i = 0; i < kMostElementsRead && i < count; ++i) varray_get(array, i, element);
    varray_put(array, put_index, element);
    varray_close(array);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    input::install_input_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const KeysAndFile input = split_keys_and_file(data, size, kMostKeys);
    const uint8_t* file = input.file;
    const std::size_t file_size = input.file_size;
    const std::size_t key_count = input.key_count;
    begin_run_with_file(kCityFile, file, file_size);
    const input::CityFileState before = input::check_city_file(kCityFile).state;
    const std::string original = read_fuzz_file(kCityFile);
    browse(data + 1, key_count);
    const input::CityFileState after = input::check_city_file(kCityFile).state;
    if (before == input::CityFileState::kDamaged && read_fuzz_file(kCityFile) != original)
        std::abort();
    if (before != input::CityFileState::kDamaged && after == input::CityFileState::kDamaged)
        std::abort();

    open_as_store(file, file_size, key_count > 0 ? data[1] : 0);
    remove_run_files();
    return 0;
}
