// The variation of every index series between the starts of two months, with the
// currency reforms taken out, the update factor, the largest and the smallest variation
// and a bar chart: the computation, its text file and its report lines.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comparisons/screen_parts.h"
#include "indices/options.h"
#include "worksheet/index_source.h"

namespace trq::comparisons {

/// The 27 series: the 23 official ones in the comparison's order, then the exclusive
/// tables Q to T.
inline constexpr std::string_view kVariationCodes = "1234567890ABDEFGIJCLMNPQRST";
inline constexpr std::size_t kVariationCount = kVariationCodes.size();

/// `TAMANHO`: the factors that bring the two months' index values into one currency, and
/// the currency texts of the report.
struct CurrencyFactors {
    double convf = 1.0;   // applied to the final value: reforms after the initial month
    double convi = 1.0;   // applied to the initial value: reforms after the final month
    std::string txt;      // the conversion remark (RTF) when the initial month is before the Real
    std::string txt2;     // "Moeda em 01." + initial + its currency
    std::string txt3;     // the same for the final month
};
[[nodiscard]] CurrencyFactors currency_factors(Month initial, Month final_month);

/// One series between the two months.
struct SeriesVariation {
    double initial = 0.0;   // MBTN_TRI (0: missing)
    double final_value = 0.0;   // MBTN_TRF
    [[nodiscard]] bool has_values() const { return initial > 0.0 && final_value > 0.0; }
    double variation = 0.0; // percent, the conversions applied
    double factor = 0.0;    // F / I
};

struct VariationResult {
    Month initial, final_month;
    CurrencyFactors conv;
    std::array<SeriesVariation, kVariationCount> series{};
    double largest = 0.0;    // P
    int largest_at = 0;      // Q, 1-based; 0 none
    double smallest = 1e20;  // U
    int smallest_at = 0;     // S
    bool whole = false;      // MAIOR: some variation above 99.999.999 %
};

/// Every series computed: codes 1-P from `official`, Q-T from `exclusive` (the values
/// as the comparative update reads them, the Selic rule of code D included).
[[nodiscard]] VariationResult compute_variation(Month initial, Month final_month, indices::SelicMode selic,
                                                const worksheet::IndexSource& official,
                                                const worksheet::IndexSource& exclusive);

/// The bar of a variation: its length in characters (60 for the largest); nothing when no
/// variation is above 0.
[[nodiscard]] long bar_length(double variation, double largest);

/// The text of `temp\lev.txt` (CP850) and the lines of the report (RTF). `labels` are the
/// 27 series labels as the variables hold them; `user_line` the settings' first label,
/// ": " and the user's name; `stamp` "TRQ " + today + three blanks + the time.
[[nodiscard]] Doc variation_text(const VariationResult& r, const std::array<std::string, kVariationCount>& labels);
[[nodiscard]] std::vector<Piece> variation_report(const VariationResult& r,
                                                  const std::array<std::string, kVariationCount>& labels,
                                                  std::string_view user_line, std::string_view stamp);

/// The report's own header line.
inline constexpr std::string_view kVariationRtfHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern\fprq1\fcharset0 Courier New;}})"
    R"({\colortbl ;\red255\green0\blue0;}{\*\generator Msftedit 5.41.15.1515;}\viewkind4\uc1\pard\li568\lang1033\f0\fs20)"
    R"(  \f1\fs16\par)";

}  // namespace trq::comparisons
