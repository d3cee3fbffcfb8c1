// Field values as record bytes: numeric encodings, the refusal of numbers that do not
// fit, text padding, and reading N fields back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures.h"
#include "platform/dbf/field.h"
#include "platform/text/cp850.h"

namespace trq::platform::testing {
namespace {

using namespace literals;

// A fixed date keeps the tables created here independent of the day the tests run.
const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// Expected bytes worked by hand: rounded half away from zero to the decimals, then
// right-aligned in the width.
TEST(NumericEncoding, ValueWidthAndDecimalsGiveTheseBytes) {
    struct Case {
        double value;
        int width, decimals;
        const char* bytes;
    };
    // 1.005 and 2.675 are held in binary slightly below the tie, so plain printf rounding would
    // give 1.00 and 2.67; the encoder must round the decimal value instead. A result that rounds
    // to zero loses its minus sign, as -0.001 does. Rounding may also add a digit: 99.99995
    // becomes 100.0000, which just fills eight bytes.
    const Case cases[] = {
        {12.5, 8, 2, "   12.50"},       {-12.5, 8, 2, "  -12.50"},     {0.0, 5, 0, "    0"},
        {1.005, 6, 2, "  1.01"},        {2.675, 5, 2, " 2.68"},        {-2.5, 3, 0, " -3"},
        {0.125, 4, 2, "0.13"},          {99999.99, 8, 2, "99999.99"},  {-9999.99, 8, 2, "-9999.99"},
        {-0.001, 6, 2, "  0.00"},       {123.0, 3, 0, "123"},          {7.0, 1, 0, "7"},
        {1234567.891, 16, 8, "1234567.89100000"}, {0.123456785, 12, 8, "  0.12345679"},
        {888.48788678, 15, 2, "         888.49"}, {99.99995, 8, 4, "100.0000"},
        {-1e-9, 10, 4, "    0.0000"},   {1e14, 15, 0, "100000000000000"},
    };
    for (const auto& c : cases) {
        // An empty result means the number does not fit, so the assertion must come before the
        // dereference.
        const auto got = encode_number(c.value, c.width, c.decimals);
        ASSERT_TRUE(got) << c.value << " em " << c.width << "," << c.decimals;
        EXPECT_EQ(*got, c.bytes) << c.value << " em " << c.width << "," << c.decimals;
    }
}

TEST(NumericEncoding, RefusesWhatDoesNotFit) {
    struct Case {
        double value;
        int width, decimals;
    };
    // The width is tested on the rounded text, sign and point included: -100 needs four bytes, and
    // 1e15 has sixteen digits for a width of fifteen. NaN and infinity have no digits to store and
    // are refused at any width.
    const Case cases[] = {
        {1000.0, 3, 0},   {-100.0, 3, 0},   {99999.995, 8, 2},   // rounds to 100000.00: nine bytes
        {-10000.0, 8, 2}, {9.5, 1, 0},      {1e15, 15, 0},       // 9.5 rounds to 10
        {std::nan(""), 8, 2}, {std::numeric_limits<double>::infinity(), 19, 0},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(encode_number(c.value, c.width, c.decimals)) << c.value << " em " << c.width;
}

TEST(NumericEncoding, ATableRefusesTheNumberAndKeepsTheRecord) {
    TempDir dir;
    Table::create(dir / "PLAN_ESP.DBF", plan_esp_fields(), kClock);
    Table t = Table::open(dir / "PLAN_ESP.DBF", kClock);
    t.append_blank();
    t.put_number("JRS_COMP", 12.34567);   // 10.4
    EXPECT_EQ(t.get_text("JRS_COMP"), "   12.3457");
    try {
        t.put_number("JRS_COMP", 123456.0);   // "123456.0000" is 11 bytes
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::NumberTooWide);
        EXPECT_EQ(e.table(), "PLAN_ESP");
        EXPECT_EQ(e.recno(), 1u);
        EXPECT_EQ(e.field(), "JRS_COMP");
    }
    // The refused number must leave the earlier value in place, neither cut nor blanked.
    EXPECT_EQ(t.get_text("JRS_COMP"), "   12.3457");
    // Each put method accepts only its own field type: a number into a C field and text into an N
    // field both throw, even when the text is all digits.
    EXPECT_THROW(t.put_number("HISTORICO", 1.0), TableError);
    EXPECT_THROW(t.put_text("FLS", "12"), TableError);
}

TEST(NumericDecoding, ReadsNumbersAndRefusesTheRest) {
    struct Case {
        std::string bytes;
        std::optional<double> value;
    };
    // Blank or empty bytes read as zero, since a new record holds blanks. Blanks may surround the
    // number but not split it, a point needs a digit on at least one side, and exponents, stars
    // and NUL bytes give no value.
    const Case cases[] = {
        {"   12.50", 12.5}, {"        ", 0.0}, {"", 0.0},       {"  -0.50", -0.5}, {"-.5", -0.5},
        {"12", 12.0},       {"  +3", 3.0},     {"5.", 5.0},     {"-0", 0.0},       {" 0012.5 ", 12.5},
        {" 1 2", {}},       {"1e5", {}},       {"****", {}},    {"12.5.1", {}},    {"abc", {}},
        {"-", {}},          {".", {}},         {" inf", {}},    {"--1", {}},       {"1-", {}},
        {std::string("\0\0", 2), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_number(c.bytes), c.value) << '"' << c.bytes << '"';
    // -0.0 == 0.0 is true, so the table above cannot tell them apart; the sign bit has to be
    // checked directly.
    EXPECT_FALSE(std::signbit(*decode_number("-0")));
}

TEST(NumericDecoding, ABadFieldIsATypedErrorNamingTableRecordAndField) {
    TempDir dir;
    Table::create(dir / "T.DBF", std::vector<FieldDecl>{{"N", 'N', 5, 1}}, kClock);
    {
        // The inner scope closes this table before the file is changed on disk and opened again.
        Table t = Table::open(dir / "T.DBF", kClock);
        t.append_blank();
        t.append_blank();
        t.put_number("N", 1.5);
        t.commit();
    }
    std::string b = read_file(dir / "T.DBF");
    // The file ends with five field bytes and the one-byte end mark, so the field starts six bytes
    // from the end. Replacing five bytes with five keeps the length, and the header still matches.
    b.replace(b.size() - 6, 5, "12a.0");   // the second record's field, before the end mark
    write_file(dir / "T.DBF", b);
    Table t = Table::open(dir / "T.DBF", kClock);
    // Opening leaves the table on record 1, which was appended and never filled in.
    EXPECT_EQ(t.get_number("N"), 0.0);   // blank
    t.go_to(2);
    try {
        (void)t.get_number("N");
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::NotNumeric);
        EXPECT_EQ(e.table(), "T");
        EXPECT_EQ(e.recno(), 2u);
        EXPECT_EQ(e.field(), "N");
    }
}

TEST(TextField, IsPaddedOrCutToItsWidthAndKeepsCp850Bytes) {
    TempDir dir;
    Table::create(dir / "T.DBF", std::vector<FieldDecl>{{"T", 'C', 7, 0}}, kClock);
    Table t = Table::open(dir / "T.DBF", kClock);
    t.append_blank();
    struct Case {
        std::string in, stored;
    };
    // The accented word is seven bytes in CP850 and fits exactly; as UTF-8 it would take nine and
    // be cut. Leading blanks are kept, so padding goes on the right only.
    const Case cases[] = {{"ab", "ab     "}, {"", "       "}, {"1234567", "1234567"}, {"123456789", "1234567"},
                          {std::string("Atenção"_cp), std::string("Atenção"_cp)}, {"  x", "  x    "}};
    for (const auto& c : cases) {
        t.put_text("T", c.in);
        EXPECT_EQ(t.get_text("T"), c.stored) << c.in;
    }
}

}  // namespace
}  // namespace trq::platform::testing
