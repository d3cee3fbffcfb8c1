// The ledger calculation on its own: the event list and its order, the periods, the
// reforms, the questions, the interest kinds, the series names, the closing bases and the
// worked ledgers. Expected figures come from ledger_expected.py (exact decimals) or by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "account/ledger.h"
#include "ledger_cases.h"

namespace trq::account {
namespace {

using namespace testing;

// Joins date and description into one string per event, so a single EXPECT_EQ checks both the
// content and the order of the whole list.
std::vector<std::string> dates(const std::vector<Event>& e) {
    std::vector<std::string> out;
    for (const Event& x : e) out.push_back(x.date + " " + x.hist);
    return out;
}

// Follows two records from the event list through walk(). Five events close four periods, since
// the first event has nothing before it to close.
TEST(LedgerEvents, AreReadInDateOrderAndCloseDayPeriods) {
    const Options o = plain_options("20.03.2024");
    const std::vector<Record> recs{{1, "15.01.2024", "", 1000.0}, {2, "15.03.2024", "", 200.0}};
    // walk() turns neighbouring events into periods, so the list is put in date order first;
    // build_events is not relied on for the order.
    const auto ev = in_date_order(build_events(o, recs));
    EXPECT_EQ(dates(ev), (std::vector<std::string>{"15.01.2024 Principal", "01.02.2024 Corr. Monet.",
                                                   "01.03.2024 Corr. Monet.", "15.03.2024 Principal",
                                                   "20.03.2024 Lim.Atualiz."}));
    const Ledger l = walk(o, context_on("21.12.2026"), ev, months(Month(2024, 1), Month(2024, 12), 1.0), {});
    const auto d = rows_of(l, RowKind::Date);
    ASSERT_EQ(d.size(), 4u);
    // Pairs of days in the period and days in its month: 15.01 to 01.02 is 17 of 31, then 29 of
    // 29, 14 of 31 and 5 of 31. The 65 days together are the span from 15.01 to 20.03.2024, so no
    // day is lost or counted twice where a record splits March.
    const std::vector<std::pair<int, int>> expected{{17, 31}, {29, 29}, {14, 31}, {5, 31}};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(std::pair(d[i].days, d[i].diasm), expected[i]) << i;
    }
    const auto c = rows_of(l, RowKind::Correction);
    ASSERT_EQ(c.size(), 4u);
    // A period covering part of a month has a percent different from the month's variation, so the
    // row is flagged to show the monthly figure as well.
    EXPECT_TRUE(c[0].show_monthly);
    EXPECT_FALSE(c[1].show_monthly);   // the whole of February
    EXPECT_TRUE(c[2].show_monthly);
    // A whole month takes the index variation as it stands, with no pro rata step.
    EXPECT_DOUBLE_EQ(c[1].percent, 1.0);
}

// One row of the date table. The name also becomes the suffix of the test name, so it has to be
// unique and made of letters, digits and underscores.
struct DateCase {
    const char* name;
    std::vector<Record> records;
    const char* data2;
    std::vector<std::string> events;   // in date order
    // Found by GoogleTest through argument-dependent lookup; without it a failing case would be
    // printed as the raw bytes of the struct.
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

class LedgerDates : public ::testing::TestWithParam<DateCase> {};

// Only the event list is built here. No index months and no walk are needed, so a failure points
// to the dates, the descriptions or the tie order on one day.
TEST_P(LedgerDates, EventsOfTheCase) {
    const DateCase& c = GetParam();
    EXPECT_EQ(dates(in_date_order(build_events(plain_options(c.data2), c.records))), c.events);
}

// Rules held by the cases: the limit event takes the place of the monthly one when the update
// falls on day 01; a first record due after the update stands alone, without a limit; a reform is
// listed only after the first due date and up to the update day inclusive. On a shared day the
// order is reform, correction, record, limit. Short descriptions are filled with dots to nine
// characters ("Aluguel.."), and with no text given a negative value is named Amortizacao, a
// positive one Principal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerDates,
    ::testing::Values(
        DateCase{"update_on_day_01", {{1, "15.02.2024", "", 10.0}}, "01.04.2024",
                 {"15.02.2024 Principal", "01.03.2024 Corr. Monet.", "01.04.2024 Lim.Atualiz."}},
        DateCase{"first_due_after_update", {{1, "15.05.2024", "Aluguel", 10.0}}, "20.03.2024",
                 {"15.05.2024 Aluguel.."}},
        DateCase{"first_due_on_reform_day", {{1, "01.07.1994", "", 10.0}}, "05.08.1994",
                 {"01.07.1994 Corr. Monet.", "01.07.1994 Principal", "01.08.1994 Corr. Monet.",
                  "05.08.1994 Lim.Atualiz."}},
        DateCase{"reform_after_update_is_left_out", {{1, "15.06.1994", "", 10.0}}, "30.06.1994",
                 {"15.06.1994 Principal", "30.06.1994 Lim.Atualiz."}},
        DateCase{"reform_on_update_day", {{1, "15.06.1994", "", 10.0}}, "01.07.1994",
                 {"15.06.1994 Principal", "01.07.1994 CR$/R$", "01.07.1994 Lim.Atualiz."}},
        DateCase{"reform_1993_on_day_01", {{1, "15.07.1993", "", 10.0}, {2, "01.08.1993", "", -4.0}}, "03.08.1993",
                 {"15.07.1993 Principal", "01.08.1993 Cr$/CR$", "01.08.1993 Corr. Monet.", "01.08.1993 Amortizacao",
                  "03.08.1993 Lim.Atualiz."}}),
    [](const auto& info) { return std::string(info.param.name); });

// With 2 750 000,00 due before the reform, 2 750 000 / 2750 = 1 000,00; the 100,00 due on the
// reform day then make 1 100,00.
TEST(LedgerReforms, DivideTheBalanceAndChangeTheSymbol) {
    Options o = plain_options("10.07.1994");
    // Correction is off, so the balance moves only by the conversion and the records, and the
    // index months can stay empty.
    o.corr = 'N';
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.06.1994", "", 2750000.0}, {2, "01.07.1994", "", 100.0}},
                            {}, {});
    const auto conv = rows_of(l, RowKind::Conversion);
    ASSERT_EQ(conv.size(), 1u);
    EXPECT_EQ(conv[0].text, "01.07.1994 Conversao (2750/1) CR$/R$");
    EXPECT_DOUBLE_EQ(conv[0].balance, 1000.0);
    // The record of the reform day is entered after the conversion, in reais.
    EXPECT_DOUBLE_EQ(last_of(l, RowKind::Credit).balance, 1100.0);
    EXPECT_DOUBLE_EQ(l.soma1, 1100.0);
    // Symbols are right-aligned in four characters, hence the two leading spaces here and the
    // single one in " Cr$".
    EXPECT_EQ(last_of(l, RowKind::EntryDate).symbol, "  R$");

    // A debt that begins on the reform day is already in the new currency, so there is no older
    // balance to divide.
    const Ledger first_on_reform =
        ledger(o, context_on("21.12.2026"), {{1, "01.07.1994", "", 100.0}}, {}, {});
    EXPECT_TRUE(rows_of(first_on_reform, RowKind::Conversion).empty());
}

// A reform with factor 1 leaves the balance at 1 000,00 but still needs its row, because the
// symbol changes from there on.
TEST(LedgerReforms, TheUnitReformOf1990WritesItsRows) {
    Options o = plain_options("20.03.1990");
    o.corr = 'N';
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.03.1990", "", 1000.0}}, {}, {});
    const auto conv = rows_of(l, RowKind::Conversion);
    ASSERT_EQ(conv.size(), 1u);
    // The factor is printed four characters wide: "   1" here, "2750" in the 1994 text.
    EXPECT_EQ(conv[0].text, "16.03.1990 Conversao (   1/1) NCz$/Cr$");
    EXPECT_DOUBLE_EQ(conv[0].balance, 1000.0);
    EXPECT_EQ(rows_of(l, RowKind::Date).back().symbol, " Cr$");
}

// The conversion must come before the record of the same day. In the other order the 10,00 would
// be divided by 1000 too, and the balance would be 5,01.
TEST(LedgerReforms, ARecordDueOnThe1993ReformIsNotDividedTwice) {
    Options o = plain_options("03.08.1993");
    o.corr = 'N';
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.07.1993", "", 5000.0}, {2, "01.08.1993", "", 10.0}},
                            {}, {});
    EXPECT_DOUBLE_EQ(l.saldo, 15.0);   // 5 000,00 Cr$ are 5,00 CR$; the 10,00 were CR$ already
}

// January brings 1 000,00 to 1 010,00, and February at -1 % is the month in question. The update
// on 01.04 lies in a later month, so the user has to decide.
TEST(LedgerNegative, AskedOnceForAMonthBeforeTheUpdateMonth) {
    const std::vector<Record> recs{{1, "01.01.2024", "", 1000.0}};
    const IndexMonths m = months(Month(2024, 1), Month(2024, 12), 1.0, {{"2024-02", -1.0}});
    for (const bool yes : {true, false}) {
        int asked = 0;
        Questions q;
        // The comma expression counts the call and then returns the chosen answer.
        q.negative = [&] { return ++asked, yes; };
        const Ledger l = ledger(plain_options("01.04.2024"), context_on("21.12.2026"), recs, m, q);
        EXPECT_EQ(asked, 1);
        // The answer is kept in the ledger as 'S' or 'N'. A "no" still writes the negative row
        // with its -1 %, but with amount zero, so the balance stays at 1 010,00.
        EXPECT_EQ(l.deflacao, yes ? 'S' : 'N');
        const auto neg = rows_of(l, RowKind::NegativeCorrection);
        ASSERT_EQ(neg.size(), 1u);
        // 1 010,00 x 0,99 = 999,90
        EXPECT_DOUBLE_EQ(neg[0].amount, yes ? -10.10 : 0.0);
        EXPECT_DOUBLE_EQ(neg[0].percent, -1.0);
    }
}

// The callback would answer yes, so the zero amount shows that the question was skipped rather
// than refused.
TEST(LedgerNegative, OnlyInTheUpdateMonthIsNotAskedAndNotApplied) {
    int asked = 0;
    Questions q;
    q.negative = [&] { return ++asked, true; };
    const IndexMonths m = months(Month(2024, 1), Month(2024, 12), 1.0, {{"2024-03", -1.0}});
    const Ledger l = ledger(plain_options("15.03.2024"), context_on("21.12.2026"), {{1, "01.01.2024", "", 1000.0}}, m, q);
    EXPECT_EQ(asked, 0);
    // A blank means that the question was not put, as distinct from the 'N' of a refusal.
    EXPECT_EQ(l.deflacao, ' ');
    const auto neg = rows_of(l, RowKind::NegativeCorrection);
    ASSERT_EQ(neg.size(), 1u);
    EXPECT_DOUBLE_EQ(neg[0].amount, 0.0);
    // The update on 15.03 closes 14 of the 31 days of March, so the monthly figure is shown.
    EXPECT_TRUE(neg[0].show_monthly);
}

// November 2026 has variation 0,0 after 0,4 in October. The offer is made with today in December
// 2026, but not with today in January 2027, nor for code B.
TEST(LedgerRepeat, OfferedForARecentMonthWithoutVariationButNeverForCodeB) {
    const IndexMonths m = months(Month(2026, 9), Month(2026, 11), 0.4, {{"2026-11", 0.0}});
    const std::vector<Record> recs{{1, "15.10.2026", "", 1000.0}};
    struct Case {
        char code;
        const char* today;
        bool answer;
        int offers;
        const char* rep_txt;
    };
    // The last two cases keep answer true, so an empty rep_txt there comes from the missing offer
    // and not from a refusal.
    for (const Case& c : {Case{'5', "21.12.2026", true, 1, "11/2026"}, Case{'5', "21.12.2026", false, 1, ""},
                          Case{'B', "21.12.2026", true, 0, ""}, Case{'5', "05.01.2027", true, 0, ""}}) {
        int offers = 0;
        Questions q;
        // Receives the month without variation and the last variation before it. The checks inside
        // run only if the offer is made, which is why the number of calls is checked separately
        // below.
        q.repeat = [&](Month month, double last) {
            EXPECT_EQ(month, Month(2026, 11));
            EXPECT_DOUBLE_EQ(last, 0.4);
            return ++offers, c.answer;
        };
        const Ledger l = ledger(plain_options("20.11.2026"), context_on(c.today, c.code), recs, m, q);
        EXPECT_EQ(offers, c.offers) << c.code << c.today;
        EXPECT_EQ(l.rep_txt, c.rep_txt);
        const auto corr = rows_of(l, RowKind::Correction);
        // October from day 15 gives one row. November adds a second only when the repetition was
        // offered and accepted, as a zero variation writes no Correction row.
        EXPECT_EQ(corr.size(), c.answer && c.offers ? 2u : 1u);
    }
}

// The days up to 11.01.2003 run at the given 0,5 % and those from it on at 1 %, so January is
// split into two interest periods although no record falls in it.
TEST(LedgerInterest, MixedMoratoryChangesItsRateOn11January2003) {
    Options o = plain_options("10.02.2003");
    o.corr = 'N';
    o.dev_mora = 'M';
    o.tax_mora = 0.5;
    o.ini_mora = "10.12.2002";
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "10.12.2002", "", 1000.0}}, {}, {});
    const auto r = rows_of(l, RowKind::Interest);
    ASSERT_EQ(r.size(), 4u);
    // ledger: (rate, days/month) 0,5 22/31, 0,5 10/31, 1,0 21/31, 1,0 9/28
    const double pct[] = {0.354582, 0.161018, 0.676332, 0.320344};
    const double amt[] = {3.55, 1.62, 6.80, 3.24};
    for (std::size_t i = 0; i < 4; ++i) {
        // The expected percents are written with six decimals, so half a unit of the last one is
        // allowed. The amounts are rounded to cents and have to match.
        EXPECT_NEAR(r[i].percent, pct[i], 5e-7) << i;
        EXPECT_DOUBLE_EQ(r[i].amount, amt[i]) << i;
    }
    // Interest joins the balance period by period: 1 000,00 + 3,55 = 1 003,55 is the base of the
    // 1,62, and so on up to 1 015,21.
    EXPECT_DOUBLE_EQ(l.saldo, 1015.21);
    EXPECT_EQ(rows_of(l, RowKind::Marker).size(), 1u);   // In.Mora 1,0%
}

// A month whose rate is zero counts as 1 % instead of as no interest.
TEST(LedgerInterest, SelicMonthWithoutRateIsOnePercent) {
    Options o = plain_options("01.03.2024");
    // months() fills the correction and the Selic list with the same figures; with correction off,
    // only the Selic ones reach the balance.
    o.corr = 'N';
    o.dev_mora = 'E';
    o.tax_mora = 1.0;
    o.ini_mora = "01.01.2024";
    Context c = context_on("21.12.2026");
    c.mtd = Month(1995, 1);
    c.mdd = Month(2026, 11);
    IndexMonths m = months(Month(2024, 1), Month(2024, 2), 0.8, {{"2024-02", 0.0}});
    const Ledger l = ledger(o, c, {{1, "01.01.2024", "", 1000.0}}, m, {});
    const auto r = rows_of(l, RowKind::Interest);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].amount, 8.00);
    EXPECT_DOUBLE_EQ(r[1].amount, 10.08);   // 1 008,00 x 1 %
}

// Both kinds run over the same whole month at 1 %. Had the compensatory 10,00 been added first,
// the moratory amount would be 1 % of 1 010,00, that is 10,10.
TEST(LedgerInterest, MoratoryInterestIsOnTheBalanceBeforeThePeriodsCompensatoryInterest) {
    Options o = plain_options("01.02.2024");
    o.corr = 'N';
    o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "01.01.2024";
    o.dev_mora = 'S', o.tax_mora = 1.0, o.ini_mora = "01.01.2024";
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.01.2024", "", 1000.0}}, {}, {});
    const auto r = rows_of(l, RowKind::Interest);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].amount, 10.0);
    EXPECT_DOUBLE_EQ(r[1].amount, 10.0);
    EXPECT_DOUBLE_EQ(l.total(), 1020.0);
}

// ledger_expected.py, case "worked".
TEST(LedgerWorked, CorrectionSimplePendingInterestFineAndFees) {
    Options o = plain_options("20.03.2024");
    o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "15.01.2024";
    // Interest is kept apart from the balance until capitalised. February's 10,11 is therefore 1 %
    // of the corrected 1 010,50 (10,105 rounded up), without January's pending 5,50.
    o.credjuro = 'N';
    o.multa_deve = 'S', o.multa_perc = 2.0, o.mulacum = 'S';
    o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = 'S';
    const IndexMonths m = months(Month(2024, 1), Month(2024, 3), 1.0, {{"2024-02", 0.5}, {"2024-03", 0.2}});
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.01.2024", "", 1000.0}}, m, {});
    std::vector<double> corr, comp;
    for (const Row& r : rows_of(l, RowKind::Correction)) corr.push_back(r.amount);
    for (const Row& r : rows_of(l, RowKind::Interest)) comp.push_back(r.amount);
    EXPECT_EQ(corr, (std::vector<double>{5.47, 5.03, 1.24}));
    EXPECT_EQ(comp, (std::vector<double>{5.50, 10.11, 6.19}));
    const auto cap = rows_of(l, RowKind::Capitalisation);
    ASSERT_EQ(cap.size(), 2u);
    // The pending 5,50 + 10,11 + 6,19 = 21,80 join the corrected 1 011,74, giving 1 033,54.
    EXPECT_DOUBLE_EQ(cap[0].amount, 21.80);
    EXPECT_DOUBLE_EQ(cap[0].balance, 1033.54);
    // The fine is 2 % of 1 033,54. With base 'S' the fees are taken after it: 10 % of 1 054,21 =
    // 105,42.
    EXPECT_DOUBLE_EQ(l.vlr_multa, 20.67);
    EXPECT_DOUBLE_EQ(l.vlr_hono, 105.42);
    EXPECT_DOUBLE_EQ(l.total(), 1159.63);
    EXPECT_DOUBLE_EQ(last_of(l, RowKind::Subtotal).balance, 1159.63);
}

// ledger_expected.py, case "quarterly": capitalised on 01.04 and 01.07.2020, the record of
// 15.02 adding no count.
TEST(LedgerWorked, QuarterlyCapitalisationCountsMonths) {
    Options o = plain_options("10.08.2020");
    o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "01.01.2020";
    // Interest is capitalised every three months counted from ini_capi. The record of 15.02 splits
    // February into two periods; counted as two months, they would bring the first capitalisation
    // forward to 01.03.
    o.credjuro = 'N', o.periodo = 3, o.ini_capi = "01.01.2020";
    const IndexMonths m = months(Month(2020, 1), Month(2020, 12), 0.5);
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.01.2020", "", 1000.0}, {2, "15.02.2020", "", 500.0}},
                            m, {});
    std::vector<std::pair<std::string, double>> caps;
    // The date of a capitalisation is taken from the last Date row before it, so the rows are read
    // in ledger order and not through rows_of.
    std::string at;
    for (const Row& r : l.rows) {
        if (r.kind == RowKind::Date) at = r.date;
        if (r.kind == RowKind::Capitalisation) caps.emplace_back(at, r.amount);
    }
    // The first amount is the sum of four interest periods, 10,05 + 4,85 + 7,80 + 15,19 = 37,89.
    // On the update day what is still pending is capitalised, followed by a row of zero.
    EXPECT_EQ(caps, (std::vector<std::pair<std::string, double>>{
                        {"01.04.2020", 37.89}, {"01.07.2020", 47.17}, {"10.08.2020", 21.10}, {"10.08.2020", 0.0}}));
    EXPECT_DOUBLE_EQ(l.total(), 1659.00);
}

// Expected figures for one way of treating interest and one base. fine_shown is the running
// balance on the row of the fine; fee_base is what the fees are taken on.
struct BaseCase {
    char credjuro, base;
    double fine_base, fine, fine_shown, fee_base, fees, total;
    friend void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.credjuro << "/" << c.base; }
};

class LedgerBases : public ::testing::TestWithParam<BaseCase> {};

// ledger_expected.py, "bases": 2 000,00 due 10.01.2023, 0,40 % a month, compensatory 1 %,
// moratory 0,5 %, update 25.04.2023, fine 2 % and fees 10 % on the same base.
TEST_P(LedgerBases, FineAndFeesOnTheirBase) {
    // The base letter sets both the fine and the fees. For 'N' and 'S': 2 % of 2 134,39 = 42,69,
    // then 10 % of 2 177,08 = 217,71. For 'N' and 'C' both are taken on 2 028,21, which has
    // neither interest nor fine in it, yet the charges are still added to the full balance: 2
    // 134,39 + 40,56 = 2 174,95.
    const BaseCase& c = GetParam();
    Options o = plain_options("25.04.2023");
    o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "10.01.2023";
    o.dev_mora = 'S', o.tax_mora = 0.5, o.ini_mora = "10.01.2023";
    o.credjuro = c.credjuro;
    o.multa_deve = 'S', o.multa_perc = 2.0, o.mulacum = c.base;
    o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = c.base;
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "10.01.2023", "", 2000.0}},
                            months(Month(2023, 1), Month(2023, 12), 0.4), {});
    // The fine writes its Base and Charge rows before the fees, so index 0 is the fine and index 1
    // the fees.
    const auto bases = rows_of(l, RowKind::Base);
    const auto charges = rows_of(l, RowKind::Charge);
    ASSERT_EQ(bases.size(), 2u);
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_DOUBLE_EQ(bases[0].balance, c.fine_base);
    EXPECT_DOUBLE_EQ(charges[0].amount, c.fine);
    EXPECT_DOUBLE_EQ(charges[0].balance, c.fine_shown);
    EXPECT_DOUBLE_EQ(bases[1].balance, c.fee_base);
    EXPECT_DOUBLE_EQ(charges[1].amount, c.fees);
    EXPECT_DOUBLE_EQ(charges[1].balance, c.total);
    EXPECT_DOUBLE_EQ(l.total(), c.total);
}

// With credjuro 'S' base 'C' is 2 028,77 instead of 2 028,21, because interest already in the
// balance is itself corrected. Base 'P' stays at 2 000,00 either way.
INSTANTIATE_TEST_SUITE_P(Table, LedgerBases,
                         ::testing::Values(BaseCase{'N', 'S', 2134.39, 42.69, 2177.08, 2177.08, 217.71, 2394.79},
                                           BaseCase{'N', 'C', 2028.21, 40.56, 2174.95, 2028.21, 202.82, 2377.77},
                                           BaseCase{'N', 'P', 2000.00, 40.00, 2174.39, 2000.00, 200.00, 2374.39},
                                           BaseCase{'S', 'S', 2137.05, 42.74, 2179.79, 2179.79, 217.98, 2397.77},
                                           BaseCase{'S', 'C', 2028.77, 40.58, 2177.63, 2028.77, 202.88, 2380.51},
                                           BaseCase{'S', 'P', 2000.00, 40.00, 2177.05, 2000.00, 200.00, 2377.05}),
                         [](const auto& info) {
                             // Gives names such as N_S; the two letters together are unique in the
                             // table.
                             return std::string(1, info.param.credjuro) + "_" + std::string(1, info.param.base);
                         });

// An instalment late by fewer days than the cap pays 0,33 % a day in place of the full 20 %. Days
// run to today and not to the update date, which would give 14 instead of 45.
TEST(LedgerDailyFine, InstalmentsLateLessThanTheCapGetTheDailyRate) {
    Options o = plain_options("20.11.2026");
    o.corr = 'N';
    o.multa_deve = 'E', o.multa_perc = 20.0;
    // Today 21.12.2026: 45 days after 06.11.2026; the 01.01.2026 instalment is past the cap.
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.01.2026", "", 500.0}, {2, "06.11.2026", "", 1000.0}},
                            {}, {});
    // 20 / 0,33 = 60,6, cut to 60 whole days.
    EXPECT_EQ(l.multa_int, 60);
    ASSERT_EQ(l.daily.size(), 1u);
    EXPECT_EQ(l.daily[0].days, 45);
    EXPECT_DOUBLE_EQ(l.daily[0].percent, 14.85);
    EXPECT_DOUBLE_EQ(l.daily[0].fine, 148.50);
    // The full fine on the late instalment is 200,00, less the daily 148,50.
    EXPECT_DOUBLE_EQ(l.deduzir, 51.50);
    EXPECT_DOUBLE_EQ(l.vlr_multa, 248.50);   // 20 % of 1 500,00 less 51,50
    EXPECT_TRUE(last_of(l, RowKind::Charge).reduced);
}

// 3,30 / 0,33 is exactly ten in decimals, but neither number is exact in binary; a quotient a hair
// under 10 must not be cut to 9.
TEST(LedgerDailyFine, ThreeThirtyIsTenDaysAndAFutureInstalmentIsNotLate) {
    Options o = plain_options("20.12.2026");
    o.corr = 'N';
    o.multa_deve = 'E', o.multa_perc = 3.30;
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.12.2026", "", 100.0}, {2, "10.01.2027", "", 100.0}},
                            {}, {});
    EXPECT_EQ(l.multa_int, 10);
    ASSERT_EQ(l.daily.size(), 2u);
    EXPECT_EQ(l.daily[0].days, 6);
    EXPECT_DOUBLE_EQ(l.daily[0].fine, 1.98);
    // The instalment due after today counts zero days, not a negative number, so its whole 3,30 is
    // deducted.
    EXPECT_EQ(l.daily[1].days, 0);
    EXPECT_DOUBLE_EQ(l.daily[1].fine, 0.0);
    // Deducted: (3,30 - 1,98) + 3,30; the fine 6,60 - 4,62.
    EXPECT_DOUBLE_EQ(l.deduzir, 4.62);
    EXPECT_DOUBLE_EQ(l.vlr_multa, 1.98);
}

// The late debit opens no new period: the three corrections are those of January, February and
// March up to the update on the 20th.
TEST(LedgerRecords, ADebitAfterTheUpdateDateEntersWithoutCorrection) {
    const Ledger l = ledger(plain_options("20.03.2024"), context_on("21.12.2026"),
                            {{1, "15.01.2024", "", 1000.0}, {2, "10.05.2024", "Pagto", -100.0}},
                            months(Month(2024, 1), Month(2024, 12), 1.0), {});
    // last_of returns a reference into l.rows, so the ledger has to be a named object that
    // outlives it.
    const Row& debit = last_of(l, RowKind::Debit);
    EXPECT_EQ(debit.text, "Pagto....");
    EXPECT_EQ(debit.fls, 2);
    EXPECT_EQ(rows_of(l, RowKind::EntryDate).size(), 1u);   // only the record in time
    EXPECT_EQ(rows_of(l, RowKind::Date).back().date, "10.05.2024");
    EXPECT_EQ(rows_of(l, RowKind::Correction).size(), 3u);
    // The last due date follows the debit, although it lies after the update date.
    EXPECT_EQ(l.mdt_vencto, "10.05.2024");
}

struct NameCase {
    char code;
    int year, month;
    const char* name;
};

// The table sets months on both sides of a change of series, such as 02, 03 and 04/1986 for code
// '1', so a bound moved by one month shows up.
TEST(LedgerSeriesNames, EveryBound) {
    Context c = context_on("21.12.2026", '1');
    const std::vector<NameCase> cases{
        {'1', 1986, 2, "ORTN"}, {'1', 1986, 3, "OTN"}, {'1', 1986, 4, "OTN-PR"}, {'1', 1987, 3, "OTN"},
        {'1', 1989, 1, "IPC"},  {'1', 1989, 2, "BTN"}, {'1', 1991, 3, "TR"},     {'0', 1991, 2, "BTN"},
        {'0', 1991, 3, "TR"},   {'0', 1994, 7, "IPCr"}, {'0', 1995, 7, "IGP/INPC"}, {'C', 1987, 6, "OTN"},
        {'C', 1989, 1, "IPC"},  {'C', 1989, 2, "BTN"}, {'C', 1990, 3, "BTN"},    {'C', 1990, 6, "BTN"},
        {'C', 1991, 2, "BTN"},  {'C', 1991, 3, "TR"},  {'C', 1994, 7, "IPCr"},   {'C', 1995, 7, "IGP/INPC"},
        {'2', 1980, 1, "IGP-DI"}, {'3', 1989, 6, "IGP-DI"}, {'3', 1989, 7, "IGPM-DI"}, {'4', 2000, 1, "INPC"},
        {'5', 2000, 1, "IPCA"}, {'6', 2000, 1, "IPC/FGV"}, {'7', 2000, 1, "INCC"}, {'8', 2000, 1, "IPC/FIPE"},
        {'9', 2000, 1, "ICV"},  {'J', 1989, 2, "STJ"}, {'J', 1989, 3, "BTN"},    {'J', 1990, 3, "IPC"},
        {'J', 1991, 3, "INPC"}, {'J', 1995, 7, "INPC"}, {'P', 1989, 3, "IPC"},   {'P', 1995, 7, "IGP/INPC"},
        {'L', 2000, 1, "TJLP"}, {'M', 2000, 1, "CDI"}, {'N', 2000, 1, "TBF"},    {'A', 2000, 1, ""},
        {'B', 2000, 1, ""},     {'H', 2000, 1, ""},    {'I', 2000, 1, ""},       {'D', 1986, 2, "ORTN"},
        {'D', 1990, 5, "IPC"},  {'D', 1991, 2, "IPC"}, {'G', 1991, 2, "INPC"},   {'D', 1992, 1, "UFIR"},
        {'F', 1992, 1, "INPC"}, {'G', 1993, 1, "IRSM"}, {'G', 1994, 3, "URV"},   {'G', 1994, 7, "IPCr"},
        {'D', 1996, 1, "SELIC"}, {'E', 1996, 5, "UFIR"}, {'G', 1996, 5, "IGP-DI"}, {'E', 2000, 1, "IPCA-E"},
        {'G', 2000, 1, "IGP-DI"}};
    // One context serves the whole table and only its code changes. The option flags have to stay
    // off until the loop is done, as they would turn rows such as C 03/1990 from BTN into IPC.
    for (const NameCase& n : cases) {
        c.code = n.code;
        EXPECT_EQ(series_name(c, Month(n.year, n.month), Date::parse("31.12.2003"), {}), n.name)
            << n.code << " " << n.month << "/" << n.year;
    }
    c.code = 'G';
    // From 2004 code G gives INPC; in the loop above, with the date 31.12.2003, it still gave
    // IGP-DI for 2000.
    EXPECT_EQ(series_name(c, Month(2004, 1), Date::parse("01.01.2004"), {}), "INPC");
    // The purged IPC months of the mixed index and its INPC in place of the TR.
    c.code = 'C';
    c.exp2_0687 = c.exp2_0289 = c.exp2_0390 = c.exp2_0490 = c.exp2_0590 = c.exp2_0291 = c.trxinpc = true;
    for (const auto& [y, m] : {std::pair{1987, 6}, {1989, 2}, {1990, 3}, {1990, 4}, {1990, 5}, {1991, 2}})
        EXPECT_EQ(series_name(c, Month(y, m), {}, {}), "IPC") << m << "/" << y;
    // Without the flag, code C takes TR from 03/1991 on.
    EXPECT_EQ(series_name(c, Month(1993, 1), {}, {}), "INPC");
    // An exclusive table names its months.
    c.code = 'R';
    // The name comes from the table's own entry for that month. A month without an entry gives an
    // empty name, not the name of the month before.
    IndexMonths x;
    x.correction.push_back({Month(2010, 5), 0.3, "POUPANCA"});
    EXPECT_EQ(series_name(c, Month(2010, 5), {}, x), "POUPANCA");
    EXPECT_EQ(series_name(c, Month(2010, 6), {}, x), "");
}

}  // namespace
}  // namespace trq::account
