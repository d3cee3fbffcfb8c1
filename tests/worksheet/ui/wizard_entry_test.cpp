// The record entry of the wizard on the memory console: results too wide for their
// fields, the due date's abandon questions, and the screen of the general conditions.
#include <gtest/gtest.h>

#include <string>

#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"
#include "wizard_fixture.h"
#include "worksheet/ui/wizard.h"

namespace trq {
namespace {

using namespace worksheet::testing;

// Compensatory interest 1 % simple from 01.01.1900 on a record due 15.01.2021: about 126
// years of 12 months, over 1500 months, do not fit the three places of MESES_COMP. The
// record is refused whole (no header either); the next one, on the due date, is stored
// with the number the refused one had.
TEST(WizardStore, AResultTooWideForItsFieldWritesNothing) {
    Wizard w;
    Steps k;
    add(k, "\n~\n\n\n\n\nAS1\nSNNN\n");
    add(k, "\n15012021" "1000\n" "01011900" "01011900" "~s~" "\n~" "s~");   // confirmed, then refused
    add(k, "\n~" "s~");                                                      // the notice; go on
    add(k, "\n\n" "1000\n" "\n" "\n~" "s~" "n~n");                          // stored; stop, no view
    for (const auto& s : k) w.f.backend.script(s);
    run(w);
    EXPECT_EQ(w.f.backend.steps_left(), 0u);
    ASSERT_EQ(w.headers().record_count(), 1u);
    ASSERT_EQ(w.records().record_count(), 1u) << "no half-written record";
    w.records().go_to(1);
    EXPECT_EQ(w.records().get_number(fld::FLS), 1.0);
    EXPECT_EQ(w.records().get_text(fld::DT_VENCTO), "15.01.2021");
    EXPECT_EQ(w.records().get_text(fld::INI_COMP), "15.01.2021");
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

using namespace worksheet::testing;

// Enter on the blank due date of a first record (no date suggested) is day 0: the abandon
// question starts on Não, so Enter on it goes on with the date asked again, and "s"
// leaves the wizard.
TEST(WizardDueDate, EnterOnABlankDueDateAsksTheAbandonQuestion) {
    struct Case {
        const char* name;
        std::string_view answer;   // the keys after Enter on the blank date
        std::size_t records;
    } cases[] = {
        {"Enter on the question: Não", "\n~~" "15012021" "1000\n" "\n" "\n~" "n~n", 1},
        {"S on the question", "s", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        w.f.pub.CONFIRMA = 1;   // the last question was answered Sim
        Steps k;
        add(k, "\n~\n\n\n\n\nANNNN\n" "\n" "\n");
        add(k, c.answer);
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.backend.steps_left(), 0u);
        EXPECT_EQ(w.records().record_count(), c.records);
    }
}

// A due date before the series (01.01.1966 on): asked again at once, then with the notice,
// and from the third pass on after the abandon question (starting on Não), which only
// Sim ends; Esc or Não on it asks the date again.
TEST(WizardDueDate, AbandonQuestionOfADateOutOfRange) {
    struct Case {
        const char* name;
        std::string_view answer;
        std::size_t records;
    } cases[] = {
        {"Esc", "\x1b", 1},
        {"Enter: Não", "\n", 1},
        {"Sim", "s", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        Steps k;
        add(k, "\n~\n\n\n\n\nANNNN\n" "\n" "01011960" "01011960" "01011960");
        if (c.answer == "\x1b")
            k.push_back(esc());
        else
            add(k, c.answer);
        if (c.records > 0) add(k, "~15012021" "1000\n" "\n" "\n~" "n~n");
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.backend.steps_left(), 0u);
        ASSERT_EQ(w.records().record_count(), c.records);
        if (c.records > 0) {
            w.records().go_to(1);
            EXPECT_EQ(w.records().get_text(fld::DT_VENCTO), "15.01.2021");
        }
    }
}

// The interest rows once their kind is chosen: the option at column 25, "Taxa de Juros:"
// at 28, the rate at 43 and the kind at 65 ("Simples  " or "Composto ").
TEST(WizardConditions, InterestRowsAfterTheirKind) {
    Wizard w;
    Steps k;
    add(k, "\n~\n\n\n\n\nAS1\nCS2\nS");   // compensatory 1 % compound, moratory 2 % simple
    for (const auto& s : k) w.f.backend.script(s);
    try {
        JUROS(w.f.prg);
    } catch (const std::exception&) {   // the keys end at the fine menu
    }
    EXPECT_EQ(platform::rtrim(w.f.row(8)), "  Juros Compensat..(S/N) S  Taxa de Juros:  1,0000%              Composto");
    EXPECT_EQ(platform::rtrim(w.f.row(9)), "  Juros Moratórios(SNEMG)S  Taxa de Juros:  2,0000%              Simples");
    EXPECT_EQ(w.f.pub.MESP_COMP, "C");
    EXPECT_EQ(w.f.pub.MESP_MORA, "S");
}

// Row 12 shows the date updated to while the record is confirmed; a Sim (or Esc) clears
// it, a Não leaves it with the record's row cleared.
TEST(WizardConfirm, RowTwelveClearedWhenTheRecordIsSaved) {
    struct Case {
        const char* name;
        std::string_view answer;
        bool row12_blank;
    } cases[] = {{"Sim", "\n", true}, {"Esc", "\x1b", true}, {"Não", "n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        Steps k;
        add(k, "\n~\n\n\n\n\nANNNN\n" "\n15012021" "1000\n" "\n");
        if (c.answer == "\x1b")
            k.push_back(esc());
        else
            add(k, c.answer);
        add(k, "~");   // the keys end on the question that follows
        for (const auto& s : k) w.f.backend.script(s);
        try {
            JUROS(w.f.prg);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(platform::rtrim(w.f.row(12)).empty(), c.row12_blank) << w.f.row(12);
        EXPECT_EQ(w.records().record_count(), c.row12_blank ? 1u : 0u);
    }
}

// A record whose calculation stopped for a missing coefficient (BTN/TR of 06/2021 blank)
// is refused; the next record is asked under the grid heading again.
TEST(WizardConfirm, GridHeadingAfterACalculationWithoutItsCoefficient) {
    indices::IndexTable t = test_table();
    for (auto& r : t)
        if (r.month == indices::Month(2021, 6)) r.set(indices::Col::BTN_TR, 0.0);
    Wizard w(t);
    Steps k;
    add(k, "\n~\n\n\n\n\nANNNN\n" "\n15062021" "1000\n~" "s~");   // refused; go on
    for (const auto& s : k) w.f.backend.script(s);
    try {
        JUROS(w.f.prg);
    } catch (const std::exception&) {   // the keys end at the next record's number
    }
    EXPECT_EQ(platform::rtrim(w.f.row(13)), " DADOS DO TITULO:                             Dt. Inicio  Dt. Inicio");
    EXPECT_EQ(platform::rtrim(w.f.row(14)), " Num.   Vencimento  Moeda              Valor  Juros Comp  Juros Mora  Histórico");
    EXPECT_EQ(platform::rtrim(w.f.row(15)), "     1") << "the same number on the same row";
    EXPECT_EQ(w.records().record_count(), 0u);
}

}  // namespace
}  // namespace trq
