// The worksheet wizard on the memory console: from the number to the stored worksheet.
#include "worksheet/ui/wizard.h"

#include "support/screen_recorder.h"
#include "wizard_fixture.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "worksheet/record_routines.h"
#include "worksheet/record_tables.h"
#include "worksheet/wizard_rules.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using platform::decimal_text;
using namespace worksheet::testing;

// The gap between 0001-26 and 0003-26 is the point of the setup: a choice of the highest number
// plus one would give 0004-26 and fail here. The due date falls on the 31st so that the real day
// stored can be told from the 28th the calculation runs on.
TEST(Wizard, NewWorksheetStoresItsHeaderWithTheFirstRecord) {
    Wizard w;
    w.header("0001-26");
    w.header("0003-26");
    auto k = to_records({enter(), wait()});
    // Record 1 due 31.01.2021, value 1000, history; confirmed; then stop.
    add(k, "\n31012021" "1000\n" "Principal" "\n~" "n~n");   // stop, no view
    for (const auto& s : k) w.f.backend.script(s);
    run(w);

    platform::Table& h = w.headers();
    // The two seeded headers plus the new one. Appending makes the new header row 3 although its
    // number lies between the others, and the assertion must hold before go_to(3) means anything.
    ASSERT_EQ(h.record_count(), 3u);
    h.go_to(3);
    EXPECT_EQ(h.get_text(fld::PLANILHA), "0002-26") << "the first free number of the machine year";
    EXPECT_EQ(platform::rtrim(h.get_text(fld::AUTOR)), "Fulano");
    EXPECT_EQ(platform::rtrim(h.get_text(fld::REU)), "Beltrano");
    EXPECT_EQ(h.get_text(fld::INDC), "1");
    EXPECT_EQ(h.get_text(fld::DATA), "21.12.2026");
    EXPECT_EQ(h.get_text(fld::DATA2), "31.12.2026") << "last day of the machine month";
    EXPECT_EQ(h.get_number(fld::REGISTROS), 1.0);
    for (auto f : {fld::DEV_COMP, fld::DEV_MORA, fld::MULTA_DEVE, fld::HON_DEVE}) EXPECT_EQ(h.get_text(f), "N");

    platform::Table& r = w.records();
    ASSERT_EQ(r.record_count(), 1u);
    r.go_to(1);
    EXPECT_EQ(r.get_text(fld::PLANILHA), "0002-26");
    EXPECT_EQ(r.get_number(fld::FLS), 1.0);
    EXPECT_EQ(r.get_text(fld::DT_VENCTO), "31.01.2021") << "stored on its real day";
    // Both interest starts carry the real due date, not the 28th, even though the header says that
    // no interest is due.
    EXPECT_EQ(r.get_text(fld::INI_COMP), "31.01.2021");
    EXPECT_EQ(r.get_text(fld::INI_MORA), "31.01.2021");
    EXPECT_EQ(platform::rtrim(r.get_text(fld::HISTORICO)), "Principal");
    // BTN/TR: 01/2021 is month 660 since 01/1966, 1 + 0.0125 * 660 = 9.25; 12/2026 is
    // month 731, 10.1375. 1000 * 10.1375 / 9.25 = 1095.9459... gives 1095.95.
    EXPECT_EQ(decimal_text(r.get_number(fld::COEF_VC), 8), "9.25000000");
    // Amounts and coefficients are compared as text with fixed decimals, so the last binary digits
    // of a stored double do not decide the test.
    EXPECT_EQ(decimal_text(r.get_number(fld::COEF_PG), 8), "10.13750000");
    EXPECT_EQ(decimal_text(r.get_number(fld::VLR_CORR), 2), "1095.95");
    EXPECT_EQ(decimal_text(r.get_number(fld::VLR_PAGTO), 2), "1095.95");

    // The same record through the engine: computed on the 28th with 3 days cut.
    worksheet::RecordInput in;
    in.index_code = '1';
    in.due = platform::Date::parse("28.01.2021");
    // 28 + 3 = 31: the day the engine counts from and the days cut give back the real due date,
    // 31.01.2021. Changing one without the other describes a different record.
    in.cut_days = 3;
    in.update = platform::Date::parse("31.12.2026");
    in.value = 1000.0;
    const indices::IndexTable table = worksheet::testing::test_table();
    const worksheet::MemoryIndexSource mem(table);
    const worksheet::NoIndexSource none;
    const worksheet::RecordResult e = worksheet::calculate_record(in, mem, none);
    // The expected values come from the engine itself, so a change in its rules moves both sides
    // together; the literal 1095.95 above is what pins the amount.
    EXPECT_EQ(r.get_text(fld::DT_ATUALIZ), e.updated_to.text());
    EXPECT_EQ(r.get_number(fld::MESES_ATRA), e.months_late);
    EXPECT_EQ(decimal_text(r.get_number(fld::VLR_CORR), 2), decimal_text(e.corrected, 2));
    EXPECT_EQ(decimal_text(r.get_number(fld::VLR_PAGTO), 2), decimal_text(e.total, 2));
    EXPECT_EQ(w.f.pub.DESVIO, 0) << "reset for the suggestion";
    EXPECT_EQ(w.f.pub.MDT_VENCTO, "28.02.2021") << "next suggestion";
}

// The header waits for the first stored record. Leaving at any of the four prompts, even with the
// parties and the index already given, must therefore leave both tables empty.
TEST(Wizard, EscBeforeAnyRecordWritesNothing) {
    struct Case {
        const char* name;
        std::vector<platform::MemoryBackend::Step> keys;
    } cases[] = {
        {"number", {esc()}},
        {"identification", {enter(), wait(), esc()}},
        {"index", {enter(), wait(), enter(), enter(), enter(), enter(), enter(), esc(), esc()}},
        {"record number", to_records({enter(), wait()})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        auto k = c.keys;
        // Each case gets one more Esc than it lists. In "record number" it is the only one, since
        // to_records just leads up to that prompt.
        k.push_back(esc());
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.headers().record_count(), 0u);
        EXPECT_EQ(w.records().record_count(), 0u);
    }
}

// February has to give the 28th and March has to return to the 31st. A suggestion that merely kept
// the day number of the stored 28.02.2021 would give 28.03.2021 and fail on the third record.
TEST(Wizard, SuggestionsFollowTheRealDueDate) {
    Wizard w;
    auto k = to_records({enter(), wait()});
    add(k, "\n31012021" "1000\n" "\n" "\n~" "s~");   // record 1, go on
    // Records 2 and 3 type no date: the first Enter takes the proposed number and the second the
    // suggested date. An error in one suggestion therefore carries over into the next record.
    add(k, "\n\n" "1000\n" "\n" "\n~" "s~");          // record 2 on the suggestion
    add(k, "\n\n" "1000\n" "\n" "\n~" "n~n");        // record 3 on the suggestion; no view
    for (const auto& s : k) w.f.backend.script(s);
    run(w);
    platform::Table& r = w.records();
    ASSERT_EQ(r.record_count(), 3u);
    const char* expected[] = {"31.01.2021", "28.02.2021", "31.03.2021"};
    for (std::uint32_t i = 1; i <= 3; ++i) {
        r.go_to(i);
        EXPECT_EQ(r.get_text(fld::DT_VENCTO), expected[i - 1]);
        EXPECT_EQ(r.get_number(fld::FLS), static_cast<double>(i));
    }
    EXPECT_EQ(w.headers().record_count(), 1u) << "one header for the three records";
}

// The zero value comes first and a valid one after it, so one run covers both ways of not storing:
// a record that restarts, and a finished calculation refused with Não.
TEST(Wizard, ARefusedRecordLeavesNoWrite) {
    Wizard w;
    auto k = to_records({enter(), wait()});
    // Value 0 restarts the record, then "Não" on the storage question; then stop.
    add(k, "\n31012021" "0\n~" "\n" "\n" "1000\n" "\n" "n~" "n");
    for (const auto& s : k) w.f.backend.script(s);
    run(w);
    EXPECT_EQ(w.headers().record_count(), 0u) << "a worksheet without a saved record leaves nothing";
    EXPECT_EQ(w.records().record_count(), 0u);
}

TEST(Wizard, RecordsAddedToAnExistingWorksheet) {
    // Enter on the storage question saves the record even when the last yes/no question
    // before the wizard was answered Não: that question starts on Sim.
    for (const int last_answer : {1, 2}) {
        SCOPED_TRACE(last_answer);
        Wizard w;
        w.header("0005-26");
        // With P at 0 and MPLANILHA already set, the wizard starts on the stored worksheet. The
        // keys below therefore begin at the record prompts, with no number, parties, index or
        // conditions.
        w.f.pub.P = 0;
        w.f.pub.MPLANILHA = "0005-26";
        // Left over from an earlier question. The storage question gets a bare Enter, which takes
        // whatever choice is highlighted, so a leftover that moved the starting choice would lose
        // the record.
        w.f.pub.CONFIRMA = last_answer;
        std::vector<platform::MemoryBackend::Step> k;
        add(k, "~\n15032021" "500\n" "\n" "\n~" "n~n");
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.headers().record_count(), 1u) << "the header is not appended again";
        ASSERT_EQ(w.records().record_count(), 1u);
        w.records().go_to(1);
        EXPECT_EQ(w.records().get_text(fld::PLANILHA), "0005-26");
        EXPECT_EQ(w.records().get_text(fld::DT_VENCTO), "15.03.2021");
    }
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

// Number, parties, index A, the conditions keys, the update date keys; then Esc on the
// first record's number.
std::vector<platform::MemoryBackend::Step> header_keys(std::string_view number, std::string_view conditions,
                                                       std::string_view update) {
    std::vector<platform::MemoryBackend::Step> k;
    add(k, number);
    add(k, "~\n\n\n\n\nA");
    // The keys are used up strictly in prompt order, so this string needs one answer for each
    // question asked. Four letters answer the four charges, and an S brings up a rate that needs
    // its own keys: in "S\nNNN" the Enter leaves that rate at 0.
    add(k, conditions);
    add(k, update);
    add(k, "~");
    // Leaving at this prompt comes before any header is written, so callers read what the prompts
    // decided from the publics and not from the tables.
    k.push_back(esc());
    k.push_back(wait());
    return k;
}

// Dates as typed and as kept: 20.01.1989 goes back to 15.01.1989, while 15.02.1989 stands, so that
// day is already outside the window. 01.03.1967 goes back to 12.02.1967, while 20.12.1967 stands.
// 15.06.2030 lies past the last month of the table and is cut to 31.12.2027, after a notice that
// takes extra keys.
TEST(WizardHeader, NumberUpdateDateAndRates) {
    struct Case {
        const char* name;
        std::string_view number, conditions, update;
        const char* planilha;
        const char* mdata2;
        const char* dev_comp;
    } cases[] = {
        {"default update date", "\n", "NNNN", "\n", "0001-26", "31.12.2026", "N"},
        {"window of 1989", "\n", "NNNN", "20011989", "0001-26", "15.01.1989", "N"},
        {"window bound kept", "\n", "NNNN", "15021989", "0001-26", "15.02.1989", "N"},
        {"window of 1967", "\n", "NNNN", "01031967", "0001-26", "12.02.1967", "N"},
        {"December 1967 kept", "\n", "NNNN", "20121967", "0001-26", "20.12.1967", "N"},
        {"cut to the coverage", "\n", "NNNN", "15062030~\n", "0001-26", "31.12.2027", "N"},
        {"rate 0 is no interest", "\n", "S\nNNN", "\n", "0001-26", "31.12.2026", "N"},
        {"year typed 5 and blank", "0007", "NNNN", "\n", "0007-50", "31.12.2026", "N"},
        {"partly typed number", "12\n~\n", "NNNN", "\n", "0001-26", "31.12.2026", "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        auto k = header_keys(c.number, c.conditions, c.update);
        // This case replaces the keys built above. The year gets one digit and a blank, so Enter
        // has to close the field, and the result 0007-50 shows the blank taken as a 0.
        if (std::string_view(c.name) == "year typed 5 and blank") {
            k.clear();
            add(k, "00075\n");   // "0007-5 "
            add(k, "~\n\n\n\n\nANNNN\n~");
            k.push_back(esc());
            k.push_back(wait());
        }
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        EXPECT_EQ(w.f.pub.MPLANILHA, c.planilha);
        EXPECT_EQ(w.f.pub.MDATA2, c.mdata2);
        // In "rate 0 is no interest" an S was typed, yet the flag ends as N: a zero rate takes the
        // charge off again.
        EXPECT_EQ(w.f.pub.MDEV_COMP, c.dev_comp);
        EXPECT_EQ(w.headers().record_count(), 0u) << "nothing stored without a record";
    }
}

// Records whose header was lost keep their number: a new worksheet neither is proposed
// it nor may take it (it would take those records in), and the number typed is told.
TEST(WizardHeader, NumbersWhoseRecordsLostTheirHeaderAreNeitherProposedNorTaken) {
    // The header holds 0003 and the orphan records hold 0001 and 0002, so the first number free in
    // both tables is 0004-26. A search of the headers alone would propose 0001-26. The notice
    // belongs to a typed number; a proposal skips the orphans silently.
    struct Case {
        const char* name;
        std::string_view number;
        const char* planilha;
        bool told;
    } cases[] = {
        {"proposed", "\n", "0004-26", false},
        {"typed, then the automatic choice", "000126\n\n", "0004-26", true},
        {"typed free number", "000526", "0005-26", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        // The notice is no longer on the screen when the run ends, so the console is built again
        // over a recorder. The database, publics and environment are still those of w, and the
        // keys still go to w.f.backend.
        trq::testing::ScreenRecorder rec{w.f.backend};
        platform::Console con{rec, w.f.clock};
        Program prg{con, w.f.db, w.f.pub, w.f.env};
        w.header("0003-26");
        platform::Table& t = w.records();
        // 0002-26 stands on two rows, as the records of one worksheet share its number; with
        // 0001-26 that makes the three rows counted at the end.
        for (const char* orphan : {"0001-26", "0002-26", "0002-26"}) {
            t.append_blank();
            t.put_text(fld::PLANILHA, orphan);
        }
        t.commit();
        for (const auto& s : header_keys(c.number, "NNNN", "\n")) w.f.backend.script(s);
        // Running out of keys also ends in an exception. It is reported as a failure here, so a
        // run stuck at an unexpected prompt does not pass for a normal end.
        try {
            JUROS(prg);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(w.f.pub.MPLANILHA, c.planilha);
        EXPECT_EQ(rec.showed(" A Planilha 0001-26 tem registros sem cabeçalho ! "), c.told);
        EXPECT_EQ(w.records().count(), 3u) << "the records stay as they were";
    }
}

// The predicate reports each number it is asked about as taken. The search must then come back
// without a number, not with one already in use.
TEST(WizardHeader, AllNumbersOfTheYearTaken) {
    EXPECT_EQ(worksheet::first_free_number(2026, [](std::string_view) { return true; }), std::nullopt);
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

struct SeriesCase {
    const char* name;
    Key key;
    // Dates are eight digits and run straight on, while the value ends with Enter:
    // "3001202130032021100\n" is 30.01.2021, 30.03.2021 and 100. For the wage series the same
    // field holds a percentage.
    std::string_view form;   // first date, last date, value, history and the answers
    std::vector<std::pair<const char*, const char*>> expected;   // due date, value
};

// A monthly series keeps the day of its first date. From the 30th, February is cut to the 28th and
// March returns to the 30th. From 10.01 to 25.03 the last record falls on 10.03, so the day of the
// last date does not shift the records.
TEST(WizardBatch, SeriesStoredAsRecords) {
    const SeriesCase cases[] = {
        {"fixed monthly from the 30th: February present", Key::ShiftF3, "3001202130032021100\n\ns~",
         {{"30.01.2021", "100.00"}, {"28.02.2021", "100.00"}, {"30.03.2021", "100.00"}}},
        {"fixed monthly, last day matched", Key::ShiftF3, "1001202125032021100\n\n~s~",
         {{"10.01.2021", "100.00"}, {"10.02.2021", "100.00"}, {"10.03.2021", "100.00"}}},
        {"fixed daily", Key::ShiftF4, "010220210302202150\n\ns~",
         {{"01.02.2021", "50.00"}, {"02.02.2021", "50.00"}, {"03.02.2021", "50.00"}}},
        // Wage 1000 every month at 100 %: the last 13th salary counts March to May, 3/12.
        {"wage with the 13th salary", Key::ShiftF2, "1503202015052020100\n\ns~s~",
         {{"15.03.2020", "1000.00"}, {"15.04.2020", "1000.00"}, {"15.05.2020", "1000.00"}, {"15.05.2020", "250.00"}}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        indices::IndexTable t = worksheet::testing::test_table();
        // A flat wage in each month makes the amounts depend on the percentage alone: 100 % of
        // 1000 is 1000.00, and the 13th salary is 1000 * 3 / 12 = 250.00, a fourth record on the
        // last due date.
        for (auto& r : t) r.set(indices::Col::IND_SM, 1000.0);
        Wizard w(t);
        std::vector<platform::MemoryBackend::Step> k = to_records({enter(), wait()});
        // The series key is pressed at the record number prompt, where a plain Enter would start a
        // single record instead.
        k.push_back(wait());
        k.push_back(Event::of(c.key));
        add(k, c.form);
        add(k, "~~n~n");   // "Rotina concluída", then stop, no view
        for (const auto& s : k) w.f.backend.script(s);
        run(w);
        platform::Table& r = w.records();
        // This has to stop the test on a mismatch, because the loop uses the record number to
        // index c.expected and would run past its end.
        ASSERT_EQ(r.record_count(), c.expected.size());
        for (std::uint32_t i = 1; i <= r.record_count(); ++i) {
            r.go_to(i);
            EXPECT_EQ(r.get_text(fld::DT_VENCTO), c.expected[i - 1].first) << i;
            EXPECT_EQ(decimal_text(r.get_number(fld::VLR_VENCTO), 2), c.expected[i - 1].second) << i;
            EXPECT_EQ(r.get_number(fld::FLS), static_cast<double>(i));
        }
        EXPECT_EQ(w.headers().record_count(), 1u);
    }
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

TEST(Wizard, ACalculationWithoutItsCoefficientIsNeverStored) {
    indices::IndexTable t = worksheet::testing::test_table();
    // A zero stands for a missing coefficient. Only the month of the due date loses its value, so
    // the update month still has one and the failure can come only from the due date.
    for (auto& r : t)
        if (r.month == indices::Month(2021, 6)) r.set(indices::Col::BTN_TR, 0.0);
    Wizard w(t);
    auto k = to_records({enter(), wait()});
    add(k, "\n15062021" "1000\n~" "n~");
    for (const auto& s : k) w.f.backend.script(s);
    run(w);
    // The correction divides by the coefficient of the due month, as in 1000 * 10.1375 / 9.25, so
    // a zero there admits no result. The calculation is marked as failed and neither the record
    // nor its header is written.
    EXPECT_EQ(w.f.pub.MCALCULO, "N");
    EXPECT_EQ(w.records().record_count(), 0u);
    EXPECT_EQ(w.headers().record_count(), 0u);
}

}  // namespace
}  // namespace trq
