// The variation of every series between two months: the currency factors across the
// reforms, the extremes, the whole-percent mode and the chart. Expected figures:
// tests/comparisons/expected_values.py.
#include "comparisons/variation.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "tests/comparisons/index_rows.h"

namespace trq::comparisons {
namespace {

using testing_rows::put;

TEST(VariationComparison, CurrencyFactorsAcrossEveryReform) {
    // `quotient` is `convf / convi`, what a value of the final month is multiplied by to compare
    // it with the initial one. From 12/1966 to 2020 four cuts of 1000 and the real's 2750 multiply
    // to 2750 x 1e12. The remark does not depend on the quotient: it is expected where the
    // currency was just renamed, as in 1970 and 1990, and even from 08/1993 to 09/1993.
    struct Case {
        Month initial, final_month;
        double quotient;
        const char *txt2, *txt3;
        bool remark;
    } cases[] = {
        {Month(1994, 6), Month(1994, 7), 2750, "Moeda em 01.06.1994 CR$", "Moeda em 01.07.1994 R$", true},
        {Month(1993, 7), Month(1993, 8), 1000, "Moeda em 01.07.1993 Cr$", "Moeda em 01.08.1993 CR$", true},
        {Month(1993, 8), Month(1993, 9), 1, "Moeda em 01.08.1993 CR$", "Moeda em 01.09.1993 CR$", true},
        {Month(1990, 3), Month(1990, 4), 1, "Moeda em 01.03.1990 NCz$", "Moeda em 01.04.1990 Cr$", true},
        {Month(1988, 12), Month(1989, 2), 1000, "Moeda em 01.12.1988 Cz$", "Moeda em 01.02.1989 NCz$", true},
        {Month(1986, 2), Month(1986, 3), 1000, "Moeda em 01.02.1986 Cr$", "Moeda em 01.03.1986 Cz$", true},
        {Month(1970, 5), Month(1970, 6), 1, "Moeda em 01.05.1970 NCr$", "Moeda em 01.06.1970 Cr$", true},
        {Month(1967, 2), Month(1967, 3), 1000, "Moeda em 01.02.1967 Cr$", "Moeda em 01.03.1967 NCr$", true},
        {Month(1966, 12), Month(2020, 1), 2750.0 * 1e12, "Moeda em 01.12.1966 Cr$", "Moeda em 01.01.2020 R$", true},
        {Month(1995, 1), Month(2020, 1), 1, "Moeda em 01.01.1995 R$", "Moeda em 01.01.2020 R$", false},
    };
    for (const Case& c : cases) {
        const CurrencyFactors f = currency_factors(c.initial, c.final_month);
        // Compares the quotient because that is what reaches the variation; how the two factors
        // share it is checked once, after the loop.
        EXPECT_DOUBLE_EQ(f.convf / f.convi, c.quotient) << c.txt2;
        EXPECT_EQ(f.txt2, c.txt2);
        EXPECT_EQ(f.txt3, c.txt3);
        EXPECT_EQ(!f.txt.empty(), c.remark) << c.txt2;
    }
    // For the real the whole conversion sits in the final month's factor and the initial one stays
    // 1.
    EXPECT_DOUBLE_EQ(currency_factors(Month(1994, 6), Month(1994, 7)).convf, 2750.0);
    EXPECT_DOUBLE_EQ(currency_factors(Month(1994, 6), Month(1994, 7)).convi, 1.0);
}

// Four empty months, 05/1994 to 08/1994, that each test fills with the values it needs; a value
// left out counts as missing.
struct Fixture {
    indices::IndexTable rows = testing_rows::months(Month(1994, 5), 4);
    worksheet::NoIndexSource none;
    [[nodiscard]] VariationResult run(Month a, Month b) const {
        // The source is built at the call, so values put into `rows` after the fixture was made
        // are seen.
        const worksheet::MemoryIndexSource source(rows);
        return compute_variation(a, b, indices::SelicMode::Compound, source, none);
    }
};

TEST(VariationComparison, TheRealConversionStaysInsideTheFactor) {
    Fixture fx;
    put(fx.rows, '2', Month(1994, 6), 2.5);
    put(fx.rows, '2', Month(1994, 7), 0.001);
    const VariationResult r = fx.run(Month(1994, 6), Month(1994, 7));
    // `series` counts from 0, so code '2' is at 1. The tolerance allows for the rounding of a
    // multiplication and a division.
    EXPECT_NEAR(r.series[1].variation, 10.0, 1e-9);   // 0.001 x 2750 / 2.5 - 1
    // The factor leaves the 2750 out: 0,001 / 2,5.
    EXPECT_DOUBLE_EQ(r.series[1].factor, 0.0004);
    const auto lines = variation_report(r, {}, "Assinante: X", "TRQ");
    bool conversor = false;
    // `rfind` with position 0 tests the start of the line. The flag begins as false, so a report
    // without a Conversor line fails as well as one with another figure.
    for (const Piece& l : lines)
        if (l.text.rfind("Conversor: ", 0) == 0) conversor = l.text.find(" 2.750") != std::string::npos;
    EXPECT_TRUE(conversor);
}

TEST(VariationComparison, LargestAndSmallestKeepTheFirstOfATie) {
    Fixture fx;
    // Codes 1 and 2 tie at 10 % and codes 3 and 4 at -10 %; code 5, at 5 %, gives half a bar. Both
    // months are after the real, so no conversion enters.
    const std::pair<char, double> finals[] = {{'1', 1.1}, {'2', 1.1}, {'3', 0.9}, {'4', 0.9}, {'5', 1.05}};
    for (const auto& [code, f] : finals) {
        put(fx.rows, code, Month(1994, 7), 1.0);
        put(fx.rows, code, Month(1994, 8), f);
    }
    const VariationResult r = fx.run(Month(1994, 7), Month(1994, 8));
    // These positions count from 1, unlike the index into `series`; 0 is kept for no series at
    // all.
    EXPECT_EQ(r.largest_at, 1);
    EXPECT_EQ(r.smallest_at, 3);
    EXPECT_FALSE(r.whole);
    std::array<std::string, kVariationCount> labels;
    for (auto& l : labels) l = "S";
    const Doc text = variation_text(r, labels);
    EXPECT_EQ(text[2].pieces.back().text, "Maior");
    EXPECT_NE(text[3].pieces.back().text, "Maior");
    EXPECT_EQ(text[4].pieces.back().text, "Menor");
    EXPECT_EQ(text[2].pieces[1].text, "        10,0000%");
    // The chart: 60 characters for the largest, 30 for half of it, "(e)" below 0.
    const std::size_t chart = 2 + kVariationCount + 1;
    // The text is still in CP850 here, one byte for each block, so the length of the string is the
    // length of the bar.
    EXPECT_EQ(text[chart].pieces[1].text, std::string(60, '\xDC'));
    EXPECT_EQ(text[chart + 4].pieces[1].text, std::string(30, '\xDC'));
    EXPECT_EQ(text[chart + 2].pieces[1].text, "(e)");
    EXPECT_EQ(text[chart + 5].pieces[1].text, "(c)");
}

TEST(VariationComparison, OneHugeVariationTurnsEverySeriesToWholePercents) {
    Fixture fx;
    put(fx.rows, '1', Month(1994, 7), 1.0);
    put(fx.rows, '1', Month(1994, 8), 2000000.0);
    put(fx.rows, '2', Month(1994, 7), 1.0);
    put(fx.rows, '2', Month(1994, 8), 1.5);
    const VariationResult r = fx.run(Month(1994, 7), Month(1994, 8));
    EXPECT_TRUE(r.whole);
    const Doc text = variation_text(r, {});
    // (2.000.000 - 1) x 100 = 199.999.900. Dropping the decimals keeps the figure within the same
    // 16 characters that hold 10,0000% in the normal mode.
    EXPECT_EQ(text[2].pieces[1].text, "    199.999.900%");
    // A modest 50 % loses its decimals too, because the mode belongs to the whole result and not
    // to one series.
    EXPECT_EQ(text[3].pieces[1].text, "             50%");
}

TEST(VariationComparison, WithoutAVariationAbove0NoBarIsDrawn) {
    Fixture fx;
    put(fx.rows, '1', Month(1994, 7), 1.0);
    put(fx.rows, '1', Month(1994, 8), 0.8);
    put(fx.rows, '2', Month(1994, 7), 1.0);
    put(fx.rows, '2', Month(1994, 8), 1.0);
    const VariationResult r = fx.run(Month(1994, 7), Month(1994, 8));
    // -1 stands for a fall, drawn as "(e)", and 0 for no bar. The largest variation is itself 0
    // here, so a plain proportion would divide by zero, yet the length expected is 0.
    EXPECT_EQ(bar_length(r.series[0].variation, r.largest), -1);
    EXPECT_EQ(bar_length(r.series[1].variation, r.largest), 0);
    const Doc text = variation_text(r, {});
    const std::size_t chart = 2 + kVariationCount + 1;
    EXPECT_EQ(text[chart].pieces[1].text, "(e)");
    // A bar of length 0 adds no second piece, so the line holds its label alone.
    EXPECT_EQ(text[chart + 1].pieces.size(), 1U);
}

TEST(VariationComparison, MissingValuesAreMarkedAndLeftOutOfTheExtremes) {
    Fixture fx;
    put(fx.rows, '1', Month(1994, 7), 1.0);   // no final value
    put(fx.rows, '2', Month(1994, 8), 1.0);   // no initial value
    const VariationResult r = fx.run(Month(1994, 7), Month(1994, 8));
    // No series has both values, and 0 says that there is no largest.
    EXPECT_EQ(r.largest_at, 0);
    const Doc text = variation_text(r, {});
    EXPECT_EQ(text[2].pieces[1].text, "(a)");
    EXPECT_EQ(text[3].pieces[1].text, "(b)");
    EXPECT_EQ(text[4].pieces[1].text, "(c)");
    std::vector<std::string> notes;
    // Picks the legend lines by their opening bracket. The marks beside the series are in the
    // second piece, so they are not collected.
    for (const DocLine& l : text)
        if (!l.pieces.empty() && l.pieces[0].text.rfind("(", 0) == 0) notes.push_back(platform::cp850_to_utf8(l.pieces[0].text));
    // One legend line for each mark in use, in the order of the letters; (e) is absent because no
    // variation is below 0.
    EXPECT_EQ(notes, (std::vector<std::string>{"(a) Índice final não disponível para o mês da pesquisa.",
                                               "(b) Índice inicial não disponível para o mês da pesquisa.",
                                               "(c) Índices, inicial e final, não disponíveis."}));
    EXPECT_EQ(platform::cp850_to_utf8(text.back().pieces[0].text), "A tecla <F6> apresenta período cadastrado.");
}

}  // namespace
}  // namespace trq::comparisons
