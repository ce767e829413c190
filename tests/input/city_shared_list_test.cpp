// A city list shared by two copies of the system (two working folders, the
// list beside the programs): a session's changes go onto the list as the
// other copy left it on disk, never over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/city_changes.h"
#include "input/city_file.h"
#include "input/city_file_check.h"
#include "tests/input/city_fixture.h"

namespace {

using input::CityChange;
using input::CityChangeKind;

// The same coordinates for every name. Changes identify entries by place and not by index, and
// city_list_of varies the coordinates with the position, so C as third entry of one list and
// second of another would otherwise be two different places.
input::PlaceGroup at(const std::string& name) {
    return place_of(name, 600, 300);
}

CityFileImage list_of(const std::vector<std::string>& names) {
    CityFileImage image = city_list_of(names);
    // Only the place is replaced; the links and next_free made by city_list_of stay valid.
    for (input::CityRecord& entry : image.entries) entry.place = at(place_text(entry.place));
    return image;
}

// The values are the kind, whether there is an entry to insert before, that entry, the old place
// and the new place. An insert has no old place, a delete no new one, and an edit has both but no
// entry to go before.
CityChange insert_before(const std::string& anchor, const std::string& name) {
    return {CityChangeKind::kInsert, true, at(anchor), {}, at(name)};
}
CityChange edit(const std::string& from, const std::string& to) {
    return {CityChangeKind::kEdit, false, {}, at(from), at(to)};
}
CityChange erase(const std::string& name) {
    return {CityChangeKind::kDelete, false, {}, at(name), {}};
}

// The expected list is the outcome of replaying the changes on A, C, Gamma, not on the A, B, C the
// session read.
struct SharedCase {
    const char* name;
    std::vector<CityChange> changes;
    std::vector<std::string> saved;
};

class CitySharedList : public CityTest, public ::testing::WithParamInterface<SharedCase> {};

// This session read A B C; meanwhile the other copy deleted B and added
// Gamma, and saved first.
TEST_P(CitySharedList, ChangesGoOntoTheListAsTheOtherCopyLeftIt) {
    write_city_image(city_path(), list_of({"A", "B", "C"}));
    input::CityFile city = input::locate_city_file(directory_ + "/");
    input::CityFileCheck check = input::check_city_file(city.source.c_str());
    ASSERT_EQ(check.state, input::CityFileState::kSound);
    // The bytes, existence and identity as first read are what the save has to compare with the
    // disk, so they must be taken before the other copy's list is written below.
    city.original = check.bytes;
    city.read_existed = check.existed;
    city.read_identity = check.identity;
    input::VirtualArray* copy = input::open_city_copy(city);
    ASSERT_NE(copy, nullptr);
    // The changes go onto the session's own copy and are also recorded in city.changes. The record
    // is needed because the copy alone still contains B and knows nothing of Gamma.
    ASSERT_TRUE(input::apply_city_changes(copy, GetParam().changes));
    city.changes = GetParam().changes;

    write_city_image(city_path(), list_of({"A", "C", "Gamma"}));
    ASSERT_TRUE(input::save_city_copy(city, copy));
    const CityFileImage saved = read_city_image(city_path());
    EXPECT_EQ(chain_places(saved, saved.header.first), GetParam().saved);
    // A successful save clears the record, so a later save cannot apply the same changes twice.
    EXPECT_TRUE(city.changes.empty());
}

// When B has vanished, an insert before it goes to the head of the list, and so does an edit of
// it, as Bee. Deleting the vanished B does nothing, and the edit of A after it still takes effect.
// The undelete puts C before A, giving C, A, Gamma.
INSTANTIATE_TEST_SUITE_P(
    Changes, CitySharedList,
    ::testing::Values(
        SharedCase{"insert", {insert_before("C", "Alpha")}, {"A", "Alpha", "C", "Gamma"}},
        SharedCase{"insert_before_a_vanished_entry",
                   {insert_before("B", "Alpha")},
                   {"Alpha", "A", "C", "Gamma"}},
        SharedCase{"edit", {edit("C", "Cee")}, {"A", "Cee", "Gamma"}},
        SharedCase{"edit_of_a_vanished_entry", {edit("B", "Bee")}, {"Bee", "A", "C", "Gamma"}},
        SharedCase{"delete", {erase("A")}, {"C", "Gamma"}},
        SharedCase{
            "delete_of_a_vanished_entry", {erase("B"), edit("A", "Ay")}, {"Ay", "C", "Gamma"}},
        SharedCase{"delete_then_undelete",
                   {erase("C"), {CityChangeKind::kUndelete, true, at("A"), {}, at("C")}},
                   {"C", "A", "Gamma"}}),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.name); });

// Nobody else wrote: the session's own list is written as it stands.
TEST_F(CityTest, AListNobodyElseChangedIsWrittenAsItStands) {
    // Nothing writes the file between this and the save, so the disk still matches what was read.
    write_city_image(city_path(), list_of({"A", "B"}));
    input::CityFile city = input::locate_city_file(directory_ + "/");
    input::CityFileCheck check = input::check_city_file(city.source.c_str());
    city.original = check.bytes;
    city.read_existed = check.existed;
    city.read_identity = check.identity;
    input::VirtualArray* copy = input::open_city_copy(city);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(input::apply_city_changes(copy, {erase("A")}));
    city.changes = {erase("A")};
    ASSERT_TRUE(input::save_city_copy(city, copy));
    const CityFileImage saved = read_city_image(city_path());
    EXPECT_EQ(chain_places(saved, saved.header.first), std::vector<std::string>{"B"});
    // The deleted chain is saved with the list, so A can still be restored in a later session.
    EXPECT_EQ(chain_places(saved, saved.header.deleted), std::vector<std::string>{"A"});
}

}  // namespace
