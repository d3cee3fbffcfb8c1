// The record block of the normal print: which items share a row for each set of flags,
// and the texts of the rows at their columns (worked by hand from the block's rules).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/normal_block.h"

namespace trq::reports {
namespace {

using I = Item;
using Rows = std::vector<std::vector<Item>>;

struct LayoutCase {
    const char* name;
    BlockFlags flags;
    bool acc_comp, acc_mora;
    Rows rows;
};

const LayoutCase kLayouts[] = {
    // Correction only: the sub-total beside "Vlr:", the factor alone, closed by a row.
    {"correction only", {}, false, false, {{I::Value, I::SubTotal}, {I::Factor}, {I::Closing}}},
    // Everything: five right items beside coefficient 1, 2, factor, the two starts; the
    // accumulated rates alone.
    {"all five",
     {true, true, true, true, true},
     true,
     true,
     {{I::Value, I::Comp},
      {I::Coef1, I::Mora},
      {I::Coef2, I::Fine},
      {I::Factor, I::Fees},
      {I::StartComp, I::SubTotal},
      {I::StartMora},
      {I::AccComp},
      {I::AccMora}}},
    // Fine and fees: the fine beside "Vlr:", the fees beside the factor, the sub-total a
    // row lower on its own.
    {"fine and fees only", {false, false, false, true, true}, false, false,
     {{I::Value, I::Fine}, {I::Factor, I::Fees}, {I::SubTotal}}},
    // Coefficients and compensatory interest: the sub-total beside coefficient 1, then
    // each left item alone, each closed by a row but the last, which ends its own.
    {"coefficients and compensatory",
     {true, true, false, false, false},
     true,
     false,
     {{I::Value, I::Comp},
      {I::Coef1, I::SubTotal},
      {I::Coef2},
      {I::Closing},
      {I::Factor},
      {I::Closing},
      {I::StartComp},
      {I::Closing},
      {I::AccComp}}},
    // The same with a compensatory rate of 0: no accumulated row.
    {"coefficients and compensatory at rate 0",
     {true, true, false, false, false},
     false,
     false,
     {{I::Value, I::Comp}, {I::Coef1, I::SubTotal}, {I::Coef2}, {I::Closing}, {I::Factor}, {I::Closing},
      {I::StartComp}, {I::Closing}}},
    {"coefficients only",
     {true, false, false, false, false},
     false,
     false,
     {{I::Value, I::SubTotal}, {I::Coef1}, {I::Closing}, {I::Coef2}, {I::Closing}, {I::Factor}, {I::Closing}}},
    // Three items without coefficients: the accumulated rates are closed by rows.
    {"compensatory, moratory and fine",
     {false, true, true, true, false},
     true,
     true,
     {{I::Value, I::Comp},
      {I::Factor, I::Mora},
      {I::StartComp, I::Fine},
      {I::StartMora, I::SubTotal},
      {I::AccComp},
      {I::Closing},
      {I::AccMora},
      {I::Closing}}},
    // The four charges without coefficients: the sub-total beside the accumulated
    // compensatory rate.
    {"four charges",
     {false, true, true, true, true},
     true,
     true,
     {{I::Value, I::Comp},
      {I::Factor, I::Mora},
      {I::StartComp, I::Fine},
      {I::StartMora, I::Fees},
      {I::AccComp, I::SubTotal},
      {I::AccMora}}},
    {"moratory only",
     {false, false, true, false, false},
     false,
     true,
     {{I::Value, I::Mora}, {I::Factor, I::SubTotal}, {I::StartMora}, {I::Closing}, {I::AccMora}}},
};

TEST(NormalBlockLayout, ItemsShareRowsByTheFlags) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(block_layout(c.flags, c.acc_comp, c.acc_mora), c.rows);
    }
}

TEST(NormalBlockLayout, HeightCountsCoefficientsAndInterest) {
    struct Case {
        BlockFlags flags;
        int height;
    } const cases[] = {{{}, 3}, {{true, true, true, true, true}, 9}, {{false, false, false, true, true}, 3},
                       {{true, true, false, false, false}, 7}};
    for (const Case& c : cases) EXPECT_EQ(block_height(c.flags), c.height);
}

// An amount right-aligned in the 18-character field.
std::string amount(std::string_view brazilian) { return std::string(18 - brazilian.size(), ' ') + std::string(brazilian); }

const Segment kPard{0, R"(\pard\li1136\cf1\b\i0\f4\fs16)"};

BlockRecord record(const char* due, double coef_vc, double coef_pg) {
    BlockRecord r;
    r.fls = 7;
    r.dt_vencto = due;
    r.dt_atualiz = "30.11.2026";
    r.simb_vc = r.simb_pg = "  R$";
    r.vlr_vencto = 1000.0;
    r.coef_vc = coef_vc;
    r.coef_pg = coef_pg;
    r.vlr_corr = 1000.0 * coef_pg / coef_vc;
    r.subtotal = r.vlr_corr;
    return r;
}

// Correction only: the head, the "Vlr:" row with the sub-total, the factor, the closing.
TEST(NormalBlockText, CorrectionOnlyRows) {
    BlockRecord r = record("01.03.2025", 2.0, 2.2);
    r.historico = "Aluguel";
    const Block b = record_block(BlockTerms{}, r);
    const std::vector<Row> expected = {
        {kPard},
        {{0, R"(Aluguel..: \par)"}},
        {{0, "Num:"}, {4, "    7"}, {11, "Vencto:"}, {20, "01.03.2025"}, {32, "Vlr. Corrigido:"}, {47, "  R$"},
         {51, amount("1.100,00")}, {72, R"(\par)"}},
        {{0, "Vlr:   R$"}, {12, amount("1.000,00")}, {32, "Sub-total.....:"}, {47, "  R$"}, {51, amount("1.100,00")},
         {72, R"(\par)"}},
        {{0, "Fator de atualiz.:"}, {18, "  1,10000000"}},
        {{0, R"(\par)"}},
    };
    EXPECT_EQ(b.rows, expected);
    EXPECT_FALSE(b.deflation);
}

// A factor below 1: red after 01.07.1994, the right item of its row 10 bytes further;
// after 01.01.1996 also the deflation note. Compensatory interest only, 1% a month.
TEST(NormalBlockText, FactorBelowOneIsRedAndShiftsItsRow) {
    struct Case {
        const char* due;
        bool red, deflation;
    } const cases[] = {{"01.03.1994", false, false}, {"01.03.1995", true, false}, {"01.03.2000", true, true}};
    BlockTerms terms;
    terms.comp_kind = 'S';
    terms.tax_comp = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        BlockRecord r = record(c.due, 2.0, 1.8);
        const Block b = record_block(terms, r);
        ASSERT_GE(b.rows.size(), 4u);
        const Row& factor_row = b.rows[3];
        const int n = c.red ? 10 : 0;
        Row expected = {{0, "Fator de atualiz.:"}};
        if (c.red) {
            expected.push_back({18, R"(\cf6)"});
            expected.push_back({23, "  0,90000000"});
            expected.push_back({35, R"(\cf1)"});
        } else {
            expected.push_back({18, "  0,90000000"});
        }
        for (const Segment& s : Row{{n + 32, "Sub-total.....:"}, {n + 47, "  R$"}, {n + 51, amount("900,00")},
                                    {n + 72, R"(\par)"}})
            expected.push_back(s);
        EXPECT_EQ(factor_row, expected);
        EXPECT_EQ(b.deflation, c.deflation);
        // The row after it starts again at column 0.
        EXPECT_EQ(b.rows[4].front(), (Segment{0, "Inicio Jrs. Comp.:"}));
    }
}

// The charges and the left items of a block with every item on.
TEST(NormalBlockText, AllItemsAtTheirColumns) {
    BlockTerms t{'2', true, 'S', 1.0, 'S', 0.5, 'S', 2.0, 'S', 10.0};
    BlockRecord r = record("01.03.2025", 2.0, 2.2);
    r.ini_comp = "01.04.2025";
    r.ini_mora = "01.05.2025";
    r.meses_comp = 20;
    r.jrs_comp = 20.0;
    r.vlr_comp = 220.0;
    r.meses_mora = 19;
    r.jrs_mora = 9.5;
    r.vlr_mora = 104.5;
    r.vlr_multa = 22.0;
    r.vlr_hono = 144.65;
    r.subtotal = 1591.15;
    const Block b = record_block(t, r);
    ASSERT_EQ(b.rows.size(), 10u);   // \pard, Num, then the eight body rows
    const std::vector<Row> body(b.rows.begin() + 2, b.rows.end());
    const std::vector<Row> expected = {
        {{0, "Vlr:   R$"}, {12, amount("1.000,00")}, {32, "Vlr. Jrs. Comp:"}, {47, "  R$"}, {51, amount("220,00")},
         {72, R"(\par)"}},
        {{0, "Coef.1 de 03.2025:"}, {18, "     2,0000"}, {32, "Vlr. Jrs. Mora:"}, {47, "  R$"}, {51, amount("104,50")},
         {72, R"(\par)"}},
        {{0, "Coef.2 de 11.2026:"}, {18, "     2,2000"}, {32, "Multa....."}, {43, "  2%"}, {47, "  R$"},
         {51, amount("22,00")}, {72, R"(\par)"}},
        {{0, "Fator de atualiz.:"}, {18, "  1,10000000"}, {32, R"(Honor\'e1rios)"}, {46, " 10%"}, {50, "  R$"},
         {54, amount("144,65")}, {72, R"(\par)"}},
        {{0, "Inicio Jrs. Comp.:"}, {20, "01.04.2025"}, {32, "Sub-total.....:"}, {47, "  R$"},
         {51, amount("1.591,15")}, {72, R"(\par)"}},
        {{0, "Inicio Jrs. Mora :"}, {20, "01.05.2025"}, {72, R"(\par)"}},
        {{0, "Jrs.Comp.Ac.("}, {13, " 20"}, {16, "):"}, {18, "   20,0000%"}, {72, R"(\par)"}},
        {{0, "Jrs.Mora Ac.("}, {13, " 19"}, {16, "):"}, {18, "    9,5000%"}, {72, R"(\par)"}},
    };
    EXPECT_EQ(body, expected);
}

// The coefficients of a block share one form: the code's own at 18, or seven integer places
// and four decimals at 19, a blank after the label, when either does not fit it. IPCA
// (code 5) of 07.1993 is 2.241.313,1061 and of 07.2026 365,3966 (the chain of the IPCA
// from 1.000 in 01/1980, with the reforms of 03/1986, 01/1989, 08/1993 and 07/1994, worked
// out with python3 decimal); their factor 365,3966 / 2.241.313,1061 is 0,000163027914,
// 0,00016303 in 8 decimals.
TEST(NormalBlockText, CoefficientsBeyondTheirCodesForm) {
    struct Case {
        char code;
        double coef_vc, coef_pg;
        const char *first, *second;
        int col;
    } const cases[] = {
        {'5', 2241313.1061, 365.3966, "2241313,1061", "    365,3966", 19},
        {'5', 365.3966, 2241313.1061, "    365,3966", "2241313,1061", 19},
        {'5', 2929.8445, 365.3966, "  2929,8445", "   365,3966", 18},    // both fit: as ever
        {'5', 999999.99994, 1.0, "999999,9999", "     1,0000", 18},       // the widest that fits
        // Code A keeps 3 integer places and 8 decimals while they hold the coefficient.
        {'A', 2647276.83779345, 50.47142901, "2647276,8378", "     50,4714", 19},
        {'A', 3451.25481343, 50.47142901, "   3451,2548", "     50,4714", 19},
        {'A', 999.99999999, 50.47142901, "999,99999999", " 50,47142901", 18},
        {'B', 12345678.9, 1412.0, "12345678,90", "    1412,00", 18},
    };
    BlockTerms terms;
    terms.coef = true;
    terms.comp_kind = 'S';
    terms.tax_comp = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        terms.code = c.code;
        BlockRecord r = record("15.07.1993", c.coef_vc, c.coef_pg);
        r.dt_atualiz = "31.07.2026";
        r.vlr_corr = r.subtotal = 0.16;
        const Block b = record_block(terms, r);
        ASSERT_EQ(b.rows.size(), 11u);
        const std::string label = c.code == 'B' ? "Sal. Min. " : "Coef.1 de ";
        const Row coef1 = {{0, label + "07.1993:"}, {c.col, c.first}, {32, "Sub-total.....:"},
                           {47, "  R$"},            {51, amount("0,16")}, {72, R"(\par)"}};
        EXPECT_EQ(b.rows[3], coef1);
        const Row coef2 = {{0, (c.code == 'B' ? label : std::string("Coef.2 de ")) + "07.2026:"}, {c.col, c.second}};
        EXPECT_EQ(b.rows[4], coef2);
    }
    // The factor of the first case below them, in its usual place.
    terms.code = '5';
    const Block b = record_block(terms, record("15.07.1993", 2241313.1061, 365.3966));
    EXPECT_EQ(b.rows[6], (Row{{0, "Fator de atualiz.:"}, {18, "  0,00016303"}}));
}

// Fine and fees only, after a red factor: the fees 10 bytes on beside the factor, the
// sub-total lowered onto a row of its own at its usual columns.
TEST(NormalBlockText, LoweredSubTotalAfterRedFactor) {
    BlockTerms t;
    t.fine_kind = 'S';
    t.fine_perc = 2.0;
    t.fees_kind = 'S';
    t.fees_perc = 10.0;
    BlockRecord r = record("01.03.2000", 2.0, 1.8);
    r.vlr_multa = 18.0;
    r.vlr_hono = 91.8;
    r.subtotal = 1009.8;
    const Block b = record_block(t, r);
    ASSERT_EQ(b.rows.size(), 5u);
    EXPECT_EQ(b.rows[3][4], (Segment{42, R"(Honor\'e1rios)"}));
    EXPECT_EQ(b.rows[3][7], (Segment{64, amount("91,80")}));
    const Row lowered = {{32, "Sub-total.....:"}, {47, "  R$"}, {51, amount("1.009,80")}, {72, R"(\par)"}};
    EXPECT_EQ(b.rows[4], lowered);
}

// The fine on the original value shows as a percentage of it with a decimal point.
TEST(NormalBlockText, FineOnTheOriginalValueAsPercentage) {
    BlockTerms t;
    t.fine_kind = 'E';
    t.fine_perc = 20.0;
    BlockRecord r = record("01.03.2025", 2.0, 2.2);
    r.vlr_multa = 123.45;   // 12,345% of 1.000,00
    const Block b = record_block(t, r);
    const Row& vlr = b.rows[2];
    ASSERT_GE(vlr.size(), 4u);
    EXPECT_EQ(vlr[2], (Segment{32, "Multa"}));
    EXPECT_EQ(vlr[3], (Segment{39, "12.3450%"}));
}

// Across currency changes the fine and the value are taken in the update date's currency:
// Cr$ 1.000.000,00 of 10.05.1990 are CR$ 1.000,00 on 31.05.1994 and R$ 0,363636... in 2026.
TEST(NormalBlockText, FinePercentageAcrossACurrencyChange) {
    struct Case {
        const char* due;
        const char* updated;
        double value, fine;
        const char* shown;
    };
    const Case cases[] = {
        {"10.05.1990", "31.05.1994", 1000000.0, 200.0, "20.0000%"},     // Cr$ -> CR$, 1000
        {"10.05.1990", "31.07.1994", 1000000.0, 0.07, "19.2500%"},      // Cr$ -> R$, 2 750 000
        {"10.12.1988", "31.05.1994", 1000000000.0, 200.0, "20.0000%"},  // Cz$ -> CR$, 1 000 000
        {"10.05.1994", "31.05.1994", 1000.0, 123.45, "12.3450%"},       // same currency
    };
    for (const Case& c : cases) {
        BlockTerms t;
        t.fine_kind = 'E';
        t.fine_perc = 20.0;
        BlockRecord r = record(c.due, 2.0, 2.2);
        r.dt_atualiz = c.updated;
        r.vlr_vencto = c.value;
        r.vlr_multa = c.fine;
        const Block b = record_block(t, r);
        const Row& vlr = b.rows[2];
        ASSERT_GE(vlr.size(), 4u) << c.due;
        EXPECT_EQ(vlr[3], (Segment{39, c.shown})) << c.due << " " << c.updated;
    }
}

TEST(NormalBlockText, SymbolsAlignRight) {
    struct Case {
        const char* stored;
        const char* shown;
    } const cases[] = {{"R$  ", "  R$"}, {"Cr$ ", " Cr$"}, {"NCz$", "NCz$"}, {"$   ", "$   "}};
    for (const Case& c : cases) EXPECT_EQ(aligned_symbol(c.stored), c.shown);
}

}  // namespace
}  // namespace trq::reports
