// The worksheet consultation screen on the memory console: its panel from the header,
// the totals LEVANT4 recounts, and the deletion of whole worksheets.
#include "maintenance/worksheet_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance_rig.h"
#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

using namespace maintenance::testing;
using platform::Key;

// Worksheets 0001-25, 0002-25 and 0003-25 with 2, 3 and 2 records, 7 in all. The screen opens with
// the highlight on 0002-25, which the key sequences below rely on.
void three(Rig& r) { r.three_worksheets(3); }

// Read from the file on disk, not from the open table. A deleted record stays there marked D, so
// the L marks have to be picked out; the multiset ignores file order but would still show a record
// stored twice.
std::multiset<std::string> records_left(Rig& r) {
    std::multiset<std::string> live;
    for (const std::string& m : marks(r.f.dir.path(), "PLAN_ESP.DBF"))
        if (m[0] == 'L') live.insert(m);
    return live;
}

// Enter opens the options of the highlighted worksheet, D asks for the deletion and the second
// Enter takes Sim, the default. With 0002-25 gone the highlight falls on 0003-25, so the same keys
// delete that one.
TEST(Trqmenu1, TwoDeletionsEachWithItsOwnCount) {
    Rig r;
    three(r);
    r.key(Key::Enter);
    r.letter('D');
    r.key(Key::Enter);   // Sim: 0002-25, 3 records
    r.key(Key::Enter);
    r.letter('D');
    r.key(Key::Enter);   // Sim: 0003-25, now highlighted, 2 records
    r.key(Key::Esc);
    TRQMENU1(r.prg);
    EXPECT_TRUE(r.showed("Confirma a exclusão da Planilha 0002-25 (S/N)"));
    EXPECT_TRUE(r.showed(" Todos os Registros da Planilha 0002-25 foram Excluidos..."));
    EXPECT_TRUE(r.showed(" Total: 3 registros."));
    EXPECT_TRUE(r.showed(" Todos os Registros da Planilha 0003-25 foram Excluidos..."));
    // The count starts again for each deletion: a carried-over one would say 3 + 2 = 5 here.
    EXPECT_TRUE(r.showed(" Total: 2 registros."));
    EXPECT_EQ(records_left(r), (std::multiset<std::string>{"L|0001-25|1", "L|0001-25|2"}));
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF"),
              (std::multiset<std::string>{"L|0001-25", "D|0002-25", "D|0003-25"}));
    // The last worksheet gone, the page stands on the one before it.
    EXPECT_EQ(r.f.pub.MPOSI, "25-0001");
    EXPECT_EQ(r.at(4, 1, 7), "0001-25");
    EXPECT_EQ(r.at(5, 1, 7), "       ");
}

TEST(Trqmenu1, NaoKeepsTheWorksheet) {
    Rig r;
    three(r);
    r.key(Key::Enter);
    r.letter('D');
    // Right moves from Sim to Não before Enter confirms.
    r.keys({Key::Right, Key::Enter});
    r.key(Key::Esc);
    TRQMENU1(r.prg);
    // The colon matters: the panel's own "Total de Registros:" and "Total........." do not contain
    // "Total:", so this looks for the deletion notice alone.
    EXPECT_FALSE(r.showed("Total:"));
    EXPECT_EQ(records_left(r).size(), 7U);
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
}

TEST(Trqmenu1, DeletingTheOnlyWorksheetLeavesAnEmptyList) {
    Rig r;
    r.tables(headers_of({"0001-25"}), records_of({{"0001-25", 4}}));
    r.key(Key::Enter);
    r.letter('D');
    // No Esc follows: once the last worksheet is deleted the screen gives its notice and returns
    // by itself.
    r.key(Key::Enter);
    TRQMENU1(r.prg);
    EXPECT_TRUE(r.showed(" Total: 4 registros."));
    EXPECT_TRUE(r.showed("  Não há Planilhas cadastradas !  "));
    EXPECT_TRUE(records_left(r).empty());
}

TEST(Trqmenu1, TotalsAfterAnEditAreThoseOfTheRecount) {
    // The edit rewrites the corrected value of 0002-25's second record: 200,00 → 1.234,56.
    maintenance::Edits edits{[](Program& p) {
                                 // Stands in for the edit behind option B. It finds the record
                                 // through MPLANILHA, which the screen must have set to the
                                 // highlighted worksheet before calling, and changes one record
                                 // without touching the header's totals.
                                 platform::Table& t = p.db.area(area::PLAN1);
                                 t.seek(record_key(p.pub.MPLANILHA, 2));
                                 t.put_number(fld::VLR_CORR, 1234.56);
                             },
                             {}};
    std::string before;
    {
        // A visit without an edit, on tables of its own, gives the figure to compare with; the
        // block closes this rig before the second one opens.
        Rig first;
        three(first);
        first.key(Key::Esc);
        TRQMENU1(first.prg);
        before = first.at(13, 41, 36);
    }
    // Recounted on entry: 100 + 200 + 300 = 600,00 (the stored header said 0).
    EXPECT_EQ(before, "Vlr. Corrigido  R$            600,00");
    Rig second;
    three(second);
    second.key(Key::Enter);
    second.letter('B');
    second.key(Key::Esc);
    TRQMENU1(second.prg, edits);
    // 100 + 1.234,56 + 300 = 1.634,56.
    EXPECT_EQ(second.at(13, 41, 36), "Vlr. Corrigido  R$          1.634,56");
    EXPECT_EQ(second.at(18, 41, 36), "Total.........  R$          1.634,56");
    EXPECT_EQ(second.at(18, 11, 25), "Total de Registros:     3");
}

TEST(Trqmenu1, PanelOfTheHeader) {
    struct Case {
        const char* dev_mora;
        const char* esp_mora;
        const char* mora;   // row 10 from column 11
    };
    // dev_mora picks the wording, and esp_mora matters within S alone. The stored rate is 1.0 in
    // each case, yet E and M print fixed texts without it and N prints 0,00%.
    const Case cases[] = {
        {"S", "S", "Jrs.Mora Tx:  1,0000%  Simples"},
        {"S", "C", "Jrs.Mora Tx:  1,0000%  Compostos"},
        {"G", "S", "Jrs.Mora Tx:  1,0000%  Método Gauss"},
        {"E", "S", "Jrs.Mora = Taxa Selic"},
        {"M", "S", "Jrs.Mora = Até Jan/2003 0,5%, após 1,0% (Simples)."},
        {"N", "S", "Jrs.Mora Tx: 0,00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mora);
        Rig r;
        std::vector<HeaderSpec> h = headers_of({"0001-25"});
        h[0].dev_mora = c.dev_mora;
        h[0].esp_mora = c.esp_mora;
        h[0].tax_mora = 1.0;
        h[0].indice = "MISTO/SELIC";
        // A fine of kind E shows (*) on row 11 in place of a percentage and puts its terms in the
        // footnote on row 20.
        h[0].multa_deve = "E";
        h[0].multa_perc = 20.0;
        // The two dates differ so that a swap would show: the footnote takes data, the "Atualizado
        // até" line takes data2.
        h[0].data = "21.12.2026";
        h[0].data2 = "30.11.2026";
        r.tables(h, records_of({{"0001-25", 1}}));
        r.key(Key::Esc);
        TRQMENU1(r.prg);
        EXPECT_EQ(platform::rtrim(r.at(10, 11, 69)), c.mora);
        EXPECT_EQ(r.at(2, 28, 24), "Verificação de Planilhas");
        EXPECT_EQ(platform::rtrim(r.at(8, 11, 60)), "Indice: MISTO/SELIC") << "no Selic mode on this screen";
        EXPECT_EQ(platform::rtrim(r.at(11, 11, 60)), "Multa  moratória:  (*)");
        EXPECT_EQ(platform::rtrim(r.at(20, 11, 68)), "(*) 0,33% ao dia (máximo 20.00%) atualizada até 21.12.2026");
        EXPECT_EQ(platform::rtrim(r.at(12, 41, 39)), "Atualizado até...:        30.11.2026");
        EXPECT_EQ(r.at(23, 65, 11), "    1/    1");
        EXPECT_EQ(r.row(24), std::string(80, ' ')) << "row 24 cleared on leaving";
    }
}

TEST(Trqmenu1, SummariesOfOneAndOfAllWorksheets) {
    Rig r;
    three(r);
    std::filesystem::create_directories(r.f.dir / "temp");
    // G makes the summary of the highlighted worksheet and returns to the page, so Enter is needed
    // again before H, the summary of all.
    r.key(Key::Enter);
    r.letter('G');
    r.key(Key::Enter);
    r.letter('H');
    r.key(Key::Esc);
    TRQMENU1(r.prg);
    ASSERT_EQ(r.f.launcher.opened.size(), 2U);
    EXPECT_NE(r.f.launcher.opened[0].find("D0002-25.RTF"), std::string::npos) << r.f.launcher.opened[0];
    EXPECT_NE(r.f.launcher.opened[1].find("res-0001.rtf"), std::string::npos) << r.f.launcher.opened[1];
    // The summary of all worksheets goes past the highlighted one, so the position has to be put
    // back to 0002-25 afterwards.
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
    EXPECT_EQ(r.at(4, 1, 7), "0002-25") << "the page again from the worksheet, on row 4";
}

}  // namespace
}  // namespace trq
