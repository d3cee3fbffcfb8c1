// Deleting one worksheet (EXCLUSAO and the routine behind it), emptying both tables
// (LIMPARQ), and a deletion that a stopped run left halfway, finished at the next start.
#include "maintenance/deletion.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "maintenance_rig.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/error.h"
#include "shared/work_tables.h"

namespace trq::maintenance {
namespace {

using platform::Key;
using testing::headers_of;
using testing::marks;
using testing::records_of;
using testing::Rig;

// Three worksheets; 0002-25 (12 records) is the one deleted, its header current as the
// picker leaves it.
void three_worksheets(Rig& r) {
    r.tables(headers_of({"0001-25", "0002-25", "0003-25"}), records_of({{"0001-25", 2}, {"0002-25", 12}, {"0003-25", 3}}));
    r.f.db.area(area::PLAN2).seek(worksheet_key("0002-25"));
    r.f.pub.MPLANILHA = "0002-25";
}

std::multiset<std::string> expected_records(int deleted_of_second) {
    std::multiset<std::string> m;
    for (int i = 1; i <= 2; ++i) m.insert("L|0001-25|" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) m.insert((i <= deleted_of_second ? "D|0002-25|" : "L|0002-25|") + std::to_string(i));
    for (int i = 1; i <= 3; ++i) m.insert("L|0003-25|" + std::to_string(i));
    return m;
}

TEST(Exclusao, DeletesTheWorksheetWithItsCount) {
    Rig r;
    three_worksheets(r);
    r.key(Key::Enter);   // Sim
    EXCLUSAO(r.prg);
    EXPECT_TRUE(r.showed("Exclusäo de Planilha"));
    EXPECT_TRUE(r.showed("Planilha: 0002-25"));
    EXPECT_TRUE(r.showed("Reqte.   : José da Silva"));
    EXPECT_TRUE(r.showed(" Todos os Registros da Planilha 0002-25 foram Excluidos..."));
    EXPECT_TRUE(r.showed(" Total: 12 registros."));
    EXPECT_EQ(r.f.pub.CONTADOR.num(), 12);
    EXPECT_EQ(r.f.pub.MRESP, "S");
    EXPECT_EQ(r.f.db.selected(), area::PLAN1);
    // On disk at once, and no note of a deletion under way is left.
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(12));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"),
              (std::multiset<std::string>{"L|0001-25", "D|0002-25", "L|0003-25"}));
    EXPECT_FALSE(std::filesystem::exists(r.f.dir / std::string(kPendingDeletion)));
}

TEST(Exclusao, NaoOrEscKeepsEverything) {
    for (Key answer : {Key::Esc, Key::Right}) {
        Rig r;
        three_worksheets(r);
        if (answer == Key::Right) r.keys({Key::Right, Key::Enter});   // Não
        else r.key(Key::Esc);
        EXCLUSAO(r.prg);
        EXPECT_EQ(r.f.pub.MRESP, "N");
        EXPECT_FALSE(r.showed("Total:"));
        EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(0));
    }
}

TEST(Exclusao, AHeaderWithoutRecordsGoesToo) {
    Rig r;
    r.tables(headers_of({"0001-25", "0002-25"}), records_of({{"0001-25", 1}}));
    r.f.db.area(area::PLAN2).seek(worksheet_key("0002-25"));
    r.f.pub.MPLANILHA = "0002-25";
    r.key(Key::Enter);
    EXCLUSAO(r.prg);
    EXPECT_TRUE(r.showed(" Total: 0 registros."));
    EXPECT_FALSE(r.showed("näo encontrado"));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"), (std::multiset<std::string>{"L|0001-25", "D|0002-25"}));
}

TEST(Exclusao, EscLeftByThePickerAsksNothing) {
    Rig r;
    three_worksheets(r);
    r.con.set_last_key(platform::Event::of(Key::Esc));
    EXCLUSAO(r.prg);
    EXPECT_FALSE(r.showed("Exclusäo de Planilha"));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(0));
}

// Both worksheet tables opened again from their files with their orders, as a start does.
void reopen(Rig& r) {
    r.f.db.close_all();
    r.f.db.open(area::PLAN1, r.f.dir / "PLAN_ESP.DBF", "PLAN1");
    r.f.db.open(area::PLAN2, r.f.dir / "PLAN_GER.DBF", "PLAN2");
    for (int a : {area::PLAN1, area::PLAN2}) {
        r.f.db.area(a).add_order(order_spec(index_file(a == area::PLAN1 ? "DADOS2" : "DADOS4")));
        r.f.db.area(a).set_order(1);
    }
}

// Runs `work` in a child process over the same files, which ends at once (as a power cut
// or kill -9 would) after step `stop` of the deletion is on disk.
void stopped_after(Rig& r, int stop, const std::function<void(const StepHook&)>& work) {
    r.f.db.commit_all();
    r.f.db.close_all();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            reopen(r);
            work([stop](int step) {
                if (step == stop) ::_exit(0);
            });
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped where it was told";
    reopen(r);
}

// Stopped after any of its steps, a deletion is finished by the next start: the
// worksheet is never left in part.
TEST(PendingDeletion, AStoppedDeletionIsFinishedWhereverItStopped) {
    for (int stop = 1; stop <= 3; ++stop) {
        SCOPED_TRACE("stopped after step " + std::to_string(stop));
        Rig r;
        three_worksheets(r);
        stopped_after(r, stop, [&r](const StepHook& hook) { (void)delete_worksheet(r.prg, "0002-25", hook); });
        ASSERT_TRUE(std::filesystem::exists(r.f.dir / std::string(kPendingDeletion)));
        EXPECT_TRUE(finish_pending_deletion(r.prg));
        EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(12));
        EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"),
                  (std::multiset<std::string>{"L|0001-25", "D|0002-25", "L|0003-25"}));
    }
    for (int stop = 1; stop <= 3; ++stop) {
        SCOPED_TRACE("emptying stopped after step " + std::to_string(stop));
        Rig r;
        three_worksheets(r);
        stopped_after(r, stop, [&r](const StepHook& hook) { delete_all_worksheets(r.prg, hook); });
        EXPECT_TRUE(finish_pending_deletion(r.prg));
        EXPECT_TRUE(marks(r.f.dir.path(), "PLAN_ESP.DBF").empty());
        EXPECT_TRUE(marks(r.f.dir.path(), "PLAN_GER.DBF").empty());
    }
}

// The run stopped after the records of the worksheet were marked on disk, before its
// header: the note is there, and the next start finishes the deletion.
TEST(PendingDeletion, IsFinishedAtTheNextStart) {
    Rig r;
    three_worksheets(r);
    {
        platform::Table& records = r.f.db.area(area::PLAN1);
        records.set_order(1);
        for (records.seek("25-0002"); records.found(); records.seek("25-0002")) records.mark_deleted();
        records.go_top();
        records.skip(3);   // one of them left unmarked, as a stop between two writes would
        records.commit();
    }
    trq::testing::write_file(r.f.dir / std::string(kPendingDeletion), "0002-25\r\n");
    reopen(r);
    EXPECT_TRUE(finish_pending_deletion(r.prg));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(12));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"),
              (std::multiset<std::string>{"L|0001-25", "D|0002-25", "L|0003-25"}));
    EXPECT_FALSE(std::filesystem::exists(r.f.dir / std::string(kPendingDeletion)));
    EXPECT_FALSE(finish_pending_deletion(r.prg)) << "nothing is left to finish";
}

// The note cannot be written: nothing is deleted, and the user is told.
TEST(PendingDeletion, WithoutItsNoteNothingIsDeleted) {
    Rig r;
    three_worksheets(r);
    std::filesystem::create_directory(r.f.dir / std::string(kPendingDeletion));
    EXPECT_THROW(delete_worksheet(r.prg, "0002-25"), platform::UserError);
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(0));
    r.f.db.area(area::PLAN1).go_top();
    EXPECT_EQ(r.f.db.area(area::PLAN1).count(), 17U) << "nothing marked in memory either";
}

struct LimparqCase {
    const char* name;
    std::vector<Key> answers;   // Enter: Sim; Right + Enter: Não
    bool emptied;
};

TEST(Limparq, TwoQuestionsBeforeEmptying) {
    const LimparqCase cases[] = {
        {"Não na primeira", {Key::Right, Key::Enter}, false},
        {"Esc na primeira", {Key::Esc}, false},
        {"Sim e Não", {Key::Enter, Key::Right, Key::Enter}, false},
        {"Sim e Esc", {Key::Enter, Key::Esc}, false},
        {"Sim duas vezes", {Key::Enter, Key::Enter}, true},
    };
    for (const LimparqCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        three_worksheets(r);
        r.f.pub.CONT_PLA = 3;
        for (Key k : c.answers) r.key(k);
        LIMPARQ(r.prg);
        EXPECT_TRUE(r.showed("      Há    3 Planilhas  cadastradas."));
        EXPECT_EQ(r.showed("  As Planilhas foram Mantidas... "), !c.emptied);
        EXPECT_EQ(r.showed("   Todas as Planilhas foram Excluídas...  "), c.emptied);
        EXPECT_EQ(r.showed("Tem certeza que quer excluir todas as Planilhas (S/N)"),
                  c.answers.front() == Key::Enter);
        if (c.emptied) {
            // Removed from the files, not marked: dbfread sees no record, deleted or not.
            EXPECT_TRUE(marks(r.f.dir.path(), "PLAN_ESP.DBF").empty());
            EXPECT_TRUE(marks(r.f.dir.path(), "PLAN_GER.DBF").empty());
        } else {
            EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(0));
        }
    }
}

}  // namespace
}  // namespace trq::maintenance
