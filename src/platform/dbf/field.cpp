#include "platform/dbf/field.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/text/number.h"

namespace trq::platform {

bool decode_number_into(std::string_view bytes, double& value) {
    const char* p = bytes.data();
    const char* e = p + bytes.size();
    while (p < e && *p == ' ') ++p;
    while (e > p && e[-1] == ' ') --e;
    if (p == e) {
        value = 0.0;
        return true;
    }
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    // Only digits and one point: from_chars alone would also take "1e5" and "inf".
    std::uint64_t m = 0;
    const char* point = nullptr;
    int digits = 0;
    for (const char* q = p; q < e; ++q) {
        const unsigned d = static_cast<unsigned char>(*q) - static_cast<unsigned>('0');
        if (d < 10) {
            m = digits < 18 ? m * 10 + d : m;
            ++digits;
        } else if (*q == '.' && !point) {
            point = q;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    double v = 0.0;
    if (digits <= 15) {
        // The integer of the digits and the power of ten are exact doubles and the
        // division rounds correctly: the value from_chars would give, without its cost.
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        v = static_cast<double>(m) / kPow10[point ? e - point - 1 : 0];
    } else if (std::from_chars(p, e, v).ec != std::errc()) {
        return false;
    }
    value = negative ? -v + 0.0 : v;   // + 0.0 turns "-0" into 0
    return true;
}

std::optional<double> decode_number(std::string_view bytes) {
    double v = 0.0;
    if (decode_number_into(bytes, v)) return v;
    return std::nullopt;
}

// fixed_field rounds by the one rounding rule of round_to (15 significant digits, then
// halves away from zero), so the bytes are those of round_to(value, decimals).
std::optional<std::string> encode_number(double value, int width, int decimals) {
    return fixed_field(value, width, decimals);
}

bool encode_number_into(double value, int width, int decimals, char* out) {
    return fixed_field_into(value, width, decimals, out);
}

void encode_text(std::string_view text, char* out, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', width - n);
}

}  // namespace trq::platform
