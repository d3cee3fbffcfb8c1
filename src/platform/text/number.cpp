#include "platform/text/number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/digit_pairs.h"

namespace trq::platform {

namespace {

// A finite double as exact decimal digits: value = digits * 10^exp10, 15 significant.
struct Decimal {
    bool negative = false;
    std::string digits;   // no leading zeros unless the value is zero ("0")
    int exp10 = 0;
};

Decimal to_decimal15(double x) {
    Decimal d;
    d.negative = std::signbit(x) && x != 0.0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));   // d.dddddddddddddde+XX
    auto e = s.find('e');
    d.digits.assign(1, s[0]);
    d.digits.append(s.substr(2, e - 2));
    int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    d.exp10 = exponent - static_cast<int>(d.digits.size() - 1);
    return d;
}

// Digits of |x| rounded to `decimals` places: integer part and fraction part texts.
struct Rounded {
    bool negative = false;
    std::string int_part;    // at least "0"
    std::string frac_part;   // exactly `decimals` digits
};

Rounded round_decimal(double x, int decimals) {
    Rounded r;
    if (x == 0.0 || !std::isfinite(x)) {
        r.int_part.assign(1, '0');
        r.frac_part.assign(static_cast<std::size_t>(decimals), '0');
        return r;
    }
    Decimal d = to_decimal15(x);
    // Lay the digits out on a fixed grid: position p holds 10^-p ... shift so that
    // the kept places are [0, n_int + decimals) and the rest is the remainder.
    std::string all = d.digits;
    int int_len = static_cast<int>(all.size()) + d.exp10;   // digits before the point
    if (int_len < 0) {
        all.insert(0, static_cast<std::size_t>(-int_len), '0');
        int_len = 0;
    }
    int keep = int_len + decimals;
    if (static_cast<int>(all.size()) < keep) all.append(static_cast<std::size_t>(keep - static_cast<int>(all.size())), '0');
    bool round_up = false;
    if (keep < static_cast<int>(all.size())) {
        round_up = keep >= 0 && all[static_cast<std::size_t>(keep)] >= '5';
        if (keep < 0) round_up = false;
        all.resize(static_cast<std::size_t>(std::max(keep, 0)));
    }
    if (round_up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++all[static_cast<std::size_t>(i)];
        } else {
            all.insert(all.begin(), '1');
            ++int_len;
        }
    }
    r.int_part = all.substr(0, static_cast<std::size_t>(int_len));
    r.frac_part = all.substr(static_cast<std::size_t>(int_len));
    auto nz = r.int_part.find_first_not_of('0');
    r.int_part = nz == std::string::npos ? "0" : r.int_part.substr(nz);
    bool zero = r.int_part == "0" && r.frac_part.find_first_not_of('0') == std::string::npos;
    r.negative = d.negative && !zero;
    return r;
}

// The same rounding as round_decimal, on a stack buffer and without allocations, for the
// sizes tables and screens use. False when the magnitude or the decimals fall outside
// the buffer; round_decimal then does the work.
struct FastRounded {
    bool negative = false;
    int int_len = 0;       // integer digits, no leading zeros, at least one
    int size = 0;          // integer digits plus the decimals
    char digits[112];
};

// A value scaled to its rounding place and clearly away from a half there rounds as the
// scaled double does: the 15-digit reduction moves a value by at most 5e-15 of itself
// and the scaling by one rounding, far less than the margin kept. False otherwise.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |x| x 10^decimals rounded to an integer n, when that is clearly away from a half; -1 otherwise.
long long scaled_integer(double x, int decimals) {
    if (decimals < 0 || decimals > 15) return -1;
    const double s = std::fabs(x) * kPow10[decimals];
    if (!(s < 1e12)) return -1;
    const auto whole = static_cast<long long>(s);   // floor: s >= 0 and below 2^53, so exact both ways
    const double frac = s - static_cast<double>(whole);
    if (std::fabs(frac - 0.5) <= s * 1e-14) return -1;
    return whole + (frac > 0.5 ? 1 : 0);
}

// Decimal digits of v, at least one: log10 from the bit length, then one comparison (v | 1
// has as many digits as v, and one bit at least).
int digit_count(unsigned long long v) {
    static constexpr auto kPowers = [] {
        std::array<unsigned long long, 20> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    v |= 1;
    const int guess = (static_cast<int>(std::bit_width(v)) * 1233) >> 12;
    return guess + (v >= kPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

bool round_scaled(double x, int decimals, FastRounded& r) {
    const long long n = scaled_integer(x, decimals);
    if (n < 0) return false;
    const auto scale = static_cast<long long>(kPow10[decimals]);
    auto end = std::to_chars(r.digits, r.digits + 20, n / scale).ptr;
    r.int_len = static_cast<int>(end - r.digits);
    long long f = n % scale;
    for (int i = decimals - 1; i >= 0; --i, f /= 10) r.digits[r.int_len + i] = static_cast<char>('0' + f % 10);
    r.size = r.int_len + decimals;
    r.negative = std::signbit(x) && n != 0;
    return true;
}

// The 15 significant digits of |x| on a grid whose first `int_len` places are the integer
// digits (leading zeros before a fraction); false when |x| is too large or too small.
bool lay_out_digits(double x, char* all, int& n, int& int_len) {
    char sci[32];   // d.dddddddddddddde[+-]XX
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 14);
    const char* e = std::find(sci, res.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
    if (exponent > 40 || exponent < -40) return false;
    n = 0;
    int_len = exponent + 1;
    if (int_len < 0) {
        std::memset(all, '0', static_cast<std::size_t>(-int_len));
        n = -int_len;
        int_len = 0;
    }
    all[n++] = sci[0];
    std::memcpy(all + n, sci + 2, 14);
    n += 14;
    return true;
}

// Keeps `keep` places of the grid, the dropped ones rounding half away from zero; a carry
// out of the first place adds an integer digit.
void round_grid(char* all, int& n, int& int_len, int keep) {
    while (n < keep) all[n++] = '0';
    if (keep >= n) return;
    const bool up = all[keep] >= '5';
    n = keep;
    if (!up) return;
    int i = n - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i >= 0) {
        ++all[i];
        return;
    }
    std::memmove(all + 1, all, static_cast<std::size_t>(n));
    all[0] = '1';
    ++n;
    ++int_len;
}

bool round_fast(double x, int decimals, FastRounded& r) {
    if (decimals < 0 || decimals > 30) return false;
    if (x == 0.0 || !std::isfinite(x)) {
        r.negative = false;
        r.int_len = 1;
        r.size = 1 + decimals;
        std::memset(r.digits, '0', static_cast<std::size_t>(r.size));
        return true;
    }
    if (round_scaled(x, decimals, r)) return true;
    char all[112];
    int n = 0, int_len = 0;
    if (!lay_out_digits(x, all, n, int_len)) return false;
    round_grid(all, n, int_len, int_len + decimals);
    int z = 0;   // leading zeros of the integer part go; one zero stays
    while (z < int_len && all[z] == '0') ++z;
    r.int_len = z == int_len ? 1 : int_len - z;
    if (z == int_len) r.digits[0] = '0';
    else std::memcpy(r.digits, all + z, static_cast<std::size_t>(int_len - z));
    std::memcpy(r.digits + r.int_len, all + int_len, static_cast<std::size_t>(decimals));
    r.size = r.int_len + decimals;
    r.negative = std::signbit(x) && std::any_of(r.digits, r.digits + r.size, [](char c) { return c != '0'; });
    return true;
}

// decimal_text of a FastRounded, into `out` (room for size + 2); returns the length.
std::size_t fast_text(const FastRounded& r, int decimals, char* out) {
    std::size_t n = 0;
    if (r.negative) out[n++] = '-';
    std::memcpy(out + n, r.digits, static_cast<std::size_t>(r.int_len));
    n += static_cast<std::size_t>(r.int_len);
    if (decimals > 0) {
        out[n++] = '.';
        std::memcpy(out + n, r.digits + r.int_len, static_cast<std::size_t>(decimals));
        n += static_cast<std::size_t>(decimals);
    }
    return n;
}

std::string group_thousands(const std::string& int_part, char sep) {
    std::string out;
    int n = static_cast<int>(int_part.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += int_part[static_cast<std::size_t>(i)];
    }
    return out;
}

}  // namespace

double round_to(double x, int decimals) {
    if (!std::isfinite(x) || x == 0.0) return x;
    // The rounded value is n / 10^decimals, both exact doubles (n < 10^12 + 1), so the IEEE
    // quotient is the double nearest to it: the very double its decimal text parses to.
    if (const long long n = scaled_integer(x, decimals); n >= 0) {
        const double q = static_cast<double>(n) / kPow10[decimals];
        return std::signbit(x) && n != 0 ? -q : q;
    }
    FastRounded f;
    if (round_fast(x, decimals, f)) {
        char buf[128];
        double v = 0.0;
        std::from_chars(buf, buf + fast_text(f, decimals, buf), v);
        return v;
    }
    std::string text = decimal_text(x, decimals);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string decimal_text(double x, int decimals) {
    FastRounded f;
    if (round_fast(x, decimals, f)) {
        char buf[128];
        return std::string(buf, fast_text(f, decimals, buf));
    }
    Rounded r = round_decimal(x, decimals);
    std::string out = r.negative ? "-" : "";
    out += r.int_part;
    if (decimals > 0) out += '.' + r.frac_part;
    return out;
}

namespace {

// fixed_field_into for the values near a half or out of the scaled integer's range, through
// the full rounding: rare, and kept out of the common path with its buffers.
[[gnu::cold]] bool rounded_field_into(double x, int width, int decimals, char* out) {
    FastRounded f;
    if (round_fast(x, decimals, f)) {
        char buf[128];
        const auto n = static_cast<int>(fast_text(f, decimals, buf));
        if (n > width) return false;
        std::memset(out, ' ', static_cast<std::size_t>(width - n));
        std::memcpy(out + (width - n), buf, static_cast<std::size_t>(n));
        return true;
    }
    const auto text = fixed_field(x, width, decimals);
    if (!text) return false;
    std::memcpy(out, text->data(), text->size());
    return true;
}

}  // namespace

bool fixed_field_into(double x, int width, int decimals, char* out) {
    if (!std::isfinite(x) || width < 0) return false;
    // The common case written straight from the scaled integer into its places, right to
    // left, once its length is known: the digits round_scaled and fast_text would give.
    if (const long long n = scaled_integer(x, decimals); n >= 0) {
        using detail::kDigitPairs;
        auto v = static_cast<unsigned long long>(n);
        const bool negative = std::signbit(x) && n != 0;
        const int digits = std::max(digit_count(v), decimals + 1);   // a zero before the point
        const int len = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
        if (len > width) return false;
        char* p = out + width;
        int d = decimals;
        for (; d >= 2; d -= 2, v /= 100) {
            p -= 2;
            std::memcpy(p, kDigitPairs + 2 * (v % 100), 2);
        }
        if (d == 1) {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        if (decimals > 0) *--p = '.';
        for (; v >= 100; v /= 100) {
            p -= 2;
            std::memcpy(p, kDigitPairs + 2 * (v % 100), 2);
        }
        if (v >= 10) {
            p -= 2;
            std::memcpy(p, kDigitPairs + 2 * v, 2);
        } else {
            *--p = static_cast<char>('0' + v);
        }
        if (negative) *--p = '-';
        std::memset(out, ' ', static_cast<std::size_t>(width - len));
        return true;
    }
    return rounded_field_into(x, width, decimals, out);
}

std::optional<std::string> fixed_field(double x, int width, int decimals) {
    if (!std::isfinite(x)) return std::nullopt;
    FastRounded f;
    if (round_fast(x, decimals, f)) {
        char buf[128];
        const auto n = static_cast<int>(fast_text(f, decimals, buf));
        if (n > width) return std::nullopt;
        std::string out(static_cast<std::size_t>(width - n), ' ');
        out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    std::string t = decimal_text(x, decimals);
    if (static_cast<int>(t.size()) > width) return std::nullopt;
    return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

std::string fixed_text(double x, int width, int decimals) {
    if (auto f = fixed_field(x, width, decimals)) return *f;
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

std::string zero_pad(long long n, int width) {
    if (n >= 0 && width <= 20) {
        char buf[20];
        const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
        const auto size = static_cast<int>(end - buf);
        if (size >= width) return std::string(buf, end);
        std::string out(static_cast<std::size_t>(width - size), '0');
        out.append(buf, end);
        return out;
    }
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size() - (n < 0 ? 1 : 0), '0');
    return n < 0 ? "-" + digits : digits;
}

std::string brazilian(double x, int decimals, bool thousands) {
    Rounded r = round_decimal(x, decimals);
    std::string out = r.negative ? "-" : "";
    out += thousands ? group_thousands(r.int_part, '.') : r.int_part;
    if (decimals > 0) out += ',' + r.frac_part;
    return out;
}

PictureDigits picture_digits(std::string_view picture) {
    PictureDigits d;
    bool after_point = false;
    for (char c : picture) {
        if (c == '.') after_point = true;
        else if (c == '9') ++(after_point ? d.decimals : d.integers);
    }
    return d;
}

namespace {

// A value that does not fit: asterisks in the digit places, the separators as shown.
std::string overflow_picture(std::string_view picture, std::size_t point_pos, bool comma_decimal) {
    std::string out(picture);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (picture[i] == '9') out[i] = '*';
        else if (picture[i] == '.' && i == point_pos) out[i] = comma_decimal ? ',' : '.';
        else if (picture[i] == ',' && i < point_pos) out[i] = comma_decimal ? '.' : ',';
    }
    return out;
}

// The sign just before the first integer digit written (at `last_written`), in the first
// digit or separator place to its left.
void place_sign(std::string& out, std::string_view int_pic, int last_written) {
    int i = last_written - 1;
    while (i >= 0 && int_pic[static_cast<std::size_t>(i)] != '9' && int_pic[static_cast<std::size_t>(i)] != ',') --i;
    if (i >= 0) out[static_cast<std::size_t>(i)] = '-';
}

// A picture filled with a rounded value: its sign, integer digits (no leading zeros, at
// least one) and exactly pd.decimals decimal digits.
std::string fill_picture(bool negative, std::string_view digits, std::string_view frac, std::string_view picture,
                         const PictureDigits& pd, bool comma_decimal) {
    const auto point_pos = picture.find('.');
    const std::string_view int_pic = picture.substr(0, point_pos);
    // Integer places, filled from the right.
    int need = static_cast<int>(digits.size()) + (negative ? 1 : 0);
    bool overflow = need > pd.integers || (pd.integers == 0 && digits != "0");
    if (overflow) return overflow_picture(picture, point_pos, comma_decimal);
    std::string out(picture);
    int di = static_cast<int>(digits.size()) - 1;
    int last_written = -1;
    for (int i = static_cast<int>(int_pic.size()) - 1; i >= 0; --i) {
        char pc = int_pic[static_cast<std::size_t>(i)];
        char& oc = out[static_cast<std::size_t>(i)];
        if (pc == '9') {
            if (di >= 0) {
                oc = digits[static_cast<std::size_t>(di--)];
                last_written = i;
            } else {
                oc = ' ';
            }
        } else if (pc == ',') {
            oc = di >= 0 ? (comma_decimal ? '.' : ',') : ' ';
        }
    }
    if (negative) place_sign(out, int_pic, last_written);   // need <= integers guarantees a place
    if (point_pos != std::string_view::npos) {
        out[point_pos] = comma_decimal ? ',' : '.';
        std::size_t fi = 0;
        for (std::size_t i = point_pos + 1; i < out.size(); ++i)
            if (picture[i] == '9') out[i] = frac[fi++];
    }
    return out;
}

// fill_picture of the value `n` / 10^decimals rounded by scaled_integer (the digits
// round_scaled gives), in one pass from the right: the decimals are the low digits of n,
// then the integer digits as long as some are left (one zero stays before the point). A
// value whose digits, or sign, find no place shows as overflow_picture.
std::string fill_scaled(long long n, bool negative, std::string_view picture, std::size_t point_pos,
                        bool comma_decimal) {
    std::string out(picture);
    auto v = static_cast<unsigned long long>(n);
    if (point_pos != std::string_view::npos) {
        for (std::size_t i = out.size() - 1; i > point_pos; --i)
            if (picture[i] == '9') {
                out[i] = static_cast<char>('0' + v % 10);
                v /= 10;
            }
        out[point_pos] = comma_decimal ? ',' : '.';
    }
    const std::string_view int_pic = picture.substr(0, point_pos);
    bool first = true;   // the units place takes a digit even when it is 0
    int last_written = -1, places = 0, written = 0;
    for (int i = static_cast<int>(int_pic.size()) - 1; i >= 0; --i) {
        const char pc = int_pic[static_cast<std::size_t>(i)];
        char& oc = out[static_cast<std::size_t>(i)];
        if (pc == '9') {
            ++places;
            if (first || v > 0) {
                oc = static_cast<char>('0' + v % 10);
                v /= 10;
                first = false;
                ++written;
                last_written = i;
            } else {
                oc = ' ';
            }
        } else if (pc == ',') {
            oc = first || v > 0 ? (comma_decimal ? '.' : ',') : ' ';
        }
    }
    if (first || v > 0 || written + (negative ? 1 : 0) > places)
        return overflow_picture(picture, point_pos, comma_decimal);
    if (negative) place_sign(out, int_pic, last_written);
    return out;
}

}  // namespace

std::string picture_text(double x, std::string_view picture, bool comma_decimal) {
    // The common case needs only the decimal places, the digit places after the point.
    const auto point_pos = picture.find('.');
    const std::string_view after_point =
        point_pos == std::string_view::npos ? std::string_view() : picture.substr(point_pos + 1);
    const auto decimals = static_cast<int>(std::count(after_point.begin(), after_point.end(), '9'));
    if (const long long n = scaled_integer(x, decimals); n >= 0)
        return fill_scaled(n, std::signbit(x) && n != 0, picture, point_pos, comma_decimal);
    const PictureDigits pd = picture_digits(picture);
    FastRounded f;
    if (round_fast(x, pd.decimals, f))
        return fill_picture(f.negative, std::string_view(f.digits, static_cast<std::size_t>(f.int_len)),
                            std::string_view(f.digits + f.int_len, static_cast<std::size_t>(pd.decimals)), picture, pd,
                            comma_decimal);
    const Rounded r = round_decimal(x, pd.decimals);
    return fill_picture(r.negative, r.int_part, r.frac_part, picture, pd, comma_decimal);
}

namespace {

// "0" (or "-0") put before a number text that starts at its point, for from_chars.
std::string with_leading_zero(std::string_view digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + 2);
    if (negative) out.push_back('-');
    out.push_back('0');
    out.append(digits);
    return out;
}

}  // namespace

std::optional<double> parse_number(std::string_view text, bool comma_decimal) {
    const char point = comma_decimal ? ',' : '.';
    const char group = comma_decimal ? '.' : '\0';
    std::string clean;
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return 0.0;
    std::size_t e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);
    bool seen_point = false, seen_digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '-' || c == '+') && clean.empty()) {
            if (c == '-') clean += '-';
            else clean += '+';
        } else if (c == ' ' && !seen_digit && !seen_point) {
            continue;   // "-  12,50": blanks between the sign and the digits
        } else if (c >= '0' && c <= '9') {
            clean += c;
            seen_digit = true;
        } else if (c == point && !seen_point) {
            clean += '.';
            seen_point = true;
        } else if (group != '\0' && c == group && !seen_point && seen_digit) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!seen_digit) return std::nullopt;
    std::string_view sv = clean;
    if (!sv.empty() && sv[0] == '+') sv.remove_prefix(1);
    double v = 0.0;
    auto res = std::from_chars(sv.data(), sv.data() + sv.size(), v);
    if (res.ec != std::errc() || res.ptr != sv.data() + sv.size()) {
        if (sv.size() >= 2 && sv[0] == '-' && sv[1] == '.') {   // "-.5"
            std::string fixed = with_leading_zero(sv.substr(1), true);
            res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), v);
            if (res.ec == std::errc()) return v;
        }
        if (!sv.empty() && sv[0] == '.') {
            std::string fixed = with_leading_zero(sv, false);
            res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), v);
            if (res.ec == std::errc()) return v;
        }
        return std::nullopt;
    }
    return v;
}

}  // namespace trq::platform

namespace trq::platform {

double leading_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string num;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') num += '-';
        ++i;
    }
    bool point = false, digit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digit = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return 0.0;
    return parse_number(num).value_or(0.0);
}

}  // namespace trq::platform
