/*
 * Works out what two FGTS balances lost when part of the remuneration of 01/1989 and 04/1990 was
 * not credited, and lays the result out as RTF rows. The screen in JAM picks the class with
 * fgts_class, finds the update month with fgts_update_row, passes that month's index to
 * fgts_losses and hands the same class, balances and losses to fgts_report. No state is kept
 * between calls, so the arguments must match: an index from the other class's column would give
 * wrong figures without any error.
 */
#include "comparisons/fgts_losses.h"

#include "platform/text/number.h"

namespace trq::comparisons {

using platform::picture_text;
using platform::round_to;

namespace {

std::string percent(double x) { return picture_text(x, "999.9999") + "%"; }
std::string mm_yyyy_slash(platform::Month m) { return platform::zero_pad(m.month(), 2) + "/" + std::to_string(m.year()); }

}  // namespace

// Both sets are statics, so the returned reference stays valid after the call and the caller may
// keep it.
const FgtsClass& fgts_class(char typed) {
    static const FgtsClass k3{'3', 1.879083, 1.002466, 0.075396, 6.936777, indices::Col::JAM_3};
    static const FgtsClass k6{'6', 1.893071, 1.004867, 0.083934, 7.989195, indices::Col::JAM_6};
    return typed == '3' ? k3 : k6;
}

std::optional<std::size_t> fgts_update_row(const indices::IndexTable& rows, platform::Month current) {
    if (rows.empty()) return std::nullopt;
    // JAM_3 alone decides how far to go back, so the row found also serves the 6 % class. The `k >
    // 0` test keeps the unsigned index from wrapping: when every JAM_3 is 0 the result is row 0,
    // not an empty answer.
    std::size_t k = indices::find_month(rows, current).value_or(rows.size() - 1);
    while (k > 0 && rows[k][indices::Col::JAM_3] == 0.0) --k;
    return k;
}

FgtsLosses fgts_losses(const FgtsClass& c, double balance_88, double balance_90, double index) {
    FgtsLosses l;
    // The missing share applies to the balance with its remuneration, and the division brings
    // cruzados to cruzados novos. In the 3 % class Cz$ 1,000,000.00 gives 1,000,000 x 0.1665 x
    // 1.879083 / 1000 = 312.87.
    l.per0189 = round_to(balance_88 * kMissing89 * c.credited_89 / kCruzados, 2);
    l.per0490 = round_to(balance_90 * kMissing90 * c.credited_90, 2);
    l.value_89 = l.per0189 / c.base_89 * index;
    l.coef_89 = index / c.base_89;
    l.value_90 = round_to(l.per0490 / c.base_90 * index, 2);
    l.coef_90 = index / c.base_90;
    l.credited_89 = round_to(balance_88 * c.credited_89 / kCruzados, 2);
    // With 10,000.00 in the 3 % class this is 10,000 x 0.002466 = 24.66.
    l.credited_90 = round_to(balance_90 * (c.credited_90 - 1.0), 2);
    return l;
}

double due_percent(double credited_factor, double missing) {
    // For 1989 in the 3 % class, 1.879083 x 1.1665 - 1 gives 119.1950 % due, against the 87.9083 %
    // credited.
    return round_to((credited_factor * (1.0 + missing) - 1.0) * 100.0, 4);
}

Doc fgts_report(const FgtsClass& c, double balance_88, double balance_90, const FgtsLosses& l, platform::Month update,
                std::string_view today) {
    Doc d;
    auto line = [&d](int col, std::string text) { d.push_back({1, {{col, std::move(text)}}}); };
    const bool y89 = balance_88 > 0.0, y90 = balance_90 > 0.0;
    const std::string upto = mm_yyyy_slash(update);
    const std::string juros = std::string(" (Juros ") + c.name + "%)";
    line(0, R"(\viewkind4\uc1\pard\li852\lang1046\f4\fs20\par)");
    line(8, R"(\b\f1\li284\fs24          C\'c1LCULO DAS PERDAS DO FGTS \b0\fs16\par)");
    line(0, R"(\pard\li284\f1\b\i0\f4\fs16)");
    line(0, R"(\par \pard\b0\fs16 )");
    line(0, R"(\par \b \li1124 C\'c1LCULO V\'c1LIDO PARA )" + upto);
    line(0, std::string(R"(\par JUROS REMUNERAT\'d3RIOS )") + c.name + "%");
    if (y89) line(0, R"(\par CORRE\'c7\'c3O MONET\'c1RIA JAM 03/1989 a )" + upto);
    if (y89 && y90) line(0, R"(\par                    JAM 05/1990 a )" + upto);
    if (!y89 && y90) line(0, R"(\par CORRE\'c7\'c3O MONET\'c1RIA JAM 05/1990 a )" + upto);
    auto block = [&](std::string_view plan, std::string_view saldo, double balance, double credited, double missing,
                     std::string_view share) {
        line(0, R"(\par )");
        line(0, std::string(plan) + juros);
        d.push_back({1, {{0, std::string(saldo)}, {29, picture_text(balance, "999,999,999,999.99")}}});
        line(0, R"(\par Remunera\'e7\'e3o creditada......... = )" + percent(round_to((credited - 1.0) * 100.0, 4)));
        line(0, R"(\par Remunera\'e7\'e3o devida ()" + std::string(share) + ").. = " + percent(due_percent(credited, missing)));
    };
    if (y89) block(R"(\par PLANO VER\'c3O (JAN/89))", R"(\par Saldo em 01/12/1988 Cz$)", balance_88, c.credited_89, kMissing89, "+16,65%");
    if (y90) block(R"(\par PLANO COLLOR I (ABR/90))", R"(\par Saldo em 02/04/1990 Cr$)", balance_90, c.credited_90, kMissing90, "+44,80%");
    line(0, R"(\par )");
    line(0, R"(\par AUTOR:)");
    line(0, R"(\par \b0 )");
    line(0, R"(\par \b REF.       REM. DEVIDA     REM.CRED.     VLR.PERDAS   VAR. JAM  VLR.CORRIG.R$)");
    // The due column is the sum of the two rounded amounts beside it, so the row adds up to the
    // cent: 1,879.08 + 312.87 = 2,191.95.
    auto row = [&d](std::string_view ref, double credited, double loss, double coef, double value) {
        d.push_back({1,
                     {{0, R"(\par \b0 )" + std::string(ref)},
                      {18, picture_text(credited + loss, "99,999,999.99")},
                      {33, picture_text(credited, "9,999,999.99")},
                      {47, picture_text(loss, "99,999,999.99")},
                      {62, picture_text(coef, "99.999999")},
                      {74, picture_text(value, "9,999,999.99")}}});
    };
    if (y89) row("03/1989", l.credited_89, l.per0189, l.coef_89, l.value_89);
    if (y90) row("05/1990", l.credited_90, l.per0490, l.coef_90, l.value_90);
    // A zero balance has a zero value, so the total needs no test of which rows were printed.
    d.push_back({1,
                 {{0, R"(\par \b TOTAL.......................................................R$)"},
                  {73, picture_text(l.value_89 + l.value_90, "9,999,999.99")}}});
    line(0, R"(\par \b0 )");
    line(2, R"(\par)");
    line(0, std::string(R"(C\'e1lculo impresso em )") + std::string(today));
    for (int i = 0; i < 3; ++i) line(0, R"(\par )");
    line(0, R"(\par )");
    return d;
}

}  // namespace trq::comparisons
