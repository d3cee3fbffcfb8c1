// The record half of the wizard: each record's number, due date, value, interest start
// dates and history, computed by IND_VENC, confirmed and appended.
#include <optional>
#include <string>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "reports/summary_print.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_routines.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/ind_venc.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/ui/wizard_batch.h"
#include "worksheet/ui/wizard_panels.h"

namespace trq {

using namespace platform::literals;
using platform::Date;
using platform::NumberPicture;

namespace worksheet {

int grid_row(const Publics& v) { return 15 + v.N1; }

const NumberPicture& money_picture() {
    static const NumberPicture pic = NumberPicture::digits(12, 2, NumberPicture::Thousands | NumberPicture::Negative);
    return pic;
}

// Rows 16-21 up one row past the last row of the grid.
void next_grid_row(Program& p) {
    auto& v = p.pub;
    if (v.N1 < 6) {
        ++v.N1;
    } else {
        // The scroll leaves row 21 blank in the screen colour, as clearing it would; the
        // cursor goes where the clear puts it.
        p.con.scroll(16, 0, 21, 79, 1);
        p.con.move_cursor(21, 0);
    }
}

void grid_heading(Program& p) {
    p.con.say(13, 0, " DADOS DO TITULO:                             Dt. Inicio  Dt. Inicio            ", "w/b");
    p.con.say(14, 0, " Num.   Vencimento  Moeda              Valor  Juros Comp  Juros Mora  Histórico "_cp, "w/b");
    COR_MENU(p);
}

// Row 12: the days the series (and, for Selic interest, the Selic) covers.
void coverage_row(Program& p, bool selic) {
    const auto& v = p.pub;
    const std::string text = std::string(selic ? "Indice e Juros disponíveis de: "_cp : "Indice selecionado disponível de: "_cp) +
                             v.MDATA4 + " a " + v.MDATA3;
    p.con.clear(12, 0, 12, 79);
    p.con.say(12, 40 - static_cast<int>(text.size()) / 2, text, bright(p, "w/r"));
    COR_MENU(p);
}

// The day-28 rule and the currency of the due date.
void cut_day(Program& p) {
    auto& v = p.pub;
    const Date due = Date::parse(v.MDT_VENCTO);
    const int day = due.day();
    v.DESVIO = day >= 28 ? day - 28 : 0;
    // A date text read as a date is already that date's text: only a cut day, or a text
    // that is no date (it becomes the blank date), is written again.
    if (v.DESVIO != 0 || due.empty()) v.MDT_VENCTO = due.plus_days(-v.DESVIO).text();
    v.MVENCTO = v.MDT_VENCTO;
    MOEDA(p);
    v.MSIMB_VC = v.SIMBOLO;
    p.con.say(grid_row(v), 20, v.MSIMB_VC);
}

}  // namespace worksheet

namespace {

using worksheet::grid_row;

// The abandon question starts on Não, whatever the last question's answer was; 1 Sim,
// 2 Não, 0 Esc.
int abandon(Program& p) {
    p.pub.CONFIRMA = 2;
    return CONFIRM8(p, "Deseja abandonar a rotina (S/N) ?");
}

// The due date: read, made valid, kept within the coverage and the update date.
// False ends the wizard.
bool due_date(Program& p) {
    auto& v = p.pub;
    worksheet::draw_panel(p, worksheet::Panel::DueDate);
    MENSAGEM(p, " Digite a Data do Vencimento do Título... <ESC> Abandona..."_cp);
    platform::Form f;
    f.date(grid_row(v), 8, v.MDT_VENCTO, platform::DateEntry::AsTyped);
    const bool esc = f.read(p.con).escaped;
    // The day part as a number: blank, empty (no suggestion) or "00" is day 0.
    if (esc || platform::leading_value(platform::substr1(v.MDT_VENCTO, 1, 2)) == 0) {
        if (abandon(p) != 2) return false;   // Sim, or Esc on the question
        v.TEXTO = " Digite a Data do Vencimento do Título... "_cp;
        AVISO(p);
        v.MDT_VENCTO = "  .  .    ";
    }
    VALIDAT(p);
    if (v.MRESP3 == "S") return false;
    const Date upd = Date::parse(v.MDATA2), first = Date::parse(v.MDATA4);
    for (int pass = 1;; ++pass) {
        const Date due = Date::parse(v.MDT_VENCTO);
        if (!(due > upd) && !(due < first)) return true;
        if (due > upd && pass > 1 &&
            CONFIRMA(p, p.expand("Confirma o Vencimento após &MDATA2 (S/N) ?"_cp)) == 1)
            return true;
        if (pass > 1) {
            v.MENS = std::string(" Data Inválida... O Título venceu "_cp) + (due > upd ? std::string("após "_cp) + v.MDATA2 : "antes de " + v.MDATA4) +
                     " <ESC> Abandona !";
            MENSAGEM(p);
        }
        if (pass >= 3 && abandon(p) == 1) return false;   // Esc asks the date again
        platform::Form again;
        again.date(grid_row(v), 8, v.MDT_VENCTO, platform::DateEntry::AsTyped);
        if (again.read(p.con).escaped) return false;
        VALIDAT(p);
        if (v.MRESP3 == "S") return false;
    }
}

// The value; false when it is 0 (the record starts again on its real due date).
bool value(Program& p) {
    auto& v = p.pub;
    worksheet::draw_panel(p, worksheet::Panel::Value);
    MENSAGEM(p, " Informe o valor Original do Título ou Dívida"_cp);
    v.MVLR_VENCTO = 0.0;
    platform::Form f;
    f.number(grid_row(v), 26, v.MVLR_VENCTO, worksheet::money_picture());
    f.read(p.con);
    if (v.MVLR_VENCTO != 0.0) return true;
    p.con.clear(grid_row(v), 0, grid_row(v), 79);
    v.TEXTO = " Valor 0,00.  Retornando ao início deste Registro ! "_cp;
    AVISO(p);
    v.MDT_VENCTO = worksheet::real_due(v);
    v.DESVIO = 0;
    return false;
}

void history(Program& p) {
    auto& v = p.pub;
    worksheet::draw_panel(p, worksheet::Panel::History);
    MENSAGEM(p, " Informe o histórico do Título ou Dívida"_cp);
    v.MHIST.resize(9, ' ');
    platform::Form f;
    f.text(grid_row(v), 70, v.MHIST, 9);
    f.read(p.con);
}

// The total shown and the question; sets MRESP.
void confirm(Program& p) {
    auto& v = p.pub;
    p.con.clear(2, 0, 11, 79);
    const double total = v.MVLR_CORR + v.MVLR_COMP + v.MVLR_MORA + v.MVLR_MULTA + v.MVLR_HONO;
    p.con.say(3, 6, "Valor atualizado deste Registro (com encargos)" + v.MSIMB_PG);
    p.con.say(3, 56, platform::picture_text(total, "999,999,999,999.99"));
    v.LES = 5;
    v.CONFIRMA = 1;   // starts on Sim, whatever the last question's answer was
    v.MRESP = CONFIRM4(p, "Confirma os Dados para Gravação (S/N) ?"_cp) == 2 ? "N" : "S";
    if (v.MRESP == "S") {
        v.MPOSI = worksheet_key(v.MPLANILHA);
        p.con.clear(12, 0, 12, 79);   // the date updated to, shown by the calculation
    }
}

enum class Step { Stored, Refused, Again, End };

// One record from its number to its storage.
Step one_record(Program& p) {
    auto& v = p.pub;
    p.con.clear(2, 0, 11, 79);
    worksheet::zero_results(v);
    p.db.select(area::PLAN1);
    double fls = v.MFLS;
    worksheet::draw_panel(p, v.MFLS == 1 ? worksheet::Panel::FirstRecordNumber : worksheet::Panel::RecordNumber);
    MENSAGEM(p, " Informe um número de Referência... <ENTER> Confirma o número sugerido..."_cp);
    platform::Form f;
    const int asked_row = grid_row(v);
    f.number(asked_row, 1, fls, NumberPicture::digits(5, 0));
    std::optional<platform::SavedRect> after_series;
    worksheet::bind_batch_keys(p, asked_row, after_series);
    const bool esc = f.read(p.con).escaped;
    worksheet::unbind_batch_keys(p);
    if (!v.MESP.empty()) {
        // The field drew its old number again as the series cancelled it: the row shows
        // what the series left there (one of its records, or nothing).
        if (after_series) p.con.restore(*after_series);
        v.MESP.clear();
        return v.MRESP1 == "S" ? Step::Again : Step::End;
    }
    if (esc) return Step::End;
    p.con.clear(22, 0, 22, 79);
    v.MFLS = static_cast<int>(fls);
    worksheet::coverage_row(p, v.MDEV_MORA == "E");
    v.MRESP3 = "N";
    if (!due_date(p)) return Step::End;
    worksheet::cut_day(p);
    if (!value(p)) return Step::Again;
    JRS_COMP(p);
    JRS_MORA(p);
    if (IND_VENC(p) != worksheet::RecordStatus::Done) {
        // A calculation stopped for a missing coefficient is never stored. Its notice
        // cleared rows 2-22: the grid heading is drawn again for the next record.
        worksheet::grid_heading(p);
        return Step::Refused;
    }
    history(p);
    confirm(p);
    ESTOURO(p);
    if (v.MRESP != "S" || !worksheet::store_record(p)) {
        p.con.clear(grid_row(v), 0, grid_row(v), 79);
        return Step::Refused;
    }
    return Step::Stored;
}

// The next due date suggested: the real due date one month later.
void suggest_next(Program& p) {
    auto& v = p.pub;
    v.MVENCTO = Date::parse(worksheet::real_due(v)).plus_days(1).text();
    NOVMES(p, v.MVENCTO);
    v.MDT_VENCTO = Date::parse(v.MVENCTO).plus_days(-1).text();
    v.DESVIO = 0;
}

}  // namespace

namespace worksheet {

void record_loop(Program& p) {
    auto& v = p.pub;
    v.LES = 5;
    grid_heading(p);
    v.MRESP1 = "S";
    while (v.MRESP1 == "S") {
        const Step s = one_record(p);
        if (s == Step::End) break;
        if (s == Step::Again) continue;
        v.LES = 7;
        p.db.commit_all();
        if (s == Step::Stored) {
            suggest_next(p);
            next_grid_row(p);
        } else {
            v.MDT_VENCTO = real_due(v);
            v.DESVIO = 0;
        }
        if (CONFIRMA(p, " Continua atualizando verbas para as mesmas partes ? ") == 2) {
            if (v.MFLS > 1) offer_view(p, false, IMPRD);
            break;
        }
        v.CONT_A = 0;
    }
    p.db.commit_all();
}

}  // namespace worksheet

}  // namespace trq
