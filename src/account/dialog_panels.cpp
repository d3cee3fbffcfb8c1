// The help panels and the pop-up menus of the options dialog.
#include "account/dialog_texts.h"

#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"

namespace trq::account::detail {

using namespace platform::literals;

// Chooses the texts by `h` and hands them to `help_panel`, which clears its box before writing, so
// the rows a case skips show as blank spacer lines. The rows used run from 15 to 21, and a new
// line must stay there, since the box ends at row 21. Texts with accents need `_cp`, because the
// panel lines are CP850; the literals without it are plain ASCII, whose bytes are the same in both
// encodings. `periodo` and `daily_fine` each affect a single case.
void panel(Program& p, Help h, int periodo, bool daily_fine) {
    switch (h) {
        case Help::Correction:
            help_panel(p, {{15, std::string("   Opções para a Correção Monetária:"_cp)},
                           {17, std::string("   S = Sim, calcular a Correção Monetária;"_cp)},
                           {18, std::string("   N = Não calcular a Correção Monetária;"_cp)},
                           {20, std::string("   Obs.: O Índice somente poderá ser alterado em Planilha, Editar,"_cp)},
                           {21, std::string("         Condições Gerais."_cp)}});
            return;
        case Help::Comp:
            help_panel(p, {{15, std::string("   Opções para os Juros Compensatórios:"_cp)},
                           {17, std::string("   S = Sim, calcular Juros Compensatórios;"_cp)},
                           {18, std::string("   N = Nao calcular Juros Compensatórios;"_cp)}});
            return;
        case Help::CompRate:
            help_panel(p, {{15, std::string("   Taxa de Juros Compensatórios Mensais:"_cp)},
                           {17, std::string("   Cadastre a percentagem, limite máximo = 99,99% ao mês;"_cp)},
                           {19, std::string("   Obs. Percentagem 0,00% = Sem Juros Compensatórios."_cp)}});
            return;
        // Both start dates obey the same limits, so they share the panel and only the title on row
        // 15 depends on `h`. A rule that applies to one kind of interest alone would need its own
        // test here.
        case Help::CompStart:
        case Help::MoraStart:
            help_panel(p, {{15, std::string(h == Help::CompStart ? "   Início dos Juros Compensatórios Mensais:"_cp
                                                                 : "   Início dos Juros Moratórios Mensais:"_cp)},
                           {17, std::string("   Informe da data a partir da qual devem ser computados os Juros."_cp)},
                           {19, std::string("   Esta data não pode ser anterior ao Primeiro Vencimento,"_cp)},
                           {20, std::string("   nem posterior à data Limite de Atualização."_cp)}});
            return;
        // The four letters and their explanations appear again as the item messages of
        // `menu_of(Menu::Mora)`; a change of wording or rate has to be made in both places.
        case Help::Mora:
            help_panel(p, {{15, std::string("   Opções para os Juros Moratórios Mensais:"_cp)},
                           {17, std::string("   S = Sim com a opção de cadastrar a taxa mensal até 99,99%;"_cp)},
                           {18, std::string("   N = Não - sem Juros Moratórios;"_cp)},
                           {19, std::string("   E = Juros Selic com taxa idêntica à da Receita Federal;"_cp)},
                           {20, std::string("   M = Juros Mistos de 0,5% até 10/jan/2003 e de 1,0% após;"_cp)}});
            return;
        case Help::MoraRate:
            help_panel(p, {{15, std::string("   Taxa de Juros Moratórios:"_cp)},
                           {17, std::string("   Cadastre a percentagem; limite máximo = 99,99%;"_cp)},
                           {19, std::string("   Obs. Percentagem 0,00% = Sem Juros Moratórios."_cp)}});
            return;
        // Five choices leave no room for the usual blank row under the title if the list is to end
        // at row 20, so they start at row 16. They follow the same order as the items of
        // `menu_of(Menu::Capitalise)`.
        case Help::Capitalise:
            help_panel(p, {{15, std::string("   Opções para Capitalizar Juros:"_cp)},
                           {16, std::string("   S Sim - Sempre    = Capitaliza os Juros Mensalmente e a cada evento;"_cp)},
                           {17, std::string("   N Não - Nunca     = Nunca Capitaliza os Juros;"_cp)},
                           {18, "   T Trimestralmente = Capitaliza os Juros Trimestralmente;"},
                           {19, "   E Semestralmente  = Capitaliza os Juros Semestralmente;"},
                           {20, "   A Anualmente      = Capitaliza os Juros Anualmente;"}});
            return;
        case Help::CapitaliseStart:
            // Row 16 is assembled at run time: the month count is padded to two characters, so a
            // `periodo` of 3 gives " 3 meses, sempre" and 12 gives "12 meses, sempre", with the
            // text after it in the same column. Row 20 gets no line here; `first_capitalisation`
            // is described as supplying the date announced on that row, so keep it free.
            help_panel(p, {{15, std::string("   Cadastre a data inicial para o cômputo da periodicidade de capitaliza-"_cp)},
                           {16, std::string("   ção dos juros. Estes juros serão capitalizados a cada "_cp) +
                                    platform::pad_left(std::to_string(periodo), 2) + " meses, sempre"},
                           {17, std::string("   em um dia primeiro. O mês/ano deverá ser igual ou posterior ao mês/ano"_cp)},
                           {18, std::string("   do início do cômputo dos juros. A rotina calcula a periodicidade a par-"_cp)},
                           {19, std::string("   tir do dia 01 do mês/ano cadastrado."_cp)},
                           {21, "                     <ENTER> confirma a data sugerida."}});
            // This case also sets the message line, so the caller finds the prompt already
            // replaced when `panel` returns.
            MENSAGEM(p, "Informe o início do cômputo da periodicidade de capitalização !"_cp);
            return;
        case Help::Fine:
            help_panel(p, {{15, std::string("   Opções para a Multa Moratória:"_cp)},
                           {17, std::string("   S = Sim, computar a Multa Moratória;"_cp)},
                           {18, std::string("   N = Não computar a Multa Moratória;"_cp)},
                           {19, std::string("   E = Especial, 0,33% ao dia calculado sobre o Principal somente;"_cp)}});
            return;
        case Help::FinePercent:
            // With `daily_fine` set, the percentage asked for is the ceiling of a fine growing by
            // 0.33% a day, not the fine itself, so row 17 changes while the title and the note on
            // zero stay the same.
            help_panel(p, {{15, std::string("   Percentagem da Multa Moratória:"_cp)},
                           {17, std::string(daily_fine ? "   Multa de 0,33% ao dia, cadastre o limite máximo; "_cp
                                                       : "   Cadastre a percentagem; ")},
                           {19, std::string("   Obs. Percentagem 0,00% = Sem Multa Moratória."_cp)}});
            return;
        // The single line sits on row 20 so that it remains readable under either base menu: their
        // frames end at row 16 for the fine and row 17 for the fees.
        case Help::Base: help_panel(p, {{20, std::string("   Selecione uma das opções."_cp)}}); return;
        case Help::Fees:
            help_panel(p, {{15, std::string("   Opções para Honorários:"_cp)},
                           {17, std::string("   S = Sim, computar Honorários;"_cp)},
                           {18, std::string("   N = Não computar Honorários;"_cp)}});
            return;
        case Help::FeePercent:
            help_panel(p, {{15, std::string("   Percentagem dos Honorários:"_cp)},
                           {17, std::string("   Cadastre a percentagem, limite máximo = 99,99%;"_cp)},
                           {19, std::string("   Obs. Percentagem 0,00% = Sem Honorários."_cp)}});
            return;
        case Help::UpdateDate:
            help_panel(p, {{15, std::string("   Data Limite de Atualização:"_cp)},
                           {17, "   O programa oferece a Data Atual;"},
                           {19, "   A data pode ser alterada para Data Anterior."}});
            return;
    }
}

namespace {

// The bytes 0x18 and 0x19 are the up and down arrows in the CP850 character set. The text is
// shared by the items of both base menus, and being a namespace constant it outlives the `Popup`
// objects that only hold views of it.
constexpr std::string_view kBaseMessage = " Use setas \x18 \x19 para movimentar, <Enter> Seleciona ! ";

}  // namespace

// Returns the geometry and items of one menu, ready for `popup`. Items fill the rows from top + 1
// to bottom - 1, start at left + 1 and are padded to the inner width: columns 27 to 41 leave 13
// characters, as in " Sim         ". Adding an item therefore means moving the bottom too. `_cp`
// keeps an accented letter at one byte, so the padding comes out right. The texts are views, so
// they must point to storage that outlives this call, never to a local string.
Popup menu_of(Menu m) {
    switch (m) {
        case Menu::Correction: {
            constexpr auto msg = " <S> = Calcular;  <N> = Não calcular a Correção Monetária; "_cp;
            return {5, 27, 8, 41, {{6, 28, " Sim         ", msg}, {7, 28, " Não         "_cp, msg}}};
        }
        case Menu::Comp: {
            constexpr auto msg = " <S> = Calcular; <N> = Não calcular os Juros Compensatórios; "_cp;
            return {6, 27, 9, 41, {{7, 28, " Sim         ", msg}, {8, 28, " Não         "_cp, msg}}};
        }
        case Menu::Mora:
            return {7, 27, 12, 41,
                    {{8, 28, " Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 99,99%; "_cp},
                     {9, 28, " Não         "_cp, " N = Não - sem Juros Moratórios; "_cp},
                     {10, 28, " Especiais   ", " E = Juros Selic com taxa idêntica à da Receita Federal; "_cp},
                     {11, 28, " Mistos      ", " M = Juros Mistos de 0,5% até 10/jan/2003 e de 1,0% após; "_cp}}};
        // The messages are empty, which means none; the explanation of each choice is in the
        // `Help::Capitalise` panel.
        case Menu::Capitalise:
            return {7, 27, 13, 45,
                    {{8, 28, " Sim - Sempre    ", ""}, {9, 28, " Não - Nunca     "_cp, ""},
                     {10, 28, " Trimestralmente ", ""}, {11, 28, " Semestralmente  ", ""},
                     {12, 28, " Anualmente      ", ""}}};
        // The shared message names the choices as S, E, N, but the items stand as Sim, Não,
        // Especial. `popup` reports the position in the list, so Especial is 3 and Não is 2;
        // reordering the items changes what those numbers mean.
        case Menu::Fine: {
            constexpr auto msg = " <S> = Computar; <E> Especial; <N> = Não computar a Multa Moratória; "_cp;
            return {9, 27, 13, 41,
                    {{10, 28, " Sim         ", msg}, {11, 28, " Não         "_cp, msg}, {12, 28, " Especial    ", msg}}};
        }
        // The last two values put the title on the top border from column 27. Its 24 characters
        // end at column 50, inside the frame that runs from 18 to 61; a longer title needs a new
        // column.
        case Menu::FineBase:
            return {12, 18, 16, 61,
                    {{13, 19, " S = Saldo (Principal, Correção, Juros)   "_cp, kBaseMessage},
                     {14, 19, " C = Principal Corrigido (sem Juros)      ", kBaseMessage},
                     {15, 19, " P = Principal (sem Correção e sem Juros) "_cp, kBaseMessage}},
                    " Calcular a Multa sobre ", 27};
        case Menu::Fees: {
            constexpr auto msg = " <S> Computar;  <N> Não computar Honorários; "_cp;
            return {10, 27, 13, 41, {{11, 28, " Sim         ", msg}, {12, 28, " Não         "_cp, msg}}};
        }
        // Here the full balance also includes the fine, unlike in the menu for the fine's own
        // base, and the frame is wider to fit the longer texts.
        case Menu::FeeBase:
            return {13, 12, 17, 65,
                    {{14, 13, " S - Saldo (Principal, Correção, Juros, Multa)      "_cp, kBaseMessage},
                     {15, 13, " C - Principal Corrigido (sem Juros, sem Multa)     ", kBaseMessage},
                     {16, 13, " P - Principal (sem Correção, sem Juros, sem Multa) "_cp, kBaseMessage}},
                    " Calcular os Honorários sobre "_cp, 23};
    }
    // Reached only when `m` matches no case above; the result has zero coordinates, no items and
    // no title.
    return {};
}

}  // namespace trq::account::detail
