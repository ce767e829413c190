// Shared by the city tests: a program directory of its own for each test,
// city files written and read back byte for byte, and the chains read out of
// them by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "input/city_records.h"
#include "tests/support/scratch_directory.h"

struct CityFileImage {
    int32_t logical_length = 16;
    int16_t element_size = input::kCityElementSize;
    int16_t slot_count = input::kCitySlots;
    input::CityHeader header{input::kNoCity, input::kNoCity, 1, {}};
    std::vector<input::CityRecord> entries;  // entries[i] is element i + 1
};

// A sound file whose list holds the places in order (indexes 1, 2, ...).
CityFileImage city_list_of(const std::vector<std::string>& places);
void write_city_image(const std::string& path, const CityFileImage& image);
CityFileImage read_city_image(const std::string& path);

// The places of a chain, following next links from head; a prev link that
// disagrees, or a walk longer than the file, fails the test.
std::vector<std::string> chain_places(const CityFileImage& image, int16_t head);
std::string place_text(const input::PlaceGroup& place);
input::PlaceGroup place_of(const std::string& text, int16_t latitude, int16_t longitude);

// Keys that type one entry into the browser's five fields.
std::vector<uint16_t> city_entry_keys(const std::string& place, const std::string& latitude,
                                      char north_south, const std::string& longitude,
                                      char east_west);

class CityTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string city_path() const { return directory_ + "/VORNEL.CIT"; }
    // Runs the browser over the queued keys with chart as the caller's place.
    bool run_browser(const std::vector<uint16_t>& keys);

    std::string directory_;
    std::string old_directory_;
    input::PlaceGroup chart_{};
};
