// MAIN: the start-up sequence, then the main menu loop. The refusals are decided before
// any table is created or migrated, and shown where the sequence meets them.
#include "startup/startup.h"

#include <filesystem>

#include "platform/console/console.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/conversions.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/migration.h"
#include "shared/program_end.h"
#include "shared/table_setup.h"
#include "shared/table_trouble.h"
#include "startup/backup.h"
#include "startup/environment.h"
#include "startup/leftovers.h"
#include "startup/hot_keys.h"
#include "startup/internal.h"
#include "startup/main_menu.h"
#include "startup/opening.h"
#include "startup/refusals.h"
#include "startup/settings.h"

namespace trq {

using namespace platform::literals;

namespace {

// Console, program texts and the window title.
void prepare_console(Program& p) {
    auto& v = p.pub;
    // The console is readied before anything else in start_up, so the hot keys are bound and the
    // colours set by the time a later step draws or waits for a key.
    p.con.set_cursor(platform::CursorShape::Off);
    v.DT_PROG = "12.08.2025";
    bind_hot_keys(p);
    p.con.set_color("w/n");
    p.con.clear(0, 0, 24, 0);
    // Starts as "N", so create_tables copies PLANILHA.DBF only if a step run in between has set
    // this to "S".
    v.COPIAR = "N";
    v.TEXTO.clear();
    SETCONSOLETITLE(p, std::string("Programa de Cálculo TRQ - 32 bits (Build: "_cp) + v.DT_PROG +
                           ") - data do micro " + p.env.clock.today().text() + " " + time_text(p));
}

// The worksheet tables and the exclusive-table file, and the legacy migration once.
void create_tables(Program& p) {
    // Each creation step is committed before the next begins, so CRIA_TAB and the copy start from
    // tables already written out.
    CRIA_DBF(p);
    p.db.commit_all();
    CRIA_TAB(p);
    p.db.commit_all();
    // The error-code form of exists() does not throw: a path that cannot be examined counts as
    // absent, and the copy is left out.
    std::error_code ec;
    if (std::filesystem::exists(platform::resolve_program_path(p.env.dir, "PLANILHA.DBF"), ec) &&
        platform::equals_lit(p.pub.COPIAR, "S"))
        COPIADBF(p);
}

// Gives the public variables their start values. It has to run before read_settings and the
// screens, because values assigned later would be overwritten here.
void declare_publics(Program& p) {
    auto& v = p.pub;
    v.set_start_up_names();   // NOM_IND1-NOM_IND4 among them
    INF_IND(p);
    v.OP3 = v.OP5 = v.OP6 = v.OP8 = v.MINHA_TAB = 1;
    v.OP2 = 1;
    v.MPOSI = "0000-00";
    v.SEGUIR = "S";
    v.MREGISTROS = 0;
    v.S = 0;
    v.MINI_CONV = p.env.clock.today().text();
    // VARIA is used from index 1 here; report_labels later reads slots 1 and 3 for the labels.
    for (int i = 1; i <= 7; ++i) v.VARIA[i].clear();
    v.AT = "S";
    for (std::string* flag : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0291, &v.EXP_0490, &v.EXP_0590, &v.EXP2_0687,
                              &v.EXP2_0189, &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291,
                              &v.TX_SELIC, &v.TRXINPC})
        *flag = " ";
    v.IMPR_TAB = " ";
    v.MENS.clear();
    v.CONFIRMA = 1;
    v.DISP_IMP = "impr.txt";
    v.BRILHO = "+*";
    COR_MENU(p);
}

// The user's name and labels in the forms the reports use.
void report_labels(Program& p) {
    // MM1 is loaded before ACENTOS and MM2 is read after it, so these lines cannot change places.
    // Both are shared work variables, and whatever they held before is lost.
    auto& v = p.pub;
    v.MM1 = v.MINDICENN;
    ACENTOS(p);
    v.ASSINANTE = v.MM2;
    v.DEN_ASS = v.VARIA[1];
    v.DEN_REU = v.VARIA[3];
    SET_DIV(p);
}

void directory_line(Program& p) {
    const auto& v = p.pub;
    // Cut to 34 characters before trimming, which limits how far the directory can stretch the
    // line. A network directory is shown in upper case after "/", a local one after its drive
    // unit.
    const std::string dir = platform::trim(platform::left(v.DIR_INST, 34));
    const std::string line = on_network_path(p) ? " Win = " + v.NC + "; Dir.: /" + platform::upper(dir) + ";"
                                                : " Win = " + v.NC + "; Dir.: " + v.UNIDADE + "/" + dir + ";";
    p.con.say(20, 6, line, "n+/w");
}

void opening_screen(Program& p) {
    auto& v = p.pub;
    p.con.set_color("n+/w+");
    TELA_ENT(p);
    p.con.set_color("w+/w");
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
    v.MENS.clear();
    MENSAGEM(p);
    // APRES is "S" only while DATA3 shows the date notice, and returns to "N" before the message
    // row is redrawn.
    v.APRES = "S";
    v.CONFIRMA = 1;
    DATA3(p);
    v.APRES = "N";
    MENSAGEM(p);
    show_hot_key_line(p);
    directory_line(p);
}

void tables_and_index_data(Program& p, const Routines& r) {
    auto& v = p.pub;
    v.LN = v.RN = v.CX = 0;
    v.II = 0;
    v.LC = " ";
    // Rows 2 to 22 are kept here because unclean_exit_notice later restores them as the background
    // of its box. Without this save it would have no picture of the opening screen.
    v.TELA1 = p.con.save(2, 0, 22, 79);
    ARQUIVOS(p);
    // The index-table rebuilds the settings ask for, and the extension of the exclusive
    // tables, run here once their subsystems provide them.
    for (Later rebuild : {Later::CORRIGE, Later::CORRIGE2, Later::CORRIGE3, Later::CORRIGE6, Later::CORRIGE7})
        r.run_if_present(p, rebuild);
    // Both searches follow the optional rebuilds, so they read the tables as those routines leave
    // them. The ATU_TAB extension comes last.
    PESQIND(p);
    PESQPLA(p);
    r.run_if_present(p, Later::ATU_TAB);
}

void status_rows(Program& p) {
    p.con.set_color("w/b");
    p.con.clear(0, 0, 0, 79);
    status_row(p, kProgramWebAddress);
    p.pub.MENS.clear();
    MENSAGEM(p);
}

void unclean_exit_notice(Program& p) {
    auto& v = p.pub;
    p.con.restore(v.TELA1);
    v.MENS = "Pressione qualquer tecla...";
    MENSAGEM(p);
    v.TEXTO0 = " Observação: "_cp;
    v.TEXTO1 = " Não feche este programa pelo botão fechar [X] do Windows. "_cp;
    v.TEXTO2 = " Para fechar o TRQ, clique na opcao SAIR ou pressione a tecla <ESC> "_cp;
    v.TEXTO3 = " até aparecer a mensagem  <  Deseja finalizar o programa (S/N) ?  > "_cp;
    MENS7(p);
}

void route_printer(Program& p) {
    p.pub.DISP_IMP = "impr.txt";
    p.env.printer.set_default(p.pub.DISP_IMP);
    p.env.printer.route(p.pub.DISP_IMP);
    p.con.set_color("w+/w");
    p.con.clear(2, 0, 3, 79);
}

void menu_positions(Program& p) {
    auto& v = p.pub;
    v.OP = v.OP2 = v.OP3 = v.OP31 = v.OP32 = v.OP33 = v.OP34 = v.OP35 = v.OP41 = v.OP5 = v.OP6 = v.OP7 = 1;
    v.CONFIRMA = v.OPA = v.OPB = v.OPC = v.OPD = v.OPE = v.OPF = v.OP_PAR = v.OK = 1;
}

void start_up(Program& p, const Routines& r) {
    prepare_console(p);
    take_directory_names(p);
    // The refusal is only determined here. The block below skips all work on files when there is
    // one, while refuse_if waits until the opening screen is drawn, so that the user sees the
    // reason on it.
    const Refusal refusal = check_refusals(p);
    p.pub.APRES = "N";
    platform::RecoveryReport recovered;
    if (refusal == Refusal::None) {
        // A commit that a stop left half put in place is completed before any table opens.
        recovered = platform::recover_journal(p.env.dir);
        // These two clean-up steps stand between the journal recovery and the creation of tables,
        // so CRIA_DBF and CRIA_TAB meet a directory that is already settled.
        settle_import(p.env.dir);
        remove_leftovers(p.env.dir);
        create_tables(p);
    }
    declare_publics(p);
    // Taken again after declare_publics has assigned its start values, so INF_DRV and
    // directory_line work with directory names set after that point.
    take_directory_names(p);
    const SettingsRead settings = read_settings(p);
    // INF1's tag rule keeps the current value when the system description is blank, so "*" is what
    // directory_line shows in that case.
    p.pub.NC = "*";
    INF1(p);
    INF_DRV(p);
    report_labels(p);
    opening_screen(p);
    refuse_if(p, refusal);
    // Notices about damaged settings or a journal set aside come after refuse_if, so a refused
    // start ends without reaching them. Their findings are carried in local variables from the
    // earlier steps.
    keep_damaged_settings(p, settings);
    tell_journal_set_aside(p, recovered);
    tables_and_index_data(p, r);
    status_rows(p);
    // Needs TELA1 from tables_and_index_data, and tests NORMAL before GRAVA runs.
    if (platform::equals_lit(p.pub.NORMAL, "N")) unclean_exit_notice(p);
    GRAVA(p);
    route_printer(p);
    publication_check(p);
    menu_positions(p);
}

// A failure the start-up did not foresee: told, then the end without the shutdown.
RunEnd start_up_failed(Program& p, const platform::UserError& e) {
    tell_cause(p, e.what(), " Este programa será fechado. "_cp);
    return RunEnd::TableFailure;
}

RunEnd run(Program& p, const Routines& r) {
    // The inner try covers start_up alone, so a UserError raised there becomes a notice and a
    // TableFailure result. A ProgramEnd from either the start-up or the menu loop reaches the
    // outer handler: if it is not orderly the run returns at once without FECHA, otherwise FECHA
    // performs the shutdown and leaves by throwing ProgramFinished, which MAIN catches.
    try {
        try {
            start_up(p, r);
        } catch (const platform::UserError& e) {
            return start_up_failed(p, e);
        }
        main_loop(p, r);
    } catch (const ProgramEnd& e) {
        if (!e.orderly()) return RunEnd::TableFailure;
        FECHA(p);
    }
}

}  // namespace

RunEnd MAIN(Program& p) { return MAIN(p, Routines{}); }

RunEnd MAIN(Program& p, const Routines& routines) {
    RunEnd how = RunEnd::Orderly;
    try {
        how = run(p, routines);
    } catch (const ProgramFinished& end) {
        how = end.how();
    }
    // Both a plain return from run and a ProgramFinished arrive here, so the lock is given up
    // after FECHA has closed the tables.
    p.env.lock.release();
    return how;
}

}  // namespace trq
