#include "shared/date_entry.h"

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/calendar.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using platform::is_valid_date_text;

namespace {

constexpr int kPasses = 3;   // passes of VALIDAT2-4 before the default is put in

struct DateField {
    std::string& var;
    int row;
    int col;
};

// Step 1 of a pass: the message, completing a two-digit year in place. A text shorter
// than 10 characters of another length keeps the message row's text as it stands.
std::string pass_message(Program& p, std::string& var) {
    std::string typed = platform::rtrim(var);
    if (typed.size() >= 10) return std::string("Data inválida !"_cp);
    if (typed.size() != 8) return platform::trim(p.pub.MENS);
    const double yy = platform::leading_value(typed.substr(6, 2));
    var = typed.substr(0, 6) + (yy > 50 ? "19" : "20") + typed.substr(6, 2);
    return "Data corrigida... Informe o ano com 4 digitos... <ENTER> confirma ! ";
}

// One pass: the message as a timed notice and on the message row, then the field read
// again at its place (the text as typed, so a short year can be completed next pass).
// True when the read ended with Esc.
bool pass(Program& p, const DateField& f) {
    const std::string message = pass_message(p, f.var);
    p.pub.TEXTO = "  " + message + "  ";
    AVISO(p);
    p.pub.MENS = p.pub.TEXTO;
    MENSAGEM(p);
    platform::Form form;
    form.date(f.row, f.col, f.var, platform::DateEntry::AsTyped);
    return form.read(p.con).escaped;
}

void reentry_with_default(Program& p, const DateField& f, std::string (*fallback)(const Program&)) {
    if (is_valid_date_text(f.var)) return;
    p.pub.CONT1 = 0;
    while (!is_valid_date_text(f.var)) {
        pass(p, f);
        if (++p.pub.CONT1 < kPasses || is_valid_date_text(f.var)) continue;
        f.var = fallback(p);
        p.con.say(f.row, f.col, f.var);
        p.pub.TEXTO = std::string(" Data inválida: assumida a data "_cp) + f.var + " ";
        AVISO(p);
    }
}

std::string machine_date(const Program& p) { return p.env.clock.today().text(); }

std::string due_date_or_machine_date(const Program& p) {
    return is_valid_date_text(p.pub.MDT_VENCTO) ? p.pub.MDT_VENCTO : machine_date(p);
}

}  // namespace

void VALIDAT(Program& p) {
    auto& v = p.pub;
    const DateField field{v.MDT_VENCTO, 15 + v.N1, 8};
    while (!is_valid_date_text(v.MDT_VENCTO)) {
        const bool escaped = pass(p, field);
        if (!escaped && platform::leading_value(platform::substr1(v.MDT_VENCTO, 1, 2)) != 0) continue;
        v.OK = CONFIRMA(p, "Deseja abandonar a rotina (S/N) ?");
        v.MRESP3 = v.OK == 1 ? "S" : "N";
        if (v.OK != 2) return;
    }
}

void VALIDAT2(Program& p) { reentry_with_default(p, {p.pub.MDATA2, 11, 68}, machine_date); }

void VALIDAT3(Program& p) {
    reentry_with_default(p, {p.pub.MINI_COMP, 15 + p.pub.N1, 46}, due_date_or_machine_date);
}

void VALIDAT4(Program& p) {
    reentry_with_default(p, {p.pub.MINI_MORA, 15 + p.pub.N1, 58}, due_date_or_machine_date);
}

std::string NOVMES(Program& /*p*/, std::string& date) {
    date = next_month(date);
    return date;
}

std::string MOEDA(Program& p) {
    if (auto c = currency_on(p.pub.MVENCTO)) {
        p.pub.MMOEDA = c->name;
        p.pub.SIMBOLO = c->symbol;
    }
    return p.pub.MMOEDA;
}

}  // namespace trq
