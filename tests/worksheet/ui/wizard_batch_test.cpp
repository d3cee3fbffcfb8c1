// Batch entry on the memory console: the wage of the months whose currency changed
// inside them, the re-reads of an invalid date, the view after a series.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"
#include "wizard_fixture.h"
#include "worksheet/ui/wizard.h"
#include "support/screen_recorder.h"

namespace trq {
namespace {

using namespace worksheet::testing;
using platform::decimal_text;

using Records = std::vector<std::pair<const char*, const char*>>;   // due date, value

// A worksheet without charges on index A, a minimum wage of 1000 every month, and the
// series started by `key` at the first record's number.
struct Batch {
    indices::IndexTable table = wage_table();
    Wizard w{table};
    static indices::IndexTable wage_table() {
        indices::IndexTable t = test_table();
        for (auto& r : t) r.set(indices::Col::IND_SM, 1000.0);
        return t;
    }
    void run_series(Key key, std::string_view keys) {
        Steps k = to_records({enter(), wait()});
        k.push_back(wait());
        k.push_back(Event::of(key));
        add(k, keys);
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.backend.steps_left(), 0u) << "every key read";
    }
    void expect(const Records& expected) {
        platform::Table& r = w.records();
        std::string stored;
        for (std::uint32_t i = 1; i <= r.record_count(); ++i) {
            r.go_to(i);
            stored += r.get_text(fld::DT_VENCTO) + " " + decimal_text(r.get_number(fld::VLR_VENCTO), 2) + "\n";
        }
        ASSERT_EQ(r.record_count(), expected.size()) << stored;
        for (std::uint32_t i = 1; i <= r.record_count(); ++i) {
            r.go_to(i);
            EXPECT_EQ(r.get_text(fld::DT_VENCTO), expected[i - 1].first) << i;
            EXPECT_EQ(decimal_text(r.get_number(fld::VLR_VENCTO), 2), expected[i - 1].second) << i;
        }
    }
};

// "Rotina concluída", then no more records and no view.
constexpr std::string_view kDone = "~~n~n";

TEST(WizardBatch, WageOfTheMonthsWithACurrencyChange) {
    struct Case {
        const char* name;
        std::string form;   // first date, last date, percent 100; history; confirmed; no 13th
        Records expected;
    } cases[] = {
        {"01.01.1989 to 15.01.1989 times 1000", "0101198901021989100\n\ns~n~",
         {{"01.01.1989", "1000000.00"}, {"01.02.1989", "1000.00"}}},
        {"15.01.1989 still times 1000", "1501198915021989100\n\ns~n~",
         {{"15.01.1989", "1000000.00"}, {"15.02.1989", "1000.00"}}},
        {"16.01.1989 as it is", "1601198916021989100\n\ns~n~", {{"16.01.1989", "1000.00"}, {"16.02.1989", "1000.00"}}},
        {"28.02.1986 divided by 1000", "2802198628031986100\n\n~s~n~", {{"28.02.1986", "1.00"}, {"31.03.1986", "1000.00"}}},
        {"01.02.1967 to 12.02.1967 times 1000", "1202196712031967100\n\ns~n~",
         {{"12.02.1967", "1000000.00"}, {"12.03.1967", "1000.00"}}},
        {"13.02.1967 as it is", "1302196713031967100\n\ns~n~", {{"13.02.1967", "1000.00"}, {"13.03.1967", "1000.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        b.run_series(Key::ShiftF2, c.form + std::string(kDone));
        b.expect(c.expected);
    }
}

TEST(WizardBatch, InvalidDatesReadAgainThreeTimes) {
    struct Case {
        const char* name;
        std::string keys;
        Records expected;
        const char* mresp1;
    } cases[] = {
        {"first date right on the first re-read", "3201202110032021100\n\n~10012021s~" + std::string(kDone),
         {{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}, {"10.03.2021", "100.00"}}, "N"},
        {"last date right on the second re-read", "1001202132032021100\n\n~32032021~10032021s~" + std::string(kDone),
         {{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}, {"10.03.2021", "100.00"}}, "N"},
        // The third re-read ends the series whatever it gives, and the wizard with it.
        {"first date wrong three times", "3201202110032021100\n\n~32012021~32012021~32012021", {}, "N"},
        {"first date right only on the third re-read", "3201202110032021100\n\n~32012021~32012021~10012021", {},
         "N"},
        {"last date wrong three times", "1001202132032021100\n\n~32032021~32032021~32032021", {}, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        b.run_series(Key::ShiftF3, c.keys);
        b.expect(c.expected);
        EXPECT_EQ(b.w.f.pub.MRESP1, c.mresp1);
    }
}

TEST(WizardBatch, EscLeavesTheSeriesWithAQuestion) {
    struct Case {
        const char* name;
        std::string_view before;   // typed before the Esc
        std::string_view after;    // after it: " Continua na rotina de Cadastramento ?" answered
    } cases[] = {
        {"Esc on the form", "", "~n"},
        {"Esc on the re-read of a date", "3201202110032021100\n\n~", "~n"},   // " Abandonando a rotina ! "
        {"Esc on the confirmation", "1001202110032021100\n\n", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        Steps k = to_records({enter(), wait()});
        k.push_back(wait());
        k.push_back(Event::of(Key::ShiftF3));
        add(k, c.before);
        k.push_back(esc());
        add(k, c.after);
        for (const auto& s : k) b.w.f.backend.script(s);
        run(b.w);
        EXPECT_EQ(b.w.f.backend.steps_left(), 0u) << "the question answered";
        EXPECT_EQ(b.w.records().record_count(), 0u);
        EXPECT_EQ(b.w.f.pub.MRESP1, "N");
    }
}

// The two-line notices of a series are timed: they go by without a key, and the next
// key answers the question after them.
TEST(WizardBatch, TwoLineNoticesGoByThemselves) {
    struct Case {
        const char* name;
        Key key;
        std::string keys;
        Records expected;
        const char* mresp1;
    } cases[] = {
        // " Rotina concluída ! ", then " Continua cadastrando ..." Não and no view.
        {"end of the series", Key::ShiftF3, "1001202110022021100\n\ns~~n~n",
         {{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}}, "N"},
        // " Percentual Zero ! ", then " Continua na rotina de Cadastramento ?" Não.
        {"percent zero", Key::ShiftF2, "10012021100220210\n\ns~~n", {}, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        b.run_series(c.key, c.keys);
        b.expect(c.expected);
        EXPECT_EQ(b.w.f.pub.MRESP1, c.mresp1);
    }
}

using Recorder = trq::testing::ScreenRecorder;

// The wizard run on a recording console.
struct RecordedBatch : Batch {
    Recorder rec{w.f.backend};
    platform::Console con{rec, w.f.clock};
    Program prg{con, w.f.db, w.f.pub, w.f.env};
    // `update`: the update date typed instead of the one proposed.
    void run_series(Key key, std::string_view keys, std::string_view update = {}) {
        Steps k = to_records({enter(), wait()});
        if (!update.empty()) {
            k.pop_back();
            add(k, update);
        }
        k.push_back(wait());
        k.push_back(Event::of(key));
        add(k, keys);
        for (const auto& s : k) w.f.backend.script(s);
        try {
            JUROS(prg);
        } catch (const std::exception& e) {
            std::string dump;
            for (int r = 0; r < 25; ++r) dump += platform::row_text(con.screen(), r) + "\n";
            ADD_FAILURE() << e.what() << "\n" << dump;
        }
        EXPECT_EQ(w.f.backend.steps_left(), 0u) << "every key read";
    }
};

// The last date is brought inside the index coverage (31.12.2027) and, in the wage mode,
// to the update date (31.12.2026), each with its own notice.
TEST(WizardBatch, LastDateMovedWithItsNotice) {
    struct Case {
        const char* name;
        Key key;
        std::string keys;
        std::vector<const char*> shown, not_shown;
        std::string_view update = {};
    } cases[] = {
        {"fixed, after the coverage", Key::ShiftF3, "1011202710022028100\n\n~s~~~~~~~~n~n",
         {"Índice disponível até 10.12.2027 !"}, {"Ultimo vencimento alterado"}},
        {"wage, after the update date", Key::ShiftF2, "1011202610022027100\n\nsn~~~~~~~~n~n~n",
         {"Ultimo vencimento alterado para 10.12.2026", "Por falta de índice !"}, {"Índice disponível até"}},
        // Its day in the month of an update date of 05.12.2026 still comes later: the
        // update date itself, no record after it.
        {"wage, the series' day after the update date", Key::ShiftF2, "1011202610022027100\n\nsn~~~~~~~~n~n~n",
         {"Ultimo vencimento alterado para 10.12.2026", "Ultimo vencimento alterado para 05.12.2026",
          "Não há Salário Mínimo cadastrado após esta data !"},
         {},
         "05122026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedBatch b;
        b.run_series(c.key, c.keys, c.update);
        for (const char* t : c.shown) EXPECT_TRUE(b.rec.showed(t)) << t;
        for (const char* t : c.not_shown) EXPECT_FALSE(b.rec.showed(t)) << t;
    }
}

// The last 13th salary is announced with its twelfths, also when the last date falls
// before the series' day in its month (the update date 05.12.2026 ends a series on day 10).
TEST(WizardBatch, LastThirteenthAnnounced) {
    RecordedBatch b;
    b.run_series(Key::ShiftF2, "1003202610022027100\n\ns~~s~~~~~~~~~~~~~~~~n~n", "05122026");
    EXPECT_TRUE(b.rec.showed("Último crédito do 13º =  9/12 avos !")) << b.rec.dump("crédito");
    // March to November, then 9/12 of 1 000,00.
    b.expect({{"10.03.2026", "1000.00"}, {"10.04.2026", "1000.00"}, {"10.05.2026", "1000.00"},
              {"10.06.2026", "1000.00"}, {"10.07.2026", "1000.00"}, {"10.08.2026", "1000.00"},
              {"10.09.2026", "1000.00"}, {"10.10.2026", "1000.00"}, {"10.11.2026", "1000.00"},
              {"10.11.2026", "750.00"}});
}

// The day rules are applied and told before the confirmation, so that the user confirms
// the dates the series will have; Não shows them in the form.
TEST(WizardBatch, DatesSettledBeforeTheConfirmation) {
    RecordedBatch b;
    b.run_series(Key::ShiftF3, "1001202125062021100\n\n~n~\n\n\n\n~s~~~~~~~~~n~n");
    const std::size_t told = b.rec.first("Dia inicial deve coincidir com dia final !");
    EXPECT_LT(told, b.rec.first("Confirma os dados cadastrados ?"));
    EXPECT_TRUE(b.rec.showed("Informe o último vencimento..........: 10.06.2021"));
    b.expect({{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}, {"10.03.2021", "100.00"},
              {"10.04.2021", "100.00"}, {"10.05.2021", "100.00"}, {"10.06.2021", "100.00"}});
}

// A start of moratory interest typed for the series (the summons, 10.06.2020): the
// records due before it start there, the later ones on their own due dates.
TEST(WizardBatch, SummonsDateStartsTheMoratoryInterest) {
    Batch b;
    Steps k{enter(), wait()};
    add(k, "Fulano\nBeltrano\n\n\n\nANMNN\n");   // moratory interest of kind M, no other charge
    k.push_back(wait());
    k.push_back(Event::of(Key::ShiftF3));
    add(k, "1501202015082020100\n\ns~10062020~~~~~~~~~~n~n");
    for (const auto& s : k) b.w.f.backend.script(s);
    run(b.w);
    EXPECT_EQ(b.w.f.backend.steps_left(), 0u) << "every key read";
    const char* expected[][2] = {{"15.01.2020", "10.06.2020"}, {"15.02.2020", "10.06.2020"},
                                 {"15.03.2020", "10.06.2020"}, {"15.04.2020", "10.06.2020"},
                                 {"15.05.2020", "10.06.2020"}, {"15.06.2020", "15.06.2020"},
                                 {"15.07.2020", "15.07.2020"}, {"15.08.2020", "15.08.2020"}};
    platform::Table& r = b.w.records();
    ASSERT_EQ(r.record_count(), std::size(expected));
    for (std::uint32_t i = 1; i <= r.record_count(); ++i) {
        r.go_to(i);
        EXPECT_EQ(r.get_text(fld::DT_VENCTO), expected[i - 1][0]) << i;
        EXPECT_EQ(r.get_text(fld::INI_MORA), expected[i - 1][1]) << i;
    }
}

// Dates that the index coverage leaves with the last before the first are told as such,
// not dropped in silence.
TEST(WizardBatch, NothingLeftAfterTheCoverageIsTold) {
    RecordedBatch b;
    b.run_series(Key::ShiftF3, "1001203010022030100\n\n");
    EXPECT_TRUE(b.rec.showed("Índice disponível até 10.12.2027 !"));
    EXPECT_TRUE(b.rec.showed("Data inicial posterior à data final !"));
    b.expect({});
    EXPECT_EQ(b.w.f.pub.MRESP1, "N");
}

TEST(WizardBatch, ViewAfterASeries) {
    Batch b;
    std::filesystem::create_directory(b.w.f.dir / "temp");
    b.w.f.pub.IMPR_TAB = "N";
    b.run_series(Key::ShiftF3, "1001202110022021100\n\ns~" "~~n~s");
    b.expect({{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}});
    EXPECT_EQ(b.w.f.pub.ARQ, "temp\\B0001-26.RTF");
    // The view sets "74" (A4); the summary print then keeps the code of the paper it
    // chose: a narrow table on A4 is portrait, "80".
    EXPECT_EQ(b.w.f.pub.LI_NHAS, "80");
    EXPECT_EQ(b.w.f.launcher.opened.size(), 1u);
    EXPECT_EQ(b.w.f.pub.IMPR_TAB, "N") << "after a series the summary print asks about the index table";
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

TEST(WizardBatch, FormAndPanel) {
    struct Case {
        const char* name;
        Key key;
        std::vector<std::pair<int, const char*>> rows;   // row, its text from column 0 (UTF-8)
        const char* help_line;
    } cases[] = {
        {"wage", Key::ShiftF2,
         {{3, " 1) Informe o primeiro vencimento;"},
          {5, " 3) Informe o percentual do Salário Mínimo."},
          {6, "    A rotina cadastra parcelas mensais e consecutivas a partir do primei-"},
          {15, "           Cadastramento de Valores Mensais com base no Salário Mínimo"},
          {17, "  Informe o primeiro vencimento........:   .  .              Equivalência:"},
          {20, "  Informe o histórico do lançamento....:                 1 Salário   = 100,00%"},
          {21, "                                                         3 Salários  = 300,00%"}},
         "750"},
        {"fixed daily", Key::ShiftF4,
         {{5, " 3) Informe o valor."},
          {6, "    A rotina cadastra parcelas diárias e consecutivas a partir do primei-"},
          {8, ""},
          {15, "                      Cadastramento de Valores Fixos Diários"},
          {19, "  Informe o valor diário fixo..:               0,00"}},
         "774"},
        {"fixed monthly", Key::ShiftF3, {{8, "    Pressione a tecla F1 para obter ajuda."}}, "774"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        Steps k = to_records({enter(), wait()});
        k.push_back(wait());
        k.push_back(Event::of(c.key));
        for (const auto& s : k) b.w.f.backend.script(s);
        try {
            JUROS(b.w.f.prg);
        } catch (const std::exception&) {   // the keys end on the form
        }
        std::string screen;
        for (int r = 0; r < 25; ++r) screen += b.w.f.row(r) + "\n";
        for (const auto& [row, text] : c.rows) EXPECT_EQ(platform::rtrim(b.w.f.row(row)), text) << row << "\n" << screen;
        EXPECT_EQ(b.w.f.pub.LIN_AJUDA, c.help_line);
    }
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

// The rows of the first screen of a recorder's dump (each screen is 25 lines).
std::vector<std::string> first_screen(const std::string& dump) {
    std::vector<std::string> rows;
    std::size_t from = 0;
    for (int r = 0; r < 25; ++r) {
        const std::size_t nl = dump.find('\n', from);
        if (nl == std::string::npos) break;
        rows.push_back(dump.substr(from, nl - from));
        from = nl + 1;
    }
    rows.resize(25);
    return rows;
}

// Two daily series in a worksheet with moratory interest: the second form starts with a
// blank history; the confirmation stands over the wizard's own panel; after a series the
// grid shows its records under their own numbers, the next number below them, and
// nothing of the number the wizard was asking when the series began.
TEST(WizardBatch, TheScreenBetweenTwoSeries) {
    RecordedBatch b;
    Steps k{enter(), wait()};
    add(k, "Fulano\nBeltrano\n\n\n\nANMNN\n");   // moratory interest of kind M
    k.push_back(wait());
    k.push_back(Event::of(Key::ShiftF4));
    add(k, "0102202105022021100\nParcela\ns~01022021~~~~~~~~~~s~");
    k.push_back(wait());
    k.push_back(Event::of(Key::ShiftF4));
    add(k, "0602202107022021100\n\ns~06022021~~~~~~~~n~n");
    for (const auto& s : k) b.w.f.backend.script(s);
    JUROS(b.prg);
    EXPECT_EQ(b.w.f.backend.steps_left(), 0u) << "every key read";
    platform::Table& r = b.w.records();
    ASSERT_EQ(r.record_count(), 7u);
    r.go_to(7);
    EXPECT_EQ(platform::rtrim(r.get_text(fld::HISTORICO)), "") << "the second series asked its own history";
    r.go_to(5);
    EXPECT_EQ(platform::rtrim(r.get_text(fld::HISTORICO)), "Parcela");

    // The number prompt after the first series.
    const std::string prompt = b.rec.dump("     6                                  ");
    ASSERT_FALSE(prompt.empty());
    const auto screen = first_screen(prompt);
    EXPECT_EQ(screen[15], std::string(80, ' ')) << "no stale number on the series' first row";
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(screen[static_cast<std::size_t>(15 + i)].substr(0, 18),
                  "     " + std::to_string(i) + "  0" + std::to_string(i) + ".02.2021")
            << i;
    // The confirmation of the second series over the wizard's panel.
    const std::string confirm = b.rec.dump("Confirma os dados cadastrados");
    EXPECT_EQ(first_screen(confirm)[3].substr(0, 37), "   Pressione <Enter> para efetuar os ");
    EXPECT_EQ(confirm.find(" 1) Informe o primeiro vencimento;"), std::string::npos);
    // The second form, its history blank.
    EXPECT_TRUE(b.rec.showed("  Informe o histórico do lançamento....:           "));
}

}  // namespace
}  // namespace trq
