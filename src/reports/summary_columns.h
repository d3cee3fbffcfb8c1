// The columns of the summary print: the class each column takes from its largest value
// (its width up to the next column and the field its values print in), the running
// positions of the table, its width `LARG`, and the paper the width calls for. Pure
// functions of their inputs, so the layout can be checked without a report.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trq::summary {

/// The largest value of each column after the first pass (sums joined, floors applied).
/// Lengths are those of the trimmed texts.
struct Maxima {
    double fls = 0.0;
    bool history = false;          // some record has a history that is not blank
    std::size_t simb_vc = 0, simb_pg = 0;
    double vencto = 0.0, coef = 0.0, corr = 0.0;
    double meses_comp = 0.0, meses_mora = 0.0, jrs_comp = 0.0, jrs_mora = 0.0;
    double comp = 0.0, mora = 0.0, multa = 0.0, hono = 0.0, sub = 0.0;
};

/// Which charge columns the worksheet has.
struct Charges {
    bool comp = false, mora = false, multa = false, hono = false;   // charge not "N"
    bool ini_comp = false, ini_mora = false;                       // MIMPR_COMP / MIMPR_MORA "S"
};

/// A numeric column's class: its width (up to the next column) and the field its values
/// print in, right-aligned.
struct ColumnClass {
    int width = 0;
    int field = 0;
    int integers = 0;   // integer digits of the field
};

/// Money, 2 decimals, thousands points from 4 integer digits: below 10 width 6 ... any
/// larger 22 (field = width - 2).
[[nodiscard]] ColumnClass money_class(double largest);
/// Record number: below 10, 100, 1000, 10000, larger: widths 3 to 7, fields 1 to 5.
[[nodiscard]] ColumnClass fls_class(double largest);
/// Factor with 8 decimals: below 10, 100, 1000: widths 12, 13, 14. From 1000 on the
/// column keeps width 14 and its values show as "***.********".
[[nodiscard]] ColumnClass factor_class(double largest);
/// Months: below 10, 100, larger: widths 2, 3, 4 (1 to 3 digits).
[[nodiscard]] ColumnClass months_class(double largest);
/// Accumulated %: below 10, 100, 1000, 10000, larger: widths 9, 10, 11, 13, 14, fields
/// of 1 to 5 integer digits, 4 decimals and "%".
[[nodiscard]] ColumnClass percent_class(double largest);
/// Currency symbol by the longest trimmed symbol: more than 3 characters 5, 3 gives 4,
/// fewer 3 (the last field - 1 characters of the symbol right-aligned in 4).
[[nodiscard]] ColumnClass symbol_class(std::size_t longest);

inline constexpr int kDateWidth = 12;      // due date and interest start dates
inline constexpr int kHistoryWidth = 11;   // 9 characters of history
inline constexpr int kRateWidth = 7;       // fine % and fee %, "999,99"

/// Every class of the table, from the maxima.
struct Classes {
    ColumnClass fls, simb_vc, vencto, factor, simb_pg, corr;
    ColumnClass meses_comp, jrs_comp, comp, meses_mora, jrs_mora, mora, multa, hono, sub;
};
[[nodiscard]] Classes classes_of(const Maxima& m);

/// The table: POS01 to POS25 (index 1 to 25; index 0 unused), POS01B, LARG.
struct Layout {
    std::array<int, 26> pos{};
    int pos01b = 0;
    int larg = 0;
};
/// The running column from 0, each position set before its column's width is added;
/// LARG is the last column minus 2.
[[nodiscard]] Layout layout_of(const Maxima& m, const Charges& c);

/// One text of the heading line at its column.
struct Heading {
    int col;
    std::string text;
};
/// The heading line ("FLS" ... "SUB-TOTAL\par") placed by its own running column.
[[nodiscard]] std::vector<Heading> headings_of(const Maxima& m, const Charges& c);

/// The paper chosen by the page-format choice (2 = A4, otherwise Letter) and LARG.
struct Paper {
    bool landscape = false;   // CONF2; otherwise the portrait prolog CONF
    std::string li_nhas;      // "26" / "80" A4, "27" / "81" Letter
    std::string font_line;    // "\qc \fs16" ... "\qc \fs8"
    int lim_lin = 0;          // table lines per page
    std::string notice;       // the format notice, CP850
};
[[nodiscard]] Paper paper_of(int op41, int larg);

// --- values in their fields

/// Money in its class's field: decimal comma, thousands points from 4 integer digits.
[[nodiscard]] std::string money_text(double v, const ColumnClass& c);
/// Integer (record number, months) right-aligned in `field` digits; asterisks when wider.
[[nodiscard]] std::string integer_text(double v, int field);
/// Factor with 8 decimals in its class's field; "***.********" when it does not fit.
[[nodiscard]] std::string factor_text(double v, const ColumnClass& c);
/// Accumulated % with 4 decimals and "%"; asterisks when it does not fit.
[[nodiscard]] std::string percent_text(double v, const ColumnClass& c);
/// Fine or fee percent, "999,99".
[[nodiscard]] std::string rate_text(double v);
/// The symbol right-aligned in 4 characters, then the part its class shows.
[[nodiscard]] std::string symbol_text(std::string_view symbol, const ColumnClass& c);

}  // namespace trq::summary
