// Rate equivalence: one annual, monthly or daily rate as the equivalent rates of the
// other periods, compound and simple, on the screen and as an HTML report.
#include <cmath>
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using calc::RateSource;
using platform::NumberPicture;

namespace {

// The words come back unconverted, unlike the _cp literals around them: callers pass them through
// platform::cp850 before display, and through cp1252 as well for the report.
std::string source_words(RateSource s) {
    switch (s) {
        case RateSource::Annual: return "Cálculo a partir dos Juros Anuais de ";
        case RateSource::Monthly: return "Cálculo a partir dos Juros Mensais de ";
        case RateSource::Daily: return "Cálculo a partir dos Juros Diários de ";
    }
    return {};
}

// The typed source rate as its entry field holds it: 12 or 11 characters, 7 decimals.
std::string source_rate(const calc::Equivalence& e, double typed) {
    // Four integer digits, the point and seven decimals make 12 for the annual rate; the other two
    // have three integer digits and need 11. A value that doesn't fit becomes a row of asterisks
    // of the same width.
    const int width = e.source == RateSource::Annual ? 12 : 11;
    return platform::fixed_field(typed, width, 7).value_or(std::string(static_cast<std::size_t>(width), '*'));
}

// Draws two grids, columns 1 to 43 for compound interest and 52 to 78 for simple. Horizontal rules
// take the even rows 4 to 16 and leave the odd rows for text, so the headings, entries and results
// placed elsewhere depend on this spacing.
void rules(Program& p) {
    // Single-line rules: boxes from row 4, the inner columns from row 6.
    auto cp = [](const char* s) { return platform::cp850(s); };
    for (int left : {1, 52}) {
        const int right = left == 1 ? 43 : 78;
        const int inner1 = left == 1 ? 16 : 65;
        for (int row = 4; row <= 16; row += 2)
            for (int c = left; c <= right; ++c) p.con.say(row, c, cp("─"));
        for (int row = 5; row <= 15; row += 2) {
            p.con.say(row, left, cp("│"));
            p.con.say(row, right, cp("│"));
            // Row 5 holds the title of each grid and has no inner dividers; they start at row 7,
            // the column headings.
            if (row >= 7) {
                p.con.say(row, inner1, cp("│"));
                if (left == 1) p.con.say(row, 30, cp("│"));
            }
        }
        // Corners and junctions come last because they replace characters of the lines already
        // drawn. The inner dividers open with a tee at row 6, cross the rules between, and close
        // with an inverted tee at row 16.
        for (int row = 4; row <= 16; row += 2) {
            const bool top = row == 4, bottom = row == 16;
            p.con.say(row, left, cp(top ? "┌" : bottom ? "└" : "├"));
            p.con.say(row, right, cp(top ? "┐" : bottom ? "┘" : "┤"));
            if (row >= 6) {
                const char* j = row == 6 ? "┬" : bottom ? "┴" : "┼";
                p.con.say(row, inner1, cp(j));
                if (left == 1) p.con.say(row, 30, cp(j));
            }
        }
    }
}

// Every value within the digits of its screen field (the annual rate 4, the rest 3).
bool fits(const calc::Equivalence& e) {
    // The limit itself is excluded, and infinities and NaN are refused before the comparison. An
    // annual compound rate of 1500 passes, while a simple annual rate of 1500 does not, because
    // its column has only three integer digits.
    auto within = [](double x, double limit) { return std::isfinite(x) && std::fabs(x) < limit; };
    const double three[] = {e.coef_annual, e.coef_monthly, e.coef_daily, e.monthly, e.daily,
                            e.simple_annual, e.simple_monthly, e.simple_daily,
                            e.simple_coef_annual, e.simple_coef_monthly, e.simple_coef_daily};
    for (double x : three)
        if (!within(x, 1000)) return false;
    return within(e.annual, 10000);
}

// The integer count sets the picture: 4 gives 9999.9999999, 12 characters, and 3 gives
// 999.9999999, 11 characters.
std::string n7(double x, int integers) {
    std::string picture(static_cast<std::size_t>(integers), '9');
    return pic(x, picture + ".9999999");
}

// Writes the results over the entry form. The annual rate starts at column 17 and the rates below
// it at 18, so with one more integer digit its decimal point still falls on column 21 with theirs.
// Call it only after fits has accepted the values.
void show(Program& p, const calc::Equivalence& e) {
    p.con.say(9, 17, n7(e.annual, 4));
    p.con.say(9, 31, n7(e.coef_annual, 3));
    p.con.say(9, 53, n7(e.simple_annual, 3));
    p.con.say(9, 66, n7(e.simple_coef_annual, 3));
    const double rows[2][4] = {{e.monthly, e.coef_monthly, e.simple_monthly, e.simple_coef_monthly},
                               {e.daily, e.coef_daily, e.simple_daily, e.simple_coef_daily}};
    for (int r = 0; r < 2; ++r) {
        const int row = 11 + 2 * r;
        const int cols[] = {18, 31, 53, 66};
        for (int k = 0; k < 4; ++k) p.con.say(row, cols[k], n7(rows[r][k], 3));
    }
    // The day count is three characters wide and starts where it ends level with the rates above:
    // 26 to 28 under a rate that ends at column 28.
    for (int col : {26, 39, 61, 74}) p.con.say(15, col, pic(e.days, "999"));
    // Each label is as long as the one drawn for the form, so its final blank erases the colon.
    p.con.say(9, 2, " Juros Anuais ");
    p.con.say(11, 2, "Juros Mensais ");
    p.con.say(13, 2, "Juros Diários "_cp);
    p.con.say(15, 2, "  Dias no mês "_cp);
}

// Windows-1252 bytes of a CP850 text.
std::string cp1252(std::string_view cp850) {
    // ASCII bytes are the same in both code pages and pass through; the others are mapped one to
    // one, with a question mark where there is no counterpart. The input must already be CP850,
    // since UTF-8 bytes would be converted separately into wrong characters.
    std::string out;
    for (unsigned char c : cp850) out += static_cast<char>(c < 0x80 ? c : platform::cp850_to_cp1252(c).value_or('?'));
    return out;
}

std::string num12(double x, int decimals) { return platform::fixed_field(x, 12, decimals).value_or(std::string(12, '*')); }

// Writes both tables as HTML. The RTF framing is switched off, since its prolog and closing braces
// would corrupt the page. Accented text goes through cp1252 to agree with the charset declared in
// the head.
void ARQUIVO3(Program& p, const calc::Equivalence& e, double typed) {
    ReportSteps steps{"jrsE", "htm"};
    steps.rtf = false;
    const std::string source = cp1252(platform::cp850(source_words(e.source))) + source_rate(e, typed) + " %";
    write_calculator_report(p, steps, [&](ReportBody& b) {
        int down = 0;
        // The first element goes on the current row, because down starts at 0; each later one goes
        // a row below the last.
        auto el = [&](const std::string& text) {
            b.line(0, text, down);
            down = 1;
        };
        const std::string title = cp1252("EQUIVALÊNCIA DA TAXA DE JUROS"_cp);
        el("<html>");
        el("<head>");
        el("<meta http-equiv=\"Content-Language\" content=\"pt-br\">");
        el("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
        el("<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">");
        el("<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">");
        el("<title>" + title + "</title>");
        el("</head>");
        el("<body>");
        el("<p align=\"center\"><b>" + title + "</b></p>");
        // Each row holds a percentage and its coefficient, in the order annual, monthly, daily to
        // match the labels. The day count is added as a fourth row with the same number in both
        // columns.
        auto table = [&](const char* heading, const double (&rows)[3][2]) {
            el("<p align=\"center\">" + source + "</p>");
            el("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" width=\"400\" align=\"center\">");
            el("  <tr><td align=\"center\">" + std::string(heading) + "</td></tr>");
            el("</table>");
            el("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" width=\"400\" align=\"center\">");
            el("  <tr><td>&nbsp;</td><td align=\"right\">Percentual</td><td align=\"right\">Coeficiente</td></tr>");
            const std::string labels[] = {"Juros Anuais", "Juros Mensais", cp1252("Juros Diários"_cp)};
            for (int k = 0; k < 3; ++k)
                el("  <tr><td align=\"center\">" + labels[k] + "</td><td align=\"right\">" + num12(rows[k][0], 7) +
                   "</td><td align=\"right\">" + num12(rows[k][1], 7) + "</td></tr>");
            el("  <tr><td align=\"center\">" + cp1252("Dias no Mês"_cp) + "</td><td align=\"right\">" + num12(e.days, 0) +
               "</td><td align=\"right\">" + num12(e.days, 0) + "</td></tr>");
            el("</table>");
        };
        const double compound[3][2] = {{e.annual, e.coef_annual}, {e.monthly, e.coef_monthly}, {e.daily, e.coef_daily}};
        const double simple[3][2] = {{e.simple_annual, e.simple_coef_annual},
                                     {e.simple_monthly, e.simple_coef_monthly},
                                     {e.simple_daily, e.simple_coef_daily}};
        table("TABELA 1 - Juros Compostos", compound);
        table("TABELA 2 - Juros Simples", simple);
        el("<p align=\"center\">" + cp1252(platform::rtrim(p.pub.VARIA[1])) + ": " + cp1252(p.pub.MINDICENN) + "</p>");
        el("<p align=\"center\">TRQ " + today(p) + "   " + now(p) + "</p>");
        el("</body>");
        el("</html>");
    });
}

// One round of form, calculation and action box. True asks COEF for another round, after a refusal
// or Nova Consulta; false leaves, after Esc, Sair or the report. The entries are local, so each
// round starts from zeros.
bool coef_pass(Program& p) {
    COR_MENU(p);
    p.con.clear(3, 0, 22, 79);
    p.con.clear(18, 1, 21, 78);
    p.con.say(18, 1, std::string(78, ' '), "n/w");
    p.con.say(19, 1, std::string(78, ' '), "n/w");
    p.con.say(20, 1, std::string(78, ' '), "n/w");
    p.con.say(21, 1, std::string(78, ' '), "n/w");
    band(p, 18, " 1) Informe os Juros Anuais ou Mensais ou Diários. "_cp);
    band(p, 19, " 2) Informe o número de dias do mês.               "_cp);
    band(p, 20, "    (na falta o programa considera 30 dias no mês) "_cp);
    MENSAGEM(p, "Informe os Juros Anuais, Mensais ou Diários e o número de dias do mês !"_cp);
    COR_MENU(p);
    rules(p);
    p.con.say(5, 2, "                     Juros Compostos                     Juros Simples");
    p.con.say(7, 2, "                 Percentual  Coeficiente            Percentual  Coeficiente");
    double annual = 0, monthly = 0, daily = 0, days = 0;
    p.con.say(9, 2, " Juros Anuais:");
    p.con.say(11, 2, "Juros Mensais:");
    p.con.say(13, 2, "Juros Diários:"_cp);
    p.con.say(15, 2, "  Dias no mês:"_cp);
    platform::Form form;
    // The entries accept a minus sign so that a negative rate can be answered with its own notice
    // below.
    form.number(9, 17, annual, NumberPicture::digits(4, 7, NumberPicture::Negative));
    form.number(11, 18, monthly, NumberPicture::digits(3, 7, NumberPicture::Negative));
    form.number(13, 18, daily, NumberPicture::digits(3, 7, NumberPicture::Negative));
    form.number(15, 26, days, NumberPicture::digits(3, 0));
    if (form.read(p.con).escaped) return false;
    auto e = calc::equivalence(annual, monthly, daily, static_cast<int>(days));
    // An empty result doesn't tell why the calculation was refused, so the signs of the entries
    // separate a negative rate from a missing one. In these returns the comma shows the notice
    // first and then yields true.
    if (!e && (annual < 0 || monthly < 0 || daily < 0)) return notice(p, "  Os juros não podem ser negativos !  "_cp), true;
    if (!e) {
        notice2(p, " Dados insuficientes para o Cálculo. "_cp, " Informe uma das opções de juros ! "_cp);
        MENSAGEM(p, "Cadastre uma das opções de juros. <Esc> Abandona ..."_cp);
        return true;
    }
    // Takes the entry that the calculation started from, so that the heading and the report quote
    // the number as typed and not a recomputed one.
    const double typed = e->source == RateSource::Annual ? annual : e->source == RateSource::Monthly ? monthly : daily;
    if (!fits(*e)) return out_of_range(p), true;
    band(p, 3, " " + platform::cp850(source_words(e->source)) + source_rate(*e, typed) + " % ");
    COR_MENU(p);
    show(p, *e);
    const int choice = run_action_box(p, query_action_box());
    COR_MENU(p);
    p.con.clear(3, 0, 22, 79);
    if (choice == kActionFirst) return true;
    // The screen is already cleared here; the report needs only the calculated values and the
    // typed rate.
    if (choice == kActionPrint) ARQUIVO3(p, *e, typed);
    return false;
}

}  // namespace

// The frame is drawn once, as each round clears only rows 3 to 22 inside it.
void COEF(Program& p) {
    frame(p, "<Esc> = Menu");
    while (coef_pass(p)) {
    }
}

}  // namespace trq
