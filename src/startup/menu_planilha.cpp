// The Planilha sub-menu and its own sub-menus Editar, Atualizar, Excluir, Impressão and
// Consultar, with their dispatchers.
#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/dialogs.h"
#include "startup/box_menu.h"
#include "startup/internal.h"
#include "startup/main_menu.h"
#include "startup/menus.h"
#include "startup/print_menu.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

// Sub-menus called from planilha_menu pass an empty file and rely on this one being set already.
// The dispatchers name it again, so they also work when the context was changed in between.
constexpr std::string_view kHelpA = "AJUDA\\AJUDA_A.TXT";

// The position is the case number in planilha_menu, and positions 2 to 7 are the ones that need
// records. Moving a line means changing both the switch and that range.
constexpr std::array<MenuItem, 8> kPlanilha{{
    {" A Nova         ", "Cadastrar uma Planilha Nova !"},
    {" B Editar     > ", "Editar Identificação, Condições Gerais e Condições Específicas !"_cp},
    {" C Atualizar  > ", "Atualizar uma Planilha ou todas as Planilhas !"},
    {" D Excluir    > ", "Excluir um Registro, uma Planilha ou todas as Planilhas!"},
    {" E Impressão  > "_cp, "Impressão da Planilha !"_cp},
    {" F Consultar  > ", "Consultar um a um dos Registros ou a somatória das Planilhas !"_cp},
    {" G Localizar    ", "Localizar uma Planilha pelo nome do Credor ou Devedor !"},
    {" H Voltar Menu  ", "Voltar ao Menu Principal !"},
}};

// The first four lines match the rows of kEdits in AP1A6 by position; the fifth has no row there
// and just returns.
constexpr std::array<MenuItem, 5> kEditar{{
    {" A Identificação         "_cp, "Alterar a Identificação de uma Planilha !"_cp},
    {" B Condições Gerais      "_cp, "Alterar o Indice, Juros, Multa, Honorários e data Limite de uma Planilha !"_cp},
    {" C Condições Especif.    "_cp, "Alterar Número, Vencimento ou Valor de um ou mais Registros !"_cp},
    {" D Acrescentar Registros ", "Acrescentar Registros a uma Planilha cadastrada !"},
    {" E Voltar ao Menu        ", "Voltar ao Menu Principal !"},
}};

constexpr std::array<MenuItem, 3> kAtualizar{{
    {" A Uma Planilha        ", "Atualizar todos Registros de uma Planilha !"},
    {" B Todas as Planilhas  ", "Atualizar todos os Registros de todas as Planilhas !"},
    {" C Voltar ao Menu      ", "Voltar ao Menu Principal !"},
}};

constexpr std::array<MenuItem, 4> kExcluir{{
    {" A Um Registro         ", "Excluir um ou mais Registros de uma Planilha !"},
    {" B Uma Planilha        ", "Excluir todos os Registros de uma Planilha !"},
    {" C Todas as Planilhas  ", "Excluir todas as Planilhas !"},
    {" D Voltar ao Menu      ", "Voltar ao Menu Principal !"},
}};

constexpr std::array<MenuItem, 3> kConsultar{{
    {" A por Registro  ", "Arquivo Geral: Apresenta um a um dos Registros das Planilhas !"},
    {" B por Planilha  ", "Resumo: Apresenta a somatória das Planilhas cadastradas !"_cp},
    {" C Voltar ao Menu", "Voltar ao Menu Principal !"},
}};

// The worksheet chosen through the picker; false (and back to the menu) without it.
bool pick(Program& p, const Routines& r) { return r.run(p, Later::LEVANT3); }

// The box stores its choice in `OP31` and AP1A6 reads it from there, so the assignment must come
// before the call. Rows 5 to 11 leave 6 to 10 inside the frame for the five lines.
void editar(Program& p, const Routines& r) {
    set_help(p, "", "297", "Ajuda: Editar uma Planilha");
    p.pub.OP31 = run_box(p, {5, 17, 11, 43, 6, 18, kEditar}, p.pub.OP31);
    AP1A6(p, r);
}

// Same pattern as editar, with `OP32` carrying the choice to AP6A7.
void atualizar(Program& p, const Routines& r) {
    set_help(p, "", "429", "Ajuda: Planilha Atualizar");
    p.pub.OP32 = run_box(p, {7, 17, 11, 41, 8, 18, kAtualizar}, p.pub.OP32);
    AP6A7(p, r);
}

void excluir(Program& p, const Routines& r) {
    set_help(p, "", "460", "Ajuda: Planilha Excluir");
    p.pub.OP33 = run_box(p, {6, 17, 11, 41, 7, 18, kExcluir}, p.pub.OP33);
    OP8A9(p, r);
}

// `OP35` carries the choice to OP13A14; localizar also writes it.
void consultar(Program& p, const Routines& r) {
    set_help(p, "", "669", "Ajuda: Planilha Consulta");
    p.pub.OP35 = run_box(p, {7, 17, 11, 35, 8, 18, kConsultar}, p.pub.OP35);
    OP13A14(p, r);
}

// A chain in which each step depends on the one before: without a picked worksheet there is no
// search, and when PROCURAR reports false the record view is not opened.
void localizar(Program& p, const Routines& r) {
    if (!pick(p, r)) return;
    set_help(p, "", "792", "Ajuda: Planilha Localizar");
    p.con.clear(1, 0, 3, 79);
    if (!r.run(p, Later::PROCURAR)) return;
    // 1 is the number OP13A14 gives the same TRQMENU screen; the Consultar box also receives it as
    // its position next time.
    p.pub.OP35 = 1;
    set_help(p, "", "681", "Ajuda: Planilha Consulta por Registro");
    show_title(p, " Planilha: Arquivo Geral ");
    r.run(p, Later::TRQMENU);
}

void nova(Program& p, const Routines& r) {
    show_title(p, " Planilha Nova ");
    set_help(p, "", "73", "Ajuda: Cadastramento de Planilha Nova");
    // Must follow planilha_menu, which puts 0 here, and precede JUROS. AP1A6 runs the same routine
    // with 0.
    p.pub.P = 1;
    // The counts and the last worksheet number are refreshed only if JUROS reports true; otherwise
    // they keep their values.
    if (r.run(p, Later::JUROS)) PESQPLA(p);
}

// Items B to G work on worksheets; without any records there is nothing to work on.
bool has_worksheets(Program& p) {
    if (p.db.area(2).record_count() > 0) return true;
    p.pub.TEXTO = "  Não há Planilhas cadastradas !  "_cp;
    AVISO(p);
    // Makes go_on answer no, so an earlier "S" does not outlive the refusal.
    p.pub.SEGUIR = "N";
    return false;
}

}  // namespace

// Sets the base help context, takes the choice and passes it to one function per line. The
// sub-menus then show their own box beside this one and call a dispatcher.
void planilha_menu(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, kHelpA, "01", "Ajuda Planilha");
    v.P = 0;
    v.OP3 = run_box(p, {2, 3, 11, 20, 3, 4, kPlanilha}, v.OP3);
    // Nova (1) and the return line (8) pass without records, so a first worksheet can be entered
    // in an empty table.
    if (v.OP3 >= 2 && v.OP3 <= 7 && !has_worksheets(p)) return;
    switch (v.OP3) {
        case 1: nova(p, r); break;
        case 2: editar(p, r); break;
        case 3: atualizar(p, r); break;
        case 4: excluir(p, r); break;
        case 5: impressao_menu(p, r); break;
        case 6: consultar(p, r); break;
        case 7: localizar(p, r); break;
        default: break;
    }
}

// Sets title and help from the chosen row, lets the user pick a worksheet, then runs JUROS to
// append records or ATUALIZ to change them.
void AP1A6(Program& p, const Routines& r) {
    auto& v = p.pub;
    struct Edit {
        std::string_view title, line, help, mode;
    };
    static constexpr std::array<Edit, 4> kEdits{{
        {" Planilha: Alterar Identificação "_cp, "313", "Ajuda: Alterar Identificação"_cp, "A"},
        {" Planilha: Alterar Condições Gerais "_cp, "327", "Ajuda: Alterar Condições Gerais"_cp, "B"},
        {" Planilha: Alterar Condições Específicas "_cp, "350", "Ajuda: Alterar Condições Específicas"_cp, "C"},
        {" Planilha: Acrescentar Registros ", "369", "Ajuda: Acrescentar Registros a uma Planilha", ""},
    }};
    // Also keeps the index into kEdits valid. Choice 2 takes row 1, whose mode is "B".
    if (v.OP31 < 1 || v.OP31 > 4) return;
    const Edit& e = kEdits[static_cast<std::size_t>(v.OP31 - 1)];
    show_title(p, e.title);
    set_help(p, kHelpA, e.line, e.help);
    // Two separate conditions apply: a false pick leaves at once, while a true one still needs
    // `SEGUIR` to be "S" before a routine runs.
    if (!pick(p, r)) return;
    if (v.OP31 == 4) {
        v.P = 0;
        // When `SEGUIR` is not "S", JUROS is skipped but the recount below still runs; when JUROS
        // reports false, the recount is skipped too.
        if (go_on(p) && !r.run(p, Later::JUROS)) return;
        PESQPLA(p);
        return;
    }
    // ATUALIZ serves several operations and is told which through this field: "A", "B" or "C" from
    // here, "E" from OP8A9. The empty mode of the fourth row does not get this far.
    v.MRESP3 = std::string(e.mode);
    if (go_on(p)) r.run(p, Later::ATUALIZ);
}

void AP6A7(Program& p, const Routines& r) {
    auto& v = p.pub;
    if (v.OP32 == 1) {
        show_title(p, " Planilha: Atualização de uma Planilha "_cp);
        set_help(p, kHelpA, "441", "Ajuda: Atualizar uma Planilha");
        // Short-circuit order matters: CONSIST runs only after a worksheet was picked. `SEGUIR` is
        // read after both, so it reflects what they left in it.
        if (!pick(p, r) || !r.run(p, Later::CONSIST)) return;
        if (go_on(p)) r.run(p, Later::ATUALIZ1);
    } else if (v.OP32 == 2) {
        show_title(p, " Planilha: Atualização Geral "_cp);
        set_help(p, kHelpA, "451", "Ajuda: Atualizar todas as Planilhas");
        // No picker runs on this path, so the field could still hold the answer of an earlier
        // screen, such as the "N" of has_worksheets.
        v.SEGUIR = "S";
        r.run(p, Later::ATUALIZ1);
    }
}

// Deletes a record, a worksheet or everything. PESQPLA follows a deletion because the counts and
// the last number in `p.pub` are stored values that do not follow the table by themselves.
void OP8A9(Program& p, const Routines& r) {
    auto& v = p.pub;
    switch (v.OP33) {
        case 1:
            show_title(p, " Planilha: Excluir um Registro ");
            set_help(p, kHelpA, "474", "Ajuda: Excluir Registro");
            if (!pick(p, r)) return;
            // Selects deletion in the routine that also serves the edits of AP1A6, and must be set
            // before it runs.
            v.MRESP3 = "E";
            if (go_on(p) && !r.run(p, Later::ATUALIZ)) return;
            PESQPLA(p);
            break;
        case 2:
            show_title(p, " Planilha: Excluir uma Planilha ");
            set_help(p, kHelpA, "484", "Ajuda: Excluir uma Planilha");
            if (!pick(p, r)) return;
            // As for a single record, a declined `SEGUIR` still reaches the recount, but a routine
            // that reports false does not.
            if (go_on(p) && !r.run(p, Later::EXCLUSAO)) return;
            PESQPLA(p);
            break;
        case 3:
            show_title(p, " Planilha: Excluir todas as Planilhas ");
            set_help(p, kHelpA, "494", "Ajuda: Excluir Todas as Planilhas");
            p.con.clear(2, 0, 22, 79);
            // Tests the stored count from the last PESQPLA, not the table itself, so it depends on
            // that count being refreshed after each change.
            if (v.CONT_PLA > 0) {
                if (r.run(p, Later::LIMPARQ)) PESQPLA(p);
            } else {
                v.TEXTO = " Não há Planilhas cadastradas. "_cp;
                AVISO(p);
            }
            break;
        default: break;
    }
}

// Both views run without the picker. Choice 3 matches neither branch and returns to the menu.
void OP13A14(Program& p, const Routines& r) {
    auto& v = p.pub;
    if (v.OP35 == 1) {
        show_title(p, " Planilha: Arquivo Geral ");
        set_help(p, kHelpA, "681", "Ajuda: Planilha Consulta por Registro");
        r.run(p, Later::TRQMENU);
    } else if (v.OP35 == 2) {
        show_title(p, " Planilha: Somatória "_cp);
        set_help(p, kHelpA, "716", "Ajuda: Consulta por Planilha (Somatória)"_cp);
        r.run(p, Later::TRQMENU1);
    }
}

}  // namespace trq
