// The wizard's screens: moratory Selic interest, a series without coverage, the
// explanation panels and the conditions line of the mixed index with purges.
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
#include "worksheet/ui/wizard.h"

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
        {"yes on an official series: nothing composes it", "s", " Retorne ao Cadastramento da Planilha Nova ! "},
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

// The composition the wizard hands an exclusive table to, standing in for ROTINA.
void compose_stand_in(Program& p) { p.pub.TEXTO0 = "composed " + std::to_string(p.pub.MINHA_TAB); }

TEST(WizardIndex, AnExclusiveTableWithoutCoefficientsIsComposedFromTheWizard) {
    struct Case {
        const char* name;
        const char* answer;
        const char* composed;   // TEXTO0 after the run
    } cases[] = {
        {"yes: the composition of table 2, then back", "s", "composed 2"},
        {"no", "n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        w.f.pub.MINHA_TAB = 1;
        Steps k;
        add(k, "\n~\n\n\n\n\n");
        for (int i = 0; i < 16; ++i) k.push_back(Event::of(Key::Down));   // position 10 to 26, F3
        add(k, "\n~");
        add(k, c.answer);
        for (const auto& s : k) w.f.backend.script(s);
        try {
            JUROS(w.f.prg, compose_stand_in);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(w.f.backend.steps_left(), 0u);
        EXPECT_EQ(w.f.pub.TEXTO0, c.composed);
        if (*c.composed) {
            EXPECT_EQ(w.f.pub.MINHA_TAB, 2);
            EXPECT_EQ(w.f.pub.TEXTO, platform::cp850(" Retorne ao Cadastramento da Planilha Nova ! "));
        }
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
          {12, "            Indice selecionado disponível de: 01.01.1966 a 31.12.2027"},   // 57 long, centred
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

namespace trq {
namespace {

using namespace worksheet::testing;

// --- interest start dates

TEST(WizardStarts, CompensatoryStartOfARecordDue15012021) {
    struct Case {
        const char* name;
        std::vector<std::string_view> typed;   // the start date's reads and answers (Esc as "\x1b")
        const char* ini_comp;
    } cases[] = {
        {"the due date proposed", {"\n"}, "15.01.2021"},
        {"a later start", {"20012021"}, "20.01.2021"},
        {"earlier, asked again, then in range", {"10012021", "20012021"}, "20.01.2021"},
        {"earlier twice and confirmed", {"10012021", "10012021", "~s~"}, "10.01.2021"},
        {"earlier twice, not confirmed", {"10012021", "10012021", "~n~~"}, "15.01.2021"},
        {"after the update date twice", {"10012027", "10012027~"}, "31.12.2026"},
        {"Esc on the second read", {"10012021", "\x1b"}, "15.01.2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        // Compensatory interest 1 % simple, no other charge; update date as proposed.
        Steps k;
        add(k, "\n~\n\n\n\n\nAS1\nSNNN\n");
        add(k, "\n15012021" "1000\n");
        for (std::string_view t : c.typed) {
            if (t == "\x1b")
                k.push_back(esc());
            else
                add(k, t);
        }
        add(k, "\n~" "s~" "n~n");   // history, stored, stop, no view
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.backend.steps_left(), 0u);
        ASSERT_EQ(w.records().record_count(), 1u);
        w.records().go_to(1);
        EXPECT_EQ(w.records().get_text(fld::INI_COMP), c.ini_comp);
        EXPECT_EQ(w.records().get_text(fld::INI_MORA), "15.01.2021") << "not due: the real due date";
    }
}

}  // namespace
}  // namespace trq
