// Records of an open table: append, fields, marks, the phantom record, exclusive
// opening and what reaches the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <optional>

#include "fixtures.h"

namespace trq::platform::testing {
namespace {

// Checks one table at a time, both as the open Table shows it and as the bytes stand in its file.
// A test creates an empty table in a temporary directory, opens it, changes records and reads them
// back. Changes stay with the open table until a commit, a close or the end of its scope stores
// them, so tests that look for stored records first go through one of these. The header tests
// start from miscounted, which stores records normally and then falsifies the count. DADOSB sizes
// follow from 193 header bytes, 78 per record and one end mark.
const ManualClock kCreated(Date::from_ymd(2024, 3, 15));

// Tests declare it ahead of their Table, so the table is destroyed, and what it still holds
// stored, before the directory object goes. dir must stay the first member, because file is built
// from it.
struct SmallTable {
    TempDir dir;
    std::filesystem::path file = dir / "DADOSB.DBF";
    SmallTable() { Table::create(file, dadosb_fields(), kCreated); }
};

TEST(Records, AppendPutGetAndMarksCountedByRecordCount) {
    SmallTable s;
    Table t = Table::open(s.file, kCreated);
    EXPECT_EQ(t.record_count(), 0u);
    // With no records the position is past the end and before the beginning at once.
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    for (int i = 1; i <= 3; ++i) {
        t.append_blank();
        EXPECT_EQ(t.recno(), static_cast<std::uint32_t>(i));
        EXPECT_EQ(t.get_text("HIST"), std::string(40, ' '));   // a new record is blank
        EXPECT_EQ(t.get_number("FLS"), 0.0);
        // Lower case here, and "fls" further down, because field names match in any case.
        t.put_text("planilha", "0001-24");
        t.put_number("FLS", i * 10);
    }
    t.go_to(2);
    t.mark_deleted();
    EXPECT_TRUE(t.deleted());
    // record_count() includes marked records and count() leaves them out, so one mark among three
    // gives 3 and 2.
    EXPECT_EQ(t.record_count(), 3u);
    EXPECT_EQ(t.count(), 2u);
    EXPECT_EQ(t.get_number("FLS"), 20.0);   // a marked record still reads
    t.unmark_deleted();
    EXPECT_EQ(t.count(), 3u);
    t.go_to(3);
    EXPECT_EQ(t.get_number("FLS"), 30.0);
    // Field indexes start at 0, so the last of the five fields has index 4.
    EXPECT_EQ(t.field("fls").index, 4u);
    EXPECT_FALSE(t.find_field("NADA"));
    try {
        (void)t.get_text("NADA");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::NoSuchField);
        EXPECT_EQ(e.field(), "NADA");
    }
}

TEST(PhantomRecord, ReadsEmptyAndRefusesWrites) {
    SmallTable s;
    Table t = Table::open(s.file, kCreated);
    t.append_blank();
    t.put_text("HIST", "x");
    t.put_number("VLR_VENCTO", 5);
    // With one record stored, 0 lies before it, 2 just past it and 99 far past it, yet they share
    // one phantom position.
    for (std::uint32_t r : {0u, 2u, 99u}) {
        t.go_to(r);
        EXPECT_TRUE(t.eof()) << r;
        EXPECT_EQ(t.recno(), 2u) << r;   // record_count() + 1
        EXPECT_EQ(t.get_text("HIST"), std::string(40, ' '));
        EXPECT_EQ(t.get_number("VLR_VENCTO"), 0.0);
        EXPECT_FALSE(t.deleted());
        // The unary plus turns each lambda into a plain function pointer. Without it the three
        // would have different types and could not form one list.
        for (auto write : {+[](Table& x) { x.put_text("HIST", "y"); }, +[](Table& x) { x.put_number("FLS", 1); },
                           +[](Table& x) { x.mark_deleted(); }}) {
            try {
                write(t);
                // ADD_FAILURE lets the loop go on, so the remaining writes are still tried; FAIL
                // would leave the test here.
                ADD_FAILURE() << "wrote on the phantom record";
            } catch (const TableError& e) {
                EXPECT_EQ(e.fault(), TableFault::NoRecord);
            }
        }
    }
    // A refused write must not append a record on its own either.
    EXPECT_EQ(t.record_count(), 1u);
}

// Several numbers of a record written together: all of them, or none when one does not
// fit (its position is told); a write that changes nothing leaves the table unchanged.
TEST(Records, NumbersWrittenTogetherAllOrNone) {
    SmallTable s;
    Table t = Table::open(s.file, kCreated);
    t.append_blank();
    // Clears the changes of the append, so that has_changes() below tells only of the writes that
    // follow.
    t.commit();
    const FieldId value = t.field("VLR_VENCTO"), fls = t.field("FLS"), hist = t.field("HIST");
    const std::array<FieldId, 2> both{value, fls};
    EXPECT_EQ(t.put_numbers(both, std::array{1234.565, 7.0}), std::nullopt);
    EXPECT_EQ(t.get_text(value), "        1234.57");   // rounded as put_number rounds
    EXPECT_EQ(t.get_text(fls), "    7");
    t.commit();
    // 1234.57 gives the same text that 1234.565 was rounded to, so the stored bytes do not differ
    // and nothing counts as changed.
    EXPECT_EQ(t.put_numbers(both, std::array{1234.57, 7.0}), std::nullopt);
    EXPECT_FALSE(t.has_changes());
    EXPECT_EQ(t.put_numbers(both, std::array{1.0, 123456.0}), std::optional<std::size_t>(1));   // FLS has 5 places
    // 1e13 has 14 digits; with the point and two decimals it needs 17 places, and VLR_VENCTO has
    // 15. The position told is therefore 0.
    EXPECT_EQ(t.put_numbers(both, std::array{1e13, 1.0}), std::optional<std::size_t>(0));
    EXPECT_FALSE(t.has_changes());
    // In the first refused call the 1.0 for this field would have fitted. Still reading 1234.57
    // shows that the values are checked before the first one is stored.
    EXPECT_EQ(t.get_number(value), 1234.57);
    EXPECT_EQ(t.get_number(fls), 7.0);
    // A field of the wrong type throws, unlike a number that does not fit, which is told by its
    // position. The valid number ahead of it stays unwritten too.
    EXPECT_THROW((void)t.put_numbers(std::array{value, hist}, std::array{1.0, 2.0}), TableError);   // HIST is text
    EXPECT_EQ(t.get_number(value), 1234.57);
    // The table has one record, so this is the phantom record.
    t.go_to(2);
    try {
        (void)t.put_numbers(both, std::array{1.0, 2.0});
        ADD_FAILURE() << "wrote on the phantom record";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::NoRecord);
    }
    EXPECT_FALSE(t.has_changes());
}

// The fields between the numbers written together keep their bytes, also when the
// numbers change.
TEST(Records, NumbersWrittenTogetherLeaveTheFieldsBetweenThem) {
    TempDir dir;
    Table::create(dir / "TAB_EXCL.DBF", tab_excl_fields(), kCreated);
    Table t = Table::open(dir / "TAB_EXCL.DBF", kCreated);
    t.append_blank();
    // Both fields are filled beforehand, so that bytes spoiled by the joint write would show when
    // they are read back.
    t.put_number("IND_01", 12.5);
    t.put_text("DES_01", "primeira");
    const std::array<FieldId, 2> apart{t.field("VAR_01"), t.field("VAR_02")};
    // The numbers are stored with four decimals, right-aligned in 8 places: 1.5 takes two leading
    // blanks and -2.25 one, its sign using the other.
    EXPECT_EQ(t.put_numbers(apart, std::array{1.5, -2.25}), std::nullopt);
    EXPECT_EQ(t.get_text("VAR_01"), "  1.5000");
    EXPECT_EQ(t.get_text("VAR_02"), " -2.2500");
    EXPECT_EQ(t.get_number("IND_01"), 12.5);
    EXPECT_EQ(t.get_text("DES_01"), "primeira   ");
}

TEST(Opening, IsExclusiveAndReportsMissingOrExistingFiles) {
    SmallTable s;
    Table first = Table::open(s.file, kCreated);
    // The lock holds within one process too: a second Table on the same file is refused while the
    // first is open.
    try {
        (void)Table::open(s.file, kCreated);
        FAIL() << "opened twice";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::Locked);
        EXPECT_EQ(e.table(), "DADOSB");
    }
    first.close();
    // The Table made here is a temporary and is gone at the end of the statement, so it holds no
    // lock afterwards.
    EXPECT_NO_THROW((void)Table::open(s.file, kCreated));
    try {
        (void)Table::open(s.dir / "NADA.DBF", kCreated);
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::Missing);
    }
    const std::string before = read_file(s.file);
    try {
        // The fields differ from those of DADOSB, so an overwritten file could not pass the
        // comparison of bytes below.
        Table::create(s.file, plan_esp_fields(), kCreated);
        FAIL() << "replaced a table";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::Exists);
    }
    EXPECT_EQ(read_file(s.file), before);
    // One entry is the table itself. The failed open of NADA.DBF and the refused create must both
    // leave no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir.path()), {}), 1);   // no temporary left
}

TEST(Opening, AnIndexFileHeldElsewhereIsNotReplaced) {
    SmallTable s;
    write_file(s.dir / "PANVEN2.NTX", "held");
    const int other = ::open((s.dir / "PANVEN2.NTX").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // flock belongs to the open file description, so this separate descriptor conflicts with the
    // table's own attempt although both are in one process.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    Table t = Table::open(s.file, kCreated);
    try {
        t.add_order(panven2());
        ADD_FAILURE() << "built over a held index file";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::Locked);
    }
    // The content survives only if the lock is taken before the file is cut or rewritten.
    EXPECT_EQ(read_file(s.dir / "PANVEN2.NTX"), "held");
    EXPECT_EQ(t.order_count(), 0u);
    ::close(other);
    // Closing the descriptor released its lock. The same open table can now build the index, so
    // the earlier refusal left it usable.
    EXPECT_TRUE(t.add_order(panven2()));
    EXPECT_EQ(read_file(s.dir / "PANVEN2.NTX").size(), 2048u);
}

TEST(Writing, ReachesTheFileAtTheCommitWithTheDateOfTheChange) {
    SmallTable s;
    // Differs from the creation date, so the header must take its date from the clock of the table
    // that made the change.
    const ManualClock later(Date::from_ymd(2025, 1, 2));
    Table t = Table::open(s.file, later);
    t.append_blank();
    t.put_text("HIST", "um");
    t.append_blank();
    t.put_text("HIST", "dois");
    EXPECT_EQ(u32_le(read_file(s.file), 4), 0u);   // nothing written yet
    t.commit();
    std::string b = read_file(s.file);
    // The header is 32 bytes, five field descriptors of 32 and a terminator, 193 in all. A record
    // is its mark byte and the field widths, 78.
    const std::size_t header = 32 + 5 * 32 + 1, record = 1 + 7 + 10 + 40 + 15 + 5;
    ASSERT_EQ(b.size(), header + 2 * record + 1);
    EXPECT_EQ(u32_le(b, 4), 2u);
    // The year is stored less 1900, so 2025 is 125; month and day follow as 1 and 2.
    EXPECT_EQ(byte_at(b, 1), 125u);
    EXPECT_EQ(byte_at(b, 2), 1u);
    EXPECT_EQ(byte_at(b, 3), 2u);
    // The second record starts at 193 + 78 = 271. Its mark byte and the 17 bytes of the two fields
    // before HIST bring the text to 289.
    EXPECT_EQ(b.substr(header + record + 1 + 17, 4), "dois");
    EXPECT_EQ(byte_at(b, b.size() - 1), 0x1Au);
    t.go_to(1);
    t.put_text("HIST", "UM");
    t.commit();
    b = read_file(s.file);
    EXPECT_EQ(b.substr(header + 1 + 17, 2), "UM");
    t.close();
    Table again = Table::open(s.file, later);
    EXPECT_EQ(again.record_count(), 2u);
    again.go_to(2);
    EXPECT_EQ(again.get_text("HIST").substr(0, 4), "dois");
}

TEST(Writing, AppendingToAFileWithTrailingBytesLeavesItExact) {
    SmallTable s;
    std::string b = read_file(s.file);
    b.pop_back();          // no end mark
    b += std::string(77, 'j');    // and stray bytes, short of a record
    // Now 193 + 77 = 270 bytes, one short of a whole record, so the count of 0 still agrees with
    // the file.
    write_file(s.file, b);
    {
        Table t = Table::open(s.file, kCreated);
        t.append_blank();
        t.put_text("HIST", "z");
    }   // closing commits
    const std::string after = read_file(s.file);
    const std::size_t header = 32 + 5 * 32 + 1, record = 78;
    ASSERT_EQ(after.size(), header + record + 1);
    EXPECT_EQ(byte_at(after, after.size() - 1), 0x1Au);
    EXPECT_EQ(u32_le(after, 4), 1u);
}

// A table of `held` records (HIST "r1", "r2", ...) whose header counts `said`, with the
// incomplete-append flag (byte 14) as given.
std::string miscounted(const SmallTable& s, std::uint32_t held, std::uint32_t said, bool flagged = false) {
    {
        Table t = Table::open(s.file, kCreated);
        for (std::uint32_t i = 1; i <= held; ++i) {
            t.append_blank();
            t.put_text("HIST", "r" + std::to_string(i));
        }
    }
    std::string b = read_file(s.file);
    // Sets only the lowest of the four count bytes, so both held and said must stay under 256.
    b[4] = static_cast<char>(said);
    b[14] = flagged ? 1 : 0;
    write_file(s.file, b);
    return b;
}

TEST(HeaderCount, OneRecordPastTheCountIsAnUnfinishedAppendAndIsWrittenOver) {
    SmallTable s;
    // The header says 2 and the file holds 3, so r3 is taken as the leftover of an append whose
    // count was not stored. The next append becomes record 3 and takes its place.
    miscounted(s, 3, 2);
    {
        Table t = Table::open(s.file, kCreated);
        EXPECT_EQ(t.record_count(), 2u);
        t.append_blank();
        t.put_text("HIST", "novo");
    }
    const std::string after = read_file(s.file);
    const std::size_t header = 32 + 5 * 32 + 1, record = 78;
    ASSERT_EQ(after.size(), header + 3 * record + 1);
    EXPECT_EQ(u32_le(after, 4), 3u);
    EXPECT_EQ(after.substr(header + 2 * record + 1 + 7 + 10, 4), "novo");
    EXPECT_EQ(after.substr(header + 1 * record + 1 + 7 + 10, 2), "r2");   // the committed ones stay
}

TEST(HeaderCount, MoreRecordsThanCountedRefuseTheTableAndLeaveItAsItWas) {
    // 4 is the smallest excess that is refused, two past the count; 40 shows that a large one is
    // treated alike.
    for (std::uint32_t held : {4u, 40u}) {
        SmallTable s;
        const std::string before = miscounted(s, held, 2);
        try {
            (void)Table::open(s.file, kCreated);
            ADD_FAILURE() << held << ": opened";
        } catch (const TableError& e) {
            EXPECT_EQ(e.fault(), TableFault::CountBelowFile) << e.what();
            const std::string text = e.what();
            EXPECT_NE(text.find("danificado: conta 2 registros, o arquivo tem " + std::to_string(held)), std::string::npos) << text;
        }
        EXPECT_EQ(read_file(s.file), before);
    }
}

TEST(HeaderCount, AnAppendMarkedAsUnderWayIsLeftOutWhateverItsLength) {
    SmallTable s;
    // Four records past the count would be refused without the flag, as in the test above. With it
    // they are dropped, and the file shrinks from 6 records to 3.
    miscounted(s, 6, 2, /*flagged=*/true);
    {
        Table t = Table::open(s.file, kCreated);
        EXPECT_EQ(t.record_count(), 2u);
        t.append_blank();
    }
    const std::string after = read_file(s.file);
    EXPECT_EQ(u32_le(after, 4), 3u);
    EXPECT_EQ(byte_at(after, 14), 0u);   // the mark goes with the new count
    EXPECT_EQ(after.size(), 32 + 5 * 32 + 1 + 3 * 78 + 1u);
}

TEST(Writing, ALargeAppendStaysOutOfTheFileUntilTheCommit) {
    SmallTable s;
    const std::string empty = read_file(s.file);
    Table t = Table::open(s.file, kCreated);
    for (int i = 0; i < 20000; ++i) {   // 20000 * 78 bytes
        t.append_blank();
        t.put_number("FLS", i % 1000);
    }
    // Compares the whole file, so even bytes written beyond the counted records would be noticed.
    EXPECT_EQ(read_file(s.file), empty);
    t.commit();
    const std::string b = read_file(s.file);
    EXPECT_EQ(u32_le(b, 4), 20000u);
    EXPECT_EQ(b.size(), 32 + 5 * 32 + 1 + std::size_t{20000} * 78 + 1);
}

}  // namespace
}  // namespace trq::platform::testing
