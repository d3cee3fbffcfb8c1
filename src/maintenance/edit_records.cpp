// The record pass of the worksheet edit: mode B recomputes every record as stored, mode C
// asks each record's fields again, mode E offers each record for deletion.
#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/edit.h"
#include "maintenance/pass.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/ind_venc.h"
#include "worksheet/ui/wizard.h"

namespace trq::maintenance {

using namespace platform::literals;
using platform::Date;
using platform::Key;
using platform::NumberPicture;

namespace {

// Draws nothing: it only sets the three public variables of the help context, which stay until the
// next call overwrites them. Each step with its own topic therefore calls it before asking, as
// offer_deletion does inside a pass that already set another topic.
void help(Program& p, const char* line, std::string_view title) {
    p.pub.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    p.pub.LIN_AJUDA = line;
    p.pub.TIT_AJUDA = std::string(title);
}

// The explanation box of mode C over rows 2-11.
void explanation_box(Program& p) {
    p.con.clear(2, 0, 9, 79);
    // Only the first 53 columns of row 11 are blanked. record_pass writes MDATA2 at column 68 of
    // that row, once, on the first record, so clearing the full row would lose it.
    p.con.say(11, 0, std::string(53, ' '));
    p.con.set_color(bright(p, "w+/n"));
    p.con.clear(4, 1, 10, 77);
    p.con.say(10, 1, std::string(77, '\xDC'), bright(p, "w+/n"));
    COR_MENU(p);
}

// One line of explanation: an absolute screen row and a text not yet converted to code page 850.
// question() does the conversion, so a text converted beforehand would be converted twice.
struct Line {
    int row;
    const char* text;
};

// Wipes rows 3 to 9 of the box and writes the new lines there, so a Line must carry a row in that
// range or the next question leaves it on screen. The colour goes back to the menu's before the
// message is shown.
void question(Program& p, std::initializer_list<Line> lines, const char* message) {
    p.con.set_color("n/w");
    p.con.clear(3, 2, 9, 78);
    for (const Line& l : lines) p.con.say(l.row, 3, platform::cp850(l.text), "n/w");
    COR_MENU(p);
    MENSAGEM(p, platform::cp850(message));
}

// A date field at the record's grid row; false after Esc.
bool read_date(Program& p, int col, std::string& var) {
    // The text is edited in place and not checked here: validation and the meaning of Esc belong
    // to the caller. The interest starts fall back to the due date, while the due date's own read
    // ignores the result and lets the following tests judge the text.
    platform::Form f;
    f.date(worksheet::grid_row(p.pub), col, var, platform::DateEntry::AsTyped);
    return !f.read(p.con).escaped;
}

// What differs between the two interests, so that settle_start can serve both. The variable is a
// pointer to member, bound to p.pub only at use, which lets the tables be constants. The late and
// early notices end in a space because a date is appended to them.
struct StartTexts {
    std::string Publics::*var;
    int col;
    void (*validate)(Program&);
    const char* edit_message;
    const char* before;
    const char* after;
    const char* late_notice;
    const char* earlier_question;
    const char* early_notice;
};

// Column 46 must match the column where edit_record first reads this start and where it writes the
// dashes when the interest is off.
constexpr StartTexts kComp{&Publics::MINI_COMP, 46, VALIDAT3,
                           " Edite os Juros Compensatórios. <Enter> Confirma ! ",
                           " Juros Compensatórios anteriores ao vencimento ... ",
                           " Juros Compensatórios posteriores à data de atualização ... ",
                           " Data Inválida... Os Juros Compesatórios não podem iniciar após ",
                           "Confirma o início dos Juros Comp. anteriores ao Vencimento (S/N) ?",
                           " Data Inválida... Os Juros Compesatórios não podem iniciar antes de "};
// Column 58 is also what settle_start tests to recognise this interest and blank the message line,
// so moving the field means changing that test too.
constexpr StartTexts kMora{&Publics::MINI_MORA, 58, VALIDAT4,
                           " Edite os Juros Moratórios. <Enter> Confirma ! ",
                           " Juros Moratórios anteriores ao vencimento ... ",
                           " Juros Moratórios posteriores à data de atualização ... ",
                           " Data Inválida... Os Juros Moratórios não podem iniciar após ",
                           "Confirma o início dos Juros Morat. anteriores ao Vencimento (S/N) ?",
                           " Data Inválida... Os Juros Moratórios não podem iniciar antes de "};

// The start of an interest after its question: a start after the update date or before
// the due date (as cut to day 28) is asked again; typed out of range a third time, or
// left with Esc, it is the due date. A start before the due date may be confirmed.
void settle_start(Program& p, const StartTexts& s) {
    auto& v = p.pub;
    std::string& start = v.*s.var;
    s.validate(p);
    const Date due = Date::parse(v.MDT_VENCTO), update = Date::parse(v.MDATA2);
    // The caller's read counts as the first. With due date 10.03.2020 and update date 31.12.2020,
    // a start of 10.06.2020 leaves at once; 05.01.2021 is asked again, and after a third such
    // entry the start becomes 10.03.2020. A start equal to the due date never enters the loop.
    for (int reads = 1; start != v.MDT_VENCTO; ++reads) {
        const Date d = Date::parse(start);
        if (!(d > update) && !(d < due)) break;
        // With due date 10.02.2021 and update date 31.12.2020, a start of 15.02.2021 is accepted
        // as it is. Without this exit, every start from the due date onwards, other than the due
        // date itself, would be refused as late.
        if (d > update && due > update) break;   // the record itself falls after the update date
        // An early start is settled by a single question: Sim keeps it, any other answer puts the
        // due date in its place. It is not typed again, so only late starts use up the three
        // reads.
        if (d < due) {
            v.MRESP = CONFIRMA(p, platform::cp850(s.earlier_question)) == 1 ? "S" : "N";
            if (v.MRESP == "S") break;
            v.TEXTO = platform::cp850(s.early_notice) + v.MDT_VENCTO;
            AVISO3(p);
            start = v.MDT_VENCTO;
            break;
        }
        MENSAGEM(p, platform::cp850(s.edit_message));
        v.TEXTO = platform::cp850(s.after);
        AVISO(p);
        // Tested before reading again, so the third late entry gets the final notice with the
        // update date instead of a fourth field.
        if (reads >= 3) {
            v.TEXTO = platform::cp850(s.late_notice) + v.MDATA2;
            AVISO3(p);
            start = v.MDT_VENCTO;
            break;
        }
        if (!read_date(p, s.col, start)) {
            start = v.MDT_VENCTO;
            break;
        }
        // The new text is validated before the loop compares it, just as the first one was before
        // the loop.
        s.validate(p);
        if (s.col == 58) MENSAGEM(p, "");
    }
    // The start may have been replaced by the due date after the field was drawn, so the grid is
    // rewritten with the settled value.
    p.con.say(worksheet::grid_row(v), s.col, start);
}

// The history typed again: what Enter keeps is the whole stored text.
void read_history(Program& p, const std::string& stored) {
    auto& v = p.pub;
    question(p, {{3, " Cadastre um breve Histórico do Lançamento (não obrigatório,  máximo 9 ca-"},
                 {4, " racteres). O Histórico, se cadastrado, será impresso na Planilha."},
                 {6, " Ex.:  Principal,  Distr.,  Custas,  Emolum.,  Perito,  Fls. XXX,  Cópias,"},
                 {7, " Prestação,  Parcela,  Emprést.,  Sdo. Dev.,  Promiss., Indébito, Aluguel,"},
                 {8, " Tx.Cond.,  Tx. Água,  Tx. Luz,  etc."}, {9, " "}},
             " Informe o histórico do Título ou Dívida");
    // The field edits exactly nine characters: shorter texts are padded and longer ones cut, which
    // is why the caller keeps the stored text apart.
    v.MHIST.resize(9, ' ');
    platform::Form f;
    f.text(worksheet::grid_row(v), 70, v.MHIST, 9);
    f.read(p.con);
    // A stored "Principal e juros" appears as "Principal"; if the nine characters come back
    // unchanged, the full text is restored. Typing "Custas" replaces all of it, tail included.
    // Trailing spaces are ignored, since the padding adds them.
    if (platform::rtrim(v.MHIST) == platform::rtrim(stored.substr(0, 9))) v.MHIST = stored;
}

}  // namespace

// Answers collect in the public variables, and compute_and_store is called only after the last
// date is settled. Each End return comes before that call, so leaving early does not hand over a
// half-edited record. The order matters: the starts are checked against a due date already
// validated and cut.
Edited edit_record(Program& p, bool first_question) {
    auto& v = p.pub;
    const int row = worksheet::grid_row(v);
    // Taken from the table before any question, because MHIST is overwritten while it is edited.
    // The callback below holds it by reference, so it must not be kept beyond this function.
    const std::string stored_history = p.db.area(area::PLAN1).get_text(fld::HISTORICO);
    if (first_question) explanation_box(p);
    // The number.
    question(p, {{4, " Edite o número do Registro:"},
                 {6, " Obs.: O programa imprime as atualizações em ordem crescente de registro;"},
                 {8, " <Enter> confirma o número já cadastrado."}},
             "Informe um número de Referência... <ENTER> Confirma o número sugerido !");
    // The form edits a double while MFLS is an integer; five digits without decimals keep the
    // conversion back exact.
    double fls = v.MFLS;
    {
        platform::Form f;
        f.number(row, 1, fls, NumberPicture::digits(5, 0));
        f.read(p.con);
    }
    v.MFLS = static_cast<int>(fls);
    // The due date.
    question(p, {{4, " Edite a data de vencimento da obrigação:"}, {6, " Informe o ano com 4 díditos (dd.mm.aaaa);"},
                 {8, " <Enter> confirma a data cadastrada;"}},
             "Digite a Data do Vencimento do Título... <ENTER> Confirma !");
    read_date(p, 8, v.MDT_VENCTO);
    // Day 0 ends the edit; Sim on the re-entry's abandon question too.
    if (platform::leading_value(platform::substr1(v.MDT_VENCTO, 1, 2)) == 0) return Edited::End;
    // VALIDAT reports an abandoned re-entry through MRESP3, so it is reset first: an "S" left from
    // before would end the edit.
    v.MRESP3 = "N";
    VALIDAT(p);
    if (v.MRESP3 == "S" || Date::parse(v.MDT_VENCTO).empty()) return Edited::End;
    const Date due = Date::parse(v.MDT_VENCTO), update = Date::parse(v.MDATA2);
    if (due > update) {
        if (CONFIRMA(p, p.expand("Confirma o Vencimento após &MDATA2 (S/N) ?"_cp)) == 1) {
            v.MRESP = "S";
        } else {
            v.TEXTO = std::string(" Data Inválida... O Título venceu após "_cp) + v.MDATA2;
            AVISO(p);
            p.con.say(row, 8, std::string(10, ' '));
            return Edited::End;
        }
    }
    // Done after the comparison with MDATA2, which thus judges the date as validated, and before
    // the interest starts, which are compared with the cut date.
    worksheet::cut_day(p);
    // The value.
    question(p, {{4, " Edite o valor devido na data do vencimento da obrigação:"}}, "");
    // These lines are written directly because the currency is known only at run time; the
    // question() call above serves to clear the box and show the first line.
    p.con.say(5, 3, " Moeda do vencimento: " + v.MMOEDA, "n/w");
    p.con.say(6, 3, " O Programa fará as conversões se necessárias."_cp, "n/w");
    p.con.say(7, 3, " Para abater um pagamento, preceda o valor do sinal negativo ( - ).", "n/w");
    p.con.say(8, 3, " <Enter> confirma o valor cadastrado.", "n/w");
    COR_MENU(p);
    MENSAGEM(p, "Informe o valor Original do Título ou Dívida... <ENTER> Confirma..."_cp);
    {
        platform::Form f;
        f.number(row, 26, v.MVLR_VENCTO, worksheet::money_picture());
        f.read(p.con);
    }
    // Only exactly zero ends the edit; a negative value goes on, as it stands for a payment to
    // deduct.
    if (v.MVLR_VENCTO == 0.0) return Edited::End;
    // The interest starts.
    if (comp_on(v)) {
        if (Date::parse(v.MINI_COMP).empty()) v.MINI_COMP = worksheet::real_due(v);
        question(p, {{4, " Edite a data inicial da contagem dos Juros Compensatórios:"}, {6, " <Enter> confirma a data cadastrada;"}},
                 "Data inicial da contagem dos Juros Compensatórios... <ENTER> Confirma...");
        // After Esc the start equals the due date, so settle_start validates and redraws it
        // without asking anything.
        if (!read_date(p, 46, v.MINI_COMP)) v.MINI_COMP = v.MDT_VENCTO;
        settle_start(p, kComp);
    } else {
        // An interest that is off must not carry the start loaded with the record into the
        // calculation; ten dashes fill the width of a date.
        v.MINI_COMP.clear();
        p.con.say(row, 46, "----------");
    }
    if (mora_start_on(v, true)) {
        if (Date::parse(v.MINI_MORA).empty()) v.MINI_MORA = worksheet::real_due(v);
        question(p, {{4, " Edite a data inicial da contagem dos Juros Moratórios:"}, {6, " <Enter> confirma a data cadastrada;"},
                     {8, " <Esc> abandona a edição."}},
                 "Data inicial da contagem dos Juros Moratórios... <ENTER> Confirma...");
        if (!read_date(p, 58, v.MINI_MORA)) v.MINI_MORA = v.MDT_VENCTO;
        settle_start(p, kMora);
    } else {
        v.MINI_MORA.clear();
        p.con.say(row, 58, "----------");
    }
    // The history is asked from inside the calculation, through the callback. Any outcome other
    // than Stored is reported as Refused.
    const Outcome o = compute_and_store(p, true, false, [&] { read_history(p, stored_history); });
    return o == Outcome::Stored ? Edited::Stored : Edited::Refused;
}

// MRESP carries the answer to record_pass: "S" means the record was marked and its grid row can be
// used again. On Esc it is left untouched, and the caller must not read it.
bool offer_deletion(Program& p) {
    auto& v = p.pub;
    if (can_compute(v)) {
        worksheet::cut_day(p);
        IND_VENC(p);
        if (v.MCALCULO == "N") worksheet::grid_heading(p);
    }
    help(p, "474", "Ajuda: Excluir Registro");
    v.LES = 6;
    const int answer = CONFIRM8(p, " Excluir o Registro" + std::to_string(v.MFLS) + " (S/N) ? ");
    if (answer == 0) return false;
    if (answer == 1) {
        p.db.area(area::PLAN1).mark_deleted();
        v.MRESP = "S";
    } else {
        v.MRESP = "N";
    }
    return true;
}

void record_pass(Program& p, char mode, std::optional<std::uint32_t> only, platform::Transaction* edit) {
    auto& v = p.pub;
    // The pass is one operation, with the header's change when the edit made one.
    std::optional<platform::Transaction> own;
    // From here on `edit` points to a transaction in both cases, so every exit below commits
    // through the same pointer. `own` must live as long as the pass.
    if (!edit) edit = &own.emplace(p.db);
    help(p, "350", "Ajuda: Alterar as Condições Específicas"_cp);
    p.con.say(13, 2, "DADOS DO TITULO:");
    v.MRESP1 = "S";
    p.con.clear(14, 0, 21, 79);
    const double full = only ? 1.1 : static_cast<double>(v.MREGISTROS);
    // Saved before mode C draws its box over these rows, and put back after the loop in that mode
    // only.
    const auto upper = p.con.save(2, 0, 11, 79);
    platform::Table& esp = p.db.area(area::PLAN1);
    esp.set_order(1);
    // The records as listed at the start: a record renumbered by the edit moves in the
    // order, and is then neither skipped nor met again.
    std::vector<std::uint32_t> records;
    // The single record must still belong to this worksheet; otherwise the list stays empty and
    // the user is told that nothing changed.
    if (only) {
        esp.go_to(*only);
        if (!esp.eof() && esp.get_text(fld::PLANILHA) == v.MPLANILHA) records.push_back(*only);
    } else {
        for (esp.seek(worksheet_key(v.MPLANILHA), true); !esp.eof() && esp.get_text(fld::PLANILHA) == v.MPLANILHA; esp.skip())
            records.push_back(esp.recno());
    }
    if (records.empty()) {
        // Committed even with no records, since a transaction passed in already holds the header's
        // change.
        edit->commit();
        AVISO(p, " Dados especificos nao alterados ");
        return;
    }
    int passed = 0, refused = 0, skipped = 0;
    EscapeWatch esc;
    long long bar = 0;
    bool stopped = false;
    for (std::uint32_t recno : records) {
        esp.go_to(recno);
        // The list was made before any edit, so each record is checked again on arrival. Those
        // passed over here are not counted and take no grid row.
        if (esp.deleted() || esp.get_text(fld::PLANILHA) != v.MPLANILHA) continue;
        // Forgets the previous record's last key, so that an old Esc is not taken by
        // escape_pressed_last as a request to stop now.
        p.con.set_last_key(platform::Event{});
        ++passed;
        v.CONTADOR = passed;
        if (passed == 1) p.con.say(11, 68, v.MDATA2);
        load_record(p);
        p.con.clear(12, 0, 12, 79);
        p.con.say(13, 0, " DADOS DO TITULO: (Total      Registros)      Dt. Inicio  Dt. Inicio            ", "w/b");
        p.con.say(13, 25, platform::picture_text(only ? 1.0 : full, "9999"), "w/b");
        p.con.say(14, 0, " Num.   Vencimento  Moeda              Valor  Juros Comp  Juros Mora  Histórico "_cp, "w/b");
        COR_MENU(p);
        grid_line(p, true);
        bool reuse_row = false;
        if (mode == 'E') {
            if (!offer_deletion(p)) break;   // Esc: the pass ends as usual, with its end
            reuse_row = v.MRESP == "S";
        } else if (mode == 'C') {
            const Edited e = edit_record(p, true);
            // Ending here leaves the records already rewritten as they are; `stopped` leads to the
            // exit that commits them and shows no end notice.
            if (e == Edited::End) {
                stopped = true;
                break;
            }
            if (e == Edited::Refused) {
                ++refused;
                inconsistent_notice(p);
            }
        } else {
            const Outcome o = recompute_record(p, {true, false});
            if (o == Outcome::Refused) {
                ++refused;
                inconsistent_notice(p);
            } else if (o == Outcome::Skipped) {
                ++skipped;
            }
        }
        // Mode C looks at the last key because its forms have already consumed the keystrokes,
        // while the recomputing modes ask the watcher. Mode E is left out: offer_deletion has
        // reported its own Esc. The current record is already finished at this point.
        if (mode != 'E' && (mode == 'C' ? escape_pressed_last(p) : esc.requested(p))) {
            inconsistent_notice(p);
            stopped = true;
            break;
        }
        MENSAGEM(p, "");
        // After a deletion the next record is drawn on the same row: with the second of three
        // deleted, the third takes the second's place. The row is cleared next in either case.
        if (!reuse_row) worksheet::next_grid_row(p);
        p.con.clear(worksheet::grid_row(v), 0, worksheet::grid_row(v), 79);
        progress_bar(p, passed, full, bar);
    }
    p.con.say(12, 52, std::string(26, ' '));
    if (mode == 'C') p.con.restore(upper);
    if (stopped) {
        // What was rewritten stays so, on disk too; the edit ends without its end notice.
        edit->commit();
        p.con.clear(2, 0, 22, 79);
        return;
    }
    // Committed before the closing notice, which waits for a key, so the changes do not depend on
    // the user answering it.
    edit->commit();
    p.con.clear(22, 0, 22, 79);
    // Mode E counts no refused or skipped records, so it has nothing to report here.
    if (mode != 'E') not_recalculated_notice(p, refused, skipped);
    v.TEXTO = "  Fim da Rotina !  ";
    v.TEXTO2 = " Pressione qualquer tecla... ";
    MENS9(p);
    p.con.clear(2, 0, 22, 79);
}

}  // namespace trq::maintenance
