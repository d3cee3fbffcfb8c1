/*
 * Works out how wide each column of the summary must be, where it starts and what text fills it.
 * The largest value of a column picks its ColumnClass: the full width with the gap, the width of
 * the printed field and the integer places. layout_of and headings_of walk the same widths in the
 * same order, one for positions and one for titles, so a change to a width or to the order of
 * blocks must be made in both. paper_of takes the resulting total width and chooses orientation,
 * font and lines per page. The text functions then format values by the same classes. Results
 * depend only on the arguments, with no state kept between calls.
 */
#include "reports/summary_columns.h"

#include <cmath>

#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq::summary {

using namespace platform::literals;

namespace {

// Integer places of a picture, with a thousands separator every three digits when asked.
std::string integer_picture(int digits, bool thousands) {
    std::string out;
    for (int i = 0; i < digits; ++i) {
        // The separator goes where a multiple of three places remains: 7 digits give 9,999,999.
        // Without the test on i, 6 digits would start with a comma.
        if (thousands && i > 0 && (digits - i) % 3 == 0) out += ',';
        out += '9';
    }
    return out;
}

// The first bound the value stays below picks the class; past the last, the last class.
template <std::size_t N>
int class_index(double v, const std::array<double, N>& bounds) {
    // The comparison is strict, so a value equal to a bound goes to the next class: 10 is not
    // below 10 and gets two digits.
    for (std::size_t i = 0; i < N; ++i)
        if (v < bounds[i]) return static_cast<int>(i);
    return static_cast<int>(N);
}

}  // namespace

ColumnClass money_class(double largest) {
    static constexpr std::array<double, 12> kBounds{1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    // The index counts from 0, so one is added to get the digits. For 1234.50 the first larger
    // bound is 1e4, at index 3: 4 digits, a field of 4 + 1 + 3 = 8 and a width of 10. From 1e12 up
    // the class stays at 13 digits.
    const int digits = class_index(largest, kBounds) + 1;
    const int field = digits + (digits - 1) / 3 + 3;   // thousands points, comma, 2 decimals
    // The width includes two blanks that part the column from the next one. layout_of counts on
    // them when it works out the total width.
    return {field + 2, field, digits};
}

ColumnClass fls_class(double largest) {
    static constexpr std::array<double, 4> kBounds{10, 100, 1000, 10000};
    // Stops at five digits, the class for 10000 and more.
    const int digits = class_index(largest, kBounds) + 1;
    return {digits + 2, digits, digits};
}

ColumnClass factor_class(double largest) {
    static constexpr std::array<double, 2> kBounds{10, 100};
    const int digits = class_index(largest, kBounds) + 1;   // 1000 and more keep the widest class
    // The field is the digits, the comma and 8 decimals, with two blanks after it: a largest
    // factor of 12.5 gives a field of 11 and a width of 13.
    return {digits + 11, digits + 9, digits};
}

ColumnClass months_class(double largest) {
    static constexpr std::array<double, 2> kBounds{10, 100};
    const int digits = class_index(largest, kBounds) + 1;
    // Months are followed by one blank, where the numeric columns around them have two.
    return {digits + 1, digits, digits};
}

ColumnClass percent_class(double largest) {
    static constexpr std::array<double, 4> kBounds{10, 100, 1000, 10000};
    const int digits = class_index(largest, kBounds) + 1;
    // For 1234.5 there are 4 digits and one thousands point, so the field is 4 + 1 + 6 = 11 and
    // the column 13 wide.
    const int field = digits + (digits > 3 ? 1 : 0) + 6;   // thousands point, comma, 4 decimals, "%"
    return {field + 2, field, digits};
}

ColumnClass symbol_class(std::size_t longest) {
    // Shows two to four characters. An empty or one-letter symbol still gets two, so the column
    // never disappears.
    const int shown = longest > 3 ? 4 : longest == 3 ? 3 : 2;
    return {shown + 1, shown, 0};
}

Classes classes_of(const Maxima& m) {
    // The values are matched to the members of Classes by position alone. All have the same type,
    // so two swapped entries would compile and silently give columns the wrong width.
    return {fls_class(m.fls),          symbol_class(m.simb_vc),      money_class(m.vencto),
            factor_class(m.coef),      symbol_class(m.simb_pg),      money_class(m.corr),
            months_class(m.meses_comp), percent_class(m.jrs_comp),   money_class(m.comp),
            months_class(m.meses_mora), percent_class(m.jrs_mora),   money_class(m.mora),
            money_class(m.multa),      money_class(m.hono),          money_class(m.sub)};
}

// Each position is the sum of the widths before it, with col as the running total. The numbers in
// pos are those of the POS variables that ROT_POSI prints at.
Layout layout_of(const Maxima& m, const Charges& c) {
    const Classes k = classes_of(m);
    Layout l;
    auto& pos = l.pos;
    int col = 0;
    pos[1] = 0;
    col += k.fls.width;
    if (m.history) {
        l.pos01b = col;
        col += kHistoryWidth;
    }
    pos[2] = col, col += kDateWidth;
    pos[3] = col, col += k.simb_vc.width;
    pos[4] = col, col += k.vencto.width;
    pos[5] = col, col += k.factor.width;
    pos[6] = col, col += k.simb_pg.width;
    pos[7] = col, col += k.corr.width;
    // An interest block: its start date, months, accumulated %, currency and amount.
    auto interest = [&](bool due, bool start, int first, const ColumnClass& months, const ColumnClass& pct,
                        const ColumnClass& amount) {
        // The block's first position is set even when nothing is due, to the place where the next
        // block begins. The other positions of that block are then left as Layout initialises
        // them.
        pos[first] = col;
        if (!due) return;
        // Without a start date the months begin at the block's own first position, so two entries
        // of pos hold the same column.
        if (start) col += kDateWidth;
        pos[first + 1] = col, col += months.width;
        pos[first + 2] = col, col += pct.width;
        pos[first + 3] = col, col += k.simb_pg.width;
        pos[first + 4] = col, col += amount.width;
    };
    interest(c.comp, c.ini_comp, 8, k.meses_comp, k.jrs_comp, k.comp);
    interest(c.mora, c.ini_mora, 13, k.meses_mora, k.jrs_mora, k.mora);
    // A fine or fee block: its percent, currency and amount.
    auto charge = [&](bool due, int first, const ColumnClass& amount) {
        pos[first] = col;
        if (!due) return;
        col += kRateWidth;
        pos[first + 1] = col, col += k.simb_pg.width;
        pos[first + 2] = col, col += amount.width;
    };
    charge(c.multa, 18, k.multa);
    charge(c.hono, 21, k.hono);
    pos[24] = col, col += k.simb_pg.width;
    pos[25] = col, col += k.sub.width;
    // The last column is an amount, whose width ends in two blanks. They are taken off so that the
    // rules stop under the last decimal.
    l.larg = col - 2;
    return l;
}

// Repeats the walk of layout_of, but places most titles by their right end, over the end of the
// figures. It must be given the same maxima and charges as the layout.
std::vector<Heading> headings_of(const Maxima& m, const Charges& c) {
    const Classes k = classes_of(m);
    std::vector<Heading> out;
    out.push_back({0, "FLS"});
    int col = k.fls.width;
    if (m.history) {
        out.push_back({col + 2, "HISTORICO"});
        col += kHistoryWidth;
    }
    out.push_back({col + 2, "VENCTO"});
    col += kDateWidth + k.simb_vc.width + k.vencto.width - 2;   // headings end 2 before their column's end
    // A title's column is col less its length: VLR.ORIGINAL has 12 characters and so starts at col
    // - 12. A reworded title needs its number changed too.
    out.push_back({col - 12, "VLR.ORIGINAL"});
    col += k.factor.width;
    out.push_back({col - 9, "F.ATUALIZ"});
    col += k.simb_pg.width + k.corr.width;
    out.push_back({col - 10, "VLR.CORRIG"});
    auto interest = [&](bool start, const char* ini, const char* months_label, const char* jrs, const char* vlr,
                        const ColumnClass& months, const ColumnClass& pct, const ColumnClass& amount) {
        if (start) {
            col += kDateWidth;
            out.push_back({col - 9, ini});
        }
        col += months.width;
        out.push_back({col - 2, months_label});
        col += pct.width;   // ends over the "%" of its values, as every later heading ends over its own
        out.push_back({col - 8, jrs});
        col += k.simb_pg.width + amount.width;
        out.push_back({col - 8, vlr});
    };
    if (c.comp) interest(c.ini_comp, "INI.COMP", "MC", "JRS.COMP", "VLR.COMP", k.meses_comp, k.jrs_comp, k.comp);
    if (c.mora) interest(c.ini_mora, "INI.MORA", "MM", "JRS.MORA", "VLR.MORA", k.meses_mora, k.jrs_mora, k.mora);
    if (c.multa) {
        col += kRateWidth;
        out.push_back({col - 6, "MULTA %"});
        col += k.simb_pg.width + k.multa.width;
        out.push_back({col - 9, "VLR.MULTA"});
    }
    if (c.hono) {
        col += kRateWidth;
        out.push_back({col - 5, "HON. %"});
        col += k.simb_pg.width + k.hono.width;
        out.push_back({col - 8, "VLR.HON."});
    }
    col += k.simb_pg.width + k.sub.width;
    // The "\par" is not printed, so only the nine letters count in the position. It also ends the
    // heading row, and CAB_ESP adds none of its own.
    out.push_back({col - 9, "SUB-TOTAL\\par"});
    return out;
}

namespace {

struct PaperRow {
    int from, to;   // LARG from..to, both included
    bool landscape;
    int font;       // half points
    int lim_lin;
};

// The first row whose range holds LARG counts; the font in points is half the size.
constexpr std::array<PaperRow, 7> kA4{{{110, 147, true, 16, 50},
                                       {148, 169, true, 14, 57},
                                       {170, 197, true, 12, 67},
                                       {198, 237, true, 10, 81},
                                       {238, 1 << 30, true, 8, 102},
                                       {-(1 << 30), 95, false, 16, 77},
                                       {96, 109, false, 14, 89}}};
// In both tables the ranges follow on from each other without gap or overlap, and an edited row
// must keep that. The portrait rows stand last but cover the narrowest tables: Letter turns to
// landscape at 112, A4 at 110.
constexpr std::array<PaperRow, 7> kLetter{{{112, 134, true, 16, 52},
                                           {135, 155, true, 14, 60},
                                           {156, 179, true, 12, 70},
                                           {180, 217, true, 10, 84},
                                           {218, 1 << 30, true, 8, 106},
                                           {-(1 << 30), 97, false, 16, 71},
                                           {98, 111, false, 14, 81}}};

}  // namespace

// Only 2 selects A4, and any other value gives Letter. A4 with a width of 150 falls in the row 148
// to 169: landscape, font 14 and 57 lines per page.
Paper paper_of(int op41, int larg) {
    const bool a4 = op41 == 2;
    const auto& rows = a4 ? kA4 : kLetter;
    PaperRow row = rows.back();
    for (const PaperRow& r : rows)
        if (larg >= r.from && larg <= r.to) {
            row = r;
            break;
        }
    Paper out;
    out.landscape = row.landscape;
    out.li_nhas = a4 ? (row.landscape ? "26" : "80") : (row.landscape ? "27" : "81");
    // The RTF control word takes half points, while the notice shows points: 14 is written as
    // \fs14 here and as 7 below. The fonts in the tables are even, so the halving loses nothing.
    out.font_line = "\\qc \\fs" + std::to_string(row.font);
    out.lim_lin = row.lim_lin;
    const std::string_view format = a4 ? (row.landscape ? " Formato A4, Orientação Paisagem, Fonte "_cp
                                                        : " Formato A4 - Orientação Retrato, Fonte "_cp)
                                       : (row.landscape ? " Formato Carta, - Orientação Paisagem, Fonte "_cp
                                                        : " Formato Carta, - Orientação Retrato, Fonte "_cp);
    out.notice = std::string(format) + std::to_string(row.font / 2) + " ";
    return out;
}

std::string money_text(double v, const ColumnClass& c) {
    // Separators appear only from four digits up, the same rule by which money_class sizes the
    // field. If one changes, the other must too.
    return platform::picture_text(v, integer_picture(c.integers, c.integers > 3) + ".99");
}

std::string integer_text(double v, int field) { return platform::picture_text(v, integer_picture(field, false)); }

std::string factor_text(double v, const ColumnClass& c) {
    const std::string text = platform::picture_text(v, integer_picture(c.integers, false) + ".99999999");
    // A factor that does not fit is replaced by a fixed 12-character mask, the exact width of the
    // widest class: three digits, the comma and 8 decimals.
    if (text.find('*') == std::string::npos) return text;
    return "***.********";
}

std::string percent_text(double v, const ColumnClass& c) {
    return platform::picture_text(v, integer_picture(c.integers, c.integers > 3) + ".9999%");
}

std::string rate_text(double v) { return platform::picture_text(v, "999.99"); }

std::string symbol_text(std::string_view symbol, const ColumnClass& c) {
    std::string s = platform::trim(symbol);
    if (s.size() < 4) s = platform::pad_left(s, 4);
    s = platform::left(s, 4);
    // Keeps the last characters of the four-byte form: "R$" is padded to four, and a field of 2
    // gives "R$" back while a field of 3 gives a blank before it. The field must lie between 0 and
    // 4, and symbol_class yields 2 to 4.
    return s.substr(4 - static_cast<std::size_t>(c.field));
}

}  // namespace trq::summary
