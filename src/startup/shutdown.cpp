// FECHA, the orderly shutdown, and the end of a refused start, which shows the same
// closing screen but writes nothing.
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "startup/internal.h"
#include "startup/opening.h"
#include "startup/settings.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

void closing_picture(Program& p) {
    auto& con = p.con;
    con.set_color("n/w");
    con.clear();
    auto centred = [&](int row, std::string_view t) { con.say(row, platform::centre_column(t), t); };
    centred(10, "Os Índices, face à necessidade de alteração,"_cp);
    centred(11, "são de responsabilidade do usuário."_cp);
    embossed_frame(p, 5, 4, 17, 75);
    embossed_frame(p, 6, 6, 16, 73, true);
    // The bars are cleared in the new colour before their texts are written; the other way round
    // would wipe the texts.
    con.set_color("w/b");
    con.clear(2, 0, 2, 79);
    con.clear(20, 0, 20, 79);
    con.say(20, 2, kProgramWebAddress);
    show_user_name(p, 20);
    con.say(2, 1, p.env.clock.today().text());
    con.say(2, 12, "│"_cp);
    con.say(2, 69, "│"_cp);
    con.say(2, 15, " Sistema de Cálculo de Correção Monetária e Juros "_cp);
    con.say(2, 71, time_text(p));
}

// Every table committed and closed; a failure is told, and the end goes on.
void close_tables(Program& p) {
    try {
        p.db.commit_all();
        p.db.close_all();
    } catch (const platform::UserError& e) {
        tell_cause(p, e.what(), " Os dados gravados até aqui foram mantidos. "_cp);
    }
}

// Ends both kinds of run by throwing, so nothing after the call executes and the callers'
// destructors run on the way up to MAIN.
[[noreturn]] void last_words(Program& p, RunEnd how) {
    auto& v = p.pub;
    COR_MENU(p);
    // OP6 is 8 when the program closes for the update page; the notice and the 1.5-second pause
    // are then skipped.
    if (v.OP6 == 8) {
        v.MENS = "Programa fechado corretamente !";
        MENSAGEM(p);
    } else {
        v.TEXTO = " Programa fechado corretamente ! ";
        AVISO(p);
        v.MENS = "Programa fechado corretamente !";
        MENSAGEM(p);
        p.con.pause(1.5);
    }
    constexpr std::string_view bye = " Esta janela pode ser fechada pelo botão fechar [X] do Windows "_cp;
    p.con.say(22, platform::centre_column(bye), bye);
    p.con.move_cursor(23, 0);
    p.con.refresh();
    // Has to come before the throw, which leaves this function for good.
    p.env.printer.close();
    throw ProgramFinished(how);
}

}  // namespace

// Neither a failed settings write nor a UserError from the tables stops the sequence: each is
// shown and the closing goes on to last_words.
void FECHA(Program& p) {
    closing_picture(p);
    write_settings(p, ExitMark::Clean);
    close_tables(p);
    last_words(p, RunEnd::Orderly);
}

// Skips write_settings and close_tables, so a copy already running in the directory keeps its
// settings file and its running mark.
void end_refused(Program& p) {
    closing_picture(p);
    last_words(p, RunEnd::Refused);
}

}  // namespace trq
