// The transaction of the table engine: the journal's image and its recovery, a commit
// over several tables that reaches them whole or not at all wherever it stops or fails,
// the undoing of a transaction with its orders, and the nesting of transactions.
#include <gtest/gtest.h>

#include <optional>

#include "fixtures.h"
#include "two_tables.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "support/crash_points.h"

namespace trq::platform::testing {
namespace {

using trq::testing::DirImage;
using trq::testing::files_of;
using trq::testing::Image;
using trq::testing::which_image;

// Puts changes to two tables through a commit that is completed, stopped, made to fail or undone,
// and compares the files with images taken before and after the same change. A commit writes and
// syncs a journal, then writes the tables, then clears the journal's head; recover_journal
// finishes or drops what a stopped commit left. Areas supplies the tables, the standard change and
// seen(), which reads them as the program does. Faults are armed outside the tables, counted by
// disk operation, so arming comes after the preparation and must be undone before unrelated
// commits.
const ManualClock kClock(Date::from_ymd(2026, 12, 21));

std::string head_of(const std::filesystem::path& journal) { return read_file(journal).substr(0, 32); }
// Clearing zeroes the 32 bytes of the head and leaves the body where it is, which is enough for
// the journal to be refused.
const std::string kClearedHead(32, '\0');

TEST(JournalImage, ReadsBackWhatWasWrittenAndRefusesEveryTornOrAlteredImage) {
    const std::string record = "* 0001-26";
    detail::TableIdentity id;
    id.before_size = 3900;
    id.before_count = 14;
    id.after_count = 15;
    id.header_length = 194;
    id.record_length = 267;
    id.kept = 0x0123456789ABCDEFULL;
    // The second write gives its length explicitly because it contains zero bytes; built from the
    // bare literal, the view would end at the first of them.
    const std::vector<detail::TableWrites> changes{
        {"PLAN_ESP.DBF", 4000, id, {{194, record}, {0, std::string_view("\x03\x7e\x0c\x15\x02\0\0\0", 8)}}},
        {"PLAN_GER.DBF", 900, {}, {{500, "x"}}},
    };
    const std::string image = detail::journal_image(changes);
    const auto back = detail::parse_journal(image);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].file, "PLAN_ESP.DBF");
    EXPECT_EQ((*back)[0].final_size, 4000u);
    EXPECT_EQ((*back)[0].identity.before_size, 3900u);
    EXPECT_EQ((*back)[0].identity.after_count, 15u);
    EXPECT_EQ((*back)[0].identity.kept, 0x0123456789ABCDEFULL);
    ASSERT_EQ((*back)[0].writes.size(), 2u);
    EXPECT_EQ((*back)[0].writes[0].first, 194u);
    EXPECT_EQ((*back)[0].writes[0].second, record);
    EXPECT_EQ((*back)[1].writes[0].second, "x");
    // Tries each length from empty to one byte short of whole.
    for (std::size_t cut = 0; cut < image.size(); ++cut)
        EXPECT_FALSE(detail::parse_journal(image.substr(0, cut))) << "cut at " << cut;
    for (std::size_t at = 0; at < image.size(); ++at) {
        std::string altered = image;
        // Flipping one bit changes the byte whatever it held. In a name it turns P into p, which
        // is still an accepted name, so the name rule alone could not refuse the image.
        altered[at] = static_cast<char>(altered[at] ^ 0x20);
        EXPECT_FALSE(detail::parse_journal(altered)) << "byte " << at;
    }
    // Bytes left after a complete image (from a longer journal before it) do not matter.
    EXPECT_TRUE(detail::parse_journal(image + "resto de um diario antigo"));
    // A whole body behind a cleared head must not be applied again.
    EXPECT_FALSE(detail::parse_journal(kClearedHead + image.substr(32)));
    // A name that is no table of the program, a write past the end the file takes, a
    // table named twice: no journal of ours.
    for (const std::vector<detail::TableWrites>& alien :
         {std::vector<detail::TableWrites>{{"../PLAN_ESP.DBF", 10, {}, {{0, "x"}}}},
          std::vector<detail::TableWrites>{{"UNIDADES.TXT", 10, {}, {{0, "x"}}}},
          std::vector<detail::TableWrites>{{"trq", 10, {}, {{0, "x"}}}},
          std::vector<detail::TableWrites>{{"PLAN_ESP.DBF", 10, {}, {{8, "xyz"}}}},
          std::vector<detail::TableWrites>{{"PLAN_ESP.DBF", 10, {}, {}}, {"plan_esp.dbf", 10, {}, {}}}})
        EXPECT_FALSE(detail::parse_journal(detail::journal_image(alien))) << alien.front().file;
    // One byte at offset 9 ends exactly at the final size of 10 and is accepted, while "xyz" at 8
    // above would end at 11. The refused images also come from journal_image, so it is their
    // content that parse_journal rejects.
    EXPECT_TRUE(detail::parse_journal(detail::journal_image(
        std::vector<detail::TableWrites>{{"tab_excl.dbf", 10, {}, {{9, "x"}}}})))
        << "the names in any case";
}

TEST(JournalRecovery, AppliesACompleteJournalWholeAndAgainTheSameAndDropsATornOne) {
    std::string image;
    DirImage before, after;
    {
        Areas a;
        before = a.files.image();
        a.change();
        a.esp().zap();   // the records cut away, the two events added
        // The commit fails at its first table write and again at the retry, so the journal is
        // whole while both tables still have their old bytes.
        image = waiting_journal(a);
        EXPECT_EQ(a.files.image(), before);
    }
    {
        Areas a;
        a.change();
        a.esp().zap();
        a.db.commit_all();
        // The same change committed without a fault gives the state that recovery has to reach.
        after = a.files.image();
    }
    // A new pair of files with the same starting content, which has seen nothing of the change but
    // the journal written below.
    TwoTables s;
    const auto journal = detail::journal_path(s.dir.path());
    for (int time = 1; time <= 2; ++time) {   // twice over the same files is the same
        // On the second pass the tables are already in their final state. Recovery must accept
        // that as well, since it may itself be stopped after writing the tables and before
        // clearing the journal.
        write_file(journal, image);
        EXPECT_EQ(recover_journal(s.dir.path()).what, Recovery::Applied);
        EXPECT_EQ(s.image(), after) << "time " << time;
        EXPECT_EQ(head_of(journal), kClearedHead);
    }
    // The head was cleared by the pass before, so there is nothing left to apply.
    EXPECT_EQ(recover_journal(s.dir.path()).what, Recovery::Nothing);

    TwoTables t;
    // Five bytes short is what a stop during the journal's own write could leave. Such a journal
    // is cleared without touching the tables.
    write_file(detail::journal_path(t.dir.path()), image.substr(0, image.size() - 5));
    EXPECT_EQ(recover_journal(t.dir.path()).what, Recovery::Dropped);
    EXPECT_EQ(t.image(), before) << "a torn journal never reached a table";
    EXPECT_EQ(head_of(detail::journal_path(t.dir.path())), kClearedHead);
}

TEST(JournalRecovery, MakesAClearedJournalWhereThereIsNone) {
    TempDir dir;
    // Making the journal file does not count as a recovery, so the result is still Nothing.
    EXPECT_EQ(recover_journal(dir.path()).what, Recovery::Nothing);
    EXPECT_TRUE(std::filesystem::exists(detail::journal_path(dir.path())));
}

TEST(Commit, SeveralTablesReachTheirFilesTogetherWhereverTheCommitStops) {
    DirImage before, after;
    {
        Areas a;
        before = a.files.image();
        a.change();
        a.db.commit_all();
        after = a.files.image();
    }
    std::optional<Areas> a;
    // The three functions prepare fresh tables, run the commit that is stopped, and check the
    // files once recovery has run.
    const auto points = trq::testing::for_every_crash_point(
        [&] {
            a.reset();
            a.emplace();
            a->change();
        },
        [&] { trq::testing::armed([&] { a->db.commit_all(); }); },
        [&](std::uint64_t n) {
            (void)recover_journal(a->files.dir.path());
            // Both old and new are right, depending on whether the journal was whole at the stop;
            // a mixture of the two is not.
            EXPECT_NE(which_image(a->files.image(), before, after), Image::Neither) << "point " << n;
        });
    // The journal's write and sync, each table's writes and sync, the clear.
    EXPECT_EQ(points, 10u);
}

TEST(Commit, RefusedBeforeTheJournalIsWholeNothingIsStoredNowOrLater) {
    for (const auto action : {faults::Action::Fail, faults::Action::Short}) {
        SCOPED_TRACE(action == faults::Action::Fail ? "fail" : "short");
        std::optional<Areas> a;
        std::string seen_before;
        DirImage before, after;
        {
            Areas b;
            before = b.files.image();
            seen_before = b.seen();
            b.change();
            b.db.commit_all();
            after = b.files.image();
        }
        for (std::uint64_t n = 1;; ++n) {
            a.reset();
            a.emplace();
            a->change();
            // Armed after change(), so that n counts the operations of the commit alone.
            faults::arm(n, action);
            bool refused = false;
            try {
                a->db.commit_all();
            } catch (const TableError& e) {
                // Io means that nothing was stored. A journal that is whole but could not be put
                // in place gives Unfinished instead, and a single fault does not lead there
                // because the failed table write is retried.
                EXPECT_EQ(e.fault(), TableFault::Io) << "point " << n;
                refused = true;
            }
            // Fewer than n operations means that the fault was not met: each operation of the
            // commit has had its turn and the loop can end.
            const bool reached = faults::count() >= n;
            faults::disarm();
            if (!reached) break;
            if (refused) {
                // A refused commit also undoes the changes in the open tables; otherwise the
                // commit_all below would store them after the caller was told of the failure.
                EXPECT_FALSE(a->db.has_changes()) << "point " << n;
                EXPECT_EQ(a->seen(), seen_before) << "point " << n;
            }
            a->db.commit_all();   // as the main loop does after any operation
            (void)recover_journal(a->files.dir.path());
            // Checked after a further commit and a recovery, so a refused change must not come
            // back by either way.
            EXPECT_EQ(which_image(a->files.image(), before, after), refused ? Image::Before : Image::After)
                << "point " << n;
        }
    }
}

TEST(Commit, ACommitThatCannotBePutInPlaceStandsAndIsCompletedFirst) {
    DirImage after;
    {
        Areas b;
        b.change();
        b.db.commit_all();
        after = b.files.image();
    }
    Areas a;
    a.change();
    // Read from another pair before its commit: seen() shows changes still in memory, so it gives
    // the records the committed tables must show.
    const std::string seen_after = [&] {
        Areas c;
        c.change();
        return c.seen();
    }();
    (void)waiting_journal(a);   // the first write into a table fails, and so does its retry
    // Once the journal is whole the change counts as committed, although the table files do not
    // have it yet.
    EXPECT_FALSE(a.db.has_changes());
    EXPECT_EQ(a.seen(), seen_after) << "what is committed stays";
    EXPECT_TRUE(detail::parse_journal(read_file(detail::journal_path(a.files.dir.path()))))
        << "the journal waits to be applied";
    // A later commit puts the waiting one in place before its own.
    a.events().append_blank();
    a.events().put_text("HIST", "depois");
    a.db.commit_all();
    // The later commit changes only the events, so PLAN_ESP can match its final image only if the
    // waiting journal was applied.
    EXPECT_EQ(read_file(a.files.esp), after.at("PLAN_ESP.DBF"));
    // Two events from the waiting commit and one from the later one.
    EXPECT_EQ(u32_le(read_file(a.files.events), 4), 3u);
}

TEST(Commit, ForOneRecordTwoSyncsAndTwoTablesThreeAndNothingForNoChange) {
    Areas a;
    // The first commit may also have to create the journal; doing it here keeps that out of the
    // counts.
    a.db.commit_all();
    // Operations are numbered from 1, so 0 makes none of them fail and the hook merely counts.
    faults::arm(0, faults::Action::Fail);
    a.esp().go_to(1);
    a.esp().put_number("VLR_CORR", 100.0);   // the value it holds already
    a.db.commit_all();
    EXPECT_EQ(faults::count(), 0u) << "a write that changes nothing";
    a.esp().append_blank();
    a.esp().put_text("PLANILHA", "0001-26");
    a.db.commit_all();
    // One for the journal and one for the table; the clearing of the head is not synced.
    EXPECT_EQ(faults::count(faults::Op::Sync), 2u);
    EXPECT_EQ(faults::count(faults::Op::Write), 4u) << "journal, record with end mark, header, clear";
    // Arming again starts the counts from zero, so the 3 below is one sync for the journal and one
    // for each table.
    faults::arm(0, faults::Action::Fail);
    a.esp().put_number("FLS", 4);
    a.events().append_blank();
    a.db.commit_all();
    EXPECT_EQ(faults::count(faults::Op::Sync), 3u);
    faults::disarm();
}

TEST(Rollback, UndoesRecordsMarksAppendsAndAZapWithTheirOrders) {
    Areas a;
    const std::string seen = a.seen();
    a.change();
    a.db.rollback_all();
    EXPECT_EQ(a.seen(), seen);
    // Sheet 0001-26 with FLS 1 has the key 26-0001 followed by 00001. change() turned the number
    // into 9 and added sheet 0002-26, so those two keys must be gone.
    EXPECT_TRUE(a.esp().seek("26-000100001")) << "the key changed and put back";
    EXPECT_FALSE(a.esp().seek("26-000100009"));
    EXPECT_FALSE(a.esp().seek("26-0002"));
    a.esp().go_to(2);
    EXPECT_FALSE(a.esp().deleted());
    // A zap and the records appended after it, undone: every record and key as they were.
    a.esp().go_to(3);
    // Changed before the zap, so the rollback has to bring back the first value, 300, and not the
    // 7 the record held when it was cut away.
    a.esp().put_number("VLR_CORR", 7.0);
    a.esp().zap();
    a.esp().append_blank();
    a.esp().put_text("PLANILHA", "0009-26");
    a.events().append_blank();
    a.db.rollback_all();
    EXPECT_EQ(a.seen(), seen);
    EXPECT_TRUE(a.esp().seek("26-000100003"));
    EXPECT_EQ(a.esp().get_number("VLR_CORR"), 300.0);
    a.db.commit_all();
    // A new TwoTables has the starting content, so equality shows that the commit after the
    // rollback had nothing to store.
    EXPECT_EQ(a.files.image(), TwoTables().image()) << "nothing of it ever reached the files";
}

TEST(Transaction, AnInnerOneJoinsTheOutermostWhichAloneCommitsOrUndoes) {
    Areas a;
    const DirImage before = a.files.image();
    {
        Transaction outer(a.db);
        a.esp().go_to(1);
        a.esp().put_number("VLR_CORR", 5.0);
        {
            Transaction inner(a.db);
            a.events().append_blank();
            // Stores nothing yet; it leaves the appended event to the outer transaction.
            inner.commit();
        }
        a.db.commit_all();   // the program's own commits wait for the operation
        a.esp().commit();
        EXPECT_EQ(a.files.image(), before);
        outer.commit();
    }
    EXPECT_NE(a.files.image(), before);
    const DirImage committed = a.files.image();
    {
        // Ends without commit(), so leaving the block undoes the mark and also the event whose
        // inner transaction did commit.
        Transaction given_up(a.db);
        a.esp().go_to(2);
        a.esp().mark_deleted();
        {
            Transaction inner(a.db);
            a.events().append_blank();
            inner.commit();
        }
    }
    EXPECT_FALSE(a.db.has_changes());
    // Would store anything the undone transaction had left behind.
    a.db.commit_all();
    EXPECT_EQ(a.files.image(), committed);
    a.esp().go_to(2);
    EXPECT_FALSE(a.esp().deleted());
}

TEST(Commit, NothingReachesAFileBeforeItsCommitWhateverItsSize) {
    Areas a;
    const DirImage before = a.files.image();
    for (int i = 0; i < 20000; ++i) {
        a.esp().append_blank();
        a.esp().put_text("PLANILHA", "0003-26");
        a.esp().put_number("FLS", i % 99999);
    }
    EXPECT_EQ(a.files.image(), before);
    a.db.commit_all();
    // The three records made with the files and the 20000 appended here.
    EXPECT_EQ(u32_le(read_file(a.files.esp), 4), 20003u);
}

}  // namespace
}  // namespace trq::platform::testing
