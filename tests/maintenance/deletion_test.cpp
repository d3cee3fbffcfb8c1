// Deleting one worksheet (EXCLUSAO and the routine behind it), emptying both tables
// (LIMPARQ), each whole or not at all wherever it is stopped.
#include "maintenance/deletion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "maintenance_rig.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/error.h"
#include "shared/work_tables.h"
#include "support/crash_points.h"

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
    // On disk at once.
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_ESP.DBF"), expected_records(12));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"),
              (std::multiset<std::string>{"L|0001-25", "D|0002-25", "L|0003-25"}));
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

// A deletion is one transaction over both tables. Stopped at any write or sync, the next
// start (which applies a complete journal again) finds both files exactly as they were or
// exactly as the whole deletion leaves them; refused by the disk at any of them, the
// deletion is whole or nothing of it is on disk, nor in memory to be written later.
struct DeletionCase {
    const char* name;
    std::function<void(Rig&)> work;
};

const DeletionCase kDeletions[] = {
    {"one worksheet", [](Rig& r) { (void)delete_worksheet(r.prg, "0002-25"); }},
    {"every worksheet", [](Rig& r) { delete_all_worksheets(r.prg); }},
};

trq::testing::DirImage tables_of(const Rig& r) {
    return trq::testing::files_of(r.f.dir.path(), {"PLAN_ESP.DBF", "PLAN_GER.DBF"});
}

TEST(DeletionSafety, WholeOrAbsentWhereverItStopsOrFails) {
    using trq::testing::Image;
    for (const DeletionCase& c : kDeletions) {
        SCOPED_TRACE(c.name);
        trq::testing::DirImage before, after;
        {
            Rig r;
            three_worksheets(r);
            r.f.db.commit_all();
            before = tables_of(r);
            c.work(r);
            after = tables_of(r);
        }
        ASSERT_NE(before, after);
        std::optional<Rig> r;
        auto prepare = [&] {
            r.reset();
            r.emplace();
            three_worksheets(*r);
            r->f.db.commit_all();
        };
        auto work = [&] { trq::testing::armed([&] { c.work(*r); }); };
        const auto stops = trq::testing::for_every_crash_point(prepare, work, [&](std::uint64_t n) {
            (void)platform::recover_journal(r->f.dir.path());
            EXPECT_NE(trq::testing::which_image(tables_of(*r), before, after), Image::Neither) << "point " << n;
        });
        EXPECT_GE(stops, 5u);
        trq::testing::for_every_failure_point(prepare, work, [&](std::uint64_t n) {
            // Whatever the program holds now is what a later commit would store.
            r->f.db.commit_all();
            (void)platform::recover_journal(r->f.dir.path());
            EXPECT_NE(trq::testing::which_image(tables_of(*r), before, after), Image::Neither) << "point " << n;
        });
    }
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
