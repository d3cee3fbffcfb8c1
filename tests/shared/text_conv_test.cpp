/*
 * Checks the conversions that turn code page 850 text into unaccented letters or RTF escapes and
 * give rates a decimal comma. Each test runs literals through one function and compares the whole
 * result. Accented input goes through `cp850` first, because those functions work on single-byte
 * text. The tests share no state, so they can run in any order.
 */
#include "shared/text_conv.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"

namespace trq {
namespace {

using platform::cp850;

TEST(StripAccents, PlainLettersAndTrailingBlanksGone) {
    EXPECT_EQ(strip_accents(cp850("JOSÉ DA CONCEIÇÃO  ")), "JOSE DA CONCEICAO");
    EXPECT_EQ(strip_accents(cp850("áéíóúàÁÉÍÓÚÀãäÃÄõÕçÇºªüÜâÂôÔêÊöÖ")), "aeiouaAEIOUAaaAAoOcCoauUaAoOeEoO");
    // Letters outside the table stay as they are.
    EXPECT_EQ(strip_accents(cp850("èìòùñÑî")), cp850("èìòùñÑî"));
    EXPECT_EQ(strip_accents("   "), "");
}

TEST(RtfText, EscapesEveryHighByteAndTheControlCharacters) {
    struct Case { const char* utf8; const char* expected; };
    // The escape carries the Windows-1252 value, not the code page 850 byte: "á" is A0 in the one
    // and E1 in the other. Trailing blanks are dropped.
    const Case cases[] = {
        {"Usuário", "Usu\\'e1rio"},
        {"CONCEIÇÃO  ", "CONCEI\\'c7\\'c3O"},
        {"ñ è ü", "\\'f1 \\'e8 \\'fc"},       // outside the accent table: still escaped
        {"{chave}\\", "\\{chave\\}\\\\"},
        {"─═", "??"},                          // box characters have no Windows-1252 byte
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rtf_text(cp850(c.utf8)), c.expected) << c.utf8;
    // The 32 letters of the accent table keep their fixed escapes.
    const std::pair<const char*, const char*> table[] = {
        {"á", "e1"}, {"é", "e9"}, {"í", "ed"}, {"ó", "f3"}, {"ú", "fa"}, {"à", "e0"}, {"Á", "c1"}, {"É", "c9"},
        {"Í", "cd"}, {"Ó", "d3"}, {"Ú", "da"}, {"À", "c0"}, {"ã", "e3"}, {"ä", "e4"}, {"Ã", "c3"}, {"Ä", "c4"},
        {"õ", "f5"}, {"Õ", "d5"}, {"ç", "e7"}, {"Ç", "c7"}, {"º", "ba"}, {"ª", "aa"}, {"ü", "fc"}, {"Ü", "dc"},
        {"â", "e2"}, {"Â", "c2"}, {"ô", "f4"}, {"Ô", "d4"}, {"ê", "ea"}, {"Ê", "ca"}, {"ö", "f6"}, {"Ö", "d6"},
    };
    for (auto [letter, hex] : table) EXPECT_EQ(rtf_text(cp850(letter)), std::string("\\'") + hex) << letter;
}

TEST(RateWithComma, CutsTwoZeroDecimalsOfAnEightByteRate) {
    struct Case { const char* in; const char* out; };
    // The two zeros go only from an eight-byte text: "  1.5000" becomes "  1,50", while "99.9900"
    // with seven bytes and " 12.5000  " with ten keep theirs.
    const Case cases[] = {
        {"  1.5000", "  1,50"}, {"  1.2345", "  1,2345"}, {"  2.00", "  2,00"},
        {"  0.0000", "  0,00"}, {" 12.5000  ", " 12,5000"}, {"99.9900", "99,9900"},
    };
    for (const auto& c : cases) EXPECT_EQ(rate_with_comma(c.in), c.out) << "[" << c.in << "]";
}

TEST(AnnualRateRemark, CommaAndNoLeadingBlanks) {
    // Digits are neither rounded nor padded; a rate without a point gets no comma.
    EXPECT_EQ(annual_rate_remark("     12.68"), "(=12,68% ao ano)");
    EXPECT_EQ(annual_rate_remark("6"), "(=6% ao ano)");
}

}  // namespace
}  // namespace trq
