// The start dates of compensatory and moratory interest of the record being entered.
#include <string>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/ui/form.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/ui/wizard_panels.h"

namespace trq {

using namespace platform::literals;
using platform::Date;

namespace {

// What differs between the two interest starts, so that ask_start serves both. validate is not
// told which field to check, so it must be paired with the right var.
struct StartField {
    std::string Publics::*var;
    int col;
    void (*validate)(Program&);
    const char* message;       // UTF-8
    const char* earlier;       // question on a start before the due date
    const char* late_notice;   // " ... não podem iniciar após "
    const char* early_notice;  // " ... não podem iniciar antes de "
};

constexpr StartField kComp{&Publics::MINI_COMP, 46, VALIDAT3,
                           " Informe a data inicial da contagem dos Juros Compensatórios !",
                           "Confirma o início dos Juros Comp. anteriores ao Vencimento (S/N) ?",
                           " Data Inválida... Os Juros Compesatórios não podem iniciar após ",
                           " Data Inválida... Os Juros Compesatórios não podem iniciar antes de "};
constexpr StartField kMora{&Publics::MINI_MORA, 58, VALIDAT4,
                           " Informe a data inicial da contagem dos Juros Moratórios !",
                           "Confirma o início dos Juros Morat. anteriores ao Vencimento (S/N) ?",
                           " Data Inválida... Os Juros Moratórios não podem iniciar após ",
                           " Data Inválida... Os Juros Moratórios não podem iniciar antes de "};

// Edits the public variable in place, as typed; the caller must validate it afterwards. False
// means Esc.
bool read_start(Program& p, const StartField& s) {
    platform::Form f;
    f.date(15 + p.pub.N1, s.col, p.pub.*s.var, platform::DateEntry::AsTyped);
    return !f.read(p.con).escaped;
}

void ask_start(Program& p, const StartField& s) {
    auto& v = p.pub;
    std::string& start = v.*s.var;
    // cut_day may have moved the due date back: 31.01.2020 is held as 28.01.2020 with DESVIO 3.
    // Comparisons need the real day.
    const std::string due_text = worksheet::real_due(v);
    const Date due = Date::parse(due_text), upd = Date::parse(v.MDATA2);
    const Date held = Date::parse(start);
    // The start of the previous record is suggested again unless it falls before this due date:
    // with a due date of 10.02.2020, 10.03.2020 stays and 10.01.2020 gives way.
    if (held.empty() || held < due) start = due_text;
    // Column 46 identifies the compensatory entry; moving that column means changing this test
    // too.
    worksheet::draw_panel(p, s.col == 46 ? worksheet::Panel::CompStart : worksheet::Panel::MoraStart);
    v.MENS = platform::cp850(s.message);
    MENSAGEM(p);
    // Esc is not looked at here; the checks below judge whatever the field holds.
    read_start(p, s);
    s.validate(p);
    // A start out of range is asked once more; what comes then is judged.
    for (int reads = 1; start != due_text; ++reads) {
        const Date d = Date::parse(start);
        // Both limits are allowed. If the due date is after MDATA2 no date can pass, so a start
        // other than the due date is asked twice.
        if (!(d > upd) && !(d < due)) break;
        if (reads > 1) {
            if (d > upd) {
                // Cutting the start to MDATA2 would put it before the due date.
                if (due > upd) break;   // the record itself falls after the update date
                v.TEXTO = platform::cp850(s.late_notice) + v.MDATA2;
                AVISO(p);
                start = v.MDATA2;
            } else if (CONFIRMA(p, platform::cp850(s.earlier)) != 1) {
                v.TEXTO = platform::cp850(s.early_notice) + due_text;
                AVISO(p);
                start = due_text;
            }
            break;
        }
        if (!read_start(p, s)) {
            start = due_text;
            break;
        }
        s.validate(p);
    }
    // Written again because the checks may have replaced what was typed.
    p.con.say(15 + v.N1, s.col, start);
}

}  // namespace

// Runs after cut_day, which settles the due date, and before IND_VENC. Without this interest the
// start is emptied, so no date of an earlier record stays behind.
void JRS_COMP(Program& p) {
    auto& v = p.pub;
    if (v.MDEV_COMP == "S" && v.MTAX_COMP > 0.0) {
        ask_start(p, kComp);
    } else {
        v.MINI_COMP.clear();
        p.con.say(15 + v.N1, 46, "----------");
    }
}

void JRS_MORA(Program& p) {
    auto& v = p.pub;
    // The rate is not tested, unlike in JRS_COMP, because Selic and mixed interest have no entered
    // rate.
    if (v.MDEV_MORA != "N" && !v.MDEV_MORA.empty()) {
        ask_start(p, kMora);
    } else {
        v.MINI_MORA.clear();
        p.con.say(15 + v.N1, 58, "----------");
    }
}

}  // namespace trq
