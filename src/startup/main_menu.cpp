// The main menu loop: the main screen, the menu bar on row 1, the sub-menu of the chosen
// item and the exit question.
#include "startup/main_menu.h"

#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"
#include "startup/internal.h"
#include "startup/menus.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

struct BarItem {
    std::string_view text;
    int col;
    std::string_view message;
};

constexpr std::array<BarItem, 5> kBar{{
    {"     Planilha      ", 0, "Cadastrar, alterar, excluir e imprimir Planilhas ! "},
    {" Tabela de Indices ", 19, "Cadastrar, alterar, excluir e imprimir Tabela de Indices !"},
    {"      Juros      ", 38, "Tabela de equivalência de Juros, Tabela Price e SAC."_cp},
    {"   Utilitários   "_cp, 55, "Calculadora, Calendário, Data, Hora, Ajuda, Saída "_cp},
    {"  Sair  ", 72, "<Enter> = Finalizar o programa ! "},
}};

// The key of the first worksheet record, year first (the form of MPOSI).
std::string first_worksheet_key(Program& p) {
    platform::Table& t = p.db.area(2);
    t.set_order(1);
    t.go_top();
    const std::string planilha = t.get_text("PLANILHA");
    return platform::substr1(planilha, 6, 2) + "-" + platform::substr1(planilha, 1, 4);
}

void main_screen(Program& p) {
    auto& v = p.pub;
    p.con.set_cursor(platform::CursorShape::Off);
    p.con.flush_input();
    OPCAO(p);
    p.db.commit_all();
    v.MINDICE16 = "PREVIDENC.  ";
    v.T0 = 0;
    set_help(p, "AJUDA\\AJUDA_G.TXT", "01", "Ajuda Geral");
    p.con.restore(v.TELA1);
    p.con.set_color("w/b");
    p.con.clear(0, 0, 0, 79);
    status_row(p, "<Enter>=Seleciona; <Esc>=Finaliza");
    COR_MENU(p);
    v.DAT_HOJE = p.env.clock.today().text();
    v.L_SOM.clear();
    v.C_SOM.clear();
    v.MENS.clear();
    MENSAGEM(p);
    if (platform::trim(platform::left(v.MPOSI, 2)).empty()) v.MPOSI = first_worksheet_key(p);
    p.db.select(1);
}

int menu_bar(Program& p) {
    auto& v = p.pub;
    p.con.set_color("w+/b" + v.BRILHO);
    v.MENS = " Selecione uma das Opções ! "_cp;
    MENSAGEM(p);
    COR_MENU(p);
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
    platform::LightBarMenu bar;
    for (const BarItem& it : kBar) bar.add(1, it.col, it.text, it.message);
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::ChooseHighlighted;
    return bar.run(p.con, v.OP, options).choice;
}

void after_bar(Program& p) {
    p.con.say(23, 1, "<Enter>=Seleciona; <ESC>=Menu    ", "w/b");
    p.con.set_color("n/w" + p.pub.BRILHO);
    p.pub.MENS = " ";
    MENSAGEM(p);
}

void exit_question(Program& p) {
    set_help(p, "AJUDA\\AJUDA_D.TXT", "179", "Ajuda: Fechar o Programa");
    status_row(p, kProgramWebAddress);
    if (CONFIRMA(p, "Deseja finalizar o programa (S/N) ?") != 2) FECHA(p);
    p.pub.OP = 1;
}

void dispatch(Program& p, const Routines& r) {
    switch (p.pub.OP) {
        case 1: planilha_menu(p, r); break;
        case 2: tabela_menu(p, r); break;
        case 3: juros_menu(p, r); break;
        case 4: utilitarios_menu(p, r); break;
        default: exit_question(p); break;
    }
}

// A failure a routine reports (a table that cannot be written, a value that does not
// fit its field): what the operation changed and did not commit goes, so that nothing of
// it is stored later; then it is told, and the menu goes on.
void tell(Program& p, const platform::UserError& e) {
    const auto* table = dynamic_cast<const platform::TableError*>(&e);
    const bool stored = table && table->fault() == platform::TableFault::Unfinished;
    bool undone = table && !stored;   // a commit that failed has undone its own changes
    if (!stored && p.db.has_changes()) {
        undone = true;
        try {
            p.db.rollback_all();
        } catch (const platform::UserError&) {   // the tables keep what they hold; the notice says why
        }
    }
    tell_cause(p, e.what(),
               stored   ? " A operação foi gravada e será completada na próxima abertura. "_cp
               : undone ? " A operação não foi feita: nada dela foi gravado. "_cp
                        : " A operação foi interrompida. "_cp);
}

}  // namespace

void OPCAO(Program& p) {
    auto& v = p.pub;
    for (int* op : {&v.OP, &v.OP2, &v.OP3, &v.OP5, &v.OP6, &v.OP7, &v.OP31, &v.OP32, &v.OP33, &v.OP34, &v.OP35,
                    &v.OP41})
        if (*op == 0) *op = 1;
}

void menu_pass(Program& p, const Routines& r) {
    // A failure of the redraw (a commit that cannot be written) is told, and the bar is
    // still shown, so the user can always reach Sair.
    try {
        main_screen(p);
    } catch (const platform::UserError& e) {
        tell(p, e);
    }
    try {
        p.pub.OP = menu_bar(p);
        after_bar(p);
        dispatch(p, r);
    } catch (const platform::UserError& e) {
        tell(p, e);
    }
}

void main_loop(Program& p, const Routines& r) {
    for (;;) menu_pass(p, r);
}

}  // namespace trq
