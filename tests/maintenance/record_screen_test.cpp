// The record consultation screen on the memory console: the panel of a record, and the
// actions of its menu driven by scripted keys.
#include "maintenance/record_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance/record_panel.h"
#include "maintenance_rig.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

using namespace maintenance::testing;
using platform::Event;
using platform::Key;

// Draws the record consultation screen from small tables built for the test and checks the text on
// the console, the shared program fields and the stored records afterwards. The panel tests go
// through panel_row, which stores one header and one record, draws them with DADOS8C and returns
// part of a row with its trailing blanks cut. The menu tests queue their keys and clicks first and
// then call TRQMENU, which uses them up until the screen ends, so the whole script has to be ready
// before the call. Cases build a Rig of their own, as position, print format and edit mode live in
// shared fields.
std::string panel_row(Rig& r, const HeaderSpec& h, const RecordSpec& rec, int row, int col, int len) {
    r.tables({h}, {rec});
    r.f.db.area(area::PLAN1).go_top();
    DADOS8C(r.prg, 4);
    return platform::rtrim(r.at(row, col, len));
}

// The number has to equal the one in record(), since the two are stored as one worksheet. Fields
// not set here keep the defaults of HeaderSpec, and IdentificationHistoryAndValues relies on those
// for its two party names.
HeaderSpec header() {
    HeaderSpec h;
    h.planilha = "0007-25";
    return h;
}

// The two interest starts differ by a month, so an interest row that took the wrong one would
// show. The update date is in another month and year than the due date for the same reason.
RecordSpec record() {
    RecordSpec rec;
    rec.planilha = "0007-25";
    rec.fls = 7;
    rec.dt_vencto = "01.01.2025";
    rec.ini_comp = "01.01.2025";
    rec.ini_mora = "01.02.2025";
    rec.dt_atualiz = "30.11.2026";
    return rec;
}

TEST(RecordPanel, InterestRows) {
    struct Case {
        const char* dev;
        const char* esp;
        double rate;
        bool moratory;
        const char* shown;   // from column 11
    };
    // The first letter picks the wording. S adds Simples or Compostos from the second letter,
    // while G, E and M have texts of their own. N prints 0,00% with two decimals even where a rate
    // is stored, as in the rows with 1.0 and 0.5.
    const Case cases[] = {
        {"S", "C", 1.0, true, "Jrs.Mora Tx:  1,0000%  Compostos, a contar de: 01.02.2025"},
        {"S", "S", 1.0, true, "Jrs.Mora Tx:  1,0000%  Simples,   a contar de: 01.02.2025"},
        {"G", "S", 1.0, true, "Jrs.Mora Tx:  1,0000%  Método Gauss a contar de: 01.02.2025"},
        {"E", "S", 0.0, true, "Jrs.Mora = Taxa Selic a contar de: 01.02.2025"},
        {"M", "S", 0.0, true, "Jrs.Mora = Até Jan/2003 0,5%, após 1,0%, a contar de: 01.02.2025"},
        {"N", "S", 1.0, true, "Jrs.Mora Tx:  0,00%"},
        {"S", "S", 0.5, false, "Jrs.Comp.Tx:  0,5000%  Simples,   a contar de: 01.01.2025"},
        {"S", "C", 12.5, false, "Jrs.Comp.Tx: 12,5000%  Compostos, a contar de: 01.01.2025"},
        {"N", "S", 0.5, false, "Jrs.Comp.Tx:  0,00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Rig r;
        HeaderSpec h = header();
        (c.moratory ? h.dev_mora : h.dev_comp) = c.dev;
        (c.moratory ? h.esp_mora : h.esp_comp) = c.esp;
        (c.moratory ? h.tax_mora : h.tax_comp) = c.rate;
        // The flag picks the header fields above and the row here: 10 for moratory interest, 9 for
        // compensatory. Reading 69 columns from column 11 reaches column 79, the end of the line,
        // so stray text to the right fails the case too.
        EXPECT_EQ(panel_row(r, h, record(), c.moratory ? 10 : 9, 11, 69), c.shown);
    }
}

TEST(RecordPanel, FineAndFeesRows) {
    struct Case {
        const char* multa_deve;
        double multa;
        const char* fine;
    };
    // With E the stored percentage is the ceiling of a daily rate, and it is printed with a
    // decimal point where the other rows have a comma. With N the row shows zero although 2.0 is
    // stored.
    const Case cases[] = {
        {"E", 20.0, "Multa  moratória:  0,33% ao dia (máximo 20.00%)"},
        {"S", 2.0, "Multa  moratória:    2,00%"},
        {"N", 2.0, "Multa  moratória:    0,00%"},
    };
    for (const Case& c : cases) {
        Rig r;
        HeaderSpec h = header();
        h.multa_deve = c.multa_deve;
        h.multa_perc = c.multa;
        h.hon_deve = "S";
        h.hon_perc = 10.0;
        EXPECT_EQ(panel_row(r, h, record(), 11, 11, 69), c.fine);
        // Row 12 comes from the drawing panel_row has just made, so this check has to follow that
        // call. It stops at column 36 because the update date begins at column 41 of the same row.
        EXPECT_EQ(platform::rtrim(r.at(12, 11, 26)), "Honorários  adv.:   10,00%");
    }
}

// Both coefficients in the code's form, or both with 7 integer places and 4 decimals a
// blank after the label when either does not fit it: IPCA (code 5) of 07.1993 is 2.241.313,1061 and of 07.2026
// 365,3966 (the chain of the IPCA from 1.000 in 01/1980 with the currency reforms, worked
// out with python3 decimal); the factor of code 5 is 1000 or more only the other way round.
TEST(RecordPanel, CoefficientsByIndexCode) {
    struct Case {
        const char* indc;
        double coef_vc, coef_pg;
        const char* due;      // row 17 from column 11
        const char* update;   // row 18 from column 25
        const char* factor;   // row 21 from column 11
    };
    // The factor is the second coefficient over the first: 1518 / 1412 gives 1,07507082. It has
    // three integer places, so 5 / 0,001 = 5000 fills the field with asterisks, and a first
    // coefficient of 0 leaves the row blank instead of dividing. 999.999,9999 is the largest value
    // of the narrow form; from 2.241.313,1061 on both rows change together, and code A then loses
    // four of its eight decimals.
    const Case cases[] = {
        {"B", 1412.0, 1518.0, "S. M. 01.2025:     1.412,00", "     1.518,00", "Fator atualiz:  1,07507082"},
        {"A", 1.23456789, 2.5, "Coef. 01.2025:  1,23456789", "  2,50000000", "Fator atualiz:  2,02500002"},
        {"I", 1234.5678, 2469.1356, "Coef. 01.2025:  1.234,5678", "  2.469,1356", "Fator atualiz:  2,00000000"},
        {"I", 0.001, 5.0, "Coef. 01.2025:      0,0010", "      5,0000", "Fator atualiz:***.********"},
        {"H", 2750.0, 1.0, "Coef. 01.2025:  2.750,0000", "      1,0000", "Conversor:  0,000363636364"},
        {"I", 0.0, 5.0, "Coef. 01.2025:      0,0000", "      5,0000", ""},
        {"5", 999999.9999, 1.0, "Coef. 01.2025:999.999,9999", "      1,0000", "Fator atualiz:  0,00000100"},
        {"5", 2241313.1061, 365.3966, "Coef. 01.2025: 2.241.313,1061", "       365,3966", "Fator atualiz:  0,00016303"},
        {"5", 2929.8445, 2241313.1061, "Coef. 01.2025:     2.929,8445", " 2.241.313,1061", "Fator atualiz:764,99387804"},
        {"A", 2647276.83779345, 50.47142901, "Coef. 01.2025: 2.647.276,8378", "        50,4714",
         "Fator atualiz:  0,00001907"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        Rig r;
        HeaderSpec h = header();
        h.indc = c.indc;
        RecordSpec rec = record();
        rec.coef_vc = c.coef_vc;
        rec.coef_pg = c.coef_pg;
        EXPECT_EQ(panel_row(r, h, rec, 17, 11, 30), c.due);
        // Row 18 is read in three pieces, label, month and value, so a failure tells which one
        // moved. The month is that of the update date 30.11.2026, not of the due date in row 17.
        EXPECT_EQ(platform::rtrim(r.at(18, 11, 6)), platform::equals_lit(c.indc, "B") ? "S. M." : "Coef.");
        EXPECT_EQ(platform::rtrim(r.at(18, 17, 8)), "11.2026:");
        EXPECT_EQ(platform::rtrim(r.at(18, 25, 16)), c.update);
        // The wide form fills columns 25 to 39, which leaves column 40 as the one blank before the
        // right half of the panel. One more place would join the two numbers.
        EXPECT_EQ(r.at(17, 40, 1) + r.at(18, 40, 1), "  ") << "a blank before the values of column 41";
        EXPECT_EQ(platform::rtrim(r.at(21, 11, 40)), c.factor);
    }
}

TEST(RecordPanel, IdentificationHistoryAndValues) {
    Rig r;
    HeaderSpec h = header();
    h.comarca = "Curitiba";
    h.vara = "3ª";
    h.autos = "123/2025";
    // The last four letters are switches for the months listed after *IPC. The first and third, S
    // here, bring 1/89, 4/90 and 5/90; the second and fourth, N here, leave out 3/90 and 2/91,
    // which appear when all four are S.
    h.indice = "OTN/BTSNSN";
    RecordSpec rec = record();
    // Eight letters, one short of the nine the panel gives the history, so row 14 must show them
    // in capitals with a single dash as filling.
    rec.historico = "ação civ";
    rec.simb_vc = "Cr$";
    rec.simb_pg = "R$";
    rec.vlr_vencto = 1234567.89;
    rec.vlr_corr = 1000.0;
    rec.vlr_comp = 20.5;
    rec.vlr_mora = 30.25;
    rec.vlr_multa = 1.0;
    rec.vlr_hono = 105.18;
    rec.meses_atra = 22;
    rec.meses_comp = 22;
    rec.jrs_comp = 11.0;
    (void)panel_row(r, h, rec, 4, 0, 80);
    EXPECT_EQ(r.at(4, 0, 9), " 0007-25 ");
    EXPECT_EQ(platform::rtrim(r.at(4, 11, 60)), "Reqte.: José da Silva");
    EXPECT_EQ(platform::rtrim(r.at(5, 11, 60)), "Recldo.: Banco Alfa S.A.");
    EXPECT_EQ(platform::rtrim(r.at(6, 11, 60)), "Comarca: Curitiba             Vara: 3ª  Autos: 123/2025");
    EXPECT_EQ(platform::rtrim(r.at(8, 11, 60)), "Indice: OTN/BTN/IPCr/média IGP/INPC (*IPC 1/89 4/90 5/90)");
    EXPECT_EQ(r.at(14, 11, 26), "AÇÃO CIV-  Nº:           7");
    EXPECT_EQ(r.at(15, 11, 26), "Vencimento...:  01.01.2025");
    EXPECT_EQ(r.at(16, 11, 26), "Vlr: Cr$      1.234.567,89");
    EXPECT_EQ(platform::rtrim(r.at(12, 41, 39)), "Atualizado até...:        30.11.2026");
    // The six values and their total (1000 + 20,50 + 30,25 + 1 + 105,18 = 1156,93).
    const char* rows[] = {"Vlr. Corrigido  R$          1.000,00", "Vlr. Jrs. Comp  R$             20,50",
                          "Vlr. Jrs. Mora  R$             30,25", "Vlr. da  multa  R$              1,00",
                          "Vlr.Honorários  R$            105,18", "Total.........  R$          1.156,93"};
    // Rows 13 to 18, each ending in column 76. The total is not set in the record above, so its
    // row can be right only if the five stored values are added up.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.at(13 + i, 41, 36), rows[i]);
    EXPECT_EQ(r.at(19, 11, 26), "Meses  atraso:          22");
    EXPECT_EQ(r.at(19, 41, 36), "Jrs. Comp. Acum..:( 22)     11,0000%");
    EXPECT_EQ(r.at(22, 31, 25), "<Enter> = Menu de Edição;");
    EXPECT_EQ(r.at(23, 65, 11), "    1/    1");
    // The draw also leaves the worksheet number in the shared fields, where the edits started from
    // the menu find it.
    EXPECT_EQ(r.f.pub.MPLANILHA, "0007-25");
    EXPECT_EQ(r.f.pub.XN, 1);
}

TEST(RecordPanel, IndexLinesAndSmallHelpers) {
    struct Case {
        const char* indice;
        const char* tx_selic;
        const char* line;
    };
    // Stored names are cut at 11 characters, and the line spells them out. OTN/BTN/IPC begins like
    // the names with four switches and must not be read as one of them. With all switches N,
    // nothing follows *IPC. A name without a text of its own, such as IPCA-E, is shown as stored,
    // trailing blanks included.
    const Case cases[] = {
        {"OTN/BTN/IPC", " ", "Indice: OTN/BTN/IPCr + média IGP/INPC"},
        {"MED-IGP/INP", " ", "Indice: ORTN/OTN/IPC/INPC/IPCr + média IGP/INPC"},
        {"OTN/BTNNNN ", " ", "Indice: OTN/BTN/IPCr/média IGP/INPC (*IPC)"},
        {"OTN/BTSSSS ", " ", "Indice: OTN/BTN/IPCr/média IGP/INPC (*IPC 1/89 3/90 4/90 5/90 2/91)"},
        {"PREVIDENCIA", " ", "Indice: PREVIDENCIÁRIO"},
        {"MISTO/IPCA-", " ", "Indice: MISTO/IPCA-E"},
        {"SEM CORRECA", " ", "Indice: SEM CORREÇÃO"},
        {"MISTO/SELIC", "S", "Indice: MISTO/SELIC - Juros Simples"},
        {"MISTO/SELIC", "N", "Indice: MISTO/SELIC - Juros Compostos"},
        {"IPCA-E     ", " ", "Indice: IPCA-E     "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maintenance::index_line(c.indice, c.tx_selic), platform::cp850(c.line)) << c.indice;
    // With the third argument false the kind of interest is left off, even though the S passed
    // here would otherwise give Juros Simples.
    EXPECT_EQ(maintenance::index_line("MISTO/SELIC", "S", false), "Indice: MISTO/SELIC");
    // Short symbols are filled on the left to four places so that they end in the same column, but
    // a lone $ comes back as it is. A plain pad to four would fail the last pair.
    const std::pair<const char*, const char*> symbols[] = {{"R$", "  R$"}, {"Cr$", " Cr$"}, {"NCz$", "NCz$"}, {"$", "$"}};
    for (const auto& [stored, shown] : symbols) EXPECT_EQ(maintenance::aligned_symbol(stored), shown);
    // The result has nine characters: shorter texts are filled with dashes, an empty one is all
    // dashes, and the longest here is cut after LO. Both sides are compared in code page 850,
    // where an accented letter is one byte, so the cut cannot split one as it could in UTF-8.
    const std::pair<const char*, const char*> histories[] = {
        {"principal", "PRINCIPAL"}, {"ação", "AÇÃO-----"}, {"", "---------"}, {"pç ôéü longo", "PÇ ÔÉÜ LO"}};
    for (const auto& [stored, shown] : histories)
        EXPECT_EQ(maintenance::history_text(platform::cp850(stored)), platform::cp850(shown)) << stored;
    Rig r;
    r.f.pub.MM1 = platform::cp850("  ação às avós ü  ");
    // Just the accented letters are raised; the plain ones stay small. The result is returned,
    // while MM1 itself keeps its small letters and loses the blanks at both ends, which the next
    // check holds.
    EXPECT_EQ(TR_MIN(r.prg), platform::cp850("aÇÃo Às avÓs Ü"));
    EXPECT_EQ(r.f.pub.MM1, platform::cp850("ação às avós ü"));
}

// Three worksheets; the middle one has a single record.
void three(Rig& r) {
    // The tests below count on five records in this physical order: 1 and 2 of 0001-25, 3 of
    // 0002-25, 4 and 5 of 0003-25. The screen then opens on record 3.
    r.three_worksheets(1);
    // The prints write their files to temp under the test's directory, so it must exist before an
    // item of the menu prints.
    std::filesystem::create_directories(r.f.dir / "temp");
}

TEST(Trqmenu, OpensOnTheWorksheetOfMposi) {
    Rig r;
    three(r);
    r.key(Key::Esc);
    TRQMENU(r.prg);
    EXPECT_TRUE(r.showed("Consulta aos Registros da Planilha de Cálculos"));
    EXPECT_TRUE(r.showed(" Use setas ↑ ↓ PgUp, PgDn, Home e End para movimentar. "));
    // The list starts on row 4, so the third record falls on row 6 and the fifth on row 8. Row 9
    // is the first one past the end and must be blank.
    EXPECT_EQ(r.at(6, 1, 7), "0002-25") << "two records above it";
    EXPECT_EQ(r.at(4, 1, 7), "0001-25");
    EXPECT_EQ(r.at(9, 1, 7), "       ");
    // The position is kept with the year before the number, so comparing the texts orders
    // worksheets by year first.
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
    EXPECT_EQ(r.f.pub.LIN_AJUDA, "681") << "the help line set on entry is the one kept";
}

TEST(Trqmenu, DeletingTheOnlyRecordOfAWorksheetGoesToTheNext) {
    Rig r;
    three(r);
    r.key(Key::Enter);
    r.letter('D');
    r.key(Key::Enter);   // Sim
    r.key(Key::Esc);
    TRQMENU(r.prg);
    EXPECT_TRUE(r.showed(" Registro 1 da Planilha 0002-25 excluído ! "));
    // The old position would name a worksheet without records, so it has to move on to the next
    // one. That worksheet's first record takes over row 6, where the deleted one stood.
    EXPECT_EQ(r.f.pub.MPOSI, "25-0003");
    EXPECT_EQ(r.at(6, 1, 7), "0003-25");
    // Deleting marks the record and does not remove it: the file still holds all five, one of them
    // with D in front. L marks those still live.
    const auto records = marks(r.f.dir.path(), "PLAN_ESP.DBF");
    EXPECT_EQ(records.count("D|0002-25|1"), 1U);
    EXPECT_EQ(records.size(), 5U);
    EXPECT_EQ(marks(r.f.dir.path(), "PLAN_GER.DBF").count("L|0002-25"), 1U) << "the header stays";
}

TEST(Trqmenu, DeletingEveryRecordEndsTheScreen) {
    Rig r;
    r.tables(headers_of({"0001-25"}), records_of({{"0001-25", 1}}));
    r.key(Key::Enter);
    r.letter('D');
    r.key(Key::Enter);
    // No Esc is queued after the confirmation. With the last record gone the screen has to give
    // its notice and return by itself.
    TRQMENU(r.prg);
    EXPECT_TRUE(r.showed("  Não há Planilhas cadastradas !  "));

    Rig none;
    none.tables(headers_of({"0001-25"}), records_of({{"0001-25", 2}}));
    // Both records are marked before the screen opens, so it meets a table that is not empty but
    // has nothing to show. No key is queued here either.
    none.f.db.area(area::PLAN1).go_top();
    none.f.db.area(area::PLAN1).mark_deleted();
    none.f.db.area(area::PLAN1).skip(1);
    none.f.db.area(area::PLAN1).mark_deleted();
    TRQMENU(none.prg);
    EXPECT_TRUE(none.showed("  Não há Planilhas cadastradas !  ")) << "records deleted in this run count as gone";
}

TEST(Trqmenu, FindByNumber) {
    struct Case {
        const char* typed;
        const char* notice;    // the second line, or the only notice
        const char* landed;    // worksheet on row 4 afterwards
    };
    // The six digits are four of the number and two of the year. 000126 means 0001-26, which comes
    // after 0003-25 because of its year, so the last worksheet is taken. 000124 comes before them
    // all, and the nearest is the first. Zeros or nothing typed leave the list as it was, still
    // with 0001-25 on top.
    const Case cases[] = {
        {"000000", " Planilha não selecionada ! ", "0001-25"},
        {"", " Planilha não selecionada ! ", "0001-25"},
        {"000126", " Posicionando na última Planilha ! ", "0003-25"},
        {"000124", " Posicionando na Planilha mais próxima ! ", "0001-25"},
        {"000325", nullptr, "0003-25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rig r;
        three(r);
        r.key(Key::Enter);
        r.letter('I');
        r.type(c.typed);
        r.f.keys({Event::of(Key::Enter)});
        r.key(Key::Esc);
        TRQMENU(r.prg);
        EXPECT_TRUE(r.showed("Informe o número da Planilha:"));
        if (c.notice) {
            EXPECT_TRUE(r.showed(c.notice));
        }
        // The first notice is due just when a real number was typed and does not exist. Blank and
        // 000000 count as no choice, and the case without a notice is the exact match.
        EXPECT_EQ(r.showed(" Planilha não encontrada ! "), c.notice && c.typed[0] && std::string(c.typed) != "000000");
        EXPECT_EQ(r.at(4, 1, 7), c.landed);
    }
}

TEST(Trqmenu, PrintsOpenTheirFilesOnA4) {
    struct Case {
        char item;
        const char* file;
    };
    for (const Case& c : {Case{'E', "A0002-25.RTF"}, Case{'F', "B0002-25.RTF"}, Case{'G', "E0002-25.RTF"}}) {
        SCOPED_TRACE(c.file);
        Rig r;
        three(r);
        r.f.pub.LI_NHAS = "68";
        r.f.pub.IMPR_TAB = "N";
        r.index_tables();
        r.key(Key::Enter);
        r.letter(c.item);
        // Item E asks two questions before it prints. Without the two answers the Esc below would
        // go to a question and not to the screen.
        if (c.item == 'E') {
            r.letter('N');
            r.letter('N');
        }
        r.key(Key::Esc);
        TRQMENU(r.prg);
        EXPECT_TRUE(std::filesystem::exists(r.f.dir / "temp" / c.file));
        // This stops the case when nothing was opened, as the next line reads the first element.
        ASSERT_EQ(r.f.launcher.opened.size(), 1U);
        EXPECT_NE(r.f.launcher.opened[0].find(c.file), std::string::npos) << r.f.launcher.opened[0];
        // The starting value 68 is set above so that a change can be seen. E and F switch to 74
        // lines, G leaves the value alone.
        EXPECT_EQ(r.f.pub.LI_NHAS, c.item == 'G' ? "68" : "74") << "the record print keeps the format";
        EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
    }
}

TEST(Trqmenu, EditsGetTheHighlightedRecordAndItsWorksheet) {
    struct Seen {
        std::string mode, planilha;
        int registros;
        std::uint32_t recno;   // the record alone, 0 for the whole worksheet
    };
    Rig r;
    three(r);
    std::vector<Seen> seen;
    // The first function edits a whole worksheet, the second one record. These two just note what
    // they are given and change no table, so the list keeps its order through the whole script.
    // Physical record numbers start at 1, which leaves 0 free to mean the whole worksheet.
    maintenance::Edits edits{
        [&seen](Program& p) { seen.push_back({p.pub.MRESP3, p.pub.MPLANILHA, p.pub.MREGISTROS, 0}); },
        [&seen](Program& p, std::uint32_t recno) {
            seen.push_back({p.pub.MRESP3, p.pub.MPLANILHA, p.pub.MREGISTROS, recno});
        }};
    r.key(Key::Enter);
    r.letter('C');   // record 0002-25/1, alone
    r.key(Key::Down);
    // Ctrl-U repeats the last edit mode without the menu. It has to take the record highlighted at
    // that moment: 4 after the Down, not the 3 that was edited before.
    r.key(Key::CtrlU);   // the record highlighted now, alone
    r.key(Key::Enter);
    r.letter('B');   // the worksheet 0003-25, all of its 2 records
    r.key(Key::Up);
    r.key(Key::CtrlU);
    r.key(Key::Esc);
    TRQMENU(r.prg, edits);
    ASSERT_EQ(seen.size(), 4U);
    EXPECT_EQ(seen[0].mode, "C");
    EXPECT_EQ(seen[0].planilha, "0002-25");
    EXPECT_EQ(seen[0].recno, 3U) << "physical number of record 0002-25/1";
    EXPECT_EQ(seen[1].mode, "C");
    EXPECT_EQ(seen[1].planilha, "0003-25");
    EXPECT_EQ(seen[1].recno, 4U) << "still the single-record mode, on the record highlighted now";
    EXPECT_EQ(seen[2].mode, "B");
    EXPECT_EQ(seen[2].planilha, "0003-25");
    EXPECT_EQ(seen[2].registros, 2);
    EXPECT_EQ(seen[2].recno, 0U);
    EXPECT_EQ(seen[3].mode, "B");
    EXPECT_EQ(seen[3].planilha, "0002-25");
    // The count is taken anew for the worksheet under the highlight; a value left over from
    // 0003-25 would be 2.
    EXPECT_EQ(seen[3].registros, 1);
}

// Item J on worksheet 0002-25 of `recs` (between 0001-25 and 0003-25); the rows that an
// independent reader of the table lays out for its sums, then its count.
std::vector<std::string> sum_worksheet(Rig& r, const std::vector<RecordSpec>& recs) {
    r.tables(headers_of({"0001-25", "0002-25", "0003-25"}), recs);
    // The independent reader opens the file from disk in another process, so the records must have
    // been written out before it runs.
    r.f.db.commit_all();
    r.f.pub.MPOSI = worksheet_key("0002-25");
    // The Down leaves the first record of the worksheet, so with several records the sum is asked
    // for from its second one. A sum that began at the highlight would miss a record.
    r.key(Key::Down);
    r.key(Key::Enter);
    r.letter('J');
    r.key(Key::Enter);   // the key SOMA waits for
    r.key(Key::Esc);
    TRQMENU(r.prg);
    // The encoding is fixed so that the accents in the reader's output do not depend on the locale
    // of the machine. The $ at the end of the command stays literal in the shell, as no name
    // follows it.
    const std::string out = trq::testing::run_command("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRQ_MAINTENANCE_TEST_DIR
                                                      "/sum_worksheet.py' '" +
                                                      (r.f.dir / "PLAN_ESP.DBF").string() + "' 0002-25 R$");
    std::vector<std::string> rows;
    // A row counts only when a line break ends it. If the reader prints nothing, the result is
    // empty and the callers' check for seven rows fails before they use an index.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(out.substr(start, end - start));
    return rows;
}

// "Total de Registros" at column 41 and the count ending in column 76, under the sums.
std::string count_row(const std::string& count) { return "Total de Registros" + platform::pad_left(count, 18); }

// J: the sums shown equal those an independent reader makes of the stored fields.
TEST(Trqmenu, SumsOfTheWorksheetAreThoseOfItsStoredValues) {
    Rig r;
    std::vector<RecordSpec> recs = records_of({{"0001-25", 1}, {"0002-25", 4}, {"0003-25", 1}});
    // Negative values, zeros and single cents test signs and rounding. The first column adds up to
    // 95.000,00 exactly, with the last cent coming from the fourth record, and the second ends
    // below zero at -2,31.
    const double values[4][5] = {{1234.56, 10.01, 0.07, 24.69, 126.93},
                                 {98765.43, 0.0, 1.15, 0.0, 9876.54},
                                 {-5000.0, -12.34, -0.55, -100.0, -511.29},
                                 {0.01, 0.02, 0.03, 0.04, 0.05}};
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the record of 0001-25, so the four of 0002-25 are at 1 to 4. The neighbours
        // keep other values and would spoil the sums if they were included.
        RecordSpec& x = recs[static_cast<std::size_t>(1 + i)];
        x.vlr_corr = values[i][0];
        x.vlr_comp = values[i][1];
        x.vlr_mora = values[i][2];
        x.vlr_multa = values[i][3];
        x.vlr_hono = values[i][4];
    }
    const std::vector<std::string> rows = sum_worksheet(r, recs);
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_TRUE(r.showed("SOMA DA PLANILHA 0002-25"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(r.showed(rows[static_cast<std::size_t>(i)])) << rows[static_cast<std::size_t>(i)];
    // Here the blanks are written out: 15 and 2 and the one digit of the count make the 18 places
    // that count_row pads to, so the helper is checked against a plain text.
    EXPECT_TRUE(r.showed("Total de Registros" + std::string(15, ' ') + "  " + rows[6]));
    EXPECT_TRUE(r.showed(count_row(rows[6])));
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
    EXPECT_EQ(r.at(4, 1, 7), "0002-25") << "the worksheet's first record on row 4 afterwards";
}

// A worksheet of 3 000 records: the count in full, in the column of the sums.
TEST(Trqmenu, SumsOfAWorksheetOfThreeThousandRecords) {
    Rig r;
    const std::vector<std::string> rows =
        sum_worksheet(r, records_of({{"0001-25", 2}, {"0002-25", 3000}, {"0003-25", 2}}));
    ASSERT_EQ(rows.size(), 7U);
    // Four digits without a thousands separator, unlike the sums above it.
    EXPECT_EQ(rows[6], "3000");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(r.showed(rows[i])) << rows[i];
    EXPECT_TRUE(r.showed(count_row("3000")));
}

// Item C renumbering the record moves it in the order: the highlight follows it.
TEST(Trqmenu, ARecordRenumberedByItsEditStaysHighlighted) {
    Rig r;
    three(r);
    r.f.pub.MPOSI = worksheet_key("0001-25");
    // The worksheet edit is left empty because item C calls the other one. That one finds the
    // record by its physical number, which stays the same when the new 99 moves it behind the
    // second record of 0001-25.
    maintenance::Edits edits{{}, [](Program& p, std::uint32_t recno) {
                                 platform::Table& t = p.db.area(area::PLAN1);
                                 t.go_to(recno);
                                 t.put_number(fld::FLS, 99);
                             }};
    r.key(Key::Enter);
    r.letter('C');
    r.key(Key::Esc);
    TRQMENU(r.prg, edits);
    EXPECT_EQ(r.f.pub.XN, 1) << "the same record";
    // The panel must show the new number. A highlight that had stayed on its old row would show
    // the other record of the worksheet.
    EXPECT_EQ(r.at(14, 32, 5), "   99");
    EXPECT_EQ(r.at(4, 1, 7), "0001-25");
    EXPECT_EQ(r.at(5, 1, 7), "0001-25");
    EXPECT_EQ(r.at(6, 1, 7), "0002-25");
}

// Clicks act as keys by where they fall: below the highlight Down, on it the menu, the
// key line's labels their keys.
TEST(Trqmenu, ClicksActAsTheirKeys) {
    Rig r;
    three(r);   // highlight on row 6
    // A click moves the highlight one record, not to the row clicked: row 9 is blank and three
    // rows down, yet the highlight goes from 6 to 7.
    r.key(Event::click(9, 3));     // below it: Down, to 0003-25/1 on row 7
    r.key(Event::click(24, 57));   // End: 0003-25/2 on row 8
    r.key(Event::click(5, 0));     // above it: Up, to row 7
    r.key(Event::click(10, 12));   // the gap between list and panel: nothing
    r.key(Event::click(7, 40));    // the panel: the menu
    // The menu has to be closed first, so that the next click falls on the key line of the screen
    // itself.
    r.letter('K');                 // back to the screen
    r.key(Event::click(24, 70));   // Esc=Sair
    TRQMENU(r.prg);
    EXPECT_TRUE(r.showed(" D-Deletar este Registro desta Planilha "));
    EXPECT_EQ(r.f.pub.MPOSI, "25-0003");
    EXPECT_EQ(r.f.pub.XN, 4) << "0003-25/1";
}

TEST(Trqmenu, CtrlUWithoutAnEditModeOnlyHints) {
    // B and C are the modes that repeat an edit. Other letters and an empty mode must start none.
    for (const char* mode : {"S", "N", ""}) {
        Rig r;
        three(r);
        r.f.pub.MRESP3 = mode;
        int edits = 0;
        r.key(Key::CtrlU);
        r.key(Key::Esc);
        // Both functions raise the same counter, so a call of either kind is caught.
        TRQMENU(r.prg, maintenance::Edits{[&edits](Program&) { ++edits; },
                                          [&edits](Program&, std::uint32_t) { ++edits; }});
        EXPECT_EQ(edits, 0) << mode;
    }
}

}  // namespace
}  // namespace trq
