// The FGTS losses, their update month and the figures of the report. Expected figures:
// tests/comparisons/expected_values.py.
#include "comparisons/fgts_losses.h"

#include <gtest/gtest.h>

#include "tests/comparisons/index_rows.h"

namespace trq::comparisons {
namespace {

// Checks the FGTS calculation from the loss amounts to the printed report. fgts_class supplies the
// rates of a class, fgts_losses turns two balances and an index into credited amounts, losses and
// updated values, and fgts_report lays these out as positioned pieces of text. fgts_update_row
// separately picks the table row whose index is to be used. The report tests rebuild whole lines
// from the pieces, so column spacing is checked along with the figures.
TEST(FgtsLosses, TheLossesOfEachClass) {
    struct Case {
        char cls;
        double index;
        double per89, per90, cred89, cred90, v89, v90, due89, due90;
    } cases[] = {
        {'3', 1.5, 31.29, 44910.48, 187.91, 246.60, 622.5131306700620722584752506764, 9711.39, 119.1950, 45.1571},
        {'6', 2.25, 31.52, 45018.04, 189.31, 486.70, 844.9496032597040531846450782757, 12678.45, 120.8267, 45.5047},
    };
    // Both balances are 100,000, but the 1989 one counts as 100 after the currency lost three
    // zeros: 219.20 due less 187.91 credited is 31.29.
    for (const Case& c : cases) {
        const FgtsClass& k = fgts_class(c.cls);
        const FgtsLosses l = fgts_losses(k, 100000.0, 100000.0, c.index);
        EXPECT_DOUBLE_EQ(l.per0189, c.per89) << c.cls;
        EXPECT_DOUBLE_EQ(l.per0490, c.per90) << c.cls;
        EXPECT_DOUBLE_EQ(l.credited_89, c.cred89) << c.cls;
        EXPECT_DOUBLE_EQ(l.credited_90, c.cred90) << c.cls;
        // The 1989 value stays unrounded, while the 1990 value is already in whole cents.
        EXPECT_NEAR(l.value_89, c.v89, 1e-9) << c.cls;
        EXPECT_DOUBLE_EQ(l.value_90, c.v90) << c.cls;
        // The missing rate is compounded on the credited one, not added: for class 3 in 1990,
        // 1.002466 x 1.448 = 1.451571, so 45.1571 %.
        EXPECT_DOUBLE_EQ(due_percent(k.credited_89, kMissing89), c.due89) << c.cls;
        EXPECT_DOUBLE_EQ(due_percent(k.credited_90, kMissing90), c.due90) << c.cls;
    }
    EXPECT_EQ(&fgts_class('9'), &fgts_class('6'));   // any class but 3 is the 6 % one
}

TEST(FgtsLosses, TheUpdateMonthFallsBackToTheLatestMonthWithAnIndex) {
    indices::IndexTable rows = testing_rows::months(Month(2026, 9), 3);   // 09 to 11/2026
    testing_rows::at(rows, Month(2026, 9)).set(indices::Col::JAM_3, 1.1);
    testing_rows::at(rows, Month(2026, 10)).set(indices::Col::JAM_3, 1.2);
    EXPECT_EQ(fgts_update_row(rows, Month(2026, 12)), 1U);   // no 12/2026, 11/2026 without JAM_3
    EXPECT_EQ(fgts_update_row(rows, Month(2026, 9)), 0U);
    EXPECT_EQ(fgts_update_row(rows, Month(2026, 10)), 1U);
    // A returned row does not prove that an index exists: with JAM_3 empty throughout, the search
    // still ends on row 0. Only an empty table gives no row.
    indices::IndexTable empty_jam = testing_rows::months(Month(2026, 9), 3);
    EXPECT_EQ(fgts_update_row(empty_jam, Month(2026, 11)), 0U);   // down to the first record, index 0
    EXPECT_EQ(fgts_update_row({}, Month(2026, 11)), std::nullopt);
}

std::vector<std::string> report_lines(double b88, double b90) {
    const FgtsClass& k = fgts_class('3');
    const FgtsLosses l = fgts_losses(k, b88, b90, 1.5);
    std::vector<std::string> out;
    for (const DocLine& d : fgts_report(k, b88, b90, l, Month(2026, 11), "21.12.2026")) {
        std::string row;
        for (const Piece& p : d.pieces) {
            // Pads with spaces up to the piece's column. If the text already reaches past it, the
            // piece is appended directly and nothing is cut.
            if (row.size() < static_cast<std::size_t>(p.col)) row.resize(static_cast<std::size_t>(p.col), ' ');
            row += p.text;
        }
        out.push_back(row);
    }
    return out;
}

// Searches within one line at a time, so a text split over two lines is not found.
bool has(const std::vector<std::string>& lines, std::string_view text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(FgtsLosses, TheReportRowsOfBothPlans) {
    const auto both = report_lines(100000.0, 100000.0);
    EXPECT_TRUE(has(both, R"(\par \b \li1124 C\'c1LCULO V\'c1LIDO PARA 11/2026)"));
    EXPECT_TRUE(has(both, R"(\par CORRE\'c7\'c3O MONET\'c1RIA JAM 03/1989 a 11/2026)"));
    EXPECT_TRUE(has(both, R"(\par                    JAM 05/1990 a 11/2026)"));
    EXPECT_TRUE(has(both, R"(\par Remunera\'e7\'e3o devida (+16,65%).. = 119,1950%)"));
    EXPECT_TRUE(has(both, R"(\par Remunera\'e7\'e3o devida (+44,80%).. =  45,1571%)"));
    EXPECT_TRUE(has(both, R"(\par Remunera\'e7\'e3o creditada......... =   0,2466%)"));
    // The columns can be traced across: 219,20 - 187,91 = 31,29, and 31,29 x 19,894955 = 622,51.
    EXPECT_TRUE(has(both, R"(\par \b0 03/1989         219,20        187,91          31,29  19,894955         622,51)"));
    EXPECT_TRUE(has(both, R"(\par \b0 05/1990      45.157,08        246,60      44.910,48   0,216239       9.711,39)"));
    // The total adds the unrounded 1989 value: 622.5131 + 9711.39 = 10333.9031.
    EXPECT_TRUE(has(both, R"(\par \b TOTAL.......................................................R$      10.333,90)"));

    // A zero first balance removes the 1989 plan entirely, and the correction heading moves to the
    // 05/1990 line.
    const auto only90 = report_lines(0.0, 100000.0);
    EXPECT_TRUE(has(only90, R"(\par CORRE\'c7\'c3O MONET\'c1RIA JAM 05/1990 a 11/2026)"));
    EXPECT_FALSE(has(only90, "03/1989"));
    EXPECT_FALSE(has(only90, R"(PLANO VER\'c3O)"));
}

}  // namespace
}  // namespace trq::comparisons
