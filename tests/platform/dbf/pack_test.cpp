// Pack and zap: marked records leave the file and every order, all or nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixtures.h"
#include "platform/dbf/ntx.h"

namespace trq::platform::testing {
namespace {

// Checks that pack drops marked records from the table file and from its index files, and that zap
// empties them. Sheet prepares eight records with three marked and two orders open, and each test
// then compares the bytes on disk with the table in memory. The two can differ on purpose: a
// failed pack must change neither, while zap empties the memory at once and the file only at the
// commit.
const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// Worksheet records: FLS i for i = 1..n of worksheet 0012-24, records 2, 5 and 6 marked.
struct Sheet {
    TempDir dir;
    // Declared after dir, from which it is built, and before t, which opens the same path.
    std::filesystem::path file = dir / "PLAN_ESP.DBF";
    Table t;
    Sheet() : t(make(dir / "PLAN_ESP.DBF")) {}
    static Table make(const std::filesystem::path& file) {
        Table::create(file, plan_esp_fields(), kClock);
        Table t = Table::open(file, kClock);
        for (int i = 1; i <= 8; ++i) {
            t.append_blank();
            t.put_text("PLANILHA", "0012-24");
            // FLS falls while the date rises, so the two orders run in opposite directions: record
            // 1 has FLS 8 and the earliest date. A mix-up between orders, or with physical order,
            // therefore shows.
            t.put_number("FLS", 9 - i);   // appended in falling order
            t.put_text("DT_VENCTO", "0" + std::to_string(i) + ".03.2023");
            if (i == 2 || i == 5 || i == 6) t.mark_deleted();
        }
        t.add_order(dados2());
        t.add_order(dados3());
        t.set_order(1);
        // Puts the records on disk, so that the tests can take the file's bytes as their starting
        // point.
        t.commit();
        return t;
    }
};

// Reads the index file itself and not the open table, which shows what really reached the disk.
std::vector<NtxEntry> ntx_entries(const std::filesystem::path& file) {
    const std::string b = read_file(file);
    return read_ntx(std::as_bytes(std::span(b.data(), b.size())), file.string()).entries;
}

TEST(Pack, RemovesMarkedRecordsFromTheFileAndEveryOrder) {
    Sheet s;
    s.t.pack();
    EXPECT_EQ(s.t.record_count(), 5u);
    // Kept old records 1, 3, 4, 7, 8 (FLS 8, 6, 5, 2, 1) become 1..5.
    const std::string b = read_file(s.file);
    EXPECT_EQ(u32_le(b, 4), 5u);
    // A header of 833 bytes, 267 bytes for each kept record and one end byte: 2169 in all.
    EXPECT_EQ(b.size(), 833u + 5 * 267 + 1);
    // A marked record carries an asterisk in its first byte, so none may be left after the header.
    EXPECT_EQ(b.find('*', 833), std::string::npos);
    // The key is the year, the worksheet number and FLS in five digits. Old record 8 with FLS 1 is
    // now record 5 and sorts first, so the entries must carry the new record numbers.
    const std::vector<NtxEntry> dados2_expected{{"24-001200001", 5}, {"24-001200002", 4}, {"24-001200005", 3},
                                                {"24-001200006", 2}, {"24-001200008", 1}};
    EXPECT_EQ(ntx_entries(s.dir / "DADOS2.NTX"), dados2_expected);
    const std::vector<NtxEntry> dados3_expected{{"0012-2420230301", 1}, {"0012-2420230303", 2}, {"0012-2420230304", 3},
                                                {"0012-2420230307", 4}, {"0012-2420230308", 5}};
    EXPECT_EQ(ntx_entries(s.dir / "DADOS3.NTX"), dados3_expected);
    // The orders in memory agree: order 1 walks FLS upwards.
    std::vector<double> fls;
    for (s.t.go_top(); !s.t.eof(); s.t.skip()) fls.push_back(s.t.get_number("FLS"));
    EXPECT_EQ(fls, (std::vector<double>{1, 2, 5, 6, 8}));
    // FLS 5 belonged to old record 4, which is number 3 now that record 2 is gone.
    EXPECT_TRUE(s.t.seek("24-001200005"));
    EXPECT_EQ(s.t.recno(), 3u);
    s.t.close();
    Table again = Table::open(s.file, kClock);
    EXPECT_EQ(again.record_count(), 5u);
}

TEST(Pack, WithNothingMarkedLeavesTheFileAlone) {
    Sheet s;
    // This first pack really removes records. The file is only measured afterwards, when no mark
    // is left.
    s.t.pack();
    struct stat st {};
    ASSERT_EQ(::stat(s.file.c_str(), &st), 0);
    const std::string before = read_file(s.file), ntx = read_file(s.dir / "DADOS2.NTX");
    s.t.pack();   // nothing is marked any more
    EXPECT_EQ(read_file(s.file), before);
    EXPECT_EQ(read_file(s.dir / "DADOS2.NTX"), ntx);
    struct stat after {};
    ASSERT_EQ(::stat(s.file.c_str(), &after), 0);
    // Equal bytes could also come from an identical rewrite; a file swapped in by rename would
    // have another inode.
    EXPECT_EQ(after.st_ino, st.st_ino);   // not replaced
}

TEST(Pack, AFailureBeforeTheRenameLeavesTheOldFileIntact) {
    Sheet s;
    const std::string before = read_file(s.file);
    const std::string ntx = read_file(s.dir / "DADOS2.NTX");
    try {
        // The callback runs before the new file takes the place of the old one. Its exception has
        // to reach the caller unchanged, after pack has cleaned up its temporary file.
        s.t.pack([] { throw std::runtime_error("disco removido"); });
        FAIL() << "pack went on";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disco removido");
    }
    EXPECT_EQ(read_file(s.file), before);
    EXPECT_EQ(read_file(s.dir / "DADOS2.NTX"), ntx);
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path()))   // no temporary file
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    // The table in memory is unchanged and still works, and a second pack succeeds.
    EXPECT_EQ(s.t.record_count(), 8u);
    s.t.go_to(2);
    EXPECT_TRUE(s.t.deleted());
    EXPECT_FALSE(s.t.seek("24-001200007"));   // record 2, marked
    // FLS 6 is still record 3, the old number, so the order in memory was not renumbered by the
    // failed pack.
    EXPECT_TRUE(s.t.seek("24-001200006"));
    EXPECT_EQ(s.t.recno(), 3u);
    s.t.pack();
    EXPECT_EQ(s.t.record_count(), 5u);
    EXPECT_EQ(u32_le(read_file(s.file), 4), 5u);
}

TEST(Zap, EmptiesTheTableAndItsOrdersAndTheFileAtTheCommit) {
    Sheet s;
    const std::string before = read_file(s.file);
    s.t.zap();
    EXPECT_EQ(s.t.record_count(), 0u);
    EXPECT_TRUE(s.t.eof());
    // Every key began with 24, so this prefix would hit if any entry were left.
    EXPECT_FALSE(s.t.seek("24"));
    EXPECT_EQ(read_file(s.file), before);
    s.t.commit();
    const std::string b = read_file(s.file);
    // Just the header of 833 bytes and the end byte 0x1A.
    ASSERT_EQ(b.size(), 834u);
    EXPECT_EQ(u32_le(b, 4), 0u);
    EXPECT_EQ(byte_at(b, 833), 0x1Au);
    s.t.append_blank();
    s.t.put_text("PLANILHA", "0001-25");
    s.t.put_number("FLS", 1);
    // Numbering starts again at 1, and the emptied order takes new keys: 0001-25 with FLS 1 gives
    // 25-000100001.
    EXPECT_TRUE(s.t.seek("25-000100001"));
    EXPECT_EQ(s.t.recno(), 1u);
    s.t.close();
    // The index file is read after the close, when the new entry has been written to it.
    EXPECT_EQ(ntx_entries(s.dir / "DADOS2.NTX").size(), 1u);
}

}  // namespace
}  // namespace trq::platform::testing
