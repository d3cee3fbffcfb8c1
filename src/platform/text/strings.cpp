/*
 * Byte-string routines that read a view and build their results as new values. Positions and
 * lengths out of range are clamped rather than refused, and case folding touches ASCII letters
 * alone. Trimming, padding and centring build on one another, while placeholder expansion makes
 * one pass from left to right and asks the caller's lookup for each name it meets.
 */
#include "platform/text/strings.h"

#include <algorithm>

namespace trq::platform {

// A negative len takes everything to the end, and a len beyond the end is cut by substr itself:
// substr1("abcdef", 5, 10) gives "ef".
std::string substr1(std::string_view s, long long pos, long long len) {
    if (pos < 1) pos = 1;
    auto start = static_cast<std::size_t>(pos - 1);
    if (start >= s.size() || len == 0) return {};
    if (len < 0) return std::string(s.substr(start));
    return std::string(s.substr(start, static_cast<std::size_t>(len)));
}

std::string left(std::string_view s, long long n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view s, long long n) {
    if (n <= 0) return {};
    // The min keeps size() - k from wrapping below zero when n exceeds the length.
    auto k = std::min(s.size(), static_cast<std::size_t>(n));
    return std::string(s.substr(s.size() - k));
}

std::string rtrim(std::string_view s) {
    auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string ltrim(std::string_view s) {
    auto b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string pad_right(std::string_view s, std::size_t width) {
    std::string r(s.substr(0, width));
    r.resize(width, ' ');
    return r;
}

// A text that is too long loses its right end, as in pad_right: "12345" in 3 bytes becomes "123".
std::string pad_left(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string centred(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    // Halving rounds down, so "abc" in 8 bytes gets 2 blanks before it and 3 after.
    std::size_t lead = (width - s.size()) / 2;
    return pad_right(std::string(lead, ' ') + std::string(s), width);
}

int centre_column(std::string_view s) {
    auto n = static_cast<int>(rtrim(s).size());
    return 40 - n / 2;
}

std::string replicate(std::string_view s, std::size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && up(a[i]) != up(b[i])) return false;
    return true;
}

namespace {
bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

// A value goes to the output without being scanned again, so an ampersand inside it is not
// expanded.
std::string expand_placeholders(std::string_view text, const PlaceholderLookup& lookup) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        // j starts past the ampersand, so the loop advances even without a name: in "&&x" the
        // first ampersand is copied alone and "&x" is looked up next.
        std::size_t j = i + 1;
        while (j < text.size() && is_name_char(text[j])) ++j;
        std::string_view name = text.substr(i + 1, j - i - 1);
        std::optional<std::string> value;
        if (!name.empty()) value = lookup(name);
        if (value) out += *value;
        else out.append(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace trq::platform
