#include "platform/dbf/field.h"

#include <charconv>
#include <cstring>

#include "platform/text/number.h"

namespace trq::platform {

std::optional<double> decode_number(std::string_view bytes) {
    const auto b = bytes.find_first_not_of(' ');
    if (b == std::string_view::npos) return 0.0;
    const auto e = bytes.find_last_not_of(' ');
    std::string_view s = bytes.substr(b, e - b + 1);
    const bool negative = s.front() == '-';
    if (negative || s.front() == '+') s.remove_prefix(1);
    // Only digits and one point: from_chars alone would also take "1e5" and "inf".
    bool point = false, digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    if (!digit) return std::nullopt;
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -v + 0.0 : v;   // + 0.0 turns "-0" into 0
}

std::optional<std::string> encode_number(double value, int width, int decimals) {
    return fixed_field(round_to(value, decimals), width, decimals);
}

void encode_text(std::string_view text, char* out, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', width - n);
}

}  // namespace trq::platform
