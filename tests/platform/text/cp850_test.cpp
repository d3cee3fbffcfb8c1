/*
 * Checks the conversions between code page 850, Unicode, Windows-1252 and UTF-8. The single-byte
 * tables are compared byte by byte with glibc's iconv as an independent reference. The string
 * functions are then tried on Portuguese text, on input they must refuse and on the screen glyphs
 * of control codes, and the literal suffix is checked by the compiler itself.
 */
#include "platform/text/cp850.h"

#include <iconv.h>

#include <gtest/gtest.h>

namespace trq::platform {
namespace {

using namespace literals;

// Code point glibc gives for one byte in `charset`, or 0 when it has none.
char32_t iconv_decode(const char* charset, unsigned char b) {
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the character, so
    // the first four output bytes are the code point.
    iconv_t cd = iconv_open("UTF-32LE", charset);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(b)};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inleft = 1, outleft = sizeof out;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return 0;
    // Put together from the lowest byte up, which gives the same value on a host of either byte
    // order.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp850Tables, AgreeWithIconv) {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(cp850_to_unicode(byte), iconv_decode("CP850", byte)) << "byte " << b;
        // The way back must give the same byte, so no two bytes may share a character.
        EXPECT_EQ(unicode_to_cp850(cp850_to_unicode(byte)), byte) << "byte " << b;
    }
}

TEST(Cp850Tables, Windows1252CounterpartsAgreeWithIconv) {
    // Starts at 0x80 because below it both code pages are ASCII. The 0 that iconv_decode returns
    // for an unassigned byte thus cannot be confused with byte 0.
    for (int b = 0x80; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        auto w = cp850_to_cp1252(byte);
        if (w) EXPECT_EQ(iconv_decode("CP1252", *w), cp850_to_unicode(byte)) << "byte " << b;
        else {
            // No Windows-1252 byte decodes to this character.
            for (int c = 0x80; c < 256; ++c)
                EXPECT_NE(iconv_decode("CP1252", static_cast<unsigned char>(c)), cp850_to_unicode(byte));
        }
    }
    EXPECT_EQ(cp850_to_cp1252(0xC6), 0xE3);   // ã
    EXPECT_EQ(cp850_to_cp1252(0x87), 0xE7);   // ç
    EXPECT_FALSE(cp850_to_cp1252(0xC4));      // ─ has no Windows-1252 byte
}

TEST(Cp850Text, AccentedLettersRoundTrip) {
    const std::string letters = "áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ";
    auto cp = utf8_to_cp850(letters);
    ASSERT_TRUE(cp);
    // Each of the 26 letters takes two bytes in UTF-8 and one in the code page.
    EXPECT_EQ(cp->size(), 26u);
    EXPECT_EQ(cp850_to_utf8(*cp), letters);
    EXPECT_EQ(cp850("ç"), "\x87");
    EXPECT_EQ(cp850("Ã"), "\xC7");
}

TEST(Cp850Text, RefusesCharactersOutsideTheCodePage) {
    // Well-formed UTF-8, but a character the code page lacks.
    EXPECT_FALSE(utf8_to_cp850("€"));
    EXPECT_FALSE(utf8_to_cp850("\xC3"));        // truncated sequence
    EXPECT_FALSE(utf8_to_cp850("\xFF"));
    // cp850 throws where utf8_to_cp850 returns an empty optional.
    EXPECT_THROW((void)cp850("preço em €"), std::invalid_argument);
}

TEST(Cp850Text, ScreenShowsPcGlyphsForControlCodes) {
    EXPECT_EQ(cp850_to_utf8_glyphs("\x18\x19\x10\x11"), "↑↓►◄");
    EXPECT_EQ(cp850_to_utf8_glyphs("\x7F"), "⌂");
    EXPECT_EQ(cp850_to_utf8_glyphs("\xC4\xCD\xDB"), "─═█");
    // The plain conversion leaves control codes as they are; only the glyph variant above turns
    // 0x18 into an arrow.
    EXPECT_EQ(cp850_to_utf8("\x18"), "\x18");
}

TEST(Cp850Literal, EncodesAtCompileTime) {
    constexpr std::string_view s = "Atenção"_cp;
    // Seven characters give seven bytes, against nine in UTF-8, with ç at index 4 and ã at index
    // 5. A wrong encoding stops the build, not just the test.
    static_assert(s.size() == 7);
    static_assert(s[4] == '\x87' && s[5] == '\xC6');
    EXPECT_EQ(s, cp850("Atenção"));
    EXPECT_EQ("▄"_cp, "\xDC");
}

}  // namespace
}  // namespace trq::platform
