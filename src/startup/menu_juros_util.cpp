// The Juros sub-menu (the financial calculators) and the Utilitários sub-menu.
#include <array>
#include <filesystem>

#include "platform/console/console.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "startup/backup_screens.h"
#include "startup/box_menu.h"
#include "startup/config_screen.h"
#include "startup/internal.h"
#include "startup/main_menu.h"
#include "startup/menus.h"
#include "startup/support_email.h"

namespace trq {

using namespace platform::literals;

namespace {

// One row joins a line of the Juros box to the title, help position and routine used once it is
// chosen, so the box and the dispatch cannot drift apart.
struct Calculator {
    MenuItem item;
    std::string_view title;
    std::string_view help_file;   // empty: unchanged
    std::string_view help_line;
    Later routine;
};

constexpr std::array<Calculator, 9> kCalculators{{
    {{" A Tabela Price          ", "Calcular Capital, Prestação, Prazo ou Juros pela Tabela Price !"_cp},
     " Tabela Price ", "AJUDA\\PRICE.TXT", "00", Later::PRICE_CL},
    {{" B Conta-Corrente Price  ", "Lançamentos de Capital, Juros e Prestação pela Tabela Price !"_cp},
     " Tabela Price ", "", "35", Later::PRICE_CC},
    {{" C SAC-Sist.Amort.Const. ", "Calcular Prestação Inicial, Final e Soma pelo S.A.C. !"_cp},
     " Tabela SAC ", "", "46", Later::SAC_CL},
    {{" D Conta-Corrente S.A.C. ", "Lançamentos de Capital, Juros e Prestação pelo S.A.C. !"_cp},
     " Tabela SAC ", "", "56", Later::SAC_CC},
    {{" E Equivalência Juros    "_cp, "Equivalência de Juros Anuais, Mensais e Diários, Simples e Compostos !"_cp},
     " Equivalência da Taxa de Juros "_cp, "", "67", Later::COEF},
    {{" F Calc. Aplicação Única "_cp, "Calcular prazo, taxa de juros, cap. inicial ou cap. final !"},
     " Valor futuro de um capital ", "AJUDA\\APL_FUT.TXT", "00", Later::CAP_FUT},
    {{" G Calc. Aplicação Mens. "_cp, "Calcular prazo, taxa de juros, aplicação mensal ou cap. final !"_cp},
     " Valor futuro de uma aplicação mensal "_cp, "AJUDA\\APL_MEN.TXT", "00", Later::CAP_MEN},
    {{" H Simular uma aplicação "_cp, "Simular uma aplicação com dep. inicial e dep. mensal corrigido ou não !"_cp},
     "Simulação de uma aplicação"_cp, "AJUDA\\APL_MEN2.TXT", "00", Later::CAP_MEN2},
    {{" I Método de Gauss       "_cp, "Simular um financiamento aplicando o método de Gauss !"_cp},
     "Método de Gauss"_cp, "AJUDA\\GAUSS.TXT", "00", Later::GAUSS},
}};

// Copies the nine calculator lines and puts the return line last, at index 9. The size 10 and that
// index depend on there being nine calculators: with a tenth, the return line would overwrite it,
// so both must grow together.
constexpr std::array<MenuItem, 10> juros_items() {
    std::array<MenuItem, 10> items{};
    for (std::size_t i = 0; i < kCalculators.size(); ++i) items[i] = kCalculators[i].item;
    items[9] = {" J Voltar ao Menu        ", "Voltar ao Menu Principal !"};
    return items;
}
constexpr auto kJuros = juros_items();

// The position in this table, not the letter, is the case number in utilitarios_menu. The letters
// start at B and so run one ahead: "E Exportar Planilhas" is choice 4 and calls GERAR. A line
// inserted in the middle shifts the cases after it.
constexpr std::array<MenuItem, 11> kUtilitarios{{
    {" B Ajuda do TRQ         ", " Aplicativo de Ajuda do TRQ - ordenado, com índice e pesquisa ! "_cp},
    {" C Estatística          "_cp, " Pesquisa o Fator de Atualização entre duas datas de todos Indices ! "_cp},
    {" D Cálculo Comparativo  "_cp, " Permite comparar uma atualização pelos diversos Indices ! "_cp},
    {" E Exportar Planilhas   ", " Exporta as Planilhas para uma Unidade especificada ! "},
    {" F Importar Planilhas   ", " Importa as Planilhas de uma Unidade especificada ! "},
    {" G Configuração         "_cp, " Altera a denominação das partes e a intensidade da cor do Programa !"_cp},
    {" H Histórico das Moedas "_cp, " Histórico das Moedas Nacionais ! "_cp},
    {" I Dúvidas / Sugestões  "_cp, " Consultas, sugestões ou para informar o e-mail do Assinante ! "_cp},
    {" J Perdas da Poupança   "_cp, " Calcular as Perdas da Poupança de 06/87, 01/89, 03 e 04/90, 02 e 03/91 "_cp},
    {" K Perdas do FGTS       ", " Calcular as Perdas do FGTS em 01/89 e 04/90 ! "},
    {" L Voltar ao Menu       ", " Voltar ao Menu Principal !"},
}};

// The manual: ajuda/manual.htm when delivered, else the compiled help; neither: nothing.
void manual(Program& p) {
    // Only the line changes; file and title stay as utilitarios_menu set them.
    set_help(p, "", "154", "");
    std::error_code ec;
    // An error while looking for the file counts as not found and leads to the compiled help,
    // which is opened quietly.
    if (std::filesystem::exists(platform::resolve_program_path(p.env.dir, "ajuda\\manual.htm"), ec))
        open_document(p, "ajuda\\manual.htm", "MANUAL.HTM");
    else
        open_document(p, "ajuda\\ajuda.chm", "AJUDA.CHM", true);
}

// The fields are set here rather than through open_document, because that would test for the file
// before GERAMAIL has run.
void support_mail(Program& p) {
    set_help(p, "", "170", "");
    p.pub.ARQ = "temp\\email.eml";
    p.pub.ARQ2 = "EMAIL.EML";
    p.pub.SAI2 = "N";
    TESTE2(p);
    // `SAI2` was set to "N" just before TESTE2, so another value here comes from that call; the
    // message is then neither generated nor opened.
    if (!platform::equals_lit(p.pub.SAI2, "N")) return;
    GERAMAIL(p);
    ABRE_IMP(p);
}

}  // namespace

// Sets the general Juros help, runs the box, then narrows title and help to the chosen calculator
// before its routine starts, so that F1 inside it opens at the right place.
void juros_menu(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, "AJUDA\\AJUDA_C.TXT", "01", "Ajuda: Juros");
    // The choice goes back into `OP7`, which is handed to the box again next time. Rows 2 to 13
    // leave rows 3 to 12 inside the frame, one for each of the ten lines.
    v.OP7 = run_box(p, {2, 40, 13, 66, 3, 41, kJuros}, v.OP7);
    // Keeps the index below within the table. The return line, choice 10, is refused here as well,
    // as is a value below 1.
    if (v.OP7 < 1 || v.OP7 > static_cast<int>(kCalculators.size())) return;
    const Calculator& c = kCalculators[static_cast<std::size_t>(v.OP7 - 1)];
    show_title(p, c.title);
    // An empty title keeps "Ajuda: Juros" for every calculator.
    set_help(p, c.help_file, c.help_line, "");
    r.run(p, c.routine);
    // Menu positions that are 0 after the routine become 1 again before the next box uses them.
    OPCAO(p);
}

// The help set first is the base for the cases below: those with an empty file stay in
// AJUDA_D.TXT, and those with an empty title keep "Ajuda: Utilitários". Moving this call after the
// box would leave them with the context of the previous screen.
void utilitarios_menu(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, "AJUDA\\AJUDA_D.TXT", "01", "Ajuda: Utilitários"_cp);
    // Rows 3 to 15 leave 11 rows inside, one per line of kUtilitarios; a new line needs a taller
    // box.
    v.OP5 = run_box(p, {3, 49, 15, 74, 4, 50, kUtilitarios}, v.OP5);
    switch (v.OP5) {
        case 1: manual(p); break;
        case 2:
            set_help(p, "", "72", "Ajuda: Estatística"_cp);
            r.run(p, Later::LEVANT2);
            break;
        case 3:
            set_help(p, "", "91", "Ajuda: Calculo Comparativo");
            r.run(p, Later::JUROS1);
            break;
        case 4:
            set_help(p, "", "110", "Ajuda: Gerar Dados");
            GERAR(p);
            break;
        case 5:
            set_help(p, "", "128", "Ajuda: Recuperar Dados");
            RECUP(p);
            break;
        case 6:
            set_help(p, "", "145", "");
            show_title(p, " Configuração: Alterar a Denominação das Partes e a Intensidade da Cor da Tela "_cp);
            ALTERAR(p);
            break;
        case 7:
            set_help(p, "", "162", "");
            // Not quiet, unlike the compiled help in manual: a missing file gets a notice.
            open_document(p, "ajuda\\moedas.rtf", "MOEDAS.RTF");
            break;
        case 8: support_mail(p); break;
        case 9:
            // The loss calculations have their text in another file, so this case and the next
            // must name it.
            set_help(p, "AJUDA\\AJUDA_B.TXT", "474", "Ajuda: Perdas da Poupança"_cp);
            show_title(p, "Cálculo das Perdas da Poupança de 06/87, 01/89, 03, 04 e 05/90, 01, 02 e 03/91"_cp);
            r.run(p, Later::PERDAS);
            break;
        case 10:
            set_help(p, "AJUDA\\AJUDA_B.TXT", "564", "Ajuda: Perdas do FGTS");
            show_title(p, " Cálculo das Perdas do FGTS em 01/89 e 04/90 "_cp);
            r.run(p, Later::JAM);
            break;
        // Choice 11, the return line, and values outside the list go straight back to the caller.
        default: break;
    }
}

}  // namespace trq
