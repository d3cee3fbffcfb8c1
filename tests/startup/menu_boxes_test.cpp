// The menu bar and every sub-menu box: corners, item texts, the message of the item the
// box opens on, and the help context while it waits.
#include <gtest/gtest.h>

#include "install_dir.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// One row of the table describes one box. Rows and columns are screen positions, the corners lie
// on the frame itself, and the items fill the space between the side edges: the box for P runs
// from column 3 to column 20, so its items are 16 wide, padding blanks included.
struct BoxCase {
    const char* path;                 // letters typed from the bar
    int top, left, bottom, right;     // frame corners
    // Always one row below and one column right of the top left corner; for PB the corner 5, 17
    // gives 6, 18.
    int row, col;                     // first item
    std::vector<const char*> items;
    const char* message;              // row 24 while the box waits (the item it opens on)
    const char* help_file;
    // Held as text because the leading zeros are part of what is compared: TG expects 001 where J
    // expects 01.
    const char* help_line;
    const char* help_title;
};

// The texts must match to the blank, including those before and after a message. The U box starts
// at letter B, so its message belongs to B and not to an item A.
const BoxCase kBoxes[] = {
    {"P", 2, 3, 11, 20, 3, 4,
     {" A Nova         ", " B Editar     > ", " C Atualizar  > ", " D Excluir    > ", " E Impressão  > ",
      " F Consultar  > ", " G Localizar    ", " H Voltar Menu  "},
     "Cadastrar uma Planilha Nova !", "AJUDA\\AJUDA_A.TXT", "01", "Ajuda Planilha"},
    {"PB", 5, 17, 11, 43, 6, 18,
     {" A Identificação         ", " B Condições Gerais      ", " C Condições Especif.    ",
      " D Acrescentar Registros ", " E Voltar ao Menu        "},
     "Alterar a Identificação de uma Planilha !", "AJUDA\\AJUDA_A.TXT", "297", "Ajuda: Editar uma Planilha"},
    {"PC", 7, 17, 11, 41, 8, 18, {" A Uma Planilha        ", " B Todas as Planilhas  ", " C Voltar ao Menu      "},
     "Atualizar todos Registros de uma Planilha !", "AJUDA\\AJUDA_A.TXT", "429", "Ajuda: Planilha Atualizar"},
    {"PD", 6, 17, 11, 41, 7, 18,
     {" A Um Registro         ", " B Uma Planilha        ", " C Todas as Planilhas  ", " D Voltar ao Menu      "},
     "Excluir um ou mais Registros de uma Planilha !", "AJUDA\\AJUDA_A.TXT", "460", "Ajuda: Planilha Excluir"},
    {"PE", 6, 17, 12, 33, 7, 18,
     {" A Normal    > ", " B Resumida  > ", " C Especial  > ", " D Todas(Soma) ", " E Voltar      "},
     "Imprimir a Planilha Resumida com demonstração por Registro !", "AJUDA\\AJUDA_A.TXT", "503",
     "Ajuda: Planilha Impressão"},
    {"PEA", 7, 30, 12, 55, 8, 31,
     {" A Formato Carta        ", " B Formato A4 s/quebra  ", " C Formato A4 c/quebra  ", " D Voltar ao Menu       "},
     " Arquivo RTF com quebra de página - formato A4 210 x 297 cm. ", "AJUDA\\AJUDA_A.TXT", "523",
     "Ajuda: Planilha Impressão"},
    {"PEB", 7, 30, 11, 55, 8, 31, {" A Formato Carta        ", " B Formato A4           ", " C Voltar ao Menu       "},
     " Arquivo RTF com quebra de página - formato A4 210 x 297 cm. ", "AJUDA\\AJUDA_A.TXT", "559",
     "Ajuda: Planilha Impressão"},
    {"PF", 7, 17, 11, 35, 8, 18, {" A por Registro  ", " B por Planilha  ", " C Voltar ao Menu"},
     "Arquivo Geral: Apresenta um a um dos Registros das Planilhas !", "AJUDA\\AJUDA_A.TXT", "669",
     "Ajuda: Planilha Consulta"},
    {"T", 2, 21, 11, 45, 3, 22,
     {" A Arquivo Geral       ", " B Impressão        >  ", " C Alterar Índices  >  ", " D Composição Indices  ",
      " E Data de Atualização ", " F Atualizar Tabela    ", " G Tabela Exclusiva >  ", " H Voltar ao Menu      "},
     " Arquivo Geral de Indices ! ", "AJUDA\\AJUDA_B.TXT", "01", "Ajuda: Tabela de Índices"},
    {"TB", 4, 41, 9, 66, 5, 42,
     {" A Formato Carta        ", " B Formato A4 s/quebra  ", " C Formato A4 c/quebra  ", " D Voltar ao Menu       "},
     " Arquivo RTF com quebra de página - formato A4 210 x 297 cm.  ", "AJUDA\\AJUDA_B.TXT", "350",
     "Ajuda: Impressão da Tabela de Índices"},
    {"TC", 5, 41, 11, 66, 6, 42,
     {" A Conversor Tx.Selic   ", " B Expurgos Poupança    ", " C Expurgos Ind.Misto   ", " D Ind.Misto TR X INPC  ",
      " E Voltar ao Menu       "},
     " Alterar o computo da Taxa Selic como Juros Simples ou Compostos ! ", "AJUDA\\AJUDA_B.TXT", "01",
     "Ajuda: Tabela de Índices"},
    {"TG", 9, 41, 14, 66, 10, 42,
     {" A Criar Tab. Exclusiva ", " B Cons. Tab. Exclusiva ", " C Instruções Tab.Excl. ", " D Voltar ao Menu       "},
     " Criar TABELAS Exclusivas ! ", "AJUDA\\AJUDA_H.TXT", "001",
     "Cadastramento e Edição de Índices Exclusivos do Assinante (fase de testes)"},
    {"J", 2, 40, 13, 66, 3, 41,
     {" A Tabela Price          ", " B Conta-Corrente Price  ", " C SAC-Sist.Amort.Const. ", " D Conta-Corrente S.A.C. ",
      " E Equivalência Juros    ", " F Calc. Aplicação Única ", " G Calc. Aplicação Mens. ", " H Simular uma aplicação ",
      " I Método de Gauss       ", " J Voltar ao Menu        "},
     "Calcular Capital, Prestação, Prazo ou Juros pela Tabela Price !", "AJUDA\\AJUDA_C.TXT", "01", "Ajuda: Juros"},
    {"U", 3, 49, 15, 74, 4, 50,
     {" B Ajuda do TRQ         ", " C Estatística          ", " D Cálculo Comparativo  ", " E Exportar Planilhas   ",
      " F Importar Planilhas   ", " G Configuração         ", " H Histórico das Moedas ", " I Dúvidas / Sugestões  ",
      " J Perdas da Poupança   ", " K Perdas do FGTS       ", " L Voltar ao Menu       "},
     " Aplicativo de Ajuda do TRQ - ordenado, com índice e pesquisa ! ", "AJUDA\\AJUDA_D.TXT", "01",
     "Ajuda: Utilitários"},
};

// A text centred on the message row: from column 40 minus half its length without
// trailing blanks, the rest of the row blank.
std::string centred_row(const std::string& utf8_text) {
    // Columns are counted on t, not on utf8_text, where an accented letter takes more than one
    // byte; padding by bytes would leave the row short of 80 columns.
    const std::string t = cp(utf8_text);
    std::size_t len = t.size();
    while (len > 0 && t[len - 1] == ' ') --len;
    // "Cadastrar uma Planilha Nova !" has 29 characters, so it starts at 40 - 14 = 26. " Criar
    // TABELAS Exclusivas ! " has 28 with its last blank but counts as 27 and starts at 27;
    // counting that blank would move it to 26.
    const std::size_t col = 40 - len / 2;
    // The trailing blanks are still in the text, so the right padding is taken from the full size,
    // not from len. The text must fit: the subtraction is unsigned, and a col plus size above 80
    // would wrap to a huge count.
    return std::string(col, ' ') + utf8_text + std::string(80 - col - t.size(), ' ');
}

// Turns "PEA" into a Settle followed by the three letters. The pause comes first because a pass of
// the menu discards keys typed ahead, and the first letter would be lost with them.
std::vector<Step> path_keys(const char* path) {
    std::vector<Step> keys{k::Settle};
    for (const char* c = path; *c; ++c) keys.push_back(k::ch(*c));
    return keys;
}

// Needs the rig's clock, so it is called after the Rig is built on the same directory and before
// run.
void prepare(const fs::path& dir, const platform::Clock& clock) {
    make_delivered_tables(dir, clock);
    make_worksheets(dir, clock, {"0001-26"});
}

TEST(MenuBoxes, EachBoxItsItemsItsMessageAndItsHelp) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.path);
        // Each box gets its own directory and rig, so nothing carries over from the box before.
        // The directory is declared first and therefore outlives the rig that works in it.
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        auto keys = path_keys(c.path);
        // The picture is taken while the box waits. The same closing keys serve boxes one, two and
        // three letters deep, with a pause after the first Esc so that the later ones are not
        // discarded.
        keys.insert(keys.end(), {k::Grab, k::Esc, k::Settle, k::Esc, k::Esc});
        // A failed ASSERT leaves the whole test, so the remaining boxes are not tried; a failed
        // EXPECT below lets them go on.
        ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
        ASSERT_EQ(rig.grabs.size(), 1u);
        const Grab& g = rig.grabs[0];
        EXPECT_EQ(g.at(c.top, c.left, 1), "┌");
        EXPECT_EQ(g.at(c.top, c.right, 1), "┐");
        EXPECT_EQ(g.at(c.bottom, c.left, 1), "└");
        EXPECT_EQ(g.at(c.bottom, c.right, 1), "┘");
        EXPECT_EQ(g.at(c.top + 1, c.left, 1), "│");
        EXPECT_EQ(g.at(c.bottom - 1, c.right, 1), "│");
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const std::string item = c.items[i];
            EXPECT_EQ(g.at(c.row + static_cast<int>(i), c.col, static_cast<int>(cp(item).size())), item);
        }
        // The loop above sees only the items listed in the table. This sum catches one left out:
        // for P, 3 + 8 items = 11, the bottom edge.
        EXPECT_EQ(c.row + static_cast<int>(c.items.size()), c.bottom) << "one item per row up to the frame";
        // The whole row is compared, blanks too, so remains of a longer earlier message would fail
        // here.
        EXPECT_EQ(g.row(24), centred_row(c.message));
        EXPECT_EQ(g.help_file, c.help_file);
        EXPECT_EQ(g.help_line, c.help_line);
        EXPECT_EQ(g.help_title, c.help_title);
        // For P these two cells are row 12, column 3 and row 3, column 2. The column to the left
        // exists because no box in the table starts before column 3.
        EXPECT_EQ(g.screen.at(c.bottom + 1, c.left).attr, 0x08) << "the shadow under the box";
        EXPECT_EQ(g.screen.at(c.top + 1, c.left - 1).attr, 0x08) << "the shadow to its left";
    }
}

TEST(MenuBoxes, TheExitQuestionItsHelpAndNao) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    // Sair, then Não: the bar opens again on Planilha; then Esc and Esc end.
    ASSERT_EQ(rig.run({k::Settle, k::ch('S'), k::Grab, k::ch('N'), k::Settle, k::Grab, k::Esc, k::Esc}), RunEnd::Orderly)
        << rig.screen_dump();
    ASSERT_EQ(rig.grabs.size(), 2u);
    const Grab& q = rig.grabs[0];
    // Searched for within the row, since only the question's text matters here and not its column.
    EXPECT_NE(q.row(17).find("Deseja finalizar o programa (S/N) ?"), std::string::npos) << q.row(17);
    EXPECT_EQ(q.help_file, "AJUDA\\AJUDA_D.TXT");
    EXPECT_EQ(q.help_line, "179");
    EXPECT_EQ(q.help_title, "Ajuda: Fechar o Programa");
    EXPECT_EQ(q.at(23, 1, 15), "www.trq.example");
    const Grab& bar = rig.grabs[1];
    EXPECT_EQ(bar.row(24), centred_row("Cadastrar, alterar, excluir e imprimir Planilhas ! ")) << "back on Planilha";
    EXPECT_EQ(bar.help_line, "01");
}

TEST(MenuBoxes, AClickOnTheBarChoosesTheItemUnderItOrElseTheHighlightedOne) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    ASSERT_EQ(rig.run({k::Settle, k::click(1, 45), k::Grab, k::Esc, k::Settle, k::click(12, 40), k::Grab, k::Esc,
                       k::Settle, k::Esc, k::Esc}),
              RunEnd::Orderly)
        << rig.screen_dump();
    ASSERT_EQ(rig.grabs.size(), 2u);
    // In the table only the J box has its corner at row 2, column 40, and only J uses this help
    // file, so the two together identify it.
    EXPECT_EQ(rig.grabs[0].at(2, 40, 1), "┌") << "Juros";
    EXPECT_EQ(rig.grabs[0].help_file, "AJUDA\\AJUDA_C.TXT");
    // The bar reopens on the item chosen last: a click off the items chooses Juros again.
    EXPECT_EQ(rig.grabs[1].at(2, 40, 1), "┌");
    EXPECT_EQ(rig.grabs[1].help_file, "AJUDA\\AJUDA_C.TXT");
}

TEST(MenuBoxes, AClickOutsideTheBoxCancelsItAndTheBoxReopensOnItsFirstItem) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    Routines none;
    std::vector<std::string> called;
    // Every later routine is replaced by one that only records its name. The index serves both the
    // enum and the name table, so the two must keep the same order; it is captured by value
    // because it changes with the loop.
    for (std::size_t i = 0; i < kLaterCount; ++i)
        none.set(static_cast<Later>(i), [&called, i](Program&) { called.emplace_back(kLaterRoutines[i].name); });
    // Planilha, Down to B, a click beside the box; Planilha again. (Every pass of the menu
    // discards the keys typed ahead, so the script pauses before the next pass's keys.)
    ASSERT_EQ(rig.run({k::Settle, k::ch('P'), k::Down, k::Grab, k::click(20, 60), k::Settle, k::Enter, k::Grab, k::Esc, k::Settle,
                       k::Esc, k::Esc},
                      none),
              RunEnd::Orderly)
        << rig.screen_dump();
    const std::vector<std::string> start_up_hooks{"CORRIGE", "CORRIGE2", "CORRIGE3", "CORRIGE6", "CORRIGE7", "ATU_TAB"};
    // The whole list is compared, so a routine started by the stray click would show up as a
    // seventh name.
    EXPECT_EQ(called, start_up_hooks) << "only the start-up's rebuilds, in their order";
    ASSERT_EQ(rig.grabs.size(), 2u);
    // The first picture, taken after Down, proves the highlight had left A; without it the second
    // could not show that the box went back to its first item.
    EXPECT_EQ(rig.grabs[0].row(24), centred_row("Editar Identificação, Condições Gerais e Condições Específicas !"));
    EXPECT_EQ(rig.grabs[1].row(24), centred_row("Cadastrar uma Planilha Nova !")) << "reopened on A";
    // A click on the frame itself is not inside the box either.
    ScratchDir d2;
    Rig again(d2.path());
    prepare(d2.path(), again.clock);
    // The recording routines in none still append to this same vector, so it is emptied before
    // they serve the second run.
    called.clear();
    // Row 11 is the bottom edge of the P box and column 10 lies between its corners at 3 and 20.
    // The click has already closed the box, so no Esc is spent on it.
    ASSERT_EQ(again.run({k::Settle, k::ch('P'), k::click(11, 10), k::Settle, k::Esc, k::Esc}, none), RunEnd::Orderly);
    EXPECT_EQ(called, start_up_hooks);
}

}  // namespace
}  // namespace trq::testing
