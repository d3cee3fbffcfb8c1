// The ledger of the last Price query, and the SAC loan: its solver and its ledger.
#include <string>

#include "calculators/action_box.h"
#include "calculators/calculators.h"
#include "calculators/formulas.h"
#include "calculators/last_query.h"
#include "calculators/ledger.h"
#include "calculators/screen.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using namespace calc_screen;
using platform::NumberPicture;

namespace {

constexpr std::string_view kCapital = "9,999,999,999.99";

// Fills both rows with a full-width bar first, so that no gap shows beside a short text, and ends
// in the menu colour for whatever the caller writes next.
void last_query_note(Program& p, std::string_view first, std::string_view second) {
    p.con.clear(18, 1, 19, 78);
    p.con.say(18, 1, std::string(78, ' '), "n/w");
    p.con.say(19, 1, std::string(78, ' '), "n/w");
    band(p, 18, first);
    band(p, 19, second);
    COR_MENU(p);
}

void blank_note(Program& p) {
    COR_MENU(p);
    p.con.clear(18, 0, 19, 79);
}

// The loan date at (3, 27) once it has been typed: a text that is no date is told and
// the date alone asked again, the rest of the screen left as it stands. False on Esc.
bool loan_date_valid(Program& p, std::string& date) {
    while (platform::Date::parse(date).empty()) {
        notice(p, "  Data invalida !  ");
        // A new form for each try, bound to the caller's string, so the loop condition tests the
        // text just typed and the accepted date is already in place on return.
        platform::Form again;
        again.date(3, 27, date, platform::DateEntry::AsTyped);
        if (again.read(p.con).escaped) return false;
    }
    return true;
}

// The choice of the ledgers' box, then the ledger chosen.
void ledger_choice(Program& p, const LedgerLoan& loan) {
    const int choice = run_action_box(p, ledger_action_box());
    COR_MENU(p);
    // The lower screen is emptied before the choice is acted on, since the screen ledger draws
    // there. A choice that is neither of the two below simply returns with these rows blank.
    p.con.clear(13, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    if (choice == kActionFirst) screen_ledger(p, loan);
    if (choice == kActionPrint) rtf_ledger(p, loan);
}

// The row given is that of the first instalment; sum and last instalment go two rows below.
// Callers pass the row of their term field, 10 in sac_pass and 9 in SAC_CC, so that the two line
// up.
void show_sac_sums(Program& p, const calc::SacResult& s, int row) {
    COR_MENU(p);
    p.con.say(row, 42, "Primeira Prestação R$: 9999999999.99"_cp);
    p.con.say(row, 65, pic(s.first, "9999999999.99"));
    p.con.say(row + 2, 2, "          Total a Prazo: ");
    p.con.say(row + 2, 27, pic(s.sum, "9999999999.99"));
    p.con.say(row + 2, 42, "  Última Prestação R$:"_cp);
    p.con.say(row + 2, 65, pic(s.last, "9999999999.99"));
}

// Twelve characters with 2 decimals leave nine digits before the point: 999999999.99 passes and
// 1000000000.00 is refused, although the picture on the screen has ten places.
bool sac_fits(const calc::SacResult& s) { return query_fits({{s.first, 2}, {s.sum, 2}, {s.last, 2}}) && s.sum < 1e10; }

void sac_insufficient(Program& p) {
    notice2(p, " Dados insuficientes para o Cálculo. "_cp, " Informe as três variáveis ! "_cp);
    MENSAGEM(p, "Cadastre as 3 variáveis. <Esc> Abandona ..."_cp);
}

// Sign checks of both SAC forms; true when refused.
bool sac_signs_refused(Program& p, double capital, double rate, double months) {
    // The comma operator shows the notice and then yields true. The rate is tested first, so a
    // form with several negative values gets one notice, not two.
    if (rate < 0) return notice(p, "  Os juros não podem ser negativos !  "_cp), true;
    if (capital < 0 || months < 0) return notice(p, "  Os dados não podem ser negativos !  "_cp), true;
    return false;
}

// The rate is in per cent a month. The term is a double because the form and query_field work with
// doubles; it is cast to int where it is used.
struct SacQuery {
    double capital = 0, rate = 0, months = 0;
};

SacQuery read_sac_query(const Program& p) {
    SacQuery q;
    // Without the file all three values stay 0, which also keeps the callers from showing the note
    // about the last query.
    if (auto text = read_last_query(p, "SAC.CFG")) {
        q.capital = query_field(*text, 0);
        q.months = query_field(*text, 1);
        // The file holds the rate times 100, as sac_pass writes it: 1.5 per cent is stored as
        // 150.0000000 and divided back here. The stored order is capital, months, rate, which is
        // not the order of the form.
        q.rate = query_field(*text, 2) / 100;
    }
    return q;
}

void ARQUIVOI(Program& p, const SacQuery& q, const calc::SacResult& s) {
    auto money = [](double x) { return pic(x, kCapital); };
    write_calculator_report(p, ReportSteps{"jrsC"}, [&](ReportBody& b) {
        b.line(8, "\\b\\f1\\li284\\fs24                  C\\'c1LCULO DA PRESTA\\'c7\\'c3O E SOMA \\b0\\fs16\\par");
        b.line(0, "\\pard\\li284\\f1\\b\\i0\\f4\\fs20");
        b.line(2, "           SAC-Sistema de Amortiza\\'e7\\'e3o Constante\\par");
        b.line(2, "               Taxa de Juros:", 2);
        b.at(32, pic(q.rate, "99.9999"));
        b.at(40, "% ao m\\'eas;\\par");
        b.line(2, "      Prazo do Financiamento:");
        b.at(32, pic(q.months, "999"));
        b.at(35, " meses;\\par");
        // An RTF escape takes four characters in the text but prints as one, so every escape in a
        // label moves its amount three columns right: 35 without any, 41 with two, 44 with three.
        const struct { const char* label; int col; double value; } lines[] = {
            {"                  Capital R$: ", 35, q.capital},
            {"       Primeira Presta\\'e7\\'e3o R$: ", 41, s.first},
            {"         \\'daltima Presta\\'e7\\'e3o R$: ", 44, s.last},
            {"            Total a Prazo R$: ", 35, s.sum},
        };
        for (const auto& l : lines) {
            b.line(2, l.label);
            b.at(l.col, money(l.value));
            b.at(71, "\\par");
        }
        b.line(2, "\\par");
        b.line(2, "              C\\'e1lculo impresso em " + today(p));
        b.line(2, "\\par");
    });
}

// One pass of the SAC solver; false when the calculator ends.
bool sac_pass(Program& p) {
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    // Read before the form is built, so the fields open with the last stored query as their
    // defaults.
    SacQuery q = read_sac_query(p);
    if (q.capital > 0)
        last_query_note(p, " Os dados referem-se à última consulta, e podem ser "_cp,
                        "       confirmados ou alterados pelo Usuário !      "_cp);
    MENSAGEM(p, "Informe os dados solicitados. <Esc> Abandona !");
    p.con.say(3, platform::centre_column("SAC-Sistema de Amortização Constante"_cp), "SAC-Sistema de Amortização Constante"_cp,
              bright(p, "n+/w"));
    band(p, 4, " Cálculo da Primeira e da Última Prestação e Soma das Prestações "_cp);
    COR_MENU(p);
    p.con.say(6, 2, "             Capital R$: 9999999999.99");
    p.con.say(8, 2, "          Taxa de Juros: 99,9999 % ao mês;"_cp);
    p.con.say(10, 2, " Prazo do Financiamento:     meses;");
    platform::Form form;
    form.number(6, 27, q.capital, NumberPicture::digits(10, 2, NumberPicture::PointDecimal | NumberPicture::Negative));
    form.number(8, 27, q.rate, NumberPicture::digits(2, 4, NumberPicture::PointDecimal | NumberPicture::Negative));
    form.number(10, 27, q.months, NumberPicture::digits(3, 0, NumberPicture::Negative));
    if (form.read(p.con).escaped) return false;
    // Every refusal returns true, and the next pass reads SAC.CFG again: the values just typed are
    // dropped and those of the last stored query come back.
    if (sac_signs_refused(p, q.capital, q.rate, q.months)) return true;
    // Zero counts as not given, so a loan without interest is refused here as well.
    if (q.capital == 0 || q.rate == 0 || q.months == 0) return sac_insufficient(p), true;
    const calc::SacResult s = calc::sac_sums(q.capital, q.rate, static_cast<int>(q.months));
    if (!sac_fits(s)) return out_of_range(p), true;
    show_sac_sums(p, s, 10);
    blank_note(p);
    // Reached only after all checks, so a refused query leaves the stored one as it was. A rate of
    // 99.9999 becomes 9999.9900000, which fills the 12 characters exactly. A failed write is told,
    // and the result can still be printed.
    if (write_last_query(p, "SAC.CFG", {{q.capital, 2}, {q.months, 0}, {q.rate * 100, 7}})) not_saved(p, "SAC.CFG");
    const int choice = run_action_box(p, query_action_box());
    COR_MENU(p);
    p.con.clear(13, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    if (choice == kActionFirst) return true;
    if (choice == kActionPrint) ARQUIVOI(p, q, s);
    return false;
}

}  // namespace

void PRICE_CC(Program& p) {
    frame(p, "<Esc> = Menu");
    auto text = read_last_query(p, "PRICE.CFG");
    if (!text) {
        notice(p, " Cadastre os dados na opção Juros, Tabela Price. Após retorne ! "_cp);
        p.pub.OP7 = 1;
        return;
    }
    LedgerLoan loan;
    // These indexes follow the order in which price_pass writes PRICE.CFG: present value,
    // instalment, number of instalments, rate. A change there must be made here too.
    loan.capital = query_field(*text, 0);
    loan.instalment = query_field(*text, 1);
    // The term is stored without decimals, so a solved term of 12.4 arrives as 12 while the
    // instalment stays as it was solved.
    loan.months = static_cast<int>(query_field(*text, 2));
    // Unlike SAC.CFG, this file holds the rate in per cent already, so nothing is divided.
    loan.rate_pct = query_field(*text, 3);
    if (loan.capital > 0)
        last_query_note(p, " Os dados referem-se à última consulta da Tabela Price, "_cp,
                        "        e podem ser alterados naquela rotina !          ");
    MENSAGEM(p, "Informe os dados solicitados. <Esc> Abandona !");
    p.con.say(4, 50, " Gerar Conta Corrente ", "n/w");
    p.con.say(5, 50, "  pela Tabela Price.  ", "n/w");
    COR_MENU(p);
    p.con.say(5, 2, "             Capital R$: 9999999999.99");
    p.con.say(7, 2, "          Taxa de Juros: 99,9999 % ao mês;"_cp);
    p.con.say(9, 2, " Prazo do Financiamento:     meses;");
    p.con.say(11, 2, "  Valor da Prestação R$: 9999999999.99"_cp);
    p.con.say(5, 27, pic(loan.capital, kCapital));
    p.con.say(7, 27, pic(loan.rate_pct, "99.9999"));
    p.con.say(9, 27, pic(loan.months, "999"));
    p.con.say(11, 27, pic(loan.instalment, kCapital));
    // Tested after the values are shown, so the user can see what was refused. The limits match
    // the pictures above: three digits of months and two digits of rate before the point.
    if (loan.months < 1 || loan.months > 999 || loan.rate_pct >= 100) return out_of_range(p);
    p.con.say(3, 2, "     Data do Empréstimo: 99/99/9999"_cp);
    std::string date = "  .  .    ";
    platform::Form form;
    form.date(3, 27, date, platform::DateEntry::AsTyped);
    // The Esc test comes first, so a form left with a blank date does not bring up the notice
    // about an invalid one.
    if (form.read(p.con).escaped || !loan_date_valid(p, date)) return;
    blank_note(p);
    loan.date = date;
    ledger_choice(p, loan);
}

void SAC_CL(Program& p) {
    frame(p, "<Esc> = Menu");
    // The body is empty because each pass does all its work inside the condition.
    while (sac_pass(p)) {
    }
}

// Loops only while the input is refused; a finished ledger, or Esc, leaves. SAC.CFG is read for
// the defaults but not written, so what is typed here does not become the last query.
void SAC_CC(Program& p) {
    frame(p, "<Esc> = Menu");
    for (;;) {
        COR_MENU(p);
        p.con.clear(2, 0, 22, 79);
        p.con.clear(24, 0, 24, 79);
        SacQuery q = read_sac_query(p);
        // Set anew in each pass, so after a refusal the date has to be typed again, while the
        // numbers return to their stored values.
        std::string date = "  .  .    ";
        if (q.capital > 0)
            last_query_note(p, " Os dados referem-se à última consulta, e podem ser "_cp,
                            "       confirmados ou alterados pelo Usuário !      "_cp);
        MENSAGEM(p, "Informe os dados solicitados. <Esc> Abandona !");
        p.con.say(4, 50, " Gerar  Conta Corrente ", "n/w");
        p.con.say(5, 50, " pelo SAC - Sistema de ", "n/w");
        p.con.say(6, 50, " Amortização Constante "_cp, "n/w");
        COR_MENU(p);
        p.con.say(3, 2, "     Data do Empréstimo: 99/99/9999"_cp);
        p.con.say(5, 2, "             Capital R$: 9999999999.99");
        p.con.say(7, 2, "          Taxa de Juros: 99,9999 % ao mês;"_cp);
        p.con.say(9, 2, " Prazo do Financiamento:     meses;");
        platform::Form form;
        form.date(3, 27, date, platform::DateEntry::AsTyped);
        form.number(5, 27, q.capital, NumberPicture::digits(10, 2, NumberPicture::Thousands | NumberPicture::Negative));
        form.number(7, 27, q.rate, NumberPicture::digits(2, 4, NumberPicture::PointDecimal | NumberPicture::Negative));
        form.number(9, 27, q.months, NumberPicture::digits(3, 0, NumberPicture::Negative));
        // A date that is no date is asked again alone: the capital, rate and months just
        // typed stay.
        if (form.read(p.con).escaped || !loan_date_valid(p, date)) return;
        if (sac_signs_refused(p, q.capital, q.rate, q.months)) continue;
        // Only a missing term is refused here. Capital or rate may be 0, unlike in sac_pass.
        if (q.months == 0) {
            sac_insufficient(p);
            continue;
        }
        const calc::SacResult s = calc::sac_sums(q.capital, q.rate, static_cast<int>(q.months));
        if (!sac_fits(s)) {
            out_of_range(p);
            continue;
        }
        show_sac_sums(p, s, 9);
        blank_note(p);
        // Filled by position: the 0 after the rate is the instalment, which SAC does not use, and
        // the term follows it. Reordering the members of LedgerLoan would silently shift these
        // values.
        LedgerLoan loan{true, q.capital, q.rate, 0, static_cast<int>(q.months), date, s.first, s.last, s.sum};
        ledger_choice(p, loan);
        return;
    }
}

}  // namespace trq
