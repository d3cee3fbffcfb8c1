// The record calculation over the test index table (record_tables.h). Every expected value
// is worked out from the rules with exact decimals by record_expected.py (the case names
// match its CASES); the comments give the hand computation of the figures each case is about.
#include "worksheet/record_calc.h"

#include <gtest/gtest.h>

#include "indices/selic.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "record_tables.h"

namespace trq::worksheet {
namespace {

using platform::decimal_text;
using Status = RecordStatus;

Date d(const char* text) { return Date::parse(text); }

RecordInput rec(char code, const char* due, int cut, const char* update, double value) {
    RecordInput in;
    in.index_code = code;
    in.due = d(due);
    in.cut_days = cut;
    in.update = d(update);
    in.value = value;
    return in;
}
RecordInput comp(RecordInput in, const char* start, double rate, Accrual a = Accrual::Simple) {
    in.comp_due = true;
    in.comp_start = d(start);
    in.comp_rate = rate;
    in.comp_accrual = a;
    return in;
}
RecordInput mora(RecordInput in, Moratory kind, const char* start, double rate = 0.0, Accrual a = Accrual::Simple) {
    in.moratory = kind;
    in.mora_start = d(start);
    in.mora_rate = rate;
    in.mora_accrual = a;
    return in;
}
RecordInput fine(RecordInput in, Fine kind, double percent, Accrual mora_accrual = Accrual::Simple) {
    in.fine = kind;
    in.fine_percent = percent;
    in.mora_accrual = mora_accrual;
    return in;
}
RecordInput fees(RecordInput in, double percent) {
    in.fees_due = true;
    in.fees_percent = percent;
    return in;
}
RecordInput compound_selic(RecordInput in) {
    in.selic = indices::SelicMode::Compound;
    return in;
}

struct Want {
    Status status;
    const char* updated_to;
    int late;
    const char* coef_vc;   // 8 decimals
    const char* coef_pg;
    const char* corrected;
    int comp_months, mora_months, half;
    const char* comp_pct;  // 4 decimals
    const char* comp;
    const char* mora_pct;
    const char* mora;
    const char* fine;
    const char* fees;
    const char* total;
};

struct Case {
    const char* what;
    RecordInput in;
    Want want;
};

void expect_result(const RecordResult& r, const Want& w, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(r.status, w.status);
    EXPECT_EQ(r.updated_to.empty() ? "" : r.updated_to.text(), w.updated_to);
    EXPECT_EQ(r.months_late, w.late);
    EXPECT_EQ(decimal_text(r.coef_due, 8), w.coef_vc);
    EXPECT_EQ(decimal_text(r.coef_update, 8), w.coef_pg);
    EXPECT_EQ(decimal_text(r.corrected, 2), w.corrected);
    EXPECT_EQ(r.comp_months, w.comp_months);
    EXPECT_EQ(r.mora_months, w.mora_months);
    EXPECT_EQ(r.mora_half_months, w.half);
    EXPECT_EQ(decimal_text(r.comp_percent, 4), w.comp_pct);
    EXPECT_EQ(decimal_text(r.comp_amount, 2), w.comp);
    EXPECT_EQ(decimal_text(r.mora_percent, 4), w.mora_pct);
    EXPECT_EQ(decimal_text(r.mora_amount, 2), w.mora);
    EXPECT_EQ(decimal_text(r.fine_amount, 2), w.fine);
    EXPECT_EQ(decimal_text(r.fees_amount, 2), w.fees);
    EXPECT_EQ(decimal_text(r.total, 2), w.total);
}

class RecordCalc : public ::testing::Test {
protected:
    void SetUp() override { indices::accumulate_selic(table, Month(2021, 6)); }

    [[nodiscard]] RecordResult run(const RecordInput& in) const { return calculate_record(in, official, none); }

    indices::IndexTable table = testing::test_table();
    MemoryIndexSource official{table};
    NoIndexSource none;
};

constexpr Status OK = Status::Done;
constexpr Accrual C = Accrual::Compound;

// BTN_TR of 01/2021 is 1 + 0.0125 x 660 = 9.25, of 02/2021 9.2625, of 03/2021 9.275 ...
const Case kEdgeCases[] = {
    // --- date walks of due days 28-31 (computed on day 28, the cut days beside it)
    {"walk 31.01 to 31.05", rec('1', "28.01.2021", 3, "31.05.2021", 1000),
     // 31.01, 28.02, 31.03, 30.04, 31.05: 5 dates, 4 months; 1000 / 9.25 x 9.30 = 1005.4054
     {OK, "31.05.2021", 4, "9.25000000", "9.30000000", "1005.41", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1005.41"}},
    {"walk 30.01 to 31.03", rec('1', "28.01.2021", 2, "31.03.2021", 1000),
     // 30.01, 02.03: updated to 02.03.2021, 1 month, March: 1000 / 9.25 x 9.275 = 1002.7027
     {OK, "02.03.2021", 1, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1002.70"}},
    {"walk 29.01 to 31.03", rec('1', "28.01.2021", 1, "31.03.2021", 1000),
     // 29.01, 01.03 (30.01 + 31 = 02.03, less 1): 1 month, March
     {OK, "01.03.2021", 1, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1002.70"}},
    {"walk 28.01 to 31.03", rec('1', "28.01.2021", 0, "31.03.2021", 1000),
     // 28.01, 28.02, 31.03 (29.01 + 31 = 01.03, + 31 = 01.04, less 1)
     {OK, "31.03.2021", 2, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1002.70"}},
    {"walk 31.01 to 31.03", rec('1', "28.01.2021", 3, "31.03.2021", 1000),
     // 31.01, 28.02, 31.03 (01.02 + 28 = 01.03, + 31 = 01.04, less 1)
     {OK, "31.03.2021", 2, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1002.70"}},
    {"walk 29.01 to 28.02", rec('1', "28.01.2021", 1, "28.02.2021", 1000),
     // the month from 29.01 ends on 01.03, after 28.02: still January, factor 1
     {OK, "29.01.2021", 0, "9.25000000", "9.25000000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"walk 30.01 to 01.03", rec('1', "28.01.2021", 2, "01.03.2021", 1000),
     // 02.03 is after 01.03: January only
     {OK, "30.01.2021", 0, "9.25000000", "9.25000000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"walk 31.01 to 02.03", rec('1', "28.01.2021", 3, "02.03.2021", 1000),
     // 31.01, 28.02: 1000 / 9.25 x 9.2625 = 1001.3514
     {OK, "28.02.2021", 1, "9.25000000", "9.26250000", "1001.35", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1001.35"}},
    {"walk 31.01.2020 to 31.12.2020", rec('1', "28.01.2020", 3, "31.12.2020", 1000),
     // 1000 / 9.10 x 9.2375 = 1015.1099
     {OK, "31.12.2020", 11, "9.10000000", "9.23750000", "1015.11", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1015.11"}},
    // --- due on or after the update date: both coefficients of the update month
    {"due on update", rec('1', "15.03.2021", 0, "15.03.2021", 1000),
     // both coefficients of 03/2021 (9.275): factor 1, no month late
     {OK, "15.03.2021", 0, "9.27500000", "9.27500000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"due after update", rec('1', "20.04.2021", 0, "15.03.2021", 1000),
     // the update month 03/2021 for both coefficients
     {OK, "15.03.2021", 0, "9.27500000", "9.27500000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"real due after update", rec('1', "28.03.2021", 3, "30.03.2021", 1000),
     // computed on 28.03 but really due 31.03, after 30.03: not late
     {OK, "30.03.2021", 0, "9.27500000", "9.27500000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    // --- currency windows, due side and update side
    {"window due 10.01.1989", rec('1', "10.01.1989", 0, "20.03.1989", 1000),
     // 01/1989 1 + 0.0125 x 276 = 4.45, x 1000 for a cruzado date: 1000 / 4450 x 4.475 = 1.0056
     {OK, "10.03.1989", 2, "4450.00000000", "4.47500000", "1.01", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1.01"}},
    {"window due 20.01.1989", rec('1', "20.01.1989", 0, "20.03.1989", 1000),
     // a cruzado novo date: 1000 / 4.45 x 4.475 = 1005.618
     {OK, "20.03.1989", 2, "4.45000000", "4.47500000", "1005.62", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1005.62"}},
    {"window due 28.02.1986", rec('1', "28.02.1986", 0, "10.05.1986", 1000),
     // 02/1986 4.0125 / 1000 for a cruzado date: 1000 / 0.0040125 x 4.0375 = 1006230.53
     {OK, "30.04.1986", 2, "0.00401250", "4.03750000", "1006230.53", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1006230.53"}},
    {"window due 05.02.1967", rec('1', "05.02.1967", 0, "10.04.1967", 1000),
     // 02/1967 1.1625 x 1000: 1000 / 1162.5 x 1.1875 = 1.0215
     {OK, "05.04.1967", 2, "1162.50000000", "1.18750000", "1.02", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1.02"}},
    {"window update 10.01.1989", rec('1', "10.11.1988", 0, "12.01.1989", 1000),
     // 1000 / 4.425 x 4450 = 1005649.7175
     {OK, "10.01.1989", 2, "4.42500000", "4450.00000000", "1005649.72", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1005649.72"}},
    {"window update 28.02.1986", rec('1', "28.12.1985", 0, "28.02.1986", 1000),
     // 1000 / 3.9875 x 0.0040125 = 1.0063
     {OK, "28.02.1986", 2, "3.98750000", "0.00401250", "1.01", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1.01"}},
    {"window update 12.02.1967", rec('1', "12.12.1966", 0, "12.02.1967", 1000),
     // 1000 / 1.1375 x 1162.5 = 1021978.022
     {OK, "12.02.1967", 2, "1.13750000", "1162.50000000", "1021978.02", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1021978.02"}},
    {"window update 13.02.1967", rec('1', "13.12.1966", 0, "13.02.1967", 1000),
     // 13.02.1967 is the first day of the cruzeiro novo: no scaling
     {OK, "13.02.1967", 2, "1.13750000", "1.16250000", "1021.98", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1021.98"}},
    // --- the no-shrink floor after 01.01.1996 (INDICE2 falls 0.05 a month)
    {"floor 10.02.1996 debt", rec('2', "10.02.1996", 0, "10.06.1996", 1000),
     // 1000 / 21.95 x 21.75 = 990.89 would shrink: the value stays
     {OK, "10.06.1996", 4, "21.95000000", "21.75000000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"floor 10.02.1996 payment", rec('2', "10.02.1996", 0, "10.06.1996", -1000),
     {OK, "10.06.1996", 4, "21.95000000", "21.75000000", "-1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "-1000.00"}},
    {"floor 01.01.1996 debt", rec('2', "01.01.1996", 0, "10.06.1996", 1000),
     // 01.01.1996 is not after 01.01.1996: 1000 / 22 x 21.75 = 988.6364
     {OK, "01.06.1996", 5, "22.00000000", "21.75000000", "988.64", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "988.64"}},
    // --- code D with the Selic as a simple sum
    {"D simple 15.03.2000", rec('D', "15.03.2000", 0, "20.05.2000", 1000),
     // updated to 15.05.2000: 1 + (1.03 + 1.04) / 100 = 1.0207; 9.2 x 1.0207 = 9.39044
     {OK, "15.05.2000", 2, "9.20000000", "9.39044000", "1020.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1020.70"}},
    {"D simple later month", rec('D', "15.06.2000", 0, "20.05.2000", 1000),
     // the due month is not before the update month: factor 1
     {OK, "20.05.2000", 0, "9.24000000", "9.24000000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"D compound 15.03.2000", compound_selic(rec('D', "15.03.2000", 0, "20.05.2000", 1000)),
     // the index column: 1000 / 9.20 x 9.24 = 1004.3478
     {OK, "15.05.2000", 2, "9.20000000", "9.24000000", "1004.35", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1004.35"}},
    {"D simple 31.01.1996", rec('D', "28.01.1996", 3, "20.05.1996", 1000),
     // 28.01.1996 is not after 31.01.1996: the index column, 1000 / 8.20 x 8.26 = 1007.3171
     {OK, "30.04.1996", 3, "8.20000000", "8.26000000", "1007.32", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1007.32"}},
    // --- moratory kind M: 0.5 % a month landing before 01.02.2003, 1 % after
    {"M 10.01.2002 to 10.03.2003", mora(rec('1', "10.01.2002", 0, "10.03.2003", 1000), Moratory::Mixed, "10.01.2002"),
     // 14 months, 12 at 0.5 %: (6 + 2) / 100 + 1 = 1.08; 1027.34 x 1.08 = 1109.5272
     {OK, "10.03.2003", 14, "6.40000000", "6.57500000", "1027.34", 0, 14, 12, "0.0000", "0.00", "8.0000", "82.19", "0.00", "0.00", "1109.53"}},
    {"M 10.01.2002 to 10.03.2002", mora(rec('1', "10.01.2002", 0, "10.03.2002", 1000), Moratory::Mixed, "10.01.2002"),
     // 2 months at 0.5 %: 1.01; 1003.91 x 1.01 = 1013.9491
     {OK, "10.03.2002", 2, "6.40000000", "6.42500000", "1003.91", 0, 2, 2, "0.0000", "0.00", "1.0000", "10.04", "0.00", "0.00", "1013.95"}},
    {"M 20.12.2002 to 20.04.2003", mora(rec('1', "20.12.2002", 0, "20.04.2003", 1000), Moratory::Mixed, "20.12.2002"),
     // 4 months, 20.01.2003 at 0.5 %: (0.5 + 3) / 100 + 1 = 1.035; 1007.65 x 1.035 = 1042.9178
     {OK, "20.04.2003", 4, "6.53750000", "6.58750000", "1007.65", 0, 4, 1, "0.0000", "0.00", "3.5000", "35.27", "0.00", "0.00", "1042.92"}},
    {"M 31.12.2002 to 31.03.2003", mora(rec('1', "28.12.2002", 3, "31.03.2003", 1000), Moratory::Mixed, "31.12.2002"),
     // shifted walk 21.12.2002 .. 21.03.2003, 21.01.2003 before 22.01.2003: 1.025
     {OK, "31.03.2003", 3, "6.53750000", "6.57500000", "1005.74", 0, 3, 1, "0.0000", "0.00", "2.5000", "25.14", "0.00", "0.00", "1030.88"}},
    {"M 10.02.2003 to 10.06.2003", mora(rec('1', "10.02.2003", 0, "10.06.2003", 1000), Moratory::Mixed, "10.02.2003"),
     // every month at 1 %: 1.04; 1000 / 6.5625 x 6.6125 = 1007.619; x 1.04 = 1047.9248
     {OK, "10.06.2003", 4, "6.56250000", "6.61250000", "1007.62", 0, 4, 0, "0.0000", "0.00", "4.0000", "40.30", "0.00", "0.00", "1047.92"}},
    // --- start dates
    {"start 30.01.2021 to 01.03.2021", comp(rec('1', "28.01.2021", 2, "01.03.2021", 1000), "30.01.2021", 1),
     // 20.01 against 19.02: no month yet
     {OK, "30.01.2021", 0, "9.25000000", "9.25000000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"start 30.01.2021 to 02.03.2021", comp(rec('1', "28.01.2021", 2, "02.03.2021", 1000), "30.01.2021", 1),
     // one month complete: 1.01; 1002.70 x 1.01 = 1012.727
     {OK, "02.03.2021", 1, "9.25000000", "9.27500000", "1002.70", 1, 0, 0, "1.0000", "10.03", "0.0000", "0.00", "0.00", "0.00", "1012.73"}},
    {"blank start", mora(comp(rec('1', "10.01.2021", 0, "10.06.2021", 1000), "  .  .    ", 1), Moratory::Own, "  .  .    ", 1),
     // no month of interest, percent 0; 1000 / 9.25 x 9.3125 = 1006.757
     {OK, "10.06.2021", 5, "9.25000000", "9.31250000", "1006.76", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1006.76"}},
    // --- Selic kind E, SELIC accumulated for 06/2021
    {"E start 10.02.2021", mora(rec('1', "10.02.2021", 0, "20.06.2021", 1000), Moratory::Selic, "10.02.2021", 1),
     // SELIC(02/2021) = 1 + 1.03 + 1.04 + 1.05 = 4.12; 1005.40 x 1.0412 = 1046.8225
     {OK, "10.06.2021", 4, "9.26250000", "9.31250000", "1005.40", 0, 4, 0, "0.0000", "0.00", "4.1200", "41.42", "0.00", "0.00", "1046.82"}},
    {"E start not in table", mora(rec('1', "10.02.2021", 0, "20.06.2021", 1000), Moratory::Selic, "10.02.1965", 1),
     // no month 02/1965: factor 0, no amount; the months are still counted
     {OK, "10.06.2021", 4, "9.26250000", "9.31250000", "1005.40", 0, 676, 455, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1005.40"}},
    {"E start on update", mora(rec('1', "10.02.2021", 0, "20.06.2021", 1000), Moratory::Selic, "20.06.2021", 1),
     // not before the update date: factor 1, percent 0
     {OK, "10.06.2021", 4, "9.26250000", "9.31250000", "1005.40", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1005.40"}},
    // --- Gauss, against the closed form n / Y - 1, Y = sum 1 / (1 + t / 100 x k)
    {"G n=1 t=1", mora(rec('1', "10.01.2021", 0, "10.02.2021", 1000), Moratory::Gauss, "10.01.2021", 1),
     // Y = 1 / 1.01: 1 %; 1001.35 x 0.01 = 10.0135
     {OK, "10.02.2021", 1, "9.25000000", "9.26250000", "1001.35", 0, 1, 0, "0.0000", "0.00", "1.0000", "10.01", "0.00", "0.00", "1011.36"}},
    {"G n=2 t=1", mora(rec('1', "10.01.2021", 0, "10.03.2021", 1000), Moratory::Gauss, "10.01.2021", 1),
     // Y = 1/1.01 + 1/1.02 = 1.97049117: 2 / Y - 1 = 1.497537 %, below the simple 2 %; 1002.70 x 0.01497537 = 15.0156
     {OK, "10.03.2021", 2, "9.25000000", "9.27500000", "1002.70", 0, 2, 0, "0.0000", "0.00", "1.4975", "15.02", "0.00", "0.00", "1017.72"}},
    {"G n=12 t=1", mora(rec('1', "10.01.2020", 0, "10.01.2021", 10000), Moratory::Gauss, "10.01.2020", 1),
     // Y = 11.27946608: 12 / Y - 1 = 6.388014 %; 10164.84 x 0.06388014 = 649.3305
     {OK, "10.01.2021", 12, "9.10000000", "9.25000000", "10164.84", 0, 12, 0, "0.0000", "0.00", "6.3880", "649.33", "0.00", "0.00", "10814.17"}},
    {"G corrected 0", mora(rec('1', "10.01.2020", 0, "10.01.2021", 0), Moratory::Gauss, "10.01.2020", 1),
     // nothing to spread: no interest, percent 0
     {OK, "10.01.2021", 12, "9.10000000", "9.25000000", "0.00", 0, 12, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.00"}},
    // --- fine E: days from the real due date to the date updated to
    {"fine E simple 31 days", fine(rec('1', "10.01.2021", 0, "20.02.2021", 1000), Fine::Daily, 20),
     // 0.33 x 31 = 10.23 %: 1102.30 - 1000
     {OK, "10.02.2021", 1, "9.25000000", "9.26250000", "1001.35", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "102.30", "0.00", "1103.65"}},
    {"fine E compound 31 days", fine(rec('1', "10.01.2021", 0, "20.02.2021", 1000), Fine::Daily, 20, C),
     // (1.0033^31 - 1) x 100 = 10.752919 %: 1107.53 - 1000
     {OK, "10.02.2021", 1, "9.25000000", "9.26250000", "1001.35", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "107.53", "0.00", "1108.88"}},
    {"fine E simple 59 days", fine(rec('1', "10.01.2021", 0, "20.03.2021", 1000), Fine::Daily, 20),
     // 0.33 x 59 = 19.47 %
     {OK, "10.03.2021", 2, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "194.70", "0.00", "1197.40"}},
    {"fine E compound 59 days capped", fine(rec('1', "10.01.2021", 0, "20.03.2021", 1000), Fine::Daily, 20, C),
     // (1.0033^59 - 1) x 100 = 21.47 % capped to 20 %
     {OK, "10.03.2021", 2, "9.25000000", "9.27500000", "1002.70", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "200.00", "0.00", "1202.70"}},
    {"fine E simple 90 days capped", fine(rec('1', "10.01.2021", 0, "20.04.2021", 1000), Fine::Daily, 20),
     // 0.33 x 90 = 29.7 % capped to 20 %
     {OK, "10.04.2021", 3, "9.25000000", "9.28750000", "1004.05", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "200.00", "0.00", "1204.05"}},
    {"fine E due after update", fine(rec('1', "10.05.2021", 0, "20.04.2021", 1000), Fine::Daily, 20),
     // negative days: the percent is raised to 0
     {OK, "20.04.2021", 0, "9.28750000", "9.28750000", "1000.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "1000.00"}},
    {"fine E cruzeiros reais kept", fees(fine(comp(rec('1', "10.01.1994", 0, "20.04.1994", 1000000), "10.01.1994", 1),
                                              Fine::Daily, 20), 10),
     // due and update in cruzeiros reais (divisor 2750 over 2750): 1 000 000 x 3 %, 20 %, 10 % stay CR$
     {OK, "10.04.1994", 3, "5.20000000", "5.23750000", "1007211.54", 3, 0, 0, "3.0000", "30000.00", "0.0000", "0.00", "200000.00", "100000.00", "1337211.54"}},
    {"fine E into reais", fees(fine(comp(rec('1', "10.05.1994", 0, "20.08.1994", 1000000), "10.05.1994", 1),
                                    Fine::Daily, 20), 10),
     // CR$ due, R$ update: 30000 / 2750 = 10.909, 200000 / 2750 = 72.727, 100000 / 2750 = 36.364
     {OK, "10.08.1994", 3, "5.25000000", "5.28750000", "1007142.86", 3, 0, 0, "3.0000", "10.91", "0.0000", "0.00", "72.73", "36.36", "1007262.86"}},
    {"fine E cruzeiros into cruzeiros reais", mora(fine(rec('1', "10.01.1993", 0, "20.10.1993", 5000000), Fine::Daily, 20),
                                                   Moratory::Own, "10.01.1993", 1),
     // Cr$ due (2 750 000), CR$ update (2750): / 1000; mora 9 % of 5 000 000 = 450 000 / 1000
     {OK, "10.10.1993", 9, "5.05000000", "5.16250000", "5111386.14", 0, 9, 9, "0.0000", "0.00", "9.0000", "450.00", "1000.00", "0.00", "5112836.14"}},
    // --- fees on both bases
    {"fees on the charges", fees(fine(comp(rec('1', "10.01.2021", 0, "20.04.2021", 1000), "10.01.2021", 1), Fine::Percent, 2), 10),
     // B = 1004.05 + 30.12 = 1034.17; fine 1054.8534 -> 20.68; fees (1054.85 x 1.1 = 1160.335) -> 1160.34 - 1054.85
     {OK, "10.04.2021", 3, "9.25000000", "9.28750000", "1004.05", 3, 0, 0, "3.0000", "30.12", "0.0000", "0.00", "20.68", "105.49", "1160.34"}},
    {"fees on the value, fine E", fees(fine(comp(rec('1', "10.01.2021", 0, "20.04.2021", 1000), "10.01.2021", 1), Fine::Daily, 20), 10),
     // every charge on the uncorrected 1000 (divisor 1): 30, 200, 100
     {OK, "10.04.2021", 3, "9.25000000", "9.28750000", "1004.05", 3, 0, 0, "3.0000", "30.00", "0.0000", "0.00", "200.00", "100.00", "1334.05"}},
    // --- missing coefficients
    {"no due month", comp(rec('1', "10.12.1965", 0, "20.04.2021", 1000), "10.12.1965", 1),
     // the table starts at 01/1966: nothing is set
     {Status::NoDueMonthIndex, "", 0, "0.00000000", "0.00000000", "0.00", 0, 0, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.00"}},
    {"no update month", mora(comp(rec('1', "10.10.2027", 0, "20.04.2028", 1000), "10.10.2027", 1), Moratory::Own, "10.11.2027", 1),
     // the date, the due coefficient and the month counts (not yet less one) are set
     {Status::NoUpdateMonthIndex, "10.04.2028", 7, "10.26250000", "0.00000000", "0.00", 7, 6, 0, "0.0000", "0.00", "0.0000", "0.00", "0.00", "0.00", "0.00"}},
};

TEST_F(RecordCalc, EdgeCases) {
    for (const auto& c : kEdgeCases) expect_result(run(c.in), c.want, c.what);
}

TEST_F(RecordCalc, GaussPercentAgainstTheClosedForm) {
    // 100 x (n / Y - 1) with Y = sum over k = 1..n of 1 / (1 + k / 100), from
    // record_expected.py gauss_percent: n = 1 gives 1, n = 2 gives 1.4975369458, n = 12
    // 6.3880141946 (the Gauss calculator's Y = 11.2794661 for 12 months at 12 % a year).
    struct G { int months; const char* percent; };
    const G cases[] = {{1, "1.0000000000"}, {2, "1.4975369458"}, {12, "6.3880141946"}};
    for (const auto& g : cases) {
        RecordInput in = mora(rec('1', "10.01.2020", 0, "10.01.2022", 1000000), Moratory::Gauss,
                              Month(2020, 1).plus(24 - g.months).first_day().plus_days(9).text().c_str(), 1);
        const RecordResult r = run(in);
        ASSERT_EQ(r.mora_months, g.months);
        const double raw = (r.corrected + (r.gauss_payment * g.months - r.corrected)) / r.corrected;
        EXPECT_EQ(decimal_text((raw - 1.0) * 100.0, 10), g.percent) << g.months;
        // the weighted index spreads the same interest over the weights n .. 1
        EXPECT_NEAR(r.gauss_weight * g.months * (g.months + 1) / 2.0, r.gauss_payment * g.months - r.corrected, 1e-6);
        EXPECT_EQ(r.gauss_annual, 12.0);
    }
}

TEST_F(RecordCalc, TheWorkedRecordWithEveryCharge) {
    // Due 15.03.2019, 1 000.00, updated to 20.05.2021, code 1; compensatory 1 % compound from
    // 15.03.2019, moratory 1 % simple from 15.04.2019, fine 2 %, fees 10 %. By hand:
    //   updated to 15.05.2021 (27 dates: 15.03.2019 .. 15.05.2021), 26 months late
    //   COEF_VC = 1 + 0.0125 x 638 = 8.975, COEF_PG = 1 + 0.0125 x 664 = 9.3
    //   VLR_CORR = 1000 / 8.975 x 9.3 = 1036.2117 -> 1036.21
    //   compensatory 26 months: 1.01^26 = 1.2952563 -> 1.2953; 1036.21 x 1.2953 = 1342.2028 -> 1342.20; 305.99
    //   moratory 25 months: 1 + 25 / 100 = 1.25; 1036.21 x 1.25 = 1295.2625 -> 1295.26; 259.05
    //   fine: B = 1601.25; x 1.02 = 1633.275 -> 1633.28 (half away from zero); 32.03
    //   fees: B = 1633.28; x 1.10 = 1796.608 -> 1796.61; 163.33
    //   total 1036.21 + 305.99 + 259.05 + 32.03 + 163.33 = 1796.61
    const RecordInput in = fees(fine(mora(comp(rec('1', "15.03.2019", 0, "20.05.2021", 1000), "15.03.2019", 1, C),
                                          Moratory::Own, "15.04.2019", 1),
                                     Fine::Percent, 2),
                                10);
    const RecordResult r = run(in);
    expect_result(r, {OK, "15.05.2021", 26, "8.97500000", "9.30000000", "1036.21", 26, 25, 0, "29.5300", "305.99", "25.0000",
                      "259.05", "32.03", "163.33", "1796.61"},
                  "worked");
    EXPECT_EQ(decimal_text(r.factor, 8), "1.03621170");   // 9.3 / 8.975 = 1.036211699
    ASSERT_TRUE(r.currency);
    EXPECT_EQ(r.currency->symbol, "  R$");
    EXPECT_EQ(r.currency->name, "Reais");
}

TEST_F(RecordCalc, AColumnWithoutValueAndAnUnknownCodeFindNoCoefficient) {
    table[static_cast<std::size_t>(Month(2021, 5).since(Month(1966, 1)))].set(indices::Col::BTN_TR, 0.0);
    const RecordResult zero = run(rec('1', "10.01.2021", 0, "20.05.2021", 1000));
    EXPECT_EQ(zero.status, Status::NoUpdateMonthIndex);
    EXPECT_EQ(zero.updated_to.text(), "10.05.2021");
    EXPECT_EQ(run(rec('K', "10.01.2021", 0, "20.04.2021", 1000)).status, Status::NoDueMonthIndex);
    // An exclusive code never reads the official table.
    EXPECT_EQ(run(rec('Q', "10.01.2021", 0, "20.04.2021", 1000)).status, Status::NoDueMonthIndex);
    // A blank due date has no month.
    EXPECT_EQ(run(rec('1', "  .  .    ", 0, "20.04.2021", 1000)).status, Status::NoDueMonthIndex);
    EXPECT_EQ(status_notice(Status::NoDueMonthIndex),
              platform::cp850(" Não há índice para o mês do vencimento... Atualize a Tabela..."));
    EXPECT_EQ(status_notice(Status::NoUpdateMonthIndex),
              platform::cp850(" Não há índice para o mês do Pagamento... Atualize a Tabela..."));
}

TEST_F(RecordCalc, TheSelicKindSetsItsRateToZero) {
    const RecordInput found = mora(rec('1', "10.02.2021", 0, "20.06.2021", 1000), Moratory::Selic, "10.02.2021", 1);
    EXPECT_EQ(run(found).mora_rate, 0.0);
    RecordInput missing = found;
    missing.mora_start = d("10.02.1965");
    EXPECT_EQ(run(missing).mora_rate, 0.0);
    RecordInput own = found;
    own.moratory = Moratory::Own;
    EXPECT_EQ(run(own).mora_rate, 1.0);
}

TEST(CurrencyWindow, BothBoundsOfEveryWindowAreExclusive) {
    struct Case { const char* date; double factor; };
    const Case cases[] = {
        {"31.12.1988", 1.0}, {"01.01.1989", 1000.0}, {"15.01.1989", 1000.0}, {"16.01.1989", 1.0},
        {"27.02.1986", 1.0}, {"28.02.1986", 0.001}, {"01.03.1986", 1.0},
        {"31.01.1967", 1.0}, {"01.02.1967", 1000.0}, {"12.02.1967", 1000.0}, {"13.02.1967", 1.0},
        {"  .  .    ", 1.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(currency_window(2.5, d(c.date)), 2.5 * c.factor) << c.date;
}

TEST(ReformDivisor, BothSidesOfEveryRow) {
    struct Case { const char* date; double divisor; };   // 0: nothing (left as it was)
    const Case cases[] = {
        {"01.07.1994", 1.0},               {"30.06.1994", 2750.0},
        {"01.08.1993", 2750.0},            {"31.07.1993", 2750000.0},
        {"16.03.1990", 2750000.0},         {"15.03.1990", 2750000.0},
        {"16.01.1989", 2750000.0},         {"15.01.1989", 2750000000.0},
        {"28.02.1986", 2750000000.0},      {"27.02.1986", 2750000000000.0},
        {"15.08.1984", 2750000000000.0},   {"14.08.1984", 2750000000000.0},
        {"15.05.1970", 2750000000000.0},   {"14.05.1970", 2750000000000.0},
        {"13.02.1967", 2750000000000.0},   {"12.02.1967", 2750000000000000.0},
        {"01.11.1942", 2750000000000000.0}, {"31.10.1942", 0.0},
        {"  .  .    ", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(reform_divisor(d(c.date)).value_or(0.0), c.divisor) << c.date;
}

}  // namespace
}  // namespace trq::worksheet
