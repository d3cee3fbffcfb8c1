/*
 * Byte-by-byte conversions of CP850 texts for searches and reports. The functions are independent
 * of each other, keep no state and return a new string, leaving the caller's text as it was.
 */
#include "shared/text_conv.h"

#include <array>

#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

namespace {

// CP850 byte of each accented letter and the plain letter that replaces it.
constexpr std::array<std::pair<unsigned char, char>, 32> kAccents{{
    {0xA0, 'a'}, {0x82, 'e'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}, {0x85, 'a'}, {0xB5, 'A'}, {0x90, 'E'},
    {0xD6, 'I'}, {0xE0, 'O'}, {0xE9, 'U'}, {0xB7, 'A'}, {0xC6, 'a'}, {0x84, 'a'}, {0xC7, 'A'}, {0x8E, 'A'},
    {0xE4, 'o'}, {0xE5, 'O'}, {0x87, 'c'}, {0x80, 'C'}, {0xA7, 'o'}, {0xA6, 'a'}, {0x81, 'u'}, {0x9A, 'U'},
    {0x83, 'a'}, {0xB6, 'A'}, {0x93, 'o'}, {0xE2, 'O'}, {0x88, 'e'}, {0xD2, 'E'}, {0x94, 'o'}, {0x99, 'O'},
}};

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

std::string strip_accents(std::string_view cp850) {
    std::string out = platform::rtrim(cp850);
    for (char& c : out)
        for (auto [byte, plain] : kAccents)
            if (static_cast<unsigned char>(c) == byte) {
                // One byte replaces one byte, so the length and the positions of the other letters
                // do not change.
                c = plain;
                break;
            }
    return out;
}

std::string rtf_text(std::string_view cp850) {
    std::string out;
    for (char ch : platform::rtrim(cp850)) {
        auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (b < 0x80) {
            out += ch;
        } else if (auto w = platform::cp850_to_cp1252(b)) {
            // The Windows-1252 code is written as two hexadecimal digits, high half first: the
            // CP850 byte 0x87 (ç) maps to 0xE7 and gives \'e7.
            out += "\\'";
            out += kHex[*w >> 4];
            out += kHex[*w & 0x0F];
        } else {
            out += '?';
        }
    }
    return out;
}

std::string rate_with_comma(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '.') c = ',';
    // Bytes 7 and 8 are the third and fourth decimals of an 8-byte rate. "  1.5025" keeps them
    // because 25 is not zero; a text of another length is never shortened.
    if (text.size() == 8 && platform::leading_value(platform::substr1(out, 7, 2)) == 0.0) out.resize(6);
    return platform::rtrim(out);
}

std::string annual_rate_remark(std::string_view rate_text) {
    std::string r(rate_text);
    for (char& c : r)
        if (c == '.') c = ',';
    // Only leading blanks are removed, so "  12.68" gives "(=12,68% ao ano)", while a trailing
    // blank would stay before the percent sign.
    return "(=" + platform::ltrim(r) + "% ao ano)";
}

}  // namespace trq
