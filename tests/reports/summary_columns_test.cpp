// Column sizing and paper of the summary print, worked out by hand from the class tables:
// each column's width is its field plus the blanks up to the next column, positions run
// from 0, LARG is the last column minus 2, and LARG with the page-format choice picks
// the paper, the orientation, the font and the lines per page.
#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "reports/summary_columns.h"

namespace trq::summary {
namespace {

using namespace platform::literals;

// The floors of the first pass: money 9000, months and accumulated % 90.
Maxima floored() {
    Maxima m;
    m.vencto = m.corr = m.comp = m.mora = m.multa = m.hono = m.sub = 9000.0;
    m.meses_comp = m.meses_mora = m.jrs_comp = m.jrs_mora = 90.0;
    return m;
}

// 5 records, no history, R$ throughout, largest original value 1.234,56 (floored to
// 9000), largest factor 1,5, corrected value and sub-total 2.000,00, no charges.
Maxima small_worksheet() {
    Maxima m = floored();
    m.fls = 5;
    m.simb_vc = m.simb_pg = 2;
    m.coef = 1.5;
    return m;
}

// Every charge on: record numbers to 1234, a history, NCr$ at the due date and R$ after,
// original values to 123.456,78, factor 123,4, corrected 2.500.000,00, compensatory
// interest from its own start dates over 120 months and 1.234,5 %, 50.000,00 of it;
// moratory interest from the due dates, 90 months, 99.999,5 %, 9.000,00 of it; fines
// 9.000,00, fees 15.000,00, sub-totals 3.000.000,00.
Maxima every_charge() {
    Maxima m = floored();
    m.fls = 1234;
    m.history = true;
    m.simb_vc = 4;
    m.simb_pg = 2;
    m.vencto = 123456.78;
    m.coef = 123.4;
    m.corr = 2500000.0;
    m.meses_comp = 120;
    m.jrs_comp = 1234.5;
    m.comp = 50000.0;
    m.jrs_mora = 99999.5;
    m.hono = 15000.0;
    m.sub = 3000000.0;
    return m;
}

struct SizingCase {
    const char* what;
    Maxima maxima;
    Charges charges;
    int op41;
    std::array<int, 26> pos;   // POS01 .. POS25 at their numbers
    int pos01b;
    int larg;
    bool landscape;
    const char* li_nhas;
    const char* font_line;
    int lim_lin;
    std::string_view notice;
    std::vector<Heading> headings;
};

const SizingCase kSizing[] = {
    // widths 3, 12, 3, 10, 12, 3, 10, 3, 10; the positions inside an absent block stay 0
    {"five records, no charges, A4", small_worksheet(), {}, 2,
     {0, 0, 3, 15, 18, 28, 40, 43, 53, 0, 0, 0, 0, 53, 0, 0, 0, 0, 53, 0, 0, 53, 0, 0, 53, 56}, 0, 64,
     false, "80", "\\qc \\fs16", 77, " Formato A4 - Orientação Retrato, Fonte 8 "_cp,
     {{0, "FLS"}, {5, "VENCTO"}, {14, "VLR.ORIGINAL"}, {29, "F.ATUALIZ"}, {41, "VLR.CORRIG"}, {55, "SUB-TOTAL\\par"}}},
    {"five records, no charges, Letter", small_worksheet(), {}, 1,
     {0, 0, 3, 15, 18, 28, 40, 43, 53, 0, 0, 0, 0, 53, 0, 0, 0, 0, 53, 0, 0, 53, 0, 0, 53, 56}, 0, 64,
     false, "81", "\\qc \\fs16", 71, " Formato Carta, - Orientação Retrato, Fonte 8 "_cp,
     {{0, "FLS"}, {5, "VENCTO"}, {14, "VLR.ORIGINAL"}, {29, "F.ATUALIZ"}, {41, "VLR.CORRIG"}, {55, "SUB-TOTAL\\par"}}},
    // widths 6, 11, 12, 5, 12, 14, 3, 14 | 12, 4, 13, 3, 11 | 3, 14, 3, 10 | 7, 3, 10 |
    // 7, 3, 11 | 3, 14; each heading after the first ones ends over the last character of
    // its values (JRS.COMP over 93..103, VLR.COMP over 109..117, SUB-TOTAL over 194..205),
    // "MC" and "MM" one column left of their last digit
    {"every charge, A4", every_charge(), {true, true, true, true, true, false}, 2,
     {0, 0, 17, 29, 34, 46, 60, 63, 77, 89, 93, 106, 109, 120, 120, 123, 137, 140, 150, 157, 160, 170, 177, 180,
      191, 194},
     6, 206, true, "26", "\\qc \\fs10", 81, " Formato A4, Orientação Paisagem, Fonte 5 "_cp,
     {{0, "FLS"},        {8, "HISTORICO"},  {19, "VENCTO"},    {32, "VLR.ORIGINAL"}, {49, "F.ATUALIZ"},
      {65, "VLR.CORRIG"}, {78, "INI.COMP"}, {89, "MC"},        {96, "JRS.COMP"},     {110, "VLR.COMP"},
      {119, "MM"},       {127, "JRS.MORA"}, {140, "VLR.MORA"}, {149, "MULTA %"},     {159, "VLR.MULTA"},
      {170, "HON. %"},   {181, "VLR.HON."}, {197, "SUB-TOTAL\\par"}}},
    {"every charge, Letter", every_charge(), {true, true, true, true, true, false}, 1,
     {0, 0, 17, 29, 34, 46, 60, 63, 77, 89, 93, 106, 109, 120, 120, 123, 137, 140, 150, 157, 160, 170, 177, 180,
      191, 194},
     6, 206, true, "27", "\\qc \\fs10", 84, " Formato Carta, - Orientação Paisagem, Fonte 5 "_cp,
     {{0, "FLS"},        {8, "HISTORICO"},  {19, "VENCTO"},    {32, "VLR.ORIGINAL"}, {49, "F.ATUALIZ"},
      {65, "VLR.CORRIG"}, {78, "INI.COMP"}, {89, "MC"},        {96, "JRS.COMP"},     {110, "VLR.COMP"},
      {119, "MM"},       {127, "JRS.MORA"}, {140, "VLR.MORA"}, {149, "MULTA %"},     {159, "VLR.MULTA"},
      {170, "HON. %"},   {181, "VLR.HON."}, {197, "SUB-TOTAL\\par"}}},
};

TEST(SummaryColumns, WidthsPositionsAndPaper) {
    for (const SizingCase& c : kSizing) {
        SCOPED_TRACE(c.what);
        const Layout l = layout_of(c.maxima, c.charges);
        for (std::size_t i = 1; i < c.pos.size(); ++i) EXPECT_EQ(l.pos[i], c.pos[i]) << "POS" << i;
        EXPECT_EQ(l.pos01b, c.pos01b);
        EXPECT_EQ(l.larg, c.larg);
        const Paper paper = paper_of(c.op41, l.larg);
        EXPECT_EQ(paper.landscape, c.landscape);
        EXPECT_EQ(paper.li_nhas, c.li_nhas);
        EXPECT_EQ(paper.font_line, c.font_line);
        EXPECT_EQ(paper.lim_lin, c.lim_lin);
        EXPECT_EQ(paper.notice, c.notice);
        const auto headings = headings_of(c.maxima, c.charges);
        ASSERT_EQ(headings.size(), c.headings.size());
        for (std::size_t i = 0; i < headings.size(); ++i) {
            EXPECT_EQ(headings[i].col, c.headings[i].col) << c.headings[i].text;
            EXPECT_EQ(headings[i].text, c.headings[i].text);
        }
    }
}

// The paper's rows at their edges; the first matching row counts.
TEST(SummaryColumns, PaperThresholds) {
    struct Case {
        int op41, larg;
        bool landscape;
        const char* li_nhas;
        int font, lim_lin;
    };
    const Case cases[] = {
        {2, 95, false, "80", 16, 77},   {2, 96, false, "80", 14, 89},   {2, 109, false, "80", 14, 89},
        {2, 110, true, "26", 16, 50},   {2, 147, true, "26", 16, 50},   {2, 148, true, "26", 14, 57},
        {2, 169, true, "26", 14, 57},   {2, 170, true, "26", 12, 67},   {2, 197, true, "26", 12, 67},
        {2, 198, true, "26", 10, 81},   {2, 237, true, "26", 10, 81},   {2, 238, true, "26", 8, 102},
        {1, 97, false, "81", 16, 71},   {1, 98, false, "81", 14, 81},   {1, 111, false, "81", 14, 81},
        {1, 112, true, "27", 16, 52},   {1, 134, true, "27", 16, 52},   {1, 135, true, "27", 14, 60},
        {1, 155, true, "27", 14, 60},   {1, 156, true, "27", 12, 70},   {1, 179, true, "27", 12, 70},
        {1, 180, true, "27", 10, 84},   {1, 217, true, "27", 10, 84},   {1, 218, true, "27", 8, 106},
        {3, 110, false, "81", 14, 81},  // anything but 2 is Letter
    };
    for (const Case& c : cases) {
        const Paper p = paper_of(c.op41, c.larg);
        SCOPED_TRACE(std::to_string(c.op41) + " / " + std::to_string(c.larg));
        EXPECT_EQ(p.landscape, c.landscape);
        EXPECT_EQ(p.li_nhas, c.li_nhas);
        EXPECT_EQ(p.font_line, "\\qc \\fs" + std::to_string(c.font));
        EXPECT_EQ(p.lim_lin, c.lim_lin);
        EXPECT_NE(p.notice.find("Fonte " + std::to_string(c.font / 2) + " "), std::string::npos) << p.notice;
    }
}

TEST(SummaryColumns, MoneyClasses) {
    struct Case {
        double largest;
        int width;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {9.99, 6, 9.99, "9,99"},
        {10.0, 7, 10.0, "10,00"},
        {999.99, 8, -1.5, " -1,50"},
        {9500.0, 10, -950.0, " -950,00"},   // a payment of -950,00 counts as 9500
        {9999.99, 10, 1234.56, "1.234,56"},
        {10000.0, 11, -9500.0, "-9.500,00"},
        {999999.99, 12, 123456.78, "123.456,78"},
        {1000000.0, 14, 2500000.0, "2.500.000,00"},
        {99999999.0, 15, 1.0, "         1,00"},
        {999999999.0, 16, 999999999.0, "999.999.999,00"},
        {9999999999.0, 18, 1.0, "            1,00"},
        {99999999999.0, 19, 0.0, "             0,00"},
        {999999999999.0, 20, 0.0, "              0,00"},
        {1e12, 22, 1234567890123.45, "1.234.567.890.123,45"},
    };
    for (const Case& c : cases) {
        const ColumnClass k = money_class(c.largest);
        EXPECT_EQ(k.width, c.width) << c.largest;
        EXPECT_EQ(k.field, c.width - 2) << c.largest;
        EXPECT_EQ(money_text(c.value, k), c.text) << c.largest;
        EXPECT_EQ(money_text(c.value, k).size(), static_cast<std::size_t>(k.field)) << c.largest;
    }
}

TEST(SummaryColumns, OtherClassesAndTheirFields) {
    struct Case {
        const char* what;
        ColumnClass k;
        int width;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"record 9", fls_class(9), 3, integer_text(9, fls_class(9).field), "9"},
        {"record 10", fls_class(10), 4, integer_text(10, fls_class(10).field), "10"},
        {"record 999", fls_class(999), 5, integer_text(7, fls_class(999).field), "  7"},
        {"record 9999", fls_class(9999), 6, integer_text(12, fls_class(9999).field), "  12"},
        {"record 10000", fls_class(10000), 7, integer_text(10000, fls_class(10000).field), "10000"},
        {"factor 9,9", factor_class(9.9), 12, factor_text(1.5, factor_class(9.9)), "1,50000000"},
        {"factor 10", factor_class(10), 13, factor_text(1.5, factor_class(10)), " 1,50000000"},
        {"factor 999", factor_class(999), 14, factor_text(123.456789012, factor_class(999)), "123,45678901"},
        {"factor 1000", factor_class(1000), 14, factor_text(1234.5, factor_class(1000)), "***.********"},
        {"months 9", months_class(9), 2, integer_text(9, months_class(9).field), "9"},
        {"months 90", months_class(90), 3, integer_text(7, months_class(90).field), " 7"},
        {"months 100", months_class(100), 4, integer_text(1000, months_class(100).field), "***"},
        {"percent 9", percent_class(9), 9, percent_text(1.5, percent_class(9)), "1,5000%"},
        {"percent 90", percent_class(90), 10, percent_text(12.3456, percent_class(90)), "12,3456%"},
        {"percent 999", percent_class(999), 11, percent_text(-12.5, percent_class(999)), "-12,5000%"},
        {"percent 9999", percent_class(9999), 13, percent_text(1234.5, percent_class(9999)), "1.234,5000%"},
        {"percent 10000", percent_class(10000), 14, percent_text(100000, percent_class(10000)), "**.***,****%"},
        {"symbol R$", symbol_class(2), 3, symbol_text("R$  ", symbol_class(2)), "R$"},
        {"symbol Cr$", symbol_class(3), 4, symbol_text("Cr$ ", symbol_class(3)), "Cr$"},
        {"symbol R$ in a Cr$ column", symbol_class(3), 4, symbol_text("R$", symbol_class(3)), " R$"},
        {"symbol NCr$", symbol_class(4), 5, symbol_text("NCr$", symbol_class(4)), "NCr$"},
        {"symbol $ in a NCr$ column", symbol_class(4), 5, symbol_text("$", symbol_class(4)), "   $"},
        {"fine 10 %", {}, 0, rate_text(10), " 10,00"},
    };
    for (const Case& c : cases) {
        if (c.width) {
            EXPECT_EQ(c.k.width, c.width) << c.what;
        }
        EXPECT_EQ(c.text, c.expected) << c.what;
    }
}

// A negative fee never lowers the column, and the history column comes with the first
// history that is not blank (the first pass keeps these facts in the maxima).
TEST(SummaryColumns, HistoryColumnPresence) {
    Maxima without = small_worksheet();
    Maxima with = small_worksheet();
    with.history = true;
    const Layout a = layout_of(without, {});
    const Layout b = layout_of(with, {});
    EXPECT_EQ(b.pos01b, 3);
    EXPECT_EQ(b.pos[2], a.pos[2] + 11);
    EXPECT_EQ(b.larg, a.larg + 11);
    EXPECT_EQ(headings_of(with, {})[1].text, "HISTORICO");
    EXPECT_EQ(headings_of(with, {})[1].col, 5);
}

}  // namespace
}  // namespace trq::summary
