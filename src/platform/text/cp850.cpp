/*
 * Converts text between CP850, Unicode and UTF-8, one character at a time through the tables in
 * detail. Going out, each byte becomes a code point, either as text or as its screen glyph, and
 * append_utf8() encodes it. Coming in, UTF-8 is decoded and each code point looked up; one failure
 * rejects the whole text.
 */
#include "platform/text/cp850.h"

#include <stdexcept>

namespace trq::platform {

char32_t cp850_to_unicode(unsigned char b) { return detail::kCp850ToUnicode[b]; }

char32_t cp850_glyph(unsigned char b) {
    if (b == 0) return U' ';
    if (b < 0x20) return detail::kPcGlyphs[b];
    if (b == 0x7F) return detail::kPcGlyphDel;
    return detail::kCp850ToUnicode[b];
}

// Searches only the upper half of the table, since ASCII maps to itself. The glyphs drawn for
// control codes are not searched, so the up arrow shown for 0x18 does not turn back into 0x18.
std::optional<unsigned char> unicode_to_cp850(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    for (int b = 0x80; b < 0x100; ++b)
        if (detail::kCp850ToUnicode[b] == cp) return static_cast<unsigned char>(b);
    return std::nullopt;
}

std::optional<unsigned char> cp850_to_cp1252(unsigned char b) {
    if (b < 0x80) return b;
    unsigned char w = detail::kCp850ToCp1252High[b - 0x80];
    // Zero in the table marks a character without a counterpart; a real zero byte has already
    // returned above.
    if (w == 0) return std::nullopt;
    return w;
}

// U+00E9 takes the two-byte branch: 0xC0 | 3 is 0xC3, then 0x80 | 0x29 is 0xA9.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp850_to_utf8(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size() * 2);
    for (char c : cp850) append_utf8(out, cp850_to_unicode(static_cast<unsigned char>(c)));
    return out;
}

std::string cp850_to_utf8_glyphs(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size() * 2);
    for (char c : cp850) append_utf8(out, cp850_glyph(static_cast<unsigned char>(c)));
    return out;
}

// The bytes C3 87 decode as (3 << 6) | 7 = 0xC7, which is CP850 byte 0x80. Empty input gives an
// empty string, not nothing. encode_cp850() in the header decodes by the same steps at compile
// time, so keep the two alike.
std::optional<std::string> utf8_to_cp850(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else return std::nullopt;
        // The last continuation byte must lie inside the text, or the loop below would read past
        // its end.
        if (i + extra >= utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += 1 + extra;
        auto b = unicode_to_cp850(cp);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::string cp850(std::string_view utf8) {
    auto r = utf8_to_cp850(utf8);
    if (!r) throw std::invalid_argument("texto fora do CP850: " + std::string(utf8));
    return *r;
}

}  // namespace trq::platform
