/*
 * Compares how a set of index series varied between two months and lays the result out twice, as a
 * screen text and as RTF report lines. compute_variation comes first: it takes the currency
 * factors, reads each series and records the percentages, the extremes and the number format in
 * one VariationResult. Both layouts then only read that result, and they share the helpers for
 * marks, notes and bar lengths, so that screen and report agree. The table of currency reforms
 * drives both the conversion and the currency names.
 */
#include "comparisons/variation.h"

#include <cmath>

#include "comparisons/comparative.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq::comparisons {

using namespace platform::literals;
using platform::Date;
using platform::picture_text;

namespace {

// The reforms, latest first: before each date a month's values are in the older currency.
struct Reform {
    // First day of the newer currency; a month counts as older when its own first day falls before
    // it.
    Date day;
    double factor;            // 1: a change of name only
    std::string_view symbol;  // the currency before the date
};

// The order is relied on: currency_text lets later entries overwrite earlier ones, and
// currency_factors takes entry 0 as the latest reform.
const std::array<Reform, 7>& reforms() {
    static const std::array<Reform, 7> k{{
        {Date::from_ymd(1994, 7, 1), 2750.0, " CR$"},
        {Date::from_ymd(1993, 8, 1), 1000.0, " Cr$"},
        {Date::from_ymd(1990, 3, 16), 1.0, " NCz$"},
        {Date::from_ymd(1989, 1, 16), 1000.0, " Cz$"},
        {Date::from_ymd(1986, 2, 28), 1000.0, " Cr$"},
        {Date::from_ymd(1970, 5, 15), 1.0, " NCr$"},
        {Date::from_ymd(1967, 2, 13), 1000.0, " Cr$"},
    }};
    return k;
}

std::string currency_text(Month m) {
    std::string symbol = " R$";
    // There is no break, so the oldest reform still ahead of the month wins. January 1990 lies
    // before the entries of 1994, 1993 and March 1990 but not before that of 1989, and ends with "
    // NCz$".
    for (const Reform& r : reforms())
        if (m.first_day() < r.day) symbol = r.symbol;
    return "Moeda em 01." + m.mm_yyyy() + symbol;
}

// Above this a percentage no longer fits the eight whole digits of the picture with decimals.
constexpr double kWholeAbove = 99999999.0;
// The picture without decimals has twelve digits; from this value on the mark (d) stands in for
// the number.
constexpr double kTooLarge = 999999999999.0;

// The marks of a series without values, and the notes a text sets.
std::string_view missing_mark(const SeriesVariation& s) {
    // Meant for series without values only: the last return does not test anything, so a complete
    // series would also get "(b)".
    if (s.initial <= 0.0 && s.final_value <= 0.0) return "(c)";
    if (s.final_value <= 0.0) return "(a)";
    return "(b)";
}

struct Notes {
    bool a = false, b = false, c = false, d = false, e = false;
    void missing(const SeriesVariation& s) {
        const std::string_view m = missing_mark(s);
        (m == "(c)" ? c : m == "(a)" ? a : b) = true;
    }
};

std::string variation_text_of(const VariationResult& r, double v) {
    // One value above kWholeAbove sets r.whole for the result, so the whole column drops its
    // decimals and stays uniform.
    if (v > kWholeAbove || r.whole) return picture_text(v, "999,999,999,999") + "%";
    return picture_text(v, "99,999,999.9999") + "%";
}

std::string trimmed(std::string_view s) { return platform::rtrim(s); }

std::string filled(std::string_view name, std::size_t width, char fill) {
    std::string s = trimmed(name);
    while (s.size() < width) s += fill;
    return s;
}

std::string extreme(const VariationResult& r, std::size_t k) {
    // The positions in the result count from 1, while k counts from 0. When one series is both
    // extremes, "Maior" wins.
    const int n = static_cast<int>(k) + 1;
    if (n == r.largest_at) return "Maior";
    if (n == r.smallest_at) return "Menor";
    return {};
}

// Repeats the tests the layouts use for their marks, so that each mark shown has its explanation
// below. A series without values skips the other tests, as it has no variation to judge.
Notes notes_of(const VariationResult& r) {
    Notes n;
    for (const SeriesVariation& s : r.series) {
        if (!s.has_values()) {
            n.missing(s);
            continue;
        }
        if (s.variation >= kTooLarge) n.d = true;
        if (bar_length(s.variation, r.largest) < 0) n.e = true;
    }
    return n;
}

std::string period(const VariationResult& r) {
    return "01." + r.initial.mm_yyyy() + " a 01." + r.final_month.mm_yyyy();
}

}  // namespace

// Each month collects the factors of the reforms still ahead of it, so reforms later than both
// months cancel out in the quotient. From January 1990 to January 1994, convf is 2750 x 1000 x 1 =
// 2,750,000 and convi is 2750, which leaves 1000.
CurrencyFactors currency_factors(Month initial, Month final_month) {
    CurrencyFactors f;
    for (const Reform& r : reforms()) {
        if (initial.first_day() < r.day) f.convf *= r.factor;
        if (final_month.first_day() < r.day) f.convi *= r.factor;
    }
    f.txt2 = currency_text(initial);
    f.txt3 = currency_text(final_month);
    if (initial.first_day() < reforms()[0].day)
        f.txt = R"(O Fator de Atualiza\'e7\'e3o j\'e1 computa as convers\'f5es monet\'e1rias.)";
    return f;
}

VariationResult compute_variation(Month initial, Month final_month, indices::SelicMode selic,
                                  const worksheet::IndexSource& official, const worksheet::IndexSource& exclusive) {
    VariationResult r;
    r.initial = initial;
    r.final_month = final_month;
    r.conv = currency_factors(initial, final_month);
    for (std::size_t k = 0; k < kVariationCount; ++k) {
        const char code = kVariationCodes[k];
        // Codes Q to T are read from the exclusive source, the rest from the official one.
        const bool excl = code >= 'Q' && code <= 'T';
        const SeriesValues v = series_values(code, initial, final_month, selic, excl ? exclusive : official);
        SeriesVariation& s = r.series[k];
        s.initial = v.start;
        s.final_value = v.end;
        // A series without values stays out of the extremes and of the number format.
        if (!s.has_values()) continue;
        // Both values are brought to one currency first. With convf 2750, convi 1, an initial
        // value of 1000 and a final one of 2, this gives (5500 / 1000 - 1) x 100 = 450 %. The
        // factor below is the plain quotient, here 0.002.
        s.variation = (s.final_value * r.conv.convf / (s.initial * r.conv.convi) - 1.0) * 100.0;
        s.factor = s.final_value / s.initial;
        if (s.variation > kWholeAbove) r.whole = true;
        const int n = static_cast<int>(k) + 1;
        // The comparisons are strict, so on a tie the earlier series keeps the place.
        if (s.variation < r.smallest) {
            r.smallest = s.variation;
            r.smallest_at = n;
        }
        if (s.variation > r.largest) {
            r.largest = s.variation;
            r.largest_at = n;
        }
    }
    return r;
}

// Scales the bars so that the largest variation takes 60 characters: with a largest of 200, a
// variation of 50 gives 15. A slightly negative value can round to 0 and then has neither a bar
// nor the mark (e).
long bar_length(double variation, double largest) {
    // Without a positive largest value there is no scale and the division could be by zero, so
    // only the sign is reported.
    if (!(largest > 0.0)) return variation < 0.0 ? -1 : 0;
    return std::lround(platform::round_to(variation * (60.0 / largest), 0));
}

// Builds the table, the bar chart and the notes in one Doc. The down of each line carries the
// spacing: the first series of each block moves 2 rows to leave a blank one, the others 1.
Doc variation_text(const VariationResult& r, const std::array<std::string, kVariationCount>& labels) {
    Doc d;
    const Notes notes = notes_of(r);
    d.push_back({1, {{3, std::string("Variação dos Índices de: "_cp) + period(r)}}});
    d.push_back({2, {{3, std::string("Índice                 Variação     Fator de Atualização"_cp)}}});
    for (std::size_t k = 0; k < kVariationCount; ++k) {
        const SeriesVariation& s = r.series[k];
        DocLine line{k == 0 ? 2 : 1, {{3, filled(labels[k], 13, '_')}}};
        if (s.has_values()) {
            // Only the percentage gives way to the mark; the factor is still printed.
            if (s.variation >= kTooLarge) line.pieces.push_back({30, "(d)"});
            else line.pieces.push_back({18, variation_text_of(r, s.variation)});
            line.pieces.push_back({38, picture_text(s.factor, "9999.99999999")});
        } else {
            line.pieces.push_back({30, std::string(missing_mark(s))});
            line.pieces.push_back({48, std::string(missing_mark(s))});
        }
        if (const std::string e = extreme(r, k); !e.empty()) line.pieces.push_back({54, e});
        d.push_back(std::move(line));
    }
    d.push_back({4, {{3, std::string("Gráfico  dos Índices de: "_cp) + period(r)}}});
    for (std::size_t k = 0; k < kVariationCount; ++k) {
        const SeriesVariation& s = r.series[k];
        DocLine line{k == 0 ? 2 : 1, {{3, filled(labels[k], 13, '_')}}};
        if (!s.has_values()) {
            line.pieces.push_back({17, std::string(missing_mark(s))});
        } else if (const long n = bar_length(s.variation, r.largest); n > 0) {
            line.pieces.push_back({17, std::string(static_cast<std::size_t>(n), '\xDC')});
        } else if (n < 0) {
            line.pieces.push_back({17, "(e)"});
        }
        d.push_back(std::move(line));
    }
    d.push_back({3, {{3, "Para imprimir este levantamento: pressione a tecla <Esc>"}}});
    d.push_back({1, {{3, std::string("e, no menu, selecione a opção <Imprimir>."_cp)}}});
    std::vector<std::string> texts;
    if (notes.a) texts.emplace_back("(a) Índice final não disponível para o mês da pesquisa."_cp);
    if (notes.b) texts.emplace_back("(b) Índice inicial não disponível para o mês da pesquisa."_cp);
    if (notes.c) texts.emplace_back("(c) Índices, inicial e final, não disponíveis."_cp);
    if (notes.d) texts.emplace_back("(d) Variação ultrapassa 999.999.999.999%."_cp);
    if (notes.e) texts.emplace_back("(e) Índice negativo."_cp);
    for (std::size_t i = 0; i < texts.size(); ++i) d.push_back({i == 0 ? 2 : 1, {{3, texts[i]}}});
    if (notes.a || notes.b || notes.c) d.push_back({2, {{3, std::string("A tecla <F6> apresenta período cadastrado."_cp)}}});
    return d;
}

// Each Piece is a full report line that carries its own \par, unlike the Doc of the screen text,
// and the accents are written as RTF escapes.
std::vector<Piece> variation_report(const VariationResult& r, const std::array<std::string, kVariationCount>& labels,
                                    std::string_view user_line, std::string_view stamp) {
    std::vector<Piece> out;   // one line each
    const Notes notes = notes_of(r);
    auto add = [&out](int col, std::string text) { out.push_back({col, std::move(text)}); };
    const std::string_view par = R"(\par)";
    add(3, R"(Varia\'e7\'e3o dos \'edndices de: )" + period(r) + R"(\par \par)");
    add(3, R"(\'cdndice                 Varia\'e7\'e3o  Fator de Atualiza\'e7\'e3o \par)");
    auto label = [&labels](std::size_t k) { return filled(labels[k], 12, '-') + ">"; };
    for (std::size_t k = 0; k < kVariationCount; ++k) {
        const SeriesVariation& s = r.series[k];
        std::string line = label(k);
        auto at = [&line](std::size_t col, std::string_view text) {
            // Columns are those of the page, but the line itself is added at column 3, hence the 3
            // taken off: column 18 pads the line to 15 characters. A line already past the column
            // is not cut, and the text simply follows.
            if (line.size() + 3 < col) line.resize(col - 3, ' ');
            line += text;
        };
        if (s.has_values()) {
            if (s.variation >= kTooLarge) at(30, "(d)");
            else at(18, variation_text_of(r, s.variation));
            at(35, picture_text(s.factor, "9999.99999999"));
        } else {
            at(30, missing_mark(s));
            at(45, missing_mark(s));
        }
        at(51, extreme(r, k));
        at(79, par);
        add(3, line);
    }
    add(79, std::string(par));
    add(3, r.conv.txt2 + "; " + r.conv.txt3 + R"(. \par \par \par)");
    add(3, R"(Gr\'e1fico  dos \'edndices de: )" + period(r) + R"(\par)");
    add(3, std::string(par));
    for (std::size_t k = 0; k < kVariationCount; ++k) {
        const SeriesVariation& s = r.series[k];
        std::string line = label(k);
        // The label normally has 13 characters, so the bar begins after one blank. Here resize
        // also cuts a longer label, which keeps the bars aligned.
        line.resize(14, ' ');
        if (!s.has_values()) line += missing_mark(s);
        else if (const long n = bar_length(s.variation, r.largest); n > 0)
            line += R"(\cf1\b )" + std::string(static_cast<std::size_t>(n), 'x') + R"(\cf0\b0)";
        else if (n < 0) line += "(e)";
        // The control words count as characters too: a bar of 60 makes 14 + 7 + 60 + 7 = 88, so
        // \par follows at once instead of being padded out to column 79.
        if (line.size() + 3 < 79) line.resize(76, ' ');
        add(3, line + std::string(par));
    }
    add(0, std::string(par));
    if (notes.a) add(3, R"((a) \'cdndice final n\'e3o dispon\'edvel para o m\'eas da pesquisa.\par)");
    if (notes.b) add(3, R"((b) \'cdndice inicial n\'e3o dispon\'edvel para o m\'eas da pesquisa.\par)");
    if (notes.c) add(3, R"((c) \'cdndices, inicial e final, n\'e3o dispon\'edveis.\par)");
    if (notes.d) add(3, R"((d) Varia\'e7\'e3o ultrapassa 999.999.999.999%\par)");
    if (notes.e) add(3, R"((e) \'cdndice negativo.\par)");
    // Above 1 only when a reform that changed the value lies between the two months; a mere change
    // of name has factor 1 and adds no converter line.
    const double quotient = r.conv.convf / r.conv.convi;
    if (quotient > 1.0) {
        if (!r.conv.txt.empty()) add(3, r.conv.txt + std::string(par));
        // The picture below holds 16 digits. The product of all the factors in the table is
        // 2.75e15, which still fits.
        if (quotient < 1e16) {
            std::string line = "Conversor: ";
            line.resize(12, ' ');
            line += picture_text(quotient, "9,999,999,999,999,999");
            line.resize(std::max<std::size_t>(line.size(), 67), ' ');
            add(3, line + std::string(par));
        }
    }
    add(0, std::string(par));
    add(20, std::string(user_line) + std::string(par));
    add(20, std::string(stamp) + std::string(par));
    return out;
}

}  // namespace trq::comparisons
