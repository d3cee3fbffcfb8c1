// The Tabela de Indices sub-menu: the index table, its print, the option screens that
// change it, the delivered documents, the update, and the exclusive tables.
#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/report_file.h"
#include "startup/box_menu.h"
#include "startup/internal.h"
#include "startup/menus.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

constexpr std::string_view kHelpB = "AJUDA\\AJUDA_B.TXT";

// The order of the lines fixes the numbers `tabela_menu` switches on: A comes back as 1, and H as
// 8, which falls to the default and does nothing. The call's box has rows 3 to 10 inside its
// border, one for each of the eight lines, and the labels are padded to 23 cells to fill columns
// 22 to 44. A ninth line would need a lower bottom row as well as a case.
constexpr std::array<MenuItem, 8> kTabela{{
    {" A Arquivo Geral       ", " Arquivo Geral de Indices ! "},
    {" B Impressão        >  "_cp, " Imprimir a Tabela de Indices ! "},
    {" C Alterar Índices  >  "_cp, " Alterar alguns índices através de rotinas pré-definidas ! "_cp},
    {" D Composição Indices  "_cp, " Apresenta a composição dos diversos Indices ! "_cp},
    {" E Data de Atualização "_cp, " Calendário de atualização dos Índices do TRQ na página da Internet ! "_cp},
    {" F Atualizar Tabela    ", " Atualizar a Tabela de Índices e o Programa de Cálculo pela WEB ! "_cp},
    {" G Tabela Exclusiva >  ", " Criar TABELAS Exclusivas ! "},
    {" H Voltar ao Menu      ", " Voltar ao Menu Principal ! "},
}};

constexpr std::array<MenuItem, 4> kPrintFormats{{
    {" A Formato Carta        ", " Arquivo RTF com quebra de página - formato Carta 8,5 x 11,0 pol. "_cp},
    {" B Formato A4 s/quebra  ", " Arquivo DOC sem quebra de página - formato A4 210 x 297 cm. "_cp},
    {" C Formato A4 c/quebra  ", " Arquivo RTF com quebra de página - formato A4 210 x 297 cm.  "_cp},
    {" D Voltar ao Menu       ", " Voltar ao Menu Principal !"},
}};

// Choices 1 to 4 have a case of their own in `alterar_indices`; 5 takes the default, the same way
// out as a 0.
constexpr std::array<MenuItem, 5> kAlterar{{
    {" A Conversor Tx.Selic   ", " Alterar o computo da Taxa Selic como Juros Simples ou Compostos ! "},
    {" B Expurgos Poupança    "_cp, " Inserir ou excluir os expurgos da Poupança ! "_cp},
    {" C Expurgos Ind.Misto   ", " Inserir ou excluir os expurgos do Índice Misto + Média do INPC/IGP-DI ! "_cp},
    {" D Ind.Misto TR X INPC  ", " Substituir a TR pelo INPC (ou INPC pela TR) no Índice Misto + Média ! "_cp},
    {" E Voltar ao Menu       ", " Voltar ao Menu Principal !"},
}};

constexpr std::array<MenuItem, 4> kExclusiva{{
    {" A Criar Tab. Exclusiva ", " Criar TABELAS Exclusivas ! "},
    {" B Cons. Tab. Exclusiva ", " Consultar e Editar TABELAS Exclusivas ! "},
    {" C Instruções Tab.Excl. "_cp, " Instruções do Cadastramento e Consulta a Tabelas Exclusivas ! "_cp},
    {" D Voltar ao Menu       ", "V oltar ao Menu Principal !"},
}};

// The format travels in two fields: `OP41` says whether pages break and `LI_NHAS` tells Letter
// ("68") from A4 ("74"). TABAUT3 does the work in between, and `OP2` and `SAI2` are read after it
// to decide whether there is a report to open.
void print_table(Program& p, const Routines& r) {
    auto& v = p.pub;
    v.OP41 = 3;
    set_help(p, "", "350", "Ajuda: Impressão da Tabela de Índices"_cp);
    v.OP41 = run_box(p, {4, 41, 9, 66, 5, 42, kPrintFormats}, v.OP41);
    if (v.OP41 == 1) {
        v.LI_NHAS = "68";
        v.TEXTO = " Redirecionado para Arquivo RTF ";
        AVISO(p);
        // Letter goes on as choice 3, the format with page breaks, so the tests below need to know
        // only 2 and 3; the "68" just stored is what still marks it as Letter.
        v.OP41 = 3;
    } else {
        v.LI_NHAS = "74";
    }
    // A Letter choice is already 3 here, so it shares line "372" with A4 with page breaks; only
    // choice 2 gets "390".
    set_help(p, "", v.OP41 == 2 ? "390" : "372", "");
    // A 0 leaves before the two title rows are painted, so the screen under the menu keeps its
    // top.
    if (v.OP41 == 0) return;
    const std::string color = "w+/r" + v.BRILHO;
    constexpr std::string_view title = " Tabela de Indices: Impressão "_cp;
    p.con.say(0, 0, std::string(80, ' '), color);
    p.con.say(0, platform::centre_column(title), title, color);
    p.con.say(1, 0, std::string(80, ' '), color);
    // Set before TABAUT3 runs, because the test at the end opens the report only if `SAI2` is
    // still "N" by then.
    v.SAI2 = "N";
    // Stops choice 4, the way back to the menu.
    if (v.OP41 != 2 && v.OP41 != 3) return;
    if (!r.run(p, Later::TABAUT3)) return;
    // Leaving here skips the commit, the printer route and the opening of a report, and `OP2` is
    // left at 10 instead of 0.
    if (v.OP2 == 0) {
        v.OP2 = 10;   // no series was chosen
        return;
    }
    p.db.commit_all();
    // Printing goes back to "prn" whatever `SAI2` holds; only the clearing of rows 2 to 22 and
    // `ABRE_IMP` depend on it.
    p.env.printer.route("prn");
    if (platform::equals_lit(v.SAI2, "N")) {
        p.con.clear(2, 0, 22, 79);
        ABRE_IMP(p);
    }
}

// After an option screen that changed the index table, the worksheets of the affected
// series are recalculated.
void recalculate_if_changed(Program& p, const Routines& r) {
    if (platform::equals_lit(p.pub.AT, "S")) r.run(p, Later::ATUALIZ2);
}

// Each case shows its title and help, then runs its routine. A false from `run` returns at once,
// so the recalculation after the switch is reached only when the chosen routine ended with true.
void alterar_indices(Program& p, const Routines& r) {
    auto& v = p.pub;
    v.OP42 = 1;
    set_help(p, kHelpB, "", "");
    v.OP42 = run_box(p, {5, 41, 11, 66, 6, 42, kAlterar}, v.OP42);
    switch (v.OP42) {
        case 1:
            show_title(p, " Tabela de Indices: Conversão da Taxa Selic "_cp);
            set_help(p, "", "404", "Ajuda: Conversão da Taxa Selic"_cp);
            if (!r.run(p, Later::CONVERS)) return;
            // The notice has to come here, ahead of the recalculation it announces, which starts
            // only after the switch.
            if (platform::equals_lit(v.AT, "S")) {
                v.TEXTO = " Todas as Planilhas cujo Índice é a Taxa Selic serão recalculadas ! "_cp;
                AVISO(p);
            }
            break;
        case 2:
            show_title(p, " Tabela de Indices: Expurgos da Poupança "_cp);
            set_help(p, "", "429", "Ajuda: Expurgos da Poupança"_cp);
            if (!r.run(p, Later::EXPURGOS)) return;
            break;
        case 3:
            show_title(p, " Tabela de Indices: Expurgos do Índice Misto + Média do INPC/IGP-DI "_cp);
            set_help(p, "", "452", "Ajuda: Expurgos do Índice Misto + Média do IGP/INPC"_cp);
            if (!r.run(p, Later::EXPURGO2)) return;
            break;
        case 4:
            show_title(p, " Tabela de Indices: <M> Índice Misto + Média do INPC/IGP-DI "_cp);
            set_help(p, "", "576", "Ajuda: Índice Misto + Média do IGP/INPC"_cp);
            // The three run in this order and the first false ends the chain: if CORRIGE4 gives
            // false, neither CORRIGE6 nor CORRIGE7 starts and no worksheet is recalculated.
            if (!r.run(p, Later::CORRIGE4) || !r.run(p, Later::CORRIGE6) || !r.run(p, Later::CORRIGE7)) return;
            break;
        // Returns instead of breaking, so that going back does not recalculate on an `AT` that no
        // routine has touched in this call.
        default: return;
    }
    recalculate_if_changed(p, r);
}

// The two screens for exclusive tables call `PESQIND` only after their routine returns true; the
// instructions just open a document.
void tabela_exclusiva(Program& p, const Routines& r) {
    auto& v = p.pub;
    v.OP43 = 1;
    constexpr std::string_view help_title = "Cadastramento e Edição de Índices Exclusivos do Assinante (fase de testes)"_cp;
    set_help(p, "AJUDA\\AJUDA_H.TXT", "001", help_title);
    p.con.say(1, 0, std::string(80, ' '), "w+/r" + v.BRILHO);
    v.OP43 = run_box(p, {9, 41, 14, 66, 10, 42, kExclusiva}, v.OP43);
    switch (v.OP43) {
        case 1: {
            constexpr std::string_view t = " Cadastramento de Índices Exclusivos do Assinante (fase de testes)"_cp;
            show_title(p, t);
            set_help(p, "", "001", t);
            if (r.run(p, Later::ROTINA)) PESQIND(p);
            break;
        }
        case 2: {
            constexpr std::string_view t = "Consulta e Edição dos Índices Exclusivos do Assinante (fase de testes)"_cp;
            show_title(p, t);
            set_help(p, "", "032", t);
            if (r.run(p, Later::TABELAS)) PESQIND(p);
            break;
        }
        case 3: open_document(p, "AJUDA\\tab_excl.htm", "TAB_EXCL.HTM"); break;
        default: break;
    }
}

// `DIVULGA` holds the date of the next publication. If it is blank, today or past, `TAB_ATUALIZ`
// runs; only a date still ahead shows the notice instead. With today the 10th, a `DIVULGA` of the
// 10th updates and one of the 11th gives the notice.
void update(Program& p) {
    auto& v = p.pub;
    const platform::Date published = platform::Date::parse(v.DIVULGA);
    if (platform::trim(v.DIVULGA).empty() || !(published > p.env.clock.today())) {
        TAB_ATUALIZ(p);
        return;
    }
    // `expand` puts the value of the field in place of `&DIVULGA`, so the name in the text must
    // match the field's name.
    v.TEXTO = p.expand("   A próxima atualização será em &DIVULGA !   "_cp);
    AVISO(p);
}

}  // namespace

// Serves one choice and returns; there is no loop here, so showing the menu again is up to the
// caller.
void tabela_menu(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, kHelpB, "01", "Ajuda: Tabela de Índices"_cp);
    // `OP6` is both the starting line and the result, so the last choice is offered first next
    // time if nothing changes it in between. The boxes opened from here set their own start on
    // each call.
    v.OP6 = run_box(p, {2, 21, 11, 45, 3, 22, kTabela}, v.OP6);
    switch (v.OP6) {
        case 1:
            show_title(p, " Tabela de Indices: Arquivo Geral ");
            set_help(p, "", "25", "Ajuda: Arquivo Geral da Tabela de Índices"_cp);
            r.run(p, Later::INDICES);
            break;
        case 2: print_table(p, r); break;
        case 3: alterar_indices(p, r); break;
        case 4:
            show_title(p, " Tabela de Indices: Composição dos Indices "_cp);
            set_help(p, "", "82", "Ajuda: Composição dos Índices"_cp);
            open_document(p, "ajuda\\indices.rtf", "INDICES.RTF");
            break;
        case 5: open_document(p, "ajuda\\divulga.htm", "DIVULGA.HTM"); break;
        case 6: update(p); break;
        case 7: tabela_exclusiva(p, r); break;
        default: break;
    }
}

}  // namespace trq
