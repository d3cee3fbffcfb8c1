// Whatever stops a write (the process killed, the disk full), every table opens afterwards
// and holds its last committed state, and the next start works: for every write, sync and
// rename of storing a worksheet's first and a later record, the start-up pack, the
// settings write, a monthly index entry and a worksheet import.
#include <gtest/gtest.h>

#include "crash_fixture.h"
#include "indices/ui/detail.h"
#include "indices/ui/index_file.h"
#include "install_dir.h"
#include "platform/dbf/table.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "shared/table_setup.h"
#include "startup/backup.h"
#include "startup/leftovers.h"
#include "startup/settings.h"
#include "support/crash_points.h"
#include "support/temp_dir.h"
#include "worksheet/record_store.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using platform::Table;

// A first record touches two tables, the header in PLAN_GER and the record in PLAN_ESP. One
// without the other is the failure looked for, so the counts must be 0 and 0 or 1 and 1.
TEST(CrashSafety, ANewWorksheetIsStoredWithItsHeaderOrNotAtAll) {
    Base base;
    const auto points = for_every_crash_point(
        [&] { base.restore(); },
        [&] {
            // Opening the tables and filling the publics stay outside armed, so that the points
            // fall in the store itself and not in the start-up work before it.
            Working w(base.path());
            fill_record(w.rig.pub, "0004-26", 1, true);
            armed([&] { ASSERT_TRUE(worksheet::store_record(w.rig.prg)); });
        },
        [&](std::uint64_t n) {
            // Runs before the tables are counted, because what matters is the state after the
            // program has started again and dealt with whatever the stop left in the journal.
            next_start_works(base.path(), n);
            const int headers = live_of(base.path() / "PLAN_GER.DBF", "0004-26");
            const int records = live_of(base.path() / "PLAN_ESP.DBF", "0004-26");
            EXPECT_TRUE((headers == 0 && records == 0) || (headers == 1 && records == 1))
                << "point " << n << ": " << headers << " header(s), " << records << " record(s)";
            for (const char* other : {"0001-26", "0002-26", "0003-26"})
                EXPECT_EQ(live_of(base.path() / "PLAN_ESP.DBF", other), 1) << other << " at point " << n;
        });
    // Without a lower bound the test could pass having interrupted next to nothing.
    EXPECT_GE(points, 8u) << "the journal, both tables' records and headers, and their syncs";
}

// Base already holds record 1 of 0002-26, so the valid counts are 1 (not stored) and 2 (stored).
// The header must stay single, since fill_record marks this record as not the first.
TEST(CrashSafety, ALaterRecordIsStoredWholeOrNotAtAll) {
    Base base;
    const auto points = for_every_crash_point(
        [&] { base.restore(); },
        [&] {
            Working w(base.path());
            fill_record(w.rig.pub, "0002-26", 2, false);
            armed([&] { ASSERT_TRUE(worksheet::store_record(w.rig.prg)); });
        },
        [&](std::uint64_t n) {
            next_start_works(base.path(), n);
            const int records = live_of(base.path() / "PLAN_ESP.DBF", "0002-26");
            EXPECT_TRUE(records == 1 || records == 2) << "point " << n;
            EXPECT_EQ(live_of(base.path() / "PLAN_GER.DBF", "0002-26"), 1) << "point " << n;
        });
    EXPECT_GE(points, 4u);
    // The upper bound catches a store whose number of writes grows, for instance by rewriting the
    // table.
    EXPECT_LE(points, 6u) << "a stored record costs the same few writes whatever the table";
}

TEST(CrashSafety, TheStartUpPackKeepsTheOldFileOrPutsTheNewOne) {
    Base base;
    {   // one record marked: the next start packs it away
        // The table is closed at the end of this block, before the directory image is taken.
        Table t = Table::open(base.path() / "PLAN_ESP.DBF", kClock);
        t.go_to(2);
        t.mark_deleted();
    }
    // Replaces the image that restore() writes back, so each run starts with the marked record in
    // place.
    base.image = dir_image(base.path());
    const auto points = for_every_crash_point(
        [&] { base.restore(); },
        [&] {
            // A bare Rig, because Working would call ARQUIVOS in its constructor and the pack
            // would be over before armed began.
            Rig rig(base.path());
            armed([&] { ARQUIVOS(rig.prg); });
        },
        [&](std::uint64_t n) {
            {
                // Opened before any new start, to prove that the file is readable exactly as the
                // stop left it. The inner block closes it again before the program runs.
                Table t = Table::open(base.path() / "PLAN_ESP.DBF", kClock);
                EXPECT_TRUE(t.record_count() == 3 || t.record_count() == 2) << "point " << n;
                // count() leaves out the marked record, so it gives 2 both before the pack (3
                // records, 1 marked) and after it (2 records).
                EXPECT_EQ(t.count(), 2u) << "point " << n;
            }
            next_start_works(base.path(), n);
            Table t = Table::open(base.path() / "PLAN_ESP.DBF", kClock);
            EXPECT_EQ(t.record_count(), 2u) << "packed by the next start, point " << n;
        });
    EXPECT_GE(points, 20u) << "the pack and every index file";
}

TEST(CrashSafety, TheSettingsFileIsTheOldOrTheNew) {
    Base base;
    const std::string before = base.image.at("TRQ5.CFG");
    std::string after;
    // Used twice: once unarmed to learn the bytes of a completed write, then armed at each point.
    // It must therefore produce the same file whenever it starts from the same image.
    auto write = [&] {
        Rig rig(base.path());
        (void)read_settings(rig.prg);
        rig.pub.VARIA[2] = "Reqte    ";
        ASSERT_TRUE(write_settings(rig.prg, ExitMark::Clean));
    };
    base.restore();
    write();
    after = file_bytes(base.path() / "TRQ5.CFG");
    // If both versions were equal, the comparison below could not tell an old file from a new one.
    ASSERT_NE(after, before);
    const auto points = for_every_crash_point(
        [&] { base.restore(); }, [&] { armed(write); },
        [&](std::uint64_t n) {
            // Read before the next start, so that the bytes are those the interrupted write left
            // and not something a later run may have saved.
            const std::string now = file_bytes(base.path() / "TRQ5.CFG");
            EXPECT_TRUE(now == before || now == after) << "point " << n;
            next_start_works(base.path(), n);
        });
    EXPECT_GE(points, 3u);
}

TEST(CrashSafety, AMonthlyIndexEntryReachesTheTableWholeOrNotAtAll) {
    Base base;
    std::size_t months_before = 0;
    {
        // The last record is month m, so this count is also its record number later on.
        Table t = Table::open(base.path() / "TABELASB.DBF", kClock);
        months_before = t.record_count();
    }
    // The entry's write: month m changed in place, month m+1 appended, one commit.
    auto entry = [&](Program& p) {
        platform::Table& t = indices::detail::index_area(p);
        indices::IndexFile file = indices::IndexFile::read(t);
        ASSERT_FALSE(file.rows.empty());
        file.rows.back().set(indices::Col::VAR_SM, 7.5);
        indices::MonthRow next(file.rows.back().month.plus(1));
        next.set(indices::Col::VAR_SM, 2.25);
        file.rows.push_back(next);
        // A true result means the write was refused, hence the negative assertion. The commit
        // after it takes the changed month and the appended one together.
        ASSERT_FALSE(file.write(t));
        p.db.commit_all();
    };
    const auto points = for_every_crash_point(
        [&] { base.restore(); },
        [&] {
            Working w(base.path());
            armed([&] { entry(w.rig.prg); });
        },
        [&](std::uint64_t n) {
            next_start_works(base.path(), n);   // a commit left half in place is completed here
            Table t = Table::open(base.path() / "TABELASB.DBF", kClock);
            // The record count decides which state to expect, and month m must agree with it: 7.5
            // if the new month is there, 0.0 if not. An appended month beside an unchanged month m
            // fails, and so does the reverse.
            const bool whole = t.record_count() == months_before + 1;
            ASSERT_TRUE(whole || t.record_count() == months_before) << "point " << n;
            t.go_to(static_cast<std::uint32_t>(months_before));
            EXPECT_EQ(t.get_number("VAR_SM"), whole ? 7.5 : 0.0) << "month m, point " << n;
        });
    EXPECT_GE(points, 5u);
}

TEST(CrashSafety, AnImportLeavesTheOldPairOrTheNewPair) {
    Base base;
    ScratchDir source;
    // Four worksheets against the three of Base, so the new files differ from the old ones.
    make_worksheets(source.path(), kClock, {"0007-25", "0008-25", "0009-25", "0010-25"});
    const std::string old_ger = base.image.at("PLAN_GER.DBF"), old_esp = base.image.at("PLAN_ESP.DBF");
    const std::string new_ger = file_bytes(source.path() / "PLAN_GER.DBF");
    const std::string new_esp = file_bytes(source.path() / "PLAN_ESP.DBF");
    const auto points = for_every_crash_point(
        [&] { base.restore(); },
        [&] { armed([&] { ASSERT_TRUE(import_tables(base.path(), source.path()).replaced); }); },
        [&](std::uint64_t n) {
            next_start_works(base.path(), n);
            const std::string ger = file_bytes(base.path() / "PLAN_GER.DBF");
            const std::string esp = file_bytes(base.path() / "PLAN_ESP.DBF");
            // Both files must come from the same side. An old PLAN_GER beside a new PLAN_ESP makes
            // both flags false, even though each file is intact on its own.
            const bool old_pair = ger == old_ger && esp == old_esp, new_pair = ger == new_ger && esp == new_esp;
            EXPECT_TRUE(old_pair || new_pair) << "point " << n;
        });
    EXPECT_GE(points, 8u);
}

// The disk refuses one operation (full, or gone): the write path says so its own way and
// what it leaves is as good as after a crash there. A store refused as not done (Io) is
// absent after the next start too; any other end leaves it whole.
TEST(FailureSafety, AStoreThatTheDiskRefusesLeavesTheWorksheetWholeOrAbsent) {
    Base base;
    // Declared outside the three steps because the write sets it and the check reads it.
    bool refused = false;
    const auto points = for_every_failure_point(
        [&] { base.restore(); },
        [&] {
            // Cleared for each run; otherwise a refusal at one point would still be expected at
            // the next.
            refused = false;
            Working w(base.path());
            fill_record(w.rig.pub, "0004-26", 1, true);
            armed([&] {
                try {
                    (void)worksheet::store_record(w.rig.prg);
                } catch (const platform::TableError& e) {
                    refused = e.fault() == platform::TableFault::Io;
                    // Rethrown so that the caller still sees the store fail; the handler just
                    // notes the kind of fault.
                    throw;
                }
            });
        },
        [&](std::uint64_t n) {
            next_start_works(base.path(), n);
            const int headers = live_of(base.path() / "PLAN_GER.DBF", "0004-26");
            const int records = live_of(base.path() / "PLAN_ESP.DBF", "0004-26");
            // A store reported as not done must not turn up after the next start, so both counts
            // are 0. Without that report, even after a different fault, both must be 1.
            const int expected = refused ? 0 : 1;
            EXPECT_TRUE(headers == expected && records == expected)
                << "point " << n << (refused ? " (told not done)" : "") << ": " << headers << " header(s), " << records
                << " record(s)";
        });
    EXPECT_GE(points, 8u);
}

}  // namespace
}  // namespace trq::testing
