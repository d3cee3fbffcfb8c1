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
#include "worksheet/wizard.h"

namespace trq {
namespace {

using namespace worksheet::testing;
using namespace platform::literals;

// --- the view

// Stand-ins for the summary print: each writes what the print found set into the file.
void observe(Program& p, ReportWriter& w) {
    w.put(0, 0, p.pub.MENS + "|" + p.pub.IMPR_TAB + "|" + p.pub.LI_NHAS + "|" + std::to_string(p.pub.OP41) + "|" +
                    std::to_string(p.pub.OP34) + "|" + std::to_string(p.pub.MLIMITE) + "|" + p.pub.MRESP);
}
void print_done(Program& p) {
    ReportWriter w(p);
    observe(p, w);
    w.close(1, 0);
}
void print_stopped(Program& p) {   // the user left the print: S 1, the file closed
    ReportWriter w(p);
    observe(p, w);
    p.pub.S = 1;
    w.close(1, 0);
}
void print_refused(Program& p) {   // abandoned by the writer: SAI2 "S"
    ReportWriter w(p);
    observe(p, w);
    w.abandon();
}

TEST(WizardView, SummaryPrintRoad) {
    struct Case {
        const char* name;
        bool batch;
        worksheet::PrintRoutine print;
        bool temp_folder;
        bool opened;
        const char* tab_during;   // IMPR_TAB seen by the print
    } cases[] = {
        {"one by one, printed", false, print_done, true, true, "S"},
        {"after a series, printed", true, print_done, true, true, "N"},
        {"print left by the user", false, print_stopped, true, false, "S"},
        {"print abandoned", false, print_refused, true, false, "S"},
        {"no temp folder", false, print_done, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        if (c.temp_folder) std::filesystem::create_directory(w.f.dir / "temp");
        auto& v = w.f.pub;
        v.MPLANILHA = "0003-25";
        v.IMPR_TAB = "N";
        v.P = 0;
        v.OP41 = 3;
        v.LI_NHAS = "66";
        for (int i = 0; i < 4; ++i) w.f.backend.script(wait());
        worksheet::show_worksheet(w.f.prg, c.batch, c.print);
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
        if (!c.tab_during) {
            EXPECT_FALSE(std::filesystem::exists(w.f.dir / "temp" / "B0003-25.RTF"));
            continue;
        }
        const std::string body = trq::testing::read_file(w.f.dir / "temp" / "B0003-25.RTF");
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
        w.f.pub.ARQ.clear();
        auto k = to_records({enter(), wait()});
        add(k, "\n31012021" "1000\n" "\n" "\n~" "n~");
        add(k, c.answer);
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.records().record_count(), 1u);
        EXPECT_EQ(w.f.pub.ARQ, c.asked_file ? "temp\\B0001-26.RTF" : "");
        EXPECT_EQ(w.f.pub.IMPR_TAB, " ");
        // The summary print of this tree abandons its report, so nothing is opened.
        EXPECT_TRUE(w.f.launcher.opened.empty());
    }
}

// --- code C

TEST(WizardCodeC, PurgeMarksStoredInTheIndexName) {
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
        v.MINDICE = c.code[0] == 'C' ? std::string("OTN/BTN/IPCr/+média IGP/INPC(*)"_cp) : "BTN/TR     ";
        v.EXP2_0189 = c.e0189;
        v.EXP2_0390 = c.e0390;
        v.EXP2_0490 = c.e0490;
        v.EXP2_0291 = c.e0291;
        v.EXP2_0687 = v.EXP2_0289 = v.EXP2_0590 = c.others;
        v.MRESP5 = "S";
        v.MDT_VENCTO = "15.01.2021";
        worksheet::store_record(w.f.prg);
        ASSERT_EQ(w.headers().record_count(), 1u);
        w.headers().go_to(1);
        EXPECT_EQ(w.headers().get_text(fld::INDICE), c.indice);
    }
}

// --- an existing worksheet

TEST(WizardExisting, IndexLine) {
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
    try {
        JUROS(w.f.prg);
        ADD_FAILURE() << "the wizard ended";
    } catch (const std::exception&) {
    }
}

void existing_worksheet(Wizard& w) {
    platform::Table& h = w.headers();
    h.append_blank();
    for (auto [f, t] : {std::pair{fld::PLANILHA, "0004-26"}, {fld::AUTOR, "Fulano de Tal"}, {fld::REU, "Banco X"},
                        {fld::COMARCA, "Curitiba"}, {fld::VARA, "3a"}, {fld::AUTOS, "123/2020"},
                        {fld::INDICE, "OTN/BTSNSN "}, {fld::INDC, "C"}, {fld::DEV_COMP, "S"}, {fld::ESP_COMP, "C"},
                        {fld::DEV_MORA, "M"}, {fld::MULTA_DEVE, "S"}, {fld::HON_DEVE, "N"}, {fld::DATA2, "30.11.2026"}})
        h.put_text(f, t);
    h.put_number(fld::TAX_COMP, 1.5);
    h.put_number(fld::MULTA_PERC, 2.0);
    h.commit();
    platform::Table& r = w.records();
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
    w.f.pub.P = 0;
    w.f.pub.MPLANILHA = "0004-26";
    w.f.pub.MREGISTROS = 2;
}

TEST(WizardExisting, HeaderConditionsAndRecordsShown) {
    // Planilha > Nova with the number of a stored worksheet: its header and conditions
    // on the screen under the question whether to add records.
    Wizard w;
    existing_worksheet(w);
    w.f.pub.P = 1;
    add_keys(w, "000426");
    until_record_number(w);
    std::string screen;
    for (int r = 0; r < 25; ++r) screen += w.f.row(r) + "\n";
    EXPECT_NE(screen.find("Já existe a Planilha 0004-26 ! Pretende acrescentar dados ?"), std::string::npos) << screen;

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
    for (const Cell& c : cells)
        EXPECT_EQ(w.f.at(c.row, c.col, static_cast<int>(platform::cp850(c.text).size())), c.text) << c.row;
}

TEST(WizardExisting, NewRecordsFollowTheStoredOnes) {
    Wizard w;
    existing_worksheet(w);
    for (int i = 0; i < 3; ++i) w.f.backend.script(wait());
    until_record_number(w);
    EXPECT_EQ(w.f.row(15), "     1  31.01.2021    R$            1.000,00  31.01.2021  31.01.2021  Principal ");
    EXPECT_EQ(w.f.row(16), "     2  28.02.2021    R$             -250,50  28.02.2021  28.02.2021  Pagto     ");
    EXPECT_EQ(w.f.pub.MINDICE, platform::cp850("OTN/BTN/IPCr/+média IGP/INPC(*IPC subst)"));
    EXPECT_EQ(w.f.pub.MFLS, 3) << "the last number plus 1";
    EXPECT_EQ(w.f.pub.MDT_VENCTO, "31.03.2021") << "28.02 one month on: plus a day, a month, less a day";
    EXPECT_EQ(w.f.pub.N1, 2) << "the new record under the stored ones";
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

// --- moratory Selic interest

// The test table with Selic variations up to 06/2026 only: MDK, the month after the last,
// is 07/2026.
indices::IndexTable selic_until_june_2026() {
    indices::IndexTable t = test_table();
    for (auto& r : t)
        if (r.month > indices::Month(2026, 6)) r.set(indices::Col::VAR_SELIC, 0.0);
    return t;
}

double selic_of(Wizard& w, const char* yyyymm) {
    platform::Table& t = w.f.db.area(area::TABELAS);
    EXPECT_TRUE(t.seek(yyyymm)) << yyyymm;
    return t.get_number("SELIC");
}

TEST(WizardSelic, UpdateDateCutAndSelicAccumulated) {
    struct Case {
        const char* name;
        bool existing;
    } cases[] = {{"existing worksheet", true}, {"new worksheet", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w(selic_until_june_2026());
        Steps k;
        if (c.existing) {
            platform::Table& h = w.headers();
            h.append_blank();
            for (auto [f, t] : {std::pair{fld::PLANILHA, "0006-26"}, {fld::INDC, "1"}, {fld::DEV_COMP, "N"},
                                {fld::DEV_MORA, "E"}, {fld::MULTA_DEVE, "N"}, {fld::HON_DEVE, "N"},
                                {fld::DATA2, "31.12.2026"}})
                h.put_text(f, t);
            h.commit();
            w.f.pub.P = 0;
            w.f.pub.MPLANILHA = "0006-26";
            add(k, "~~~");
        } else {
            // Index A, moratory "Especiais", the proposed 31.12.2026 cut to the Selic months.
            add(k, "\n~\n\n\n\n\nANENN\n~\n~~");
        }
        for (const auto& s : k) w.f.backend.script(s);
        try {
            JUROS(w.f.prg);
        } catch (const std::exception&) {   // the keys end at the first record's number
        }
        EXPECT_EQ(w.f.pub.MDATA2, "31.07.2026") << "the last day of MDK's month";
        EXPECT_EQ(w.f.pub.MDATA3, "31.07.2026");
        EXPECT_EQ(w.f.pub.MPOS, "202607");
        // 1 on the month before 07/2026, then 1 + the sum of the later variations
        // (1 + m/100 for month m): 05/2026 1 + 1.06, 04/2026 1 + 1.05 + 1.06,
        // 12/2025 1 + 1.01 + ... + 1.06.
        const struct {
            const char* month;
            const char* selic;
        } expected[] = {{"202607", "0.00"}, {"202606", "1.00"}, {"202605", "2.06"}, {"202604", "3.11"},
                        {"202601", "6.20"}, {"202512", "7.21"}};
        for (const auto& e : expected) EXPECT_EQ(platform::decimal_text(selic_of(w, e.month), 2), e.selic) << e.month;
        if (c.existing) {
            w.headers().go_to(1);
            EXPECT_EQ(w.headers().get_text(fld::DATA2), "31.12.2026") << "the stored header is not rewritten";
        }
    }
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

// --- a series without coverage

TEST(WizardIndex, SeriesWithoutCoverage) {
    struct Case {
        const char* name;
        const char* answer;
        const char* last_notice;   // UTF-8
    } cases[] = {
        {"yes: not in this version", "s", " Função não disponível nesta versão ! "},
        {"no", "n", " O Índice Selecionado não está Cadastrado ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        Steps k;
        add(k, "\n~\n\n\n\n\nC~");   // IGP-M: the test table holds none
        add(k, c.answer);
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.backend.steps_left(), 0u) << "the question answered, then the wizard ends";
        EXPECT_EQ(w.f.pub.TEXTO, platform::cp850(c.last_notice));
        EXPECT_EQ(w.headers().record_count(), 0u);
    }
}

// --- panels

// The keys run out at a prompt: the screen the user sees there.
std::string screen_at(Wizard& w, const Steps& k) {
    for (const auto& s : k) w.f.backend.script(s);
    try {
        JUROS(w.f.prg);
    } catch (const std::exception&) {
    }
    std::string screen;
    for (int r = 0; r < 25; ++r) screen += w.f.row(r) + "\n";
    return screen;
}

TEST(WizardPanels, ShownBesideTheirFields) {
    struct Case {
        const char* name;
        std::string_view keys;
        std::vector<std::pair<int, const char*>> rows;   // row, its text from column 0 (UTF-8)
    } cases[] = {
        {"number", "",
         {{7, "   Cadastre o número da Planilha:"}, {14, "   Mais informações <F1> ou Manual."}}},
        {"moratory menu", "\n~\n\n\n\n\nAN",
         {{14, " S = Sim com a opção de cadastrar a taxa mensal até 99,9999%;"},
          {18, " G = Juros pelo Método de Gauss (sem Anatocismo);"},
          {21, " o cadastramento selecionando o menu Planilha, Editar, Condições Gerais."}}},
        {"update date", "\n~\n\n\n\n\nANNNN",
         {{14, " Informe o termo final da atualização:"}, {17, " É possível informar uma data limite bem anterior à atual."}}},
        {"first record number", "\n~\n\n\n\n\nANNNN\n",
         {{3, "   Pressione <Enter> para efetuar os lançamentos separadamente, um a um;"},
          {8, "c) Pressione <Shift>+F4 para lançar valores fixos repetidos diários;"},
          {22, "  <Shift>+F2 = Perc.Salário;  <Shift>+F3 = Vlr.Fixo;  <Shift>+F4 = Vlr.Diário;"}}},
        {"due date", "\n~\n\n\n\n\nANNNN\n\n",
         {{3, " Cadastre a data de vencimento da obrigação:"},
          {4, " Informe o ano com 4 díditos (dd.mm.aaaa); <Esc> Abandona o cadastramento."},
          {22, " Pressione F1 para obter informações complementares do cadastramento;"}}},
        {"value", "\n~\n\n\n\n\nANNNN\n\n15031990",
         {{3, " Cadastre o valor devido na data do vencimento da obrigação:"},
          {4, " Moeda do vencimento: Cruzados Novos"},   // the cruzeiro came on 16.03.1990
          {24, "Informe o valor Original do Título ou Dívida"},
          {8, " Para abater um pagamento, preceda o valor do sinal negativo ( - )."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        Steps k;
        add(k, c.keys);
        const std::string screen = screen_at(w, k);
        for (const auto& [row, text] : c.rows)
            if (row == 24)   // the message row, centred
                EXPECT_NE(w.f.row(row).find(text), std::string::npos) << screen;
            else
                EXPECT_EQ(platform::rtrim(w.f.row(row)), text) << row << "\n" << screen;
    }
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

// The test table with the mixed index with purges (code C) and its partner without
// purges (code 0, whose coverage code C reads).
indices::IndexTable with_mixed_index() {
    indices::IndexTable t = test_table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(indices::Col::BTN_TRIPCR, 1.0 + 0.01 * static_cast<double>(i));
        t[i].set(indices::Col::BTN_TRIPC2, 1.0 + 0.01 * static_cast<double>(i));
    }
    return t;
}

// The mixed-index purge flags from seven "S"/"N" letters, 06/87 to 02/91.
void set_purges(Publics& v, const char* flags) {
    std::string* f[] = {&v.EXP2_0687, &v.EXP2_0189, &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291};
    for (int i = 0; i < 7; ++i) *f[i] = std::string(1, flags[i]);
}

TEST(WizardCodeC, ConditionsLineAndStoredMarks) {
    struct Case {
        const char* name;
        const char* flags;   // 06/87 01/89 02/89 03/90 04/90 05/90 02/91
        const char* line;
        const char* indice;
    } cases[] = {
        {"start-up flags", "NSNSSSS", "INDICE: OTN/BTN/IPCr/(IGP/INPC) *IPC 01/89 03/90 04/90 05/90 02/91", "OTN/BTSSSS "},
        {"every purge", "SSSSSSS", "INDICE: OTN/BTN/IPCr/(IGP/INPC) *IPC 06/87 01/89 02/89 03/90 04/90 05/90 02/91",
         "OTN/BTSSSS "},
        {"none", "NNNNNNN", "INDICE: OTN/BTN/IPCr/(IGP/INPC) *IPC", "OTN/BTNNNN "},
        {"some", "SNSNSNN", "INDICE: OTN/BTN/IPCr/(IGP/INPC) *IPC 06/87 02/89 04/90", "OTN/BTNNSN "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w(with_mixed_index());
        set_purges(w.f.pub, c.flags);
        // Index "M" (the mixed index with purges): the keys end on the first condition.
        Steps k;
        add(k, "\n~\n\n\n\n\nM");
        for (const auto& s : k) w.f.backend.script(s);
        try {
            JUROS(w.f.prg);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(platform::rtrim(w.f.row(3)), std::string("  ") + c.line);

        // The same worksheet to its first stored record.
        Wizard w2(with_mixed_index());
        set_purges(w2.f.pub, c.flags);
        Steps k2;
        add(k2, "\n~\n\n\n\n\nMNNNN\n" "\n15012021" "1000\n" "\n" "\n~" "n~n");
        for (const auto& s : k2) w2.f.backend.script(s);
        run(w2);
        ASSERT_EQ(w2.headers().record_count(), 1u);
        w2.headers().go_to(1);
        EXPECT_EQ(w2.headers().get_text(fld::INDC), "C");
        EXPECT_EQ(w2.headers().get_text(fld::INDICE), c.indice);
        EXPECT_EQ(w2.records().record_count(), 1u);
    }
}

}  // namespace
}  // namespace trq
