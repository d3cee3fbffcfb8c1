#include "platform/text/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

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
        r.int_part = "0";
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
    std::string text = decimal_text(x, decimals);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string decimal_text(double x, int decimals) {
    Rounded r = round_decimal(x, decimals);
    std::string out = r.negative ? "-" : "";
    out += r.int_part;
    if (decimals > 0) out += '.' + r.frac_part;
    return out;
}

std::optional<std::string> fixed_field(double x, int width, int decimals) {
    if (!std::isfinite(x)) return std::nullopt;
    std::string t = decimal_text(x, decimals);
    if (static_cast<int>(t.size()) > width) return std::nullopt;
    return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

std::string fixed_text(double x, int width, int decimals) {
    if (auto f = fixed_field(x, width, decimals)) return *f;
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

std::string zero_pad(long long n, int width) {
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

std::string picture_text(double x, std::string_view picture, bool comma_decimal) {
    const PictureDigits pd = picture_digits(picture);
    Rounded r = round_decimal(x, pd.decimals);
    const auto point_pos = picture.find('.');
    const std::string_view int_pic = picture.substr(0, point_pos);
    std::string out(picture);
    // Integer places, filled from the right.
    const std::string& digits = r.int_part;
    int need = static_cast<int>(digits.size()) + (r.negative ? 1 : 0);
    bool overflow = need > pd.integers || (pd.integers == 0 && r.int_part != "0");
    if (overflow) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (picture[i] == '9') out[i] = '*';
            else if (picture[i] == '.' && i == point_pos) out[i] = comma_decimal ? ',' : '.';
            else if (picture[i] == ',' && i < point_pos) out[i] = comma_decimal ? '.' : ',';
        }
        return out;
    }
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
    if (r.negative) {
        // The sign goes just before the first digit written; need <= integers guarantees a place.
        int i = last_written - 1;
        while (i >= 0 && int_pic[static_cast<std::size_t>(i)] != '9' && int_pic[static_cast<std::size_t>(i)] != ',') --i;
        if (i >= 0) out[static_cast<std::size_t>(i)] = '-';
    }
    if (point_pos != std::string_view::npos) {
        out[point_pos] = comma_decimal ? ',' : '.';
        std::size_t fi = 0;
        for (std::size_t i = point_pos + 1; i < out.size(); ++i)
            if (picture[i] == '9') out[i] = r.frac_part[fi++];
    }
    return out;
}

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
            std::string fixed = "-0" + std::string(sv.substr(1));
            res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), v);
            if (res.ec == std::errc()) return v;
        }
        if (!sv.empty() && sv[0] == '.') {
            std::string fixed = "0" + std::string(sv);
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
