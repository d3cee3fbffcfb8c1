// Text inside the program is CP850 bytes. This header converts at the edges
// (terminal, RTF, HTML) and turns UTF-8 source literals into CP850 at compile time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/cp850_tables.h"

namespace trq::platform {

/// Unicode code point of a CP850 byte as text (control codes stay control codes).
[[nodiscard]] char32_t cp850_to_unicode(unsigned char b);
/// Unicode code point the screen shows for a CP850 byte: control codes 1-31 and
/// 127 are drawn as the PC glyphs (0x18 is an up arrow), 0 as a blank.
[[nodiscard]] char32_t cp850_glyph(unsigned char b);
/// CP850 byte of a code point, or nothing when CP850 has no such character.
[[nodiscard]] std::optional<unsigned char> unicode_to_cp850(char32_t cp);
/// Windows-1252 byte of a CP850 byte, or nothing when Windows-1252 has none.
[[nodiscard]] std::optional<unsigned char> cp850_to_cp1252(unsigned char b);

/// Appends the UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t cp);

/// CP850 text as UTF-8 (control codes as themselves).
[[nodiscard]] std::string cp850_to_utf8(std::string_view cp850);
/// CP850 text as UTF-8 the way the screen draws it (PC glyphs for control codes).
[[nodiscard]] std::string cp850_to_utf8_glyphs(std::string_view cp850);
/// UTF-8 text as CP850; nothing when it is not UTF-8 or holds a character outside CP850.
[[nodiscard]] std::optional<std::string> utf8_to_cp850(std::string_view utf8);
/// UTF-8 text as CP850; throws std::invalid_argument naming the text when it cannot be.
[[nodiscard]] std::string cp850(std::string_view utf8);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Cp850Buffer {
    char bytes[N]{};
    std::size_t size = 0;
};

consteval unsigned char encode_cp850_point(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    for (int b = 0x80; b < 0x100; ++b)
        if (kCp850ToUnicode[b] == cp) return static_cast<unsigned char>(b);
    throw "character outside CP850 in a literal";   // a compile error in a consteval context
}

template <std::size_t N>
consteval Cp850Buffer<N> encode_cp850(const Utf8Literal<N>& lit) {
    Cp850Buffer<N> out;
    std::size_t i = 0;
    const std::size_t n = N - 1;
    while (i < n) {
        auto c = static_cast<unsigned char>(lit.bytes[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else throw "malformed UTF-8 in a literal";
        if (i + extra >= N) throw "truncated UTF-8 in a literal";
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(lit.bytes[i + k]);
            if ((cc & 0xC0) != 0x80) throw "malformed UTF-8 in a literal";
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += 1 + extra;
        out.bytes[out.size++] = static_cast<char>(encode_cp850_point(cp));
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCp850Storage = encode_cp850(S);

}  // namespace detail

namespace literals {
/// "Atenção"_cp is the CP850 bytes of the text; a character outside CP850 does not compile.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
    return {detail::kCp850Storage<S>.bytes, detail::kCp850Storage<S>.size};
}
}  // namespace literals

}  // namespace trq::platform
