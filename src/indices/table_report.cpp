/*
 * Builds the printed lines of the index and Selic tables as text pieces at columns, with the RTF
 * words among them. The largest index of a table first fixes one index column, and each month then
 * carries that column into its line. Both steps take their places from the same rule and picture,
 * which keeps the shift in step with the printed width. Pieces go in from left to right, because a
 * colour word moves the ones added after it.
 */
#include "indices/table_report.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text/number.h"

namespace trq::indices {

namespace {

constexpr std::string_view kRed = "\\cf6", kBlack = "\\cf1";

bool is_federal(char code) { return code >= 'D' && code <= 'G'; }

// The digits of the integer part of |x| once rounded to `decimals`.
int integer_digits(double x, int decimals) {
    // Rounding comes before counting because it can add a digit: 999.999 with 2 decimals becomes
    // 1000.00 and counts 4.
    std::string t = platform::decimal_text(std::fabs(x), decimals);
    auto point = t.find('.');
    return static_cast<int>(point == std::string::npos ? t.size() : point);
}

// The places of a layout's index: minimum wages with 2 decimals, the exclusive series of
// the printed table with 4, every other index with 8.
struct IndexPlaces {
    int integers, decimals;
};
IndexPlaces index_places(char code, BodyLayout layout) {
    // Code B is tested first, so it keeps its 2 decimals even in the exclusive layout. Each pair
    // comes to 16 characters with commas and point, such as 999,999.99999999 for 6 and 8.
    if (code == 'B') return {10, 2};
    if (layout == BodyLayout::Exclusive) return {9, 4};
    return {6, 8};
}

std::string picture(int integers, int decimals, bool thousands) {
    std::string pic;
    for (int i = integers; i > 0; --i) {
        pic += '9';
        if (thousands && i > 1 && (i - 1) % 3 == 0) pic += ',';
    }
    if (decimals > 0) pic += '.' + std::string(static_cast<std::size_t>(decimals), '9');
    return pic;
}

}  // namespace

void ReportLine::put(int col, std::string text) { pieces_.push_back({col + n_, std::move(text)}); }

// The word itself takes the old offset. The 5 is fixed, so a word must be four characters long,
// plus its blank.
void ReportLine::colour(int col, std::string_view word) {
    pieces_.push_back({col + n_, std::string(word)});
    n_ += 5;
}

std::string report_number(double x, int integers, int decimals, bool thousands) {
    // The sign needs a place of its own, but only if something is left after rounding: -12345.5
    // with 4 decimals needs 6 places, while -0.00001 needs 1.
    const int needed = integer_digits(x, decimals) + (x < 0 && platform::round_to(x, decimals) != 0.0 ? 1 : 0);
    return platform::picture_text(x, picture(std::max(integers, needed), decimals, thousands));
}

std::optional<double> correction_factor(double final_index, double month_index) {
    if (final_index == 0.0 || month_index == 0.0) return std::nullopt;
    return final_index / month_index;
}

std::string slashed_month(Month m) { return platform::zero_pad(m.month(), 2) + "/" + platform::zero_pad(m.year(), 4); }

IndexColumn index_column(char code, BodyLayout layout, double largest_index) {
    const IndexPlaces own = index_places(code, layout);
    const int needed = integer_digits(largest_index, own.decimals);
    if (needed < own.integers) return {};
    const int integers = std::max(own.integers + 1, needed);
    // The usual column ends at 24; the wider one starts at 10.
    const int width = static_cast<int>(picture(integers, own.decimals, true).size());
    // The wider column ends at 9 + width, and the shift is the excess over 24. Seven places with 8
    // decimals make 18 characters, ending at 27: shift 3.
    return {integers, 10 + width - 25};
}

ReportLine body_line(const BodyMonth& m) {
    ReportLine line;
    line.put(1, slashed_month(m.month));
    const IndexPlaces own = index_places(m.code, m.layout);
    const int s = m.column.shift;
    line.put(s > 0 ? 10 : 9, report_number(m.index, m.column.integers > 0 ? m.column.integers : own.integers,
                                           own.decimals, true));
    if (m.code != 'B') {
        const std::string variation = report_number(m.variation, 4, 4, false);
        // The colour follows the rounded value, so -0.00001 stays uncoloured. The closing word
        // sits at 36 because the usual variation fills 9 characters from 27.
        if (platform::round_to(m.variation, 4) < 0) {
            line.colour(27 + s, kRed);
            line.put(27 + s, variation);
            line.colour(36 + s, kBlack);
        } else {
            line.put(27 + s, variation);
        }
    }
    if (!m.label.empty()) line.put(38 + s, m.label);
    const int factor_col = (m.layout == BodyLayout::Exclusive ? 50 : 46) + s;
    if (m.factor) {
        const std::string factor = report_number(*m.factor, 3, 8, false);
        // The test uses the rounded factor: 0.999999999 prints as 1 and is not flagged.
        const bool flagged =
            !is_federal(m.code) && platform::round_to(*m.factor, 8) < 1.0 && m.month > Month(1994, 7);
        if (flagged) {
            line.colour(factor_col, kRed);
            line.put(factor_col, factor);
            line.colour(factor_col + 12, kBlack);
        } else {
            line.put(factor_col, factor);
        }
    }
    line.put(68 + s, std::string(month_currency(m.month, m.currency)));
    line.put(72 + s, "\\par");
    return line;
}

ReportLine selic_line(Month m, double var_selic, double selic) {
    ReportLine line;
    line.put(1, slashed_month(m));
    line.put(27, report_number(var_selic, 5, 2, false));
    line.put(46, report_number(selic, 7, 2, false));
    line.put(68, std::string(month_currency(m, CurrencyBounds::SelicAppendix)));
    line.put(72, "\\par");
    return line;
}

std::string validity_line(Month final_month) {
    return R"(Fatores de Atualiza\'e7\'e3o v\'e1lidos para )" + final_month.mm_yyyy() + R"(\par)";
}

}  // namespace trq::indices
