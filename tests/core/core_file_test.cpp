/*
 * Writes core files into a scratch directory and reads them back, checking both the bytes on disk
 * and what reaches the caller's record. A core file is the record followed by a four-byte trailer,
 * the sum of the record's bytes, and a read succeeds only if the two agree. Most failure tests
 * fill a destination or an old file first and then check that the failed call left it as it was.
 * The text in dump_label tells one record from another.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "tests/core/file_size_limit.h"
#include "tests/support/scratch_directory.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CoreFile : public ScratchDirectory {
  protected:
    core::CoreRecord record_with_text(const char* text) {
        core::CoreRecord record;
        core::build_default_record(record);
        std::strcpy(record.dump_label, text);
        return record;
    }
};

// The file must hold at least four bytes, or the iterator would start before its beginning; the
// caller asserts the size first.
Bytes trailer_of(const Bytes& file) {
    return Bytes(file.end() - 4, file.end());
}

// Bytes count as signed: 0x7F and 0x80 are 127 and -128, which add up to -1, four bytes of 0xFF.
// An unsigned sum would give 255. The last case, 127 + 127 + 2 = 256, shows the byte order, as its
// 1 lands in the second byte.
TEST_F(CoreFile, TrailerIsTheSumOfSignedBytesLittleEndian) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, unsigned char>> bytes;  // all others zero
        Bytes trailer;
    };
    const Case cases[] = {
        {"all zero", {}, {0x00, 0x00, 0x00, 0x00}},
        {"one 0xFF is -1", {{100, 0xFF}}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"0x7F and 0x80 give -1", {{0, 0x7F}, {3073, 0x80}}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"positive bytes add up", {{1, 0x7F}, {2, 0x7F}, {3, 0x02}}, {0x00, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Bytes data(core::kCoreRecordSize, 0);
        for (const auto& [offset, value] : c.bytes) data[offset] = value;
        ASSERT_TRUE(core::write_core_file("T.COR", data.size(), data.data())) << c.what;
        const Bytes file = read_bytes("T.COR");
        ASSERT_EQ(file.size(), core::kCoreRecordSize + 4) << c.what;
        EXPECT_EQ(Bytes(file.begin(), file.begin() + core::kCoreRecordSize), data) << c.what;
        EXPECT_EQ(trailer_of(file), c.trailer) << c.what;
    }
}

TEST_F(CoreFile, RecordReadsBackAsWritten) {
    const core::CoreRecord written = record_with_text("round trip");
    ASSERT_TRUE(core::write_core_file(core::kCoreFileName, sizeof written, &written));
    EXPECT_TRUE(core::core_file_exists(core::kCoreFileName));
    core::CoreRecord read{};
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof read, &read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
}

TEST_F(CoreFile, MissingFileNeitherExistsNorReads) {
    // The record is filled beforehand, so that a failed read that cleared or partly filled it
    // would show in the comparison.
    core::CoreRecord untouched = record_with_text("untouched");
    const core::CoreRecord before = untouched;
    EXPECT_FALSE(core::core_file_exists("NONE.COR"));
    EXPECT_FALSE(core::read_core_file("NONE.COR", sizeof untouched, &untouched));
    EXPECT_EQ(std::memcmp(&untouched, &before, sizeof before), 0);
}

// An environment file that is a FIFO is no core file: looking at it and
// reading it never wait for a writer.
TEST_F(CoreFile, AFifoNeitherExistsNorReadsAndNeverWaits) {
    // Opening a FIFO for reading normally blocks until a writer opens it, and there is none here,
    // so a plain open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo("PIPE.COR", 0644), 0);
    EXPECT_FALSE(core::core_file_exists("PIPE.COR"));
    core::CoreRecord untouched{};
    EXPECT_FALSE(core::read_core_file("pipe.cor", sizeof untouched, &untouched));
    EXPECT_STREQ(core::not_a_regular_file("PIPE.COR"), "a FIFO, not a regular file");
    // Null means there is nothing to object to, and a missing file gives it too, so null does not
    // prove that the file exists.
    EXPECT_EQ(core::not_a_regular_file("NONE.COR"), nullptr);
}

TEST_F(CoreFile, DamagedFilesFailAndLeaveTheDestinationAlone) {
    const core::CoreRecord written = record_with_text("original");
    ASSERT_TRUE(core::write_core_file("GOOD.COR", sizeof written, &written));
    const Bytes good = read_bytes("GOOD.COR");

    struct Damage {
        const char* what;
        Bytes file;
    };
    std::vector<Damage> damages;
    damages.push_back({"empty", {}});
    damages.push_back({"lacks the last trailer byte", Bytes(good.begin(), good.end() - 1)});
    // The offsets touch the record's first byte, its middle, its last byte and the trailer itself,
    // so damage on either side of the comparison must be noticed.
    for (std::size_t offset : {std::size_t{0}, std::size_t{1500}, core::kCoreRecordSize - 1,
                               core::kCoreRecordSize + 2}) {
        Bytes flipped = good;
        // Flipping the lowest bit changes a record byte by exactly 1, so the sum can no longer
        // match. In the trailer's third byte it changes the stored sum by 65536.
        flipped[offset] ^= 0x01;
        damages.push_back({"one byte flipped", flipped});
    }
    for (const Damage& damage : damages) {
        write_bytes("BAD.COR", damage.file);
        core::CoreRecord destination = record_with_text("destination");
        const core::CoreRecord before = destination;
        EXPECT_FALSE(core::read_core_file("BAD.COR", sizeof destination, &destination))
            << damage.what;
        EXPECT_EQ(std::memcmp(&destination, &before, sizeof before), 0) << damage.what;
    }
}

// The trailer is looked for right after the record and not at the end of the file, so a longer
// file still reads.
TEST_F(CoreFile, BytesAfterAValidTrailerDoNotMatter) {
    const core::CoreRecord written = record_with_text("with a tail");
    ASSERT_TRUE(core::write_core_file("TAIL.COR", sizeof written, &written));
    Bytes file = read_bytes("TAIL.COR");
    file.insert(file.end(), {1, 2, 3, 4, 5, 6, 7});
    write_bytes("TAIL.COR", file);
    core::CoreRecord read{};
    ASSERT_TRUE(core::read_core_file("TAIL.COR", sizeof read, &read));
    EXPECT_STREQ(read.dump_label, "with a tail");
}

TEST_F(CoreFile, WritingOverALongerFileLeavesExactlyTheNewRecord) {
    write_bytes("LONG.COR", Bytes(10000, 0xAA));
    const core::CoreRecord written = record_with_text("shorter now");
    ASSERT_TRUE(core::write_core_file("LONG.COR", sizeof written, &written));
    // The size shows that nothing of the 10000 old bytes remains. Reading back alone would not,
    // since bytes after the trailer are ignored.
    EXPECT_EQ(std::filesystem::file_size("LONG.COR"), core::kCoreRecordSize + 4);
    core::CoreRecord read{};
    ASSERT_TRUE(core::read_core_file("LONG.COR", sizeof read, &read));
    EXPECT_STREQ(read.dump_label, "shorter now");
}

// A record marked 204 reads like a current one, marked 205, because only the trailer decides. A
// caller that depends on the layout has to look at core_version itself.
TEST_F(CoreFile, VersionIsNotCheckedHere) {
    core::CoreRecord written = record_with_text("old layout");
    written.core_version = 204;
    ASSERT_TRUE(core::write_core_file(core::kCoreFileName, sizeof written, &written));
    core::CoreRecord read{};
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof read, &read));
    EXPECT_EQ(read.core_version, 204);
}

// A write that fails half-way (here: the file-size limit, as a full disk
// would) leaves the old file whole and no temporary file behind.
TEST_F(CoreFile, FailedWriteLeavesTheOldFileWhole) {
    const core::CoreRecord old_record = record_with_text("old and whole");
    ASSERT_TRUE(core::write_core_file(core::kCoreFileName, sizeof old_record, &old_record));

    const core::CoreRecord new_record = record_with_text("new");
    // Starts as true, so the test also fails if the body never runs and the write is not tried.
    bool written = true;
    // An ASSERT inside the helper returns only from the helper; this macro carries the failure on
    // and ends the test. The limit of 1000 bytes is less than the record, so the write cannot
    // finish.
    ASSERT_NO_FATAL_FAILURE(run_with_file_size_limit(1000, [&] {
        written = core::write_core_file(core::kCoreFileName, sizeof new_record, &new_record);
    }));

    EXPECT_FALSE(written);
    core::CoreRecord read{};
    ASSERT_TRUE(core::read_core_file(core::kCoreFileName, sizeof read, &read));
    EXPECT_STREQ(read.dump_label, "old and whole");
    std::size_t entries = 0;
    // The old core file must be the only regular file left; a forgotten temporary file would make
    // the count 2.
    for (const auto& entry : std::filesystem::directory_iterator(directory()))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1u);
}

// The write reports failure and does not create the directories on the way.
TEST_F(CoreFile, WriteIntoAMissingDirectoryFails) {
    const core::CoreRecord record = record_with_text("nowhere");
    EXPECT_FALSE(core::write_core_file("NO/SUCH/DIR/VORNEL.COR", sizeof record, &record));
}

}  // namespace
