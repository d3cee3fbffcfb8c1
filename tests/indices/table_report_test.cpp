/*
 * Pins down a printed index report to the character: table lines, padded numbers, correction
 * factors and the notes on how an index is composed. The tests call free functions with literal
 * values and share no state. A table line is compared as its whole list of pieces, each a column
 * and a text. body_line takes the width and shift of the index column from the month it is given,
 * while index_column works them out from the largest index. Notes come as steps holding a count or
 * a line, which two helpers split apart.
 */
#include "indices/table_report.h"

#include <gtest/gtest.h>

namespace trq::indices {
namespace {

using Pieces = std::vector<ReportLine::Piece>;

// The column member is left out of the braces and keeps its default, under which body_line uses
// the usual index column. Tests of the wider column set it afterwards.
BodyMonth month_of(char code, Month m, double index, double variation, std::optional<double> factor,
                   std::string label, BodyLayout layout = BodyLayout::Standard,
                   CurrencyBounds currency = CurrencyBounds::PrintedTable) {
    return BodyMonth{code, m, index, variation, factor, std::move(label), layout, currency};
}

// Columns counted by hand from the layout: month 1, index 9, variation 27, label 38,
// factor 46 (50), currency 68, "\par" 72; each colour word adds 5 to what follows.
TEST(BodyLine, FieldsAtTheirColumnsAndColourWordsShiftTheRest) {
    struct Case { const char* what; BodyMonth in; Pieces expected; };
    // Worked through for "both in colour": \cf6 at 27 moves the 9 characters of the variation to
    // 32 and the closing \cf1 to 41, so the label is 10 on, at 48. The factor gets the same pair,
    // and the currency ends up 20 on, at 88 instead of 68. A missing factor or an empty label
    // gives no piece, and the columns after it stay put.
    const Case cases[] = {
        {"plain month", month_of('2', Month(2020, 3), 1234.56789012, 0.5, 1.23456789, "IGP-DI"),
         {{1, "03/2020"}, {9, "  1.234,56789012"}, {27, "   0,5000"}, {38, "IGP-DI"}, {46, "  1,23456789"},
          {68, "  R$"}, {72, "\\par"}}},
        {"negative variation", month_of('2', Month(2017, 6), 0.5, -0.1234, 1.5, "IGP-DI"),
         {{1, "06/2017"}, {9, "      0,50000000"}, {27, "\\cf6"}, {32, "  -0,1234"}, {41, "\\cf1"},
          {48, "IGP-DI"}, {56, "  1,50000000"}, {78, "  R$"}, {82, "\\par"}}},
        {"factor below 1 after 07/1994", month_of('4', Month(1994, 8), 2.0, 1.0, 0.98765432, "INPC"),
         {{1, "08/1994"}, {9, "      2,00000000"}, {27, "   1,0000"}, {38, "INPC"}, {46, "\\cf6"},
          {51, "  0,98765432"}, {63, "\\cf1"}, {78, "  R$"}, {82, "\\par"}}},
        {"both in colour", month_of('4', Month(2017, 6), 2.0, -0.3, 0.99, "INPC"),
         {{1, "06/2017"}, {9, "      2,00000000"}, {27, "\\cf6"}, {32, "  -0,3000"}, {41, "\\cf1"},
          {48, "INPC"}, {56, "\\cf6"}, {61, "  0,99000000"}, {73, "\\cf1"}, {88, "  R$"}, {92, "\\par"}}},
        {"07/1994 is not after 01.07.1994", month_of('4', Month(1994, 7), 2.0, 1.0, 0.5, "INPC"),
         {{1, "07/1994"}, {9, "      2,00000000"}, {27, "   1,0000"}, {38, "INPC"}, {46, "  0,50000000"},
          {68, "  R$"}, {72, "\\par"}}},
        {"federal series never flag the factor", month_of('E', Month(2010, 1), 2.0, 1.0, 0.5, "IPCA-E"),
         {{1, "01/2010"}, {9, "      2,00000000"}, {27, "   1,0000"}, {38, "IPCA-E"}, {46, "  0,50000000"},
          {68, "  R$"}, {72, "\\par"}}},
        {"minimum wage: 2 decimals, no variation", month_of('B', Month(2024, 1), 1412.0, 0.0, 1.0, ""),
         {{1, "01/2024"}, {9, "        1.412,00"}, {46, "  1,00000000"}, {68, "  R$"}, {72, "\\par"}}},
        {"exclusive series", month_of('Q', Month(2020, 1), 123.4567, 0.25, 1.1, "ALUGUEL RES", BodyLayout::Exclusive),
         {{1, "01/2020"}, {9, "        123,4567"}, {27, "   0,2500"}, {38, "ALUGUEL RES"}, {50, "  1,10000000"},
          {68, "  R$"}, {72, "\\par"}}},
        {"zero index: no factor", month_of('2', Month(1943, 12), 0.0, 0.0, std::nullopt, "IGP-DI"),
         {{1, "12/1943"}, {9, "      0,00000000"}, {27, "   0,0000"}, {38, "IGP-DI"}, {68, " Cr$"}, {72, "\\par"}}},
        {"a large index takes more places", month_of('H', Month(1980, 1), 2750000.0, 0.0, 1.0, ""),
         {{1, "01/1980"}, {9, "2.750.000,00000000"}, {27, "   0,0000"}, {46, "  1,00000000"}, {68, " Cr$"},
          {72, "\\par"}}},
        {"appendix currency", month_of('2', Month(1994, 7), 1.0, 1.0, 1.0, "IGP-DI", BodyLayout::Standard,
                                       CurrencyBounds::IndexAppendix),
         {{1, "07/1994"}, {9, "      1,00000000"}, {27, "   1,0000"}, {38, "IGP-DI"}, {46, "  1,00000000"},
          {68, " CR$"}, {72, "\\par"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(body_line(c.in).pieces(), c.expected) << c.what;
}

// A table whose index fills the places of its layout takes one place more from column 10,
// the columns after the index 3 further (the 18 characters of 7 places, a point and the
// decimals end at 27 where the 16 of the usual column end at 24).
TEST(IndexColumn, WiderWhenAnIndexFillsThePlaces) {
    struct Case { char code; BodyLayout layout; double largest; IndexColumn column; };
    const Case cases[] = {
        {'2', BodyLayout::Standard, 99999.99999999, {0, 0}},
        {'2', BodyLayout::Standard, 99999.999999995, {7, 3}},   // 100.000,00000000 in 8 decimals
        {'2', BodyLayout::Standard, 100000.0, {7, 3}},
        {'5', BodyLayout::Standard, 2241313.1061, {7, 3}},      // IPCA of 07/1993
        {'Q', BodyLayout::Standard, 1234567890.0, {10, 7}},     // an exclusive index of 10 places
        {'Q', BodyLayout::Exclusive, 99999999.9999, {0, 0}},
        {'Q', BodyLayout::Exclusive, 123456789.0, {10, 3}},
        {'B', BodyLayout::Standard, 1412.0, {0, 0}},
        {'B', BodyLayout::Standard, 1234567890.0, {11, 2}},
        {'2', BodyLayout::Standard, 0.0, {0, 0}},
    };
    for (const auto& c : cases) {
        const IndexColumn got = index_column(c.code, c.layout, c.largest);
        EXPECT_EQ(got.integers, c.column.integers) << c.code << " " << c.largest;
        EXPECT_EQ(got.shift, c.column.shift) << c.code << " " << c.largest;
    }
}

// In the wider column: IPCA of 07/1993 (2.241.313,1061, 30,72 %) with the factor to 09/1993
// of 3.895,5212 / 2.241.313,1061 = 0,00173805 (python3 decimal), and a small index of the
// same table with a negative variation, each later column 3 on.
TEST(BodyLine, AWiderIndexColumnMovesTheColumnsAfterIt) {
    BodyMonth ipca = month_of('5', Month(1993, 7), 2241313.1061, 30.72, 0.00173805, "IPCA");
    // body_line goes by the column it is given and does not widen it by itself: with the default,
    // the seven-digit index of code H above leaves the variation at 27.
    ipca.column = {7, 3};
    // The factor is far below 1 but has no colour words, because 07/1993 is not after 07/1994.
    EXPECT_EQ(body_line(ipca).pieces(),
              (Pieces{{1, "07/1993"}, {10, "2.241.313,10610000"}, {30, "  30,7200"}, {41, "IPCA"},
                      {49, "  0,00173805"}, {71, " Cr$"}, {75, "\\par"}}));
    // 100 would fit the usual column but takes the wide one, since the width belongs to the whole
    // table. The shifts add up: the factor moves from 46 to 59, 3 for the column and 10 for two
    // colour words.
    BodyMonth small = month_of('2', Month(2017, 6), 100.0, -0.1234, 1.5, "IGP-DI");
    small.column = {7, 3};
    EXPECT_EQ(body_line(small).pieces(),
              (Pieces{{1, "06/2017"}, {10, "      100,00000000"}, {30, "\\cf6"}, {35, "  -0,1234"}, {44, "\\cf1"},
                      {51, "IGP-DI"}, {59, "  1,50000000"}, {81, "  R$"}, {85, "\\par"}}));
}

// A zero in either place gives an empty optional, not a factor of 0 or a division by zero.
// body_line prints no factor piece for an empty one.
TEST(CorrectionFactor, FinalOverMonthAndNothingOnAZeroIndex) {
    EXPECT_DOUBLE_EQ(*correction_factor(3.0, 2.0), 1.5);
    EXPECT_FALSE(correction_factor(0.0, 2.0));
    EXPECT_FALSE(correction_factor(3.0, 0.0));
}

TEST(ReportNumber, PlacesCommaPointsAndWidening) {
    struct Case { double x; int integers, decimals; bool thousands; const char* text; };
    // The usual width is the integer places, a comma and the decimals, so 3 and 2 make 6
    // characters, and a minus sign uses up an integer place. In binary 1.005 is slightly less than
    // 1,005, so rounding the raw double would give 1,00. A number with too few places widens the
    // text and is not cut.
    const Case cases[] = {
        {1.005, 3, 2, false, "  1,01"},                  // half away from zero
        {-2.675, 4, 2, false, "  -2,68"},
        {1234567.5, 6, 2, true, "1.234.567,50"},          // one more place, with its point
        {0.0, 3, 8, false, "  0,00000000"},
        {-123.4, 2, 1, false, "-123,4"},
    };
    for (const auto& c : cases) EXPECT_EQ(report_number(c.x, c.integers, c.decimals, c.thousands), c.text) << c.x;
}

TEST(SelicLine, MonthBothColumnsAndCurrency) {
    // The first value has 5 integer places and the second 7. Neither gets a thousands point, as
    // 4000,50 below shows.
    EXPECT_EQ(selic_line(Month(2021, 7), 0.36, 1.67).pieces(),
              (Pieces{{1, "07/2021"}, {27, "    0,36"}, {46, "      1,67"}, {68, "  R$"}, {72, "\\par"}}));
    // August 1993 is the first month of the cruzeiro real: CR$ differs from the earlier Cr$ only
    // in its capital R.
    EXPECT_EQ(selic_line(Month(1993, 8), 30.0, 4000.5).pieces(),
              (Pieces{{1, "08/1993"}, {27, "   30,00"}, {46, "   4000,50"}, {68, " CR$"}, {72, "\\par"}}));
}

TEST(ValidityLine, FinalMonthWithAPoint) {
    EXPECT_EQ(validity_line(Month(2025, 3)), "Fatores de Atualiza\\'e7\\'e3o v\\'e1lidos para 03.2025\\par");
}

// A positive count marks a count step and zero a line. Splitting the steps loses how the two kinds
// alternate, so tests of that order compare the steps themselves.
std::vector<int> counts(const std::vector<NoteStep>& steps) {
    std::vector<int> out;
    for (const auto& s : steps)
        if (s.count > 0) out.push_back(s.count);
    return out;
}
std::vector<std::string> texts(const std::vector<NoteStep>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps)
        if (s.count == 0) out.push_back(s.line);
    return out;
}

TEST(CompositionNotes, CountsAndLinesByCode) {
    struct Case { char code; std::vector<int> counts; std::size_t lines; const char* first; };
    const Case cases[] = {
        {'1', {3}, 3, "\\'cdNDICE ORTN/OTN/BTN/TR: \\par"},
        {'0', {4}, 4, "\\'cdNDICE ORTN/OTN/BTN/TR + M\\'c9DIA DO IGP/INPC: \\par"},
        {'P', {4}, 4, "\\'cdNDICE ORTN/OTN/IPC/INPC/IPCR + M\\'c9DIA DO IGP/INPC: \\par"},
        {'A', {3}, 3, "\\'cdNDICE TRABALHISTA:\\par"},
        {'D', {5}, 5, "\\'cdNDICE MISTO/SELIC:\\par"},
        {'E', {5}, 5, "\\'cdNDICE MISTO/UFIR/IPCA-E:\\par"},
        {'F', {5}, 5, "\\'cdNDICE MISTO/INPC:\\par"},
        {'G', {6}, 7, "\\'cdNDICE PREVICENCIARIO:\\par"},
        {'J', {}, 5, "\\'cdNDICE TAASP/DEPRE:\\par"},
        {'B', {1}, 1, " Os \\'edndices correspondem ao Sal\\'e1rio M\\'ednimo do m\\'eas.\\par"},
        {'2', {}, 0, ""}, {'H', {}, 0, ""}, {'Q', {}, 0, ""}, {'L', {}, 0, ""},
    };
    for (const auto& c : cases) {
        const auto steps = composition_notes(c.code, IndexOptions{});
        EXPECT_EQ(counts(steps), c.counts) << c.code;
        ASSERT_EQ(texts(steps).size(), c.lines) << c.code;
        if (c.lines > 0) {
            EXPECT_EQ(texts(steps).front(), c.first) << c.code;
        }
        // With just one count expected, finding it in the first step proves that it comes before
        // the lines. Code J has no count and is passed over.
        if (!steps.empty() && c.counts.size() == 1) {
            EXPECT_GT(steps.front().count, 0) << "counted before the block";
        }
    }
}

TEST(CompositionNotes, SelicModeNamesTheLastLineOfCodeD) {
    // The whole line is compared, and the two modes differ in more than the kind of interest: the
    // simple form has a full stop before \par.
    IndexOptions o;
    o.selic = SelicMode::Simple;
    EXPECT_EQ(texts(composition_notes('D', o)).back(),
              "dez/91; UFIR jan/92 a dez/95; SELIC a partir de jan/96 (Jrs.Simples).\\par");
    o.selic = SelicMode::Compound;
    EXPECT_EQ(texts(composition_notes('D', o)).back(),
              "dez/91; UFIR jan/92 a dez/95; SELIC a partir de jan/96 (Jrs.Compostos)\\par");
}

TEST(CompositionNotes, MixedWithPurgesCountsFourAfterEachOfTheFirstThreePlaces) {
    IndexOptions o;
    o.EXP2_0390 = true;   // only 03/1990 purged
    o.TRXINPC = true;
    // TRXINPC puts INPC for TR in the title and in the line on 03/1991 to 06/1994. With one purge
    // set, the 4 is still counted at all three places, so the counts come to 6 + 4 + 4 + 4 = 18
    // against five lines.
    const std::vector<NoteStep> expected{
        {6, ""},
        {0, "\\'cdNDICE ORTN/OTN/BTN/INPC + M\\'c9DIA DO IGP/INPC, COM EXPURGOS: \\par"},
        {0, "Os expurgos afetam as atualiza\\'e7\\'f5es com vencimento anterior ao expurgo. \\par"},
        {0, "ORTN out/64 a fev/86;  OTN mar/86 a dez/88; IPC  jan/89  (42,72%); \\par"},
        {0, "BTN fev/89 a fev/91; INPC mar/91 a 06/94; de 07/1994 a 06/1995 IPCr; \\par"},
        {0, "A partir de 07/1995, m\\'e9dia do IGP/INPC. \\par"},
        {4, ""},   // after the place of 06/1987 (not written)
        {4, ""},   // after the place of 02/1989 (not written)
        {0, "Varia\\'e7\\'e3o da BTN  de mar/90 (41,28%) substitu\\'edda pelo IPC (84,32%) \\par"},
        {4, ""},
    };
    EXPECT_EQ(composition_notes('C', o), expected);
}

TEST(CompositionNotes, MixedWithoutPurgesHasNoExtraLines) {
    // Without purges the title says SEM and the sentence on purges is absent. The leading 6
    // remains, but the three counts of 4 are gone.
    const std::vector<NoteStep> expected{
        {6, ""},
        {0, "\\'cdNDICE ORTN/OTN/BTN/TR + M\\'c9DIA DO IGP/INPC, SEM EXPURGOS: \\par"},
        {0, "ORTN out/64 a fev/86;  OTN mar/86 a dez/88; IPC  jan/89  (42,72%); \\par"},
        {0, "BTN fev/89 a fev/91; TR mar/91 a 06/94; de 07/1994 a 06/1995 IPCr; \\par"},
        {0, "A partir de 07/1995, m\\'e9dia do IGP/INPC. \\par"},
    };
    EXPECT_EQ(composition_notes('C', IndexOptions{}), expected);
}

TEST(CompositionNotes, SavingsListsTheMonthsOfItsFlags) {
    IndexOptions o;
    EXPECT_EQ(texts(composition_notes('I', o)),
              (std::vector<std::string>{
                  "\\'cdNDICE DA POUPANCA SEM EXPURGOS: \\par",
                  "Os expurgos afetam as atualiza\\'e7\\'f5es com vencimento anterior ao expurgo. \\par"}));
    o.EXP_0189 = o.EXP_0291 = true;
    // Each of the two flags gives one line, in order of date. texts drops count steps, so their
    // absence has to be checked separately.
    const auto steps = composition_notes('I', o);
    EXPECT_TRUE(counts(steps).empty()) << "the savings notes are not counted";
    EXPECT_EQ(texts(steps),
              (std::vector<std::string>{
                  "\\'cdNDICE DA POUPANCA COM EXPURGOS: \\par",
                  "Varia\\'e7\\'e3o da POUP de jan/89 (22,3590%) substitu\\'edda pelo IPC (42,72%) \\par",
                  "Varia\\'e7\\'e3o da BTN  de fev/91 (07,0000%) substitu\\'edda pelo IPC (21,87%) \\par"}));
}

}  // namespace
}  // namespace trq::indices
