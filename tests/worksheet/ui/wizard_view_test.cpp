// The wizard's view of the worksheet just entered, the purge marks of code C and the
// display of an existing worksheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"
#include "support/temp_dir.h"
#include "wizard_fixture.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/wizard.h"

namespace trq {
namespace {

using namespace worksheet::testing;
using namespace platform::literals;

// --- the view

// Stand-ins for the summary print: each writes what the print found set into the file.
void observe(Program& p, ReportWriter& w) {
    // Writes the publics into the report as one line joined by "|", so the test can read
    // afterwards what was in force during the print. IMPR_TAB is reset when the print ends and
    // could not be seen otherwise. The order of the fields must match the string SummaryPrintRoad
    // expects.
    w.put(0, 0, p.pub.MENS + "|" + p.pub.IMPR_TAB + "|" + p.pub.LI_NHAS + "|" + std::to_string(p.pub.OP41) + "|" +
                    std::to_string(p.pub.OP34) + "|" + std::to_string(p.pub.MLIMITE) + "|" + p.pub.MRESP);
}
// The normal end: closing puts the file in place and S is left alone, so the view goes on to open
// it.
void print_done(Program& p) {
    ReportWriter w(p);
    observe(p, w);
    w.close(1, 0);
}
void print_stopped(Program& p) {   // the user left the print: S 1, the file closed
    ReportWriter w(p);
    observe(p, w);
    // The file is still closed after this, so it replaces the earlier view; S alone keeps it from
    // being opened.
    p.pub.S = 1;
    w.close(1, 0);
}
void print_refused(Program& p) {   // abandoned by the writer: SAI2 "S"
    ReportWriter w(p);
    observe(p, w);
    w.abandon();
}

// Two outcomes vary separately: whether the file is replaced and whether it is opened. A finished
// print does both, one left by the user replaces the file without opening it, and an abandoned
// print or a missing temp folder does neither. An empty tab_during marks the cases where nothing
// is replaced.
TEST(WizardView, SummaryPrintRoad) {
    struct Case {
        const char* name;
        bool batch;
        worksheet::PrintRoutine print;
        bool temp_folder;
        bool opened;
        const char* tab_during;   // IMPR_TAB seen by the print; none: nothing put in place
    } cases[] = {
        {"one by one, printed", false, print_done, true, true, "S"},
        {"after a series, printed", true, print_done, true, true, "N"},
        {"print left by the user", false, print_stopped, true, false, "S"},
        {"print abandoned", false, print_refused, true, false, nullptr},
        {"no temp folder", false, print_done, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        const auto file = w.f.dir / "temp" / "B0003-25.RTF";
        const std::string earlier = "{\\rtf1 visualização anterior}}";
        if (c.temp_folder) {
            std::filesystem::create_directory(w.f.dir / "temp");
            // An earlier view under the same name, so that a road which puts nothing in place can
            // be told from one that wrote: this text must then survive unchanged.
            trq::testing::write_file(file, earlier);
        }
        auto& v = w.f.pub;
        v.MPLANILHA = "0003-25";
        // Records entered one by one must change this to "S" for the print and to a blank
        // afterwards. After a series the "N" has to last through both.
        v.IMPR_TAB = "N";
        v.P = 0;
        v.OP41 = 3;
        // Like P and OP41 above, this starts at a value other than the one expected, so the checks
        // after the call show that show_worksheet sets it.
        v.LI_NHAS = "66";
        for (int i = 0; i < 4; ++i) w.f.backend.script(wait());
        worksheet::show_worksheet(w.f.prg, c.batch, c.print);
        // The names and print settings are the same on all five roads, including the one without a
        // temp folder: they are set whether or not a file comes out.
        EXPECT_EQ(v.ARQ, "temp\\B0003-25.RTF");
        EXPECT_EQ(v.ARQ2, "B0003-25.RTF");
        EXPECT_EQ(v.LI_NHAS, "74");
        EXPECT_EQ(v.OP41, 2);
        EXPECT_EQ(v.OP34, 1);
        EXPECT_EQ(v.MLIMITE, 78);
        EXPECT_EQ(v.P, 1);
        EXPECT_EQ(v.OP, 1);
        EXPECT_EQ(v.IMPR_TAB, c.batch ? "N" : " ") << "reset after the print; a series leaves it alone";
        EXPECT_EQ(w.f.launcher.opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_TRUE(w.f.launcher.opened[0].ends_with("B0003-25.RTF")) << w.f.launcher.opened[0];
        }
        // The writer works on a temporary file until it is closed. Neither a closed nor an
        // abandoned print may leave one behind.
        EXPECT_TRUE(trq::testing::temporaries_in(w.f.dir / "temp").empty());
        // With the folder present the earlier text must still be there; without it there must be
        // no file at all. No new report exists to read in either case, so the rest of the loop is
        // skipped.
        if (!c.tab_during) {
            EXPECT_EQ(trq::testing::read_file(file), c.temp_folder ? earlier : "") << "the earlier view kept";
            EXPECT_EQ(std::filesystem::exists(file), c.temp_folder);
            continue;
        }
        const std::string body = trq::testing::read_file(file);
        // Only the text before the first carriage return is compared, which is the line from
        // observe. After MENS and IMPR_TAB come LI_NHAS 74, OP41 2, OP34 1, MLIMITE 78 and MRESP
        // A, so the settings were already in force during the print and not only after it.
        EXPECT_EQ(body.substr(0, body.find("\r")),
                  std::string("Arquivo texto a ser gerado: B0003-25.RTF \x18 \x19 PgUp PgDn <ESC>|") + c.tab_during +
                      "|74|2|1|78|A");
    }
}

TEST(WizardView, OfferedWhenTheUserStops) {
    struct Case {
        const char* name;
        const char* answer;
        bool asked_file;
    } cases[] = {{"yes", "s~~~", true}, {"no", "n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        std::filesystem::create_directory(w.f.dir / "temp");
        // Emptied first, so that finding it still empty after "n" shows that the view was never
        // started.
        w.f.pub.ARQ.clear();
        auto k = to_records({enter(), wait()});
        add(k, "\n31012021" "1000\n" "\n" "\n~" "n~");
        add(k, c.answer);
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.records().record_count(), 1u);
        EXPECT_EQ(w.f.pub.ARQ, c.asked_file ? "temp\\B0001-26.RTF" : "");
        EXPECT_EQ(w.f.pub.IMPR_TAB, " ");
        // The summary print is written and opened only when the user asked for it.
        ASSERT_EQ(w.f.launcher.opened.size(), c.asked_file ? 1u : 0u);
        if (c.asked_file) {
            EXPECT_EQ(std::filesystem::path(w.f.launcher.opened[0]), w.f.dir / "temp" / "B0001-26.RTF");
        }
    }
}

// --- code C

TEST(WizardCodeC, PurgeMarksStoredInTheIndexName) {
    // The stored name keeps "OTN/BT" and adds four letters in the order 01/89, 03/90, 04/90 and
    // 02/91, then a blank to fill eleven characters: N, S, N, S gives "OTN/BTNSNS ". With code 1
    // the name stays as it is although every flag is on.
    struct Case {
        const char* code;
        const char *e0189, *e0390, *e0490, *e0291, *others;
        const char* indice;
    } cases[] = {
        {"C", "S", "S", "S", "S", "N", "OTN/BTSSSS "},
        {"C", "N", "S", "N", "S", "N", "OTN/BTNSNS "},
        {"C", "S", "N", "S", "N", "S", "OTN/BTSNSN "},
        {"C", "N", "N", "N", "N", "S", "OTN/BTNNNN "},   // 6/87, 2/89 and 5/90 have no mark
        {"C", " ", "", "S", "N", "N", "OTN/BTNNSN "},    // blank or empty flags are off
        {"1", "S", "S", "S", "S", "S", "BTN/TR     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indice);
        Wizard w;
        auto& v = w.f.pub;
        v.MPLANILHA = "0001-26";
        v.MINDC = c.code;
        // For code C the name set here is the long one, converted to CP850. The marks replace its
        // tail in the stored field, so the full text does not survive in the table.
        v.MINDICE = c.code[0] == 'C' ? std::string("OTN/BTN/IPCr/+média IGP/INPC(*)"_cp) : "BTN/TR     ";
        v.EXP2_0189 = c.e0189;
        v.EXP2_0390 = c.e0390;
        v.EXP2_0490 = c.e0490;
        v.EXP2_0291 = c.e0291;
        // The three purges without a mark move together and against the others in several rows, so
        // one of them slipping into a mark position would change the expected name.
        v.EXP2_0687 = v.EXP2_0289 = v.EXP2_0590 = c.others;
        v.MRESP5 = "S";
        v.MDT_VENCTO = "15.01.2021";
        // Called without the wizard, so the publics that the prompts would have filled are set by
        // hand above.
        worksheet::store_record(w.f.prg);
        ASSERT_EQ(w.headers().record_count(), 1u);
        w.headers().go_to(1);
        EXPECT_EQ(w.headers().get_text(fld::INDICE), c.indice);
    }
}

// --- an existing worksheet

TEST(WizardExisting, IndexLine) {
    // The stored name has to be read past its seventh character. "OTN/BTNSSS " and "OTN/BTN/IPC"
    // both begin with "OTN/BTN", but the N is a purge mark in the first and part of the name in
    // the second, and only the first gets "(*IPC subst)". For MISTO/SELIC, TX_SELIC chooses the
    // wording: S for simple interest, C for compound.
    struct Case {
        const char* stored;
        const char* tx_selic;
        const char* line;   // UTF-8
    } cases[] = {
        {"OTN/BTSNSN ", "S", "CONDIÇÕES GERAIS - INDICE: OTN/BTN/IPCr + media IGP/INPC (*IPC subst)"},
        {"OTN/BTNSSS ", "S", "CONDIÇÕES GERAIS - INDICE: OTN/BTN/IPCr + media IGP/INPC (*IPC subst)"},
        {"OTN/BT", "S", "CONDIÇÕES GERAIS - INDICE: OTN/BTN/IPCr + media IGP/INPC (*IPC subst)"},
        {"OTN/BTN/IPC", "S", "CONDIÇÕES GERAIS - INDICE: OTN/BTN/IPCr + media IGP/INPC"},
        {"MISTO/SELIC", "S", "CONDIÇÕES GERAIS - INDICE: MISTO / SELIC (Juros Simples)"},
        {"MISTO/SELIC", "C", "CONDIÇÕES GERAIS - INDICE: MISTO / SELIC (Juros Compostos)"},
        {"IGP-DI/FGV ", "S", "CONDIÇÕES GERAIS - INDICE: IGP-DI/FGV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Publics v;
        v.MINDICE = c.stored;
        v.TX_SELIC = c.tx_selic;
        EXPECT_EQ(worksheet::condition_index_line(v), platform::cp850(c.line));
    }
}

void add_keys(Wizard& w, std::string_view typed) {
    Steps k;
    add(k, typed);
    for (const auto& s : k) w.f.backend.script(s);
}

// The keys run out at the first new record's number, the screen as the user sees it.
void until_record_number(Wizard& w) {
    // The exception is the expected end here: it leaves the console as drawn at the prompt, for
    // the caller to read. A normal return means the wizard did not stop there, so it counts as a
    // failure.
    try {
        JUROS(w.f.prg);
        ADD_FAILURE() << "the wizard ended";
    } catch (const std::exception&) {
    }
}

void existing_worksheet(Wizard& w) {
    platform::Table& h = w.headers();
    h.append_blank();
    // Only the first entry names std::pair. The element type of the list is deduced from it, and
    // the bare braces after it rely on that.
    for (auto [f, t] : {std::pair{fld::PLANILHA, "0004-26"}, {fld::AUTOR, "Fulano de Tal"}, {fld::REU, "Banco X"},
                        {fld::COMARCA, "Curitiba"}, {fld::VARA, "3a"}, {fld::AUTOS, "123/2020"},
                        {fld::INDICE, "OTN/BTSNSN "}, {fld::INDC, "C"}, {fld::DEV_COMP, "S"}, {fld::ESP_COMP, "C"},
                        {fld::DEV_MORA, "M"}, {fld::MULTA_DEVE, "S"}, {fld::HON_DEVE, "N"}, {fld::DATA2, "30.11.2026"}})
        h.put_text(f, t);
    h.put_number(fld::TAX_COMP, 1.5);
    h.put_number(fld::MULTA_PERC, 2.0);
    h.commit();
    platform::Table& r = w.records();
    // Record 2 is a payment on the last day of February. It makes the display show a negative
    // value and the next suggestion move from a month of 28 days to one of 31.
    const struct {
        double fls;
        const char* due;
        double value;
        const char* hist;
    } stored[] = {{1, "31.01.2021", 1000.0, "Principal"}, {2, "28.02.2021", -250.5, "Pagto"}};
    for (const auto& s : stored) {
        r.append_blank();
        r.put_text(fld::PLANILHA, "0004-26");
        r.put_number(fld::FLS, s.fls);
        r.put_text(fld::DT_VENCTO, s.due);
        r.put_text(fld::SIMB_VC, "  R$");
        r.put_number(fld::VLR_VENCTO, s.value);
        r.put_text(fld::INI_COMP, s.due);
        r.put_text(fld::INI_MORA, s.due);
        r.put_text(fld::HISTORICO, s.hist);
    }
    r.commit();
    // The state of a worksheet already chosen: P at 0 and its number set. MREGISTROS has to agree
    // with the number of rows in stored, so change both together.
    w.f.pub.P = 0;
    w.f.pub.MPLANILHA = "0004-26";
    w.f.pub.MREGISTROS = 2;
}

TEST(WizardExisting, HeaderConditionsAndRecordsShown) {
    // Planilha > Nova with the number of a stored worksheet: its header and conditions
    // on the screen under the question whether to add records.
    Wizard w;
    existing_worksheet(w);
    // This must come after existing_worksheet, which sets P to 0. With 1 the wizard starts as for
    // a new worksheet and asks for the number, which is why 0004-26 is typed below.
    w.f.pub.P = 1;
    add_keys(w, "000426");
    until_record_number(w);
    std::string screen;
    for (int r = 0; r < 25; ++r) screen += w.f.row(r) + "\n";
    EXPECT_NE(screen.find("Já existe a Planilha 0004-26 ! Pretende acrescentar dados ?"), std::string::npos) << screen;

    // The cells show the stored values as the screen formats them, with a decimal comma: TAX_COMP
    // 1.5 becomes "1,5000%" with four decimals and MULTA_PERC 2.0 becomes "2,00%" with two.
    struct Cell {
        int row, col;
        const char* text;   // UTF-8
    } cells[] = {
        {3, 36, "Fulano de Tal"}, {4, 36, "Banco X"}, {5, 13, "Curitiba"}, {5, 41, "3a"}, {5, 52, "123/2020"},
        {7, 2, "CONDIÇÕES GERAIS - INDICE: OTN/BTN/IPCr + media IGP/INPC (*IPC subst)"},
        {8, 2, "Juros Compensat..(S/N) S  Taxa de Juros:  1,5000%"},
        {8, 53, "Simples ou Comp. (S/C): C"},
        {9, 2, "Juros Moratórios(SNEMG)M  Taxa de Juros = Até Jan/2003 0,5%, após 1,0%"},
        {10, 2, "Multa  moratória (S/N) S  Percentagem:    2,00%"},
        {11, 2, "Honorários  adv. (S/N) N   "},
        {11, 53, "Atualizar até: 30.11.2026"},
    };
    // The width to read is the length of the text in CP850, where a character takes one byte, as
    // it takes one column. The UTF-8 text is longer wherever it has an accent, so its own size
    // would read too far.
    for (const Cell& c : cells)
        EXPECT_EQ(w.f.at(c.row, c.col, static_cast<int>(platform::cp850(c.text).size())), c.text) << c.row;
}

TEST(WizardExisting, NewRecordsFollowTheStoredOnes) {
    Wizard w;
    existing_worksheet(w);
    // P is still 0 from existing_worksheet, so no number is typed and waits alone lead to the
    // record prompt.
    for (int i = 0; i < 3; ++i) w.f.backend.script(wait());
    until_record_number(w);
    EXPECT_EQ(w.f.row(15), "     1  31.01.2021    R$            1.000,00  31.01.2021  31.01.2021  Principal ");
    EXPECT_EQ(w.f.row(16), "     2  28.02.2021    R$             -250,50  28.02.2021  28.02.2021  Pagto     ");
    // The stored field holds only "OTN/BTSNSN "; the long name is rebuilt from it, with the ending
    // that tells of the substituted IPC.
    EXPECT_EQ(w.f.pub.MINDICE, platform::cp850("OTN/BTN/IPCr/+média IGP/INPC(*IPC subst)"));
    EXPECT_EQ(w.f.pub.MFLS, 3) << "the last number plus 1";
    // Worked through: 28.02.2021 plus a day is 01.03, plus a month is 01.04, less a day is
    // 31.03.2021. Adding the month directly would give 28.03 and lose the end of the month.
    EXPECT_EQ(w.f.pub.MDT_VENCTO, "31.03.2021") << "28.02 one month on: plus a day, a month, less a day";
    EXPECT_EQ(w.f.pub.N1, 2) << "the new record under the stored ones";
}

}  // namespace
}  // namespace trq
