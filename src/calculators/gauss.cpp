// The Gauss method: the instalment and weighted index of a loan at simple interest,
// its schedule and a comparison with the Price table written to temp\gauss.txt.
#include <cstdio>
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/last_query.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using platform::NumberPicture;

namespace {

// rate is in percent a year. months is a double like the other form numbers and is cut to int
// where a count is needed.
struct GaussQuery {
    double capital = 0, months = 0, rate = 0;
    std::string date;
};

// With no saved query the amounts stay 0 and only the date receives a default.
GaussQuery read_query(const Program& p) {
    GaussQuery q;
    if (auto text = read_last_query(p, "GAUSS.CFG")) {
        q.capital = query_field(*text, 0);
        q.months = query_field(*text, 1);
        // gauss_pass saves the rate multiplied by 100, so 12.5 is handed over as 1250; both places
        // must change together.
        q.rate = query_field(*text, 2) / 100;
        // The date follows the first 36 characters; the size test keeps substr from throwing on a
        // shorter text.
        if (text->size() > 36) q.date = text->substr(36, 10);
    }
    if (platform::rtrim(q.date).size() < 10) q.date = "01.01.2010";
    return q;
}

// The digit in these names counts the integer digits of the picture. m8's picture is one character
// shorter than m9's, so the schedule puts it one column further right, 33 against 32, to line up
// the decimals.
std::string m9(double x) { return pic(x, "999,999,999.99"); }
std::string m8(double x) { return pic(x, "99,999,999.99"); }
std::string m10(double x) { return pic(x, "9,999,999,999.99"); }
std::string z3(long long n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03lld", n);
    return buf;
}

// g must come from the same months as q, since its interest list is indexed up to n.
void gauss_schedule(Program& p, ReportBody& b, const GaussQuery& q, const calc::GaussResult& g) {
    const int n = static_cast<int>(q.months);
    const std::string eq(56, '='), dash(56, '-');
    b.line(5, eq, 0);
    b.line(5, "Financiamento pelo Metodo de Gauss", 2);
    b.line(5, "Capital R$", 2), b.at(24, m9(q.capital));
    b.line(5, "Taxa de Juros:"), b.at(30, pic(q.rate, "99.9999") + "%"), b.at(39, "ao ano.");
    b.line(5, "Prazo do Financiamento:"), b.at(35, pic(n, "999")), b.at(39, "meses.");
    b.line(5, "Data do emprestimo: " + q.date);
    b.line(5, "Prestacao mensal R$", 2), b.at(25, m8(g.mp));
    b.line(5, "Indice Ponderado"), b.at(24, pic(g.mpnd, "99999.99999999"));
    b.line(5, "Juros = Prestacoes Restantes X Indice Ponderado");
    b.line(5, "Amortizacao = Prestacao - Juros");
    b.line(5, "Saldo = Saldo Anterior + Lancamento");
    b.line(5, "Data da impressao: " + today(p) + " Hora: " + now(p), 2);
    b.line(5, dash);
    b.line(5, "Data       Historico           Lancamento          Saldo");
    b.line(5, dash);
    std::string date = q.date;
    // The debt is shown as negative: 1000 starts at -1000.00, interest of 9.97 makes it -1009.97,
    // and an instalment of 339.98 brings it to -669.99.
    double balance = -q.capital;
    b.line(5, date + " Capital"), b.at(32, m9(-q.capital)), b.at(47, m9(balance));
    for (int x = 1; x <= n; ++x) {
        const double j = g.interest[static_cast<std::size_t>(x - 1)];
        // One call per month, so the interest and instalment lines share a date.
        NOVMES(p, date);
        balance -= j;
        b.line(5, date + " Juros"), b.at(33, m8(-j)), b.at(47, m9(balance));
        balance += g.mp;   // the interest and the repaid capital of the month
        // The second number counts the instalments left, this one included: of three, the first is
        // 001/003 and the last 003/001. It is also the weight gauss gave to this month's interest.
        b.line(5, date + " Prestacao " + z3(x) + "/" + z3(n + 1 - x)), b.at(33, m8(g.mp)), b.at(47, m9(balance));
    }
    b.line(5, "Somatorio dos Juros....................R$", 2), b.at(47, m9(g.interest_sum));
    b.line(5, "Somatorio da Amortizacao...............R$"), b.at(47, m9(g.capital_sum));
    // Each month's capital part is mp less its interest, so this total equals the instalment times
    // the number of months.
    b.line(5, "Total ( Juros + Amortizacao )..........R$"), b.at(47, m9(g.interest_sum + g.capital_sum));
    b.line(5, eq, 3);
    b.line(5, eq);
}

void price_comparison(Program& p, ReportBody& b) {
    // Relies on gauss_pass having saved the query before the report starts. The figures therefore
    // carry the decimals of the file, and n and c both come from this reading, which keeps the
    // list indexes in range.
    const GaussQuery q = read_query(p);   // the query as the file keeps it
    const int n = static_cast<int>(q.months);
    const calc::PriceComparison c = calc::gauss_price_comparison(q.capital, q.rate, n);
    const std::string eq(63, '='), dash(63, '-');
    b.line(5, "               COMPARATIVO COM A TABELA PRICE", 4);
    b.line(5, "Financiamento pela Tabela Price", 2);
    b.line(5, "          Data do Emprestimo: ", 2), b.at(38, q.date);
    b.line(5, "               Taxa de Juros:"), b.at(35, pic(q.rate, "99.9999")), b.at(43, "% ao ano;");
    b.line(5, "      Prazo do Financiamento:"), b.at(37, pic(n, "999")), b.at(42, "meses;");
    b.line(5, "                  Capital R$: "), b.at(38, m10(q.capital));
    b.line(5, "       Valor da Prestacao R$: "), b.at(38, m10(c.instalment));
    b.line(5, "            Total a Prazo R$: "), b.at(38, m10(c.total));
    b.line(5, "Data da Impressao: " + today(p) + " Hora: " + now(p), 2);
    b.line(5, dash);
    b.line(5, "Data       Historico           Lancamento R$           Saldo R$");
    b.line(5, dash);
    std::string date = q.date;
    b.line(5, date + " Capital........."), b.at(33, m10(-q.capital)), b.at(52, m10(-q.capital));
    double balance = -q.capital;
    for (int k = 1; k <= n; ++k) {
        const double j = c.interest[static_cast<std::size_t>(k - 1)];
        NOVMES(p, date);
        // The interest is already negative here, so it is added, whereas the Gauss schedule
        // subtracts a positive one. c holds no balance for this midpoint, so it is worked out for
        // the line.
        balance += j;
        b.line(5, date + " Juros..........."), b.at(33, m10(j)), b.at(52, m10(balance));
        // The stored balance replaces the running one, so the printed column follows the
        // calculation itself.
        balance = c.balance[static_cast<std::size_t>(k - 1)];
        b.line(5, date + " Prestacao " + z3(k) + "/" + z3(n + 1 - k)), b.at(33, m10(c.instalment)), b.at(52, m10(balance));
    }
    b.line(5, dash);
    b.line(5, "Somatorio dos Juros.......................R$", 2), b.at(52, m10(c.interest_sum));
    b.line(5, "Somatorio da Amortizacao..................R$"), b.at(52, m10(c.capital_sum));
    b.line(5, "Total ( Juros + Amortizacao ).............R$"), b.at(52, m10(c.total));
    b.line(5, eq, 3);
    b.line(5, eq);
}

// Returns true to show the form again and false to leave the calculator.
bool gauss_pass(Program& p) {
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    // Each pass reloads the saved query, so a refused entry comes back for correction instead of a
    // blank form.
    GaussQuery q = read_query(p);
    if (q.capital > 0) {
        band(p, 18, " Os dados referem-se à última consulta, e podem ser "_cp);
        band(p, 19, "       confirmados ou alterados pelo Usuário !      "_cp);
        COR_MENU(p);
    }
    MENSAGEM(p, "Informe os dados solicitados. <Esc> Abandona !");
    centred(p, 3, "Método de Gauss"_cp);
    band(p, 4, " Cálculo da Prestação e Soma dos Juros pagos e do Capital devolvido "_cp);
    COR_MENU(p);
    p.con.say(6, 2, "            Capital R$:");
    p.con.say(8, 2, "         Taxa de Juros:           ao ano;");
    p.con.say(10, 2, "Prazo do Financiamento:      meses;");
    p.con.say(12, 2, "    Data do emprestimo:");
    platform::Form form;
    // Minus signs are accepted on entry so that the checks below can answer them with a message of
    // their own.
    constexpr unsigned kSigned = NumberPicture::Negative;
    form.number(6, 28, q.capital, NumberPicture::digits(9, 2, NumberPicture::PointDecimal | kSigned));
    form.number(8, 26, q.rate, NumberPicture::digits(2, 4, kSigned, "%"));
    form.number(10, 27, q.months, NumberPicture::digits(3, 0, kSigned));
    form.date(12, 26, q.date, platform::DateEntry::AsTyped);
    platform::ReadOptions keep;
    keep.escape = platform::EscapeKeeps::LeftFields;
    const bool escaped = form.read(p.con, keep).escaped;
    // Saved even on Esc and before any check, because the next pass and price_comparison both read
    // it back. A true result means the write failed.
    if (write_last_query(p, "GAUSS.CFG", {{q.capital, 2}, {q.months, 0}, {q.rate * 100, 7}}, q.date))
        not_saved(p, "GAUSS.CFG");
    p.con.say(6, 26, pic(q.capital, "999,999,999.99"));
    if (escaped) return false;
    // The comma operator shows the notice first and then returns true, which brings the form back.
    if (q.rate < 0) return notice(p, "  Os juros não podem ser negativos !  "_cp), true;
    if (q.capital < 0 || q.months < 0) return notice(p, "  Os dados não podem ser negativos !  "_cp), true;
    // A zero counts as a field left blank; past this point gauss receives a positive capital, rate
    // and month count.
    if (q.capital == 0 || q.rate == 0 || q.months == 0) {
        notice2(p, " Dados insuficientes para o Cálculo. "_cp, " Informe as três variáveis ! "_cp);
        MENSAGEM(p, "Cadastre as 3 variáveis. <Esc> Abandona ..."_cp);
        return true;
    }
    // The schedule steps month by month from this date, so it has to parse before any report is
    // made.
    if (platform::Date::parse(q.date).empty()) return notice(p, "  Data invalida !  "), true;
    COR_MENU(p);
    p.con.clear(18, 0, 19, 79);
    const int n = static_cast<int>(q.months);
    const calc::GaussResult g = calc::gauss(q.capital, q.rate, n);
    // The instalment has 8 integer digits on the screen, the index 5, the sums 9.
    if (!(g.mp < 1e8 && g.mpnd < 1e5 && g.interest_sum < 1e9 && g.capital_sum < 1e9)) return out_of_range(p), true;
    p.con.say(10, 42, "Prestação.........R$:              "_cp);
    p.con.say(10, 65, pic(g.mp, "99,999,999.99"));
    p.con.say(12, 42, "Índice Ponderado....:              "_cp);
    p.con.say(12, 64, pic(g.mpnd, "99999.99999999"));
    ReportSteps steps{"", "txt", false, false, true};
    // Both parts go into one report body, the Gauss schedule first and the Price comparison after
    // it.
    const bool written = write_calculator_report(p, ReportName{"temp\\gauss.txt", "gauss.txt"}, steps, [&](ReportBody& b) {
        gauss_schedule(p, b, q, g);
        price_comparison(p, b);
    });
    COR_MENU(p);
    p.con.say(14, 42, "Somatório Juros...R$:              "_cp);
    p.con.say(14, 64, m9(g.interest_sum));
    p.con.say(16, 42, "Somatório Capital R$:              "_cp);
    p.con.say(16, 64, m9(g.capital_sum));
    // The last key is consulted only when the report was written; Esc there leaves without
    // offering the action box.
    if (written && p.con.last_key().key == platform::Key::Esc) return false;
    const int choice = run_action_box(p, two_item_action_box());
    COR_MENU(p);
    p.con.clear(13, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    return choice == 1;
}

}  // namespace

// The frame is drawn once; each pass clears and redraws just the areas inside it.
void GAUSS(Program& p) {
    frame(p, "<Esc> = Menu;  F1 = Ajuda na Tela;");
    while (gauss_pass(p)) {
    }
}

}  // namespace trq
