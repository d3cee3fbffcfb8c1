// The Price-table solver: three of present value, instalment, number of instalments
// and monthly rate give the fourth; the result is kept in temp\PRICE.CFG and printed
// on request.
#include <array>
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/last_query.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using calc::PriceStatus;
using calc::PriceUnknown;

namespace {

constexpr std::string_view kMoney = "999,999,999.99";
constexpr std::string_view kLabels[] = {"Valor à Vista.......:", "Valor da Prestação..:", "Número de Prestações:",
                                        "Taxa de Juros.......:"};

// Shows the stored query for reference only. The form does not start from it, since each pass
// begins with a fresh PriceInput.
void show_last_query(Program& p) {
    auto text = read_last_query(p, "PRICE.CFG");
    if (!text) return;
    bright_say(p, 18, 2, "Última Consulta "_cp);
    for (int k = 0; k < 4; ++k) bright_say(p, 19 + k, 2, platform::cp850(kLabels[k]));
    bright_say(p, 19, 24, pic(query_field(*text, 0), kMoney));
    bright_say(p, 20, 24, pic(query_field(*text, 1), kMoney));
    bright_say(p, 21, 24, pic(query_field(*text, 2), kMoney));
    bright_say(p, 22, 25, pic(query_field(*text, 3), "9,999.9999999"));
}

// The refusals of the solver, by status; false when the status is a result.
bool refused(Program& p, PriceStatus s) {
    // Called twice in a pass, first with the status of the input checks and then with that of the
    // solver. Whatever is not Solved ends in true, including ZeroInterest, so a loan whose
    // instalments just add up to the price is reported but not stored.
    switch (s) {
        case PriceStatus::Solved: return false;
        case PriceStatus::ZeroInterest:
            notice(p, " Prestação X Prazo = Vlr. à Vista "_cp);
            notice(p, " Nada a calcular. Juros = 0% !!!!! ");
            break;
        case PriceStatus::NegativeRate: notice(p, "  Os juros não podem ser negativos !  "_cp); break;
        case PriceStatus::Negative: notice(p, "  Os dados não podem ser negativos !  "_cp); break;
        case PriceStatus::UnpayableRate:
            notice2(p, "    Dívida Impagável !!!!!    "_cp, "     Prestação X Prazo < Dívida    "_cp);
            break;
        case PriceStatus::UnpayableTerm:
            notice2(p, "    Dívida Impagável !!!!!    "_cp, "    Prestação X Prazo < Dívida    "_cp);
            break;
        case PriceStatus::PaidInAMonth:
            notice2(p, "    Prestação maior que a Dívida !    "_cp, "    Reduza a Prestação ou o Capital.    "_cp);
            break;
        case PriceStatus::Insufficient:
            notice2(p, "    Dados insuficientes para o Cálculo.    "_cp, "    Informe pelo menos três variáveis !    "_cp);
            MENSAGEM(p, "Cadastre 3 variáveis.    <Esc> Abandona ..."_cp);
            break;
        case PriceStatus::OutOfRange: out_of_range(p); break;
    }
    return true;
}

// Origin of each value for the printed report, indexed like the rows of the form, with the total
// last. Everything starts as typed in, and the entries that were worked out are then overwritten.
struct Labels {
    std::array<std::string, 5> v{" informado", " informado", " informado", " informado", " informado"};
};

void show_result(Program& p, const calc::PriceResult& r, Labels& l) {
    const std::string values[] = {pic(r.pv, kMoney), pic(r.pmt, kMoney), pic(r.n, kMoney),
                                  pic(r.i * 100, "99,999.9999999%")};
    const int rows[] = {6, 8, 10, 12};
    for (int k = 0; k < 4; ++k) bright_say(p, rows[k], 52, values[k]);
    COR_MENU(p);
    // Repeats one value in the menu colour over its bright copy, so that the calculated figure
    // stands apart from those that were typed.
    auto again = [&](int k) { p.con.say(rows[k], 52, values[k]); };
    switch (r.unknown) {
        case PriceUnknown::Instalment: marker(p, 8, 32), l.v[1] = " calculado", again(1); break;
        case PriceUnknown::Rate: marker(p, 12, 32), l.v[3] = " calculado", again(3); break;
        // This marker goes to the right of the rate field instead of over it, so the typed rate
        // stays visible beside the corrected one.
        case PriceUnknown::RateCorrected: marker(p, 12, 45), l.v[3] = " corrigido", again(3); break;
        case PriceUnknown::PresentValue: marker(p, 6, 32), l.v[0] = " calculado", again(0); break;
        case PriceUnknown::Term: marker(p, 10, 32), l.v[2] = " calculado", again(2); break;
        case PriceUnknown::None: break;
    }
    // Here the instalment was derived from a typed total. Its marker and label were set in
    // price_pass before solving, so only the colour is left to change, and the total gets no
    // marker.
    if (r.from_total) again(1);
    p.con.say(14, 10, "Total a Prazo.......:");
    if (!r.from_total) {
        marker(p, 14, 32);
        l.v[4] = " calculado";
    }
    // Worked out from the result even when the total was typed: 12 instalments of 100 show
    // 1,200.00.
    p.con.say(14, 52, pic(r.pmt * r.n, kMoney));
}

void IMPRIMEB(Program& p, const Labels& l) {
    std::array<std::string, 5> texts;
    const int rows[] = {6, 8, 10, 12, 14};
    // The values are read back from the screen, so the report matches what the user saw. Rows 6 to
    // 14 must therefore still be standing when this runs. The widest picture, that of the rate,
    // has 15 characters and fits in the 18 taken.
    for (int k = 0; k < 5; ++k) texts[k] = screen_text(p, rows[k], 52, 18);
    const char* heads[] = {"Valor \\'e0 Vista.......: ", "Valor da Presta\\'e7\\'e3o..: ",
                           "N\\'famero de Presta\\'e7\\'f5es: ", "Taxa de Juros.......: ", "Total a Prazo.......: "};
    write_calculator_report(p, ReportSteps{"jrsA"}, [&](ReportBody& b) {
        b.line(17, "\\b\\f1\\li284\\fs24                          C\\'c1LCULO DE JUROS \\b0\\fs16\\par");
        b.line(0, "\\pard\\li284\\f1\\b\\i0\\f4\\fs20");
        b.line(10, "                 Tabela Price\\par");
        b.line(10, "\\par", 2);
        for (int k = 0; k < 5; ++k) b.line(10, heads[k] + texts[k] + l.v[k] + "\\par", k == 0 ? 2 : 1);
        b.line(2, "\\par");
        b.line(10, "C\\'e1lculo impresso em " + today(p));
        b.line(2, "\\par");
    });
}

// One pass of the form; false when the calculator ends.
bool price_pass(Program& p) {
    band(p, 16, " Cadastre três das quatro variáveis e pressione <enter>. "_cp);
    MENSAGEM(p, "Cadastre 3 variáveis.    <Esc> Abandona ..."_cp);
    calc::PriceInput in;
    Labels labels;
    show_last_query(p);
    COR_MENU(p);
    const int rows[] = {6, 8, 10, 12};
    for (int k = 0; k < 4; ++k) p.con.say(rows[k], 10, platform::cp850(kLabels[k]));
    platform::Form form;
    // A minus may be typed, so that the sign checks can refuse it.
    constexpr unsigned kSigned = platform::NumberPicture::Negative;
    // The starting columns differ so that the fields end together: widths of 12, 12, 6 and 9
    // characters from columns 32, 32, 38 and 35 all end at column 43.
    form.number(6, 32, in.pv, platform::NumberPicture::digits(9, 2, kSigned));
    form.number(8, 32, in.pmt, platform::NumberPicture::digits(9, 2, kSigned));
    form.number(10, 38, in.n, platform::NumberPicture::digits(3, 2, kSigned));
    form.number(12, 35, in.rate_pct, platform::NumberPicture::digits(4, 4, kSigned));
    if (form.read(p.con).escaped) return false;
    // Stops bad input before the solver sees it. Returning true starts another pass with an empty
    // input.
    if (refused(p, calc::price_checks(in))) return true;
    if (calc::price_asks_total(in)) {
        p.con.say(14, 10, "Total a Prazo.......:");
        platform::Form total;
        total.number(14, 32, in.total, platform::NumberPicture::digits(9, 2));
        if (total.read(p.con).escaped) return false;
        // The total is now a typed value and the instalment a derived one, so label and marker of
        // the instalment are set here, before the solver runs.
        labels.v[4] = " informado";
        labels.v[1] = " calculado";
        marker(p, 8, 32);
    }
    calc::PriceResult r = calc::solve_price(in);
    // The order is the file format: show_last_query and PRICE_CC read these by index. The solver's
    // rate is a fraction, so 0.015 is stored as 1.5000000; with 7 decimals, four digits remain
    // before the point.
    const std::vector<QueryField> fields{{r.pv, 2}, {r.pmt, 2}, {r.n, 0}, {r.i * 100, 7}};
    // A solved result too wide for the file is turned into OutOfRange, so that it is refused in
    // the same way as one the solver rejects, and nothing is shown or written.
    if (r.status == PriceStatus::Solved && !query_fits(fields)) r.status = PriceStatus::OutOfRange;
    if (refused(p, r.status)) {
        // Row 14 may hold the question for the total, which the next pass would not remove by
        // itself.
        p.con.clear(14, 1, 14, 77);
        return true;
    }
    show_result(p, r, labels);
    if (write_last_query(p, "PRICE.CFG", fields)) not_saved(p, "PRICE.CFG");
    const int choice = run_action_box(p, query_action_box());
    COR_MENU(p);
    // Clearing starts below row 14 because IMPRIMEB still has to read the results from rows 6 to
    // 14.
    p.con.clear(15, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    if (choice == kActionFirst) {
        // The results, and the markers that cover the fields from column 32: the number
        // and rate fields are narrower than a marker, so the next form would leave its
        // left part showing.
        p.con.clear(6, 32, 14, 70);
        p.con.clear(14, 1, 14, 77);
        return true;
    }
    if (choice == kActionPrint) IMPRIMEB(p, labels);
    return false;
}

}  // namespace

void PRICE_CL(Program& p) {
    // The headings are drawn once, outside the loop; the clears in price_pass begin at row 6 and
    // leave them standing.
    frame(p, "<Esc> = Menu  <F1> = Ajuda");
    centred(p, 3, " Tabela Price ");
    band(p, 4, " Cálculo de Valor à Vista, Prestação, Prazo ou Taxa de Juros "_cp);
    COR_MENU(p);
    while (price_pass(p)) {
    }
}

}  // namespace trq
