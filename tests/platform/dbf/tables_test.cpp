// Work areas: five numbered places, each with its table, alias, position and orders.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"

namespace trq::platform::testing {
namespace {

const ManualClock kClock(Date::from_ymd(2024, 3, 15));

struct Program {
    TempDir dir;
    Tables db{kClock};
    Program() {
        for (const auto& a : kWorkAreas) {
            const auto fields = a.number == 2 ? plan_esp_fields() : a.number == 5 ? tab_excl_fields() : dadosb_fields();
            Table::create(dir / (std::string(a.table) + ".DBF"), fields, kClock);
            Table& t = db.open(a.number, dir / (std::string(a.table) + ".DBF"), std::string(a.alias));
            for (int i = 0; i < a.number; ++i) t.append_blank();   // area n holds n records
        }
    }
};

TEST(Tables, AreasHoldTheirTablesUnderTheirAliases) {
    Program p;
    EXPECT_EQ(p.db.selected(), 5);   // the last one opened
    const char* aliases[] = {"TABELAS", "PLAN1", "PLAN2", "DADOS", "EXCL"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(p.db.is_open(n));
        EXPECT_EQ(p.db.alias(n), aliases[n - 1]);
        EXPECT_EQ(p.db.area(n).record_count(), static_cast<std::uint32_t>(n));
        EXPECT_EQ(&p.db.area(aliases[n - 1]), &p.db.area(n));
    }
    EXPECT_EQ(&p.db.area("plan1"), &p.db.area(2));
    EXPECT_EQ(p.db.area(2).name(), "PLAN_ESP");
    p.db.select(2);
    EXPECT_EQ(&p.db.current(), &p.db.area(2));
}

TEST(Tables, EachAreaKeepsItsOwnPositionAndReadsAnothersFields) {
    Program p;
    p.db.select(2);
    p.db.current().go_to(2);
    p.db.current().put_text("PLANILHA", "0007-24");
    p.db.area("DADOS").go_to(3);
    p.db.area("DADOS").put_text("HIST", "evento");
    EXPECT_EQ(p.db.current().recno(), 2u);
    EXPECT_EQ(p.db.area(4).recno(), 3u);
    EXPECT_EQ(p.db.area("PLAN1").get_text("PLANILHA"), "0007-24");
    EXPECT_EQ(rtrim(p.db.area(4).get_text("HIST")), "evento");
    p.db.area(4).add_order(panven2());
    p.db.area(4).set_order(1);
    EXPECT_EQ(p.db.area(4).order(), 1u);
    EXPECT_EQ(p.db.area(2).order(), 0u);
}

TEST(Tables, EmptyOrUnknownAreasAreTypedErrors) {
    Program p;
    p.db.close(3);
    EXPECT_FALSE(p.db.is_open(3));
    EXPECT_FALSE(p.db.is_open(0));
    EXPECT_FALSE(p.db.is_open(6));
    for (auto use : {+[](Tables& db) { (void)db.area(3); }, +[](Tables& db) { (void)db.area("PLAN2"); },
                     +[](Tables& db) { (void)db.area(6); }, +[](Tables& db) { db.select(0); }}) {
        try {
            use(p.db);
            ADD_FAILURE() << "no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.fault(), TableFault::NotOpen);
        }
    }
    // Reopening an area closes what it held; the file can then be opened again.
    p.db.open(3, p.dir / "PLAN_GER.DBF", "PLAN2");
    p.db.open(3, p.dir / "PLAN_GER.DBF", "PLAN2");
    EXPECT_EQ(p.db.area("PLAN2").record_count(), 3u);
}

TEST(Tables, CloseAllCommitsAndReleasesEveryTable) {
    Program p;
    p.db.area(1).append_blank();
    p.db.close_all();
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(p.db.is_open(n));
    Table t = Table::open(p.dir / "TABELASB.DBF", kClock);   // no longer locked
    EXPECT_EQ(t.record_count(), 2u);
}

// What one commit puts on disk, counted by the fault hook: the journal (head, and a body of
// the table count, then per table its name, final size, what identifies its file before and
// after, write count and writes), synced;
// each changed table's writes, synced; the journal's head cleared, not synced.
TEST(Tables, ACommitOfOneAppendedRecordWritesTheJournalAndTheTableOnce) {
    Program p;
    p.db.commit_all();   // the first commit also creates the journal
    Table& t = p.db.area(4);
    t.append_blank();
    t.put_text("HIST", "Parcela");
    faults::watch_syncs("TRQ.JNL");
    faults::arm(0, faults::Action::Fail);
    p.db.commit_all();
    const std::uint64_t record = 1 + 7 + 10 + 40 + 15 + 5, prefix = 16, name = std::string("DADOSB.DBF").size();
    const std::uint64_t table_writes = (record + 1) + prefix;   // the record with the end mark, the header's count
    // The identity: size before, counts before and after, header and record lengths, the zap
    // flag, the two header prefixes, the header's and the records' checks.
    const std::uint64_t identity = 8 + 4 + 4 + 2 + 2 + 1 + 16 + 16 + 8 + 8 + 8;
    const std::uint64_t journal = 32 + 4 + (2 + name + 8 + identity + 4) + (12 + record + 1) + (12 + prefix);
    EXPECT_EQ(faults::bytes_written(), journal + table_writes + 32);
    EXPECT_EQ(faults::count(faults::Op::Write), 4u);
    EXPECT_EQ(faults::count(faults::Op::Sync), 2u);
    EXPECT_EQ(faults::watched_syncs(), 1u);
    EXPECT_EQ(faults::count(faults::Op::Rename), 0u);
    faults::watch_syncs("");
}

}  // namespace
}  // namespace trq::platform::testing
