/*
 * Draws the explanation texts of the wizard and its title row. draw_panel takes the fixed
 * Portuguese wording of a Panel value from conditions_lines or record_lines, converts it from
 * UTF-8 to code page 850, fills in the line that depends on the current record, then clears the
 * panel's rows and writes the lines from the top. No key is read here: the wizard draws a panel
 * first and then reads the field it explains. What varies comes from the public variables of
 * Program, and worksheet_title also leaves its text in TIT.
 */
#include "worksheet/ui/wizard_panels.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "shared/dialogs.h"

namespace trq::worksheet {

namespace {

using Lines = std::vector<std::string_view>;   // UTF-8; an empty line is left blank

// One sentence broken over two screen rows, so the two constants are listed together and in this
// order.
constexpr std::string_view kLater1 = " As Condições Gerais (Juros, Multa e Honorários) podem ser editadas após";
constexpr std::string_view kLater2 = " o cadastramento selecionando o menu Planilha, Editar, Condições Gerais.";
// The word "cadastramento" is split between these two rows; one without the other leaves half a
// word on the screen.
constexpr std::string_view kRecordLater1 = " As Condições Específicas (DADOS DO TÍTULO) podem ser editadas após o ca-";
constexpr std::string_view kRecordLater2 = " dastramento, selecionando menu Planilha, Editar, Condições Específicas.";

// The views point at string literals, which live as long as the program, so the list can be
// returned by value. A line built in a local std::string would dangle here. A panel of the record
// half gets an empty list.
Lines conditions_lines(Panel panel) {
    switch (panel) {
        case Panel::Compensatory:
            return {" S = Sim com a opção de cadastrar a taxa mensal até 99,9999%;", " N = Não - sem Juros Compensatórios;",
                    "", kLater1, kLater2};
        case Panel::Moratory:
            return {" S = Sim com a opção de cadastrar a taxa mensal até 99,9999%;", " N = Não - sem Juros Moratórios;",
                    " E = Juros Selic com taxa idêntica à da Receita Federal;",
                    " M = Juros Mistos de 0,5% até jan/2003 e de 1,0% após;",
                    " G = Juros pelo Método de Gauss (sem Anatocismo);", "", kLater1, kLater2};
        case Panel::Fine:
            return {" S = Sim com a opção de cadastrar a Multa até 999,99%;", " N = Não - sem Multa Moratória;",
                    " E = Multa Moratória de 0,33 % ao dia,  limitada à percentagem cadastrada",
                    "     a seguir. Nesta opção todos os encargos são calculados sobre o prin-",
                    "     cipal sem correção e sem juros - se for o caso;", "", kLater1, kLater2};
        case Panel::Fees:
            return {" S = Sim com a opção de cadastrar a taxa mensal até 999,99%;", " N = Não - sem Honorários;",
                    " Honorários em valor fixo devem ser cadastrados como uma obrigação nor-",
                    " mal, informando o vencto e valor, nas Condições Específicas, a seguir.", "", kLater1, kLater2};
        case Panel::UpdateDate:
            return {" Informe o termo final da atualização:",
                    " O Programa fará todos os cálculos até a data limite, desde que o Índice",
                    " selecionado esteja disponível até a referida data.",
                    " É possível informar uma data limite bem anterior à atual."};
        default:
            return {};
    }
}

Lines record_lines(Program& p, Panel panel) {
    // The help context tells records of a new worksheet from records added to a stored one.
    const bool new_sheet = p.pub.LIN_AJUDA != "369";
    switch (panel) {
        case Panel::FirstRecordNumber:
            return {"   Pressione <Enter> para efetuar os lançamentos separadamente, um a um;",
                    "   Pressione F1 para obter ajuda na tela;   <ESC> Abandona o cadastramento.",
                    "   Comandos de Lote = Lançamentos mensais e consecutivos: ",
                    "a) Pressione <Shift>+F2 para lançar percentuais sobre o S.M.(Ex.Alimentos);",
                    "b) Pressione <Shift>+F3 para lançar valores fixos repetidos(Ex.Prestações);",
                    "c) Pressione <Shift>+F4 para lançar valores fixos repetidos diários;"};
        case Panel::RecordNumber:
            // Records added to a stored worksheet get the three lines without the note on editing
            // the specific conditions afterwards.
            if (!new_sheet)
                return {" Cadastre o número do Registro:", " <Enter> confirma o número automático sequencial sugerido.",
                        " Obs.: O programa imprime as atualizações em ordem crescente do número;"};
            return {" Cadastre o número do Registro:", " <Enter> confirma o número automático sequencial sugerido.",
                    " Obs.: O programa imprime as atualizações em ordem crescente do número;", kRecordLater1,
                    kRecordLater2};
        case Panel::DueDate:
            // The blank second line is a slot: draw_panel overwrites index 1 with the Enter and
            // Esc line. A line inserted before it would be the one overwritten.
            return {" Cadastre a data de vencimento da obrigação:", "", kRecordLater1, kRecordLater2};
        case Panel::Value:
            // Index 1 is a slot here too, filled by draw_panel with the currency of the due date.
            return {" Cadastre o valor devido na data do vencimento da obrigação:", "",
                    " O Programa fará as conversões, se necessárias.",
                    " Para alterar o vencimento, basta cadastrar o valor 0,00 ou selecionar NÃO",
                    " para a gravação, a seguir (= retorna ao início deste Registro).",
                    " Para abater um pagamento, preceda o valor do sinal negativo ( - )."};
        case Panel::CompStart:
            return {" Cadastre a data inicial da contagem dos Juros Compensatórios:",
                    " <Enter> confirma a data sugerida (a partir do vencimento)",
                    " Para alterar o vencimento ou valor, selecionar NÃO para a gravação dos",
                    " Dados, a seguir, e selecionar SIM para continuar cadastrando ..."};
        case Panel::MoraStart:
            return {" Cadastre a data inicial da contagem dos Juros Moratórios:",
                    " <Enter> confirma a data sugerida (a partir do vencimento)",
                    " Para alterar o vencimento ou valor, basta não gravar este Registro.", kRecordLater1,
                    kRecordLater2};
        case Panel::History:
            return {" Cadastre um breve Histórico do Lançamento (não obrigatório,  máximo 9 ca-",
                    " racteres). O Histórico, se cadastrado, será impresso na Planilha.",
                    " Ex.:  Principal,  Distr.,  Custas,  Emolum.,  Perito,  Fls. XXX,  Cópias,",
                    " Prestação,  Parcela,  Emprést.,  Sdo. Dev.,  Promiss., Indébito, Aluguel,",
                    " Tx.Cond.,  Tx. Água,  Tx. Luz,  etc."};
        default:
            return {};
    }
}

// The text must already be in code page 850, where a byte is a column. The key hint of row 22 has
// 76 characters and starts at column 40 - 38 = 2; counted in UTF-8 its two accents would make it
// 78 and shift it to column 1.
void centred(Program& p, int row, std::string_view text, const std::string& color) {
    p.con.clear(row, 0, row, 79);
    p.con.say(row, 40 - static_cast<int>(text.size()) / 2, text, color);
    COR_MENU(p);
}

// Row 22 lies outside the rows draw_panel clears, so each branch clears it first; otherwise the
// batch keys would still be offered while a later field is read.
void hint(Program& p, Panel panel) {
    if (panel == Panel::FirstRecordNumber || panel == Panel::RecordNumber) {
        centred(p, 22, platform::cp850("<Shift>+F2 = Perc.Salário;  <Shift>+F3 = Vlr.Fixo;  <Shift>+F4 = Vlr.Diário;"),
                bright(p, "n/bg"));
    } else if (panel == Panel::DueDate) {
        p.con.clear(22, 0, 22, 79);
        p.con.say(22, 0, platform::cp850(" Pressione F1 para obter informações complementares do cadastramento;"));
    } else {
        p.con.clear(22, 0, 22, 79);
    }
}

}  // namespace

void draw_panel(Program& p, Panel panel) {
    // The test relies on the order of the enumerators: the general conditions come first and
    // UpdateDate closes them. A new conditions panel must be declared before UpdateDate, or it is
    // looked up in record_lines and drawn on rows 3 to 9.
    const bool lower = panel <= Panel::UpdateDate;
    const int top = lower ? 14 : 3, bottom = lower ? 21 : 9;
    Lines lines = lower ? conditions_lines(panel) : record_lines(p, panel);
    std::vector<std::string> texts;
    // Converted before drawing, so that an accented letter takes one column.
    for (std::string_view l : lines) texts.push_back(platform::cp850(l));
    if (panel == Panel::DueDate) {
        // The suggestion confirmed by Enter only when it is a real date.
        const platform::Date suggested = platform::Date::parse(p.pub.MDT_VENCTO);
        // The limit is strict: 15.03.1990 is offered for confirmation, while 01.01.1964 itself, a
        // blank text or an earlier date brings the request for a four-digit year.
        texts[1] = platform::cp850(!suggested.empty() && suggested > platform::Date::from_ymd(1964, 1, 1)
                                       ? " <Enter> confirma a data sugerida; <Esc> Abandona o cadastramento."
                                       : " Informe o ano com 4 díditos (dd.mm.aaaa); <Esc> Abandona o cadastramento.");
    }
    // MMOEDA is appended after the conversion and goes to the screen as it is held. In the record
    // loop cut_day has already run MOEDA for the due date when this panel is drawn.
    if (panel == Panel::Value) texts[1] = platform::cp850(" Moeda do vencimento: ") + p.pub.MMOEDA;
    // The whole block is cleared because panels differ in length; a blank line then needs nothing
    // written.
    p.con.clear(top, 0, bottom, 79);
    // Lines past the bottom row are dropped without notice. The moratory panel has eight lines and
    // fills rows 14 to 21 exactly, so a ninth would not appear.
    for (std::size_t i = 0; i < texts.size() && top + static_cast<int>(i) <= bottom; ++i)
        p.con.say(top + static_cast<int>(i), 0, texts[i]);
    // The conditions panels leave row 22 as it was.
    if (!lower) hint(p, panel);
}

void worksheet_title(Program& p, std::string_view suffix) {
    p.pub.TIT = "Planilha: " + p.pub.MPLANILHA + std::string(suffix);
    p.con.clear(0, 0, 0, 79);
    // The sizes are unsigned, so 80 minus a longer title would wrap to a huge number; such a title
    // starts at column 0. A title of 15 characters starts at (80 - 15) / 2 = 32.
    const int col = p.pub.TIT.size() < 80 ? static_cast<int>((80 - p.pub.TIT.size()) / 2) : 0;
    p.con.say(0, col, p.pub.TIT, "w+/r" + p.pub.BRILHO);
    COR_MENU(p);
}

}  // namespace trq::worksheet
