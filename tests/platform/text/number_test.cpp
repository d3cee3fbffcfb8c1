/*
 * Tests rounding, the texts made from numbers, and the reading of numbers from text. One rule runs
 * through the formatting: a value is reduced to 15 significant digits and halves then go away from
 * zero, so that binary noise does not change what is shown. round_to sets that rule, and the fixed
 * fields, Brazilian texts and picture masks are held to it, partly by comparing them with one
 * another over many values. Text that does not fit its width is refused or shown as asterisks, not
 * cut.
 */
#include "platform/text/number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace trq::platform {
namespace {

// Expected values worked by hand from the decimal expansion: halves go away from zero.
TEST(RoundTo, HalvesAwayFromZeroDespiteBinaryNoise) {
    struct Case { double x; int dec; double expected; };
    // 1.005 and 2.675 are stored slightly below the written value, so rounding the raw binary
    // number would give 1.00 and 2.67.
    const Case cases[] = {
        {1.005, 2, 1.01},       {2.675, 2, 2.68},       {-2.5, 0, -3.0},
        {0.125, 2, 0.13},       {1234.565, 2, 1234.57}, {-1.005, 2, -1.01},
        {0.0049999, 2, 0.0},    {2.5, 0, 3.0},          {-0.5, 0, -1.0},
        {1.23455, 4, 1.2346},   {0.00005, 4, 0.0001},   {-1.00005, 4, -1.0001},
        {3.14159265358979, 4, 3.1416},
        {1.000000005, 8, 1.00000001}, {0.123456785, 8, 0.12345679},
        {-7.999999995, 8, -8.0},      {1.0 / 3.0, 8, 0.33333333},
        {999.995, 2, 1000.0},   {0.0, 2, 0.0},          {123456789012.345, 2, 123456789012.35},
    };
    // Compared exactly, without a tolerance: the result must be the very double that the expected
    // literal stands for.
    for (const auto& c : cases)
        EXPECT_EQ(round_to(c.x, c.dec), c.expected) << c.x << " a " << c.dec << " casas";
}

TEST(RoundTo, ProductsThatShouldEndInAHalf) {
    // 1.15 * 100 is 114.99999999999999 in binary; 15 significant digits make it 115.
    EXPECT_EQ(round_to(1.15 * 100.0, 0), 115.0);
    // The sum is 0.30000000000000004 in binary and must come back as the same double as the
    // literal 0.3.
    EXPECT_EQ(round_to(0.1 + 0.2, 1), 0.3);
    EXPECT_EQ(round_to(1.0005 * 1000.0, 0), 1001.0);
}

// round_to takes its value straight from the scaled integer when it can; the value must be
// the one its decimal text reads back as, for every size, sign and number of places.
TEST(RoundTo, IsTheValueOfItsDecimalText) {
    // A fixed seed makes the sequence the same in every run, so a failure can be repeated.
    std::uint64_t state = 7;
    auto next = [&state] {
        // The multiplication is meant to overflow; unsigned arithmetic wraps modulo 2^64.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 53 bits, as many as a double holds exactly, and dividing by 2^53
        // puts the result in the range from 0 up to but not including 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 200000; ++i) {
        const int dec = i % 11;
        // The cast gives 0 to 13, so magnitudes run from 10^-2 to 10^11.
        const double magnitude = std::pow(10.0, static_cast<int>(next() * 14.0) - 2);
        double x = (next() - 0.5) * 2.0 * magnitude;
        // Every third value is moved to the middle between two neighbours, where rounding is
        // hardest. With 3.14159 and two places, floor gives 314, and 314.5 / 100 is 3.145.
        if (i % 3 == 0) x = (std::floor(x * std::pow(10.0, dec)) + 0.5) / std::pow(10.0, dec);   // near halves
        const std::string text = decimal_text(x, dec);
        double parsed = 0.0;
        // from_chars ignores the locale and gives the double nearest to the text, which makes it a
        // fair judge of round_to.
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        ASSERT_EQ(round_to(x, dec), parsed) << x << " a " << dec << " casas";
    }
}

TEST(FixedField, RightAlignsOrRefusesWhatDoesNotFit) {
    struct Case { double x; int width; int dec; const char* expected; };
    // The width counts the sign and the point: -9999.99 fills eight places exactly. A negative
    // value that rounds to zero loses its sign, so -0.004 shows as 0.00.
    const Case cases[] = {
        {12.5, 8, 2, "   12.50"},   {-12.5, 8, 2, "  -12.50"},  {0.0, 5, 2, " 0.00"},
        {99999.99, 8, 2, "99999.99"}, {-9999.99, 8, 2, "-9999.99"}, {7.0, 3, 0, "  7"},
        {0.004, 6, 2, "  0.00"},    {-0.004, 6, 2, "  0.00"},   {1.23456789, 12, 8, "  1.23456789"},
        {999999.9999, 11, 4, "999999.9999"},
    };
    for (const auto& c : cases) {
        auto f = fixed_field(c.x, c.width, c.dec);
        ASSERT_TRUE(f) << c.x;
        EXPECT_EQ(*f, c.expected) << c.x;
    }
    // Whether a number fits is decided after rounding: 999.995 becomes 1000.00, seven characters
    // for a field of six.
    const Case too_wide[] = {{100000.0, 8, 2, nullptr}, {-10000.0, 8, 2, nullptr}, {999.995, 6, 2, nullptr}};
    for (const auto& c : too_wide) {
        EXPECT_FALSE(fixed_field(c.x, c.width, c.dec)) << c.x;
        // fixed_text differs from fixed_field only in this case: it fills the width with asterisks
        // where the other returns nothing.
        EXPECT_EQ(fixed_text(c.x, c.width, c.dec), std::string(static_cast<std::size_t>(c.width), '*'));
    }
}

// The bytes written into a field in place are those of fixed_field, the text of
// round_to: for values on both sides of the halves, of every size a field takes.
TEST(FixedField, InPlaceGivesTheSameBytes) {
    // Includes the negative zero and values too small to show, whose sign must not reach the
    // field.
    std::vector<double> values{0.0, -0.0, 0.005, -0.005, 1.005, 2.675, -2.5, 999.995, 1e11 + 0.5, 123456789012.345,
                               -99999999999.99, 1e-12, 7e15, -3.14159265358979};
    for (int k = -300; k <= 300; ++k) values.push_back(k * 12.3456789 + k * k * 0.00125);
    for (double x : values)
        for (int decimals : {0, 2, 4, 8})
            for (int width : {3, 5, 10, 15, 16, 20}) {
                // Must stay larger than the widest width in the loop, which is 20.
                char out[32];
                const auto expected = fixed_field(x, width, decimals);
                // Both variants must agree on what does not fit, not only on the text of what
                // does.
                ASSERT_EQ(fixed_field_into(x, width, decimals, out), expected.has_value()) << x << " " << width;
                if (expected) {
                    // Takes exactly width bytes from the buffer, so the comparison does not rely
                    // on a terminating zero.
                    EXPECT_EQ(std::string(out, static_cast<std::size_t>(width)), *expected) << x << " " << width;
                }
            }
}

TEST(ZeroPad, PadsAndKeepsWiderValues) {
    EXPECT_EQ(zero_pad(7, 4), "0007");
    EXPECT_EQ(zero_pad(0, 2), "00");
    EXPECT_EQ(zero_pad(12345, 4), "12345");
    // The width includes the minus sign, and the zeros go between it and the digits.
    EXPECT_EQ(zero_pad(-5, 3), "-05");
}

TEST(Brazilian, DecimalCommaAndThousandsPoints) {
    struct Case { double x; int dec; bool thousands; const char* expected; };
    // The groups are formed after rounding: 999.999 carries over to 1.000,00 and gains a
    // separator.
    const Case cases[] = {
        {1234567.891, 2, true, "1.234.567,89"}, {-1234.5, 2, true, "-1.234,50"},
        {0.0, 2, true, "0,00"},                 {999.999, 2, true, "1.000,00"},
        {123456789012.34, 2, true, "123.456.789.012,34"},
        {12.3456, 4, false, "12,3456"},         {100.0, 0, true, "100"},
        {1000.0, 0, true, "1.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(brazilian(c.x, c.dec, c.thousands), c.expected) << c.x;
}

TEST(PictureText, MasksOfTheScreensAndReports) {
    struct Case { double x; const char* picture; const char* expected; };
    // In a mask the comma marks thousands and the point the decimals; the output swaps them to the
    // Brazilian form. Each 9 is one place, and the sign has to use a free one: -1.25 fits in
    // 99.9999 but -12.5 does not. On overflow every 9 becomes an asterisk while the separators and
    // the percent sign stay.
    const Case cases[] = {
        {1.5, "99.9999%", " 1,5000%"},
        {0.0, "99.9999%", " 0,0000%"},
        {99.9999, "99.9999%", "99,9999%"},
        {100.0, "99.9999%", "**,****%"},
        {2.0, "999.99%", "  2,00%"},
        {-1.25, "99.9999", "-1,2500"},
        {-12.5, "99.9999", "**,****"},   // the sign needs a place of its own
        {1234567.89, "999,999,999,999.99", "      1.234.567,89"},
        {999999999999.99, "999,999,999,999.99", "999.999.999.999,99"},
        {-1234.5, "999,999,999,999.99", "         -1.234,50"},
        {0.0, "999,999,999,999.99", "              0,00"},
        {42.0, "9999", "  42"},
        {-5.0, "9,999.99", "   -5,00"},   // a separator with no digit before it is a blank
        {-1234.5, "9,999.99", "*.***,**"},
        {1234.5, "R$ 9,999.99", "R$ 1.234,50"},
        {0.5, "999", "  1"},
        {0.25, "99.9", " 0,3"},
    };
    for (const auto& c : cases) EXPECT_EQ(picture_text(c.x, c.picture), c.expected) << c.x << " " << c.picture;
    // With false as the last argument the separators come out as the mask has them.
    EXPECT_EQ(picture_text(1234.5, "999,999.99", false), "  1,234.50");
}

// The masks round as every other display does: what a mask shows, blanks taken out, is the
// Brazilian text of the value (halves away from zero after the 15-digit reduction).
TEST(PictureText, RoundsAsTheBrazilianDisplay) {
    std::vector<double> values{1.005, 2.675, -2.5, 0.125, -0.005, -0.004, 1e-9, 0.015, 1234567.895, 99999999.995};
    for (int k = -400; k <= 400; ++k) values.push_back(k * 0.0025 + k * 1000.37);
    // Quotients such as 123456 / 7 have no finite decimal form, unlike the multiples above.
    for (int k = 1; k <= 60; ++k) values.push_back(123456.0 / k);
    // A mask pads to its full width and brazilian does not, so blanks are removed before
    // comparing.
    auto shown = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    for (double x : values) {
        // Both masks are wide enough for every value in the list, so no asterisks can get into the
        // comparison.
        EXPECT_EQ(shown(picture_text(x, "999,999,999,999.99")), brazilian(x, 2)) << x;
        EXPECT_EQ(shown(picture_text(x, "999999999.9999")), brazilian(x, 4, false)) << x;
    }
}

TEST(ParseNumber, ReadsWhatTheUserTyped) {
    struct Case { const char* text; bool comma; double expected; };
    // With comma set, points only separate thousands and the comma starts the decimals; without it
    // the point is the decimal sign. Blank text reads as 0, and blanks are allowed around the
    // number and after the sign.
    const Case cases[] = {
        {"1.234.567,89", true, 1234567.89}, {"  -12,5 ", true, -12.5}, {"", true, 0.0},
        {"   ", false, 0.0},                {"12.5", false, 12.5},      {"-0.0001", false, -0.0001},
        {",5", true, 0.5},                  {"+3", false, 3.0},         {"- 12,50", true, -12.5},
    };
    for (const auto& c : cases) {
        auto v = parse_number(c.text, c.comma);
        ASSERT_TRUE(v) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.text;
    }
    // Without the comma mode a comma is an error, not a separator. A lone sign is refused too,
    // although blank text is not.
    for (const char* bad : {"1,2", "abc", "1.2.3", "--1", "-"})
        EXPECT_FALSE(parse_number(bad, false)) << bad;
    EXPECT_FALSE(parse_number("1,2,3", true));
}

}  // namespace
}  // namespace trq::platform

namespace trq::platform {
namespace {

TEST(LeadingValue, ReadsTheNumberATextBeginsWith) {
    struct Case { const char* text; double expected; };
    // Reads as far as the text makes a number and drops the rest, with the point as the only
    // decimal sign: "12,5" gives 12. Text that starts with no number gives 0, and "1.2.3", which
    // parse_number refuses, gives 1.2 here.
    const Case cases[] = {
        {"12,5", 12.0}, {",0", 0.0}, {"  7x", 7.0}, {"-3.25abc", -3.25}, {"", 0.0},
        {"abc", 0.0},   {"0012", 12.0}, {"1.2.3", 1.2}, {"  ", 0.0}, {"00", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leading_value(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace trq::platform
