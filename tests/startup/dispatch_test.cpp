// What each menu item does: the title on row 1, the help context and the routines it
// calls, in order, with the values it hands them; and the notice of an item whose
// routine this version does not have.
#include <gtest/gtest.h>

#include <map>

#include "install_dir.h"
#include "platform/text/cp850.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// One call of a routine as the routine saw the program.
struct Call {
    // The fields are copied at the moment of the call, because the screen and the public variables
    // go on changing until the run ends.
    std::string name;
    std::string row0, row1;
    // Held as UTF-8, converted from the program's CP850, so they compare directly with the
    // literals in kServed.
    std::string help_file, help_line, help_title;
    int p;
    std::string mresp3, li_nhas, arq;
    int op41;
};

struct ServedCase {
    // One letter for each menu level, typed as it stands by keys_of. The first letter is the bar
    // item, by which check_served picks its cases.
    const char* path;
    // Without the start-up routines, which check_served puts in front of this list before it
    // compares.
    std::vector<const char*> calls;   // routines called, in order
    // An empty string is not the same as nullptr: it demands that row 1 be blank over all 80
    // columns.
    const char* title;                // row 1 at the last call (nullptr: not checked)
    const char* help_file;
    const char* help_line;
    const char* help_title;
    // Values are compared as text, numbers in decimal. A name left out is not checked, and the
    // default lets a row of the table end after the help title.
    std::map<std::string, std::string> values = {};   // P, MRESP3, LI_NHAS, ARQ, OP41 at the last call
};

// The rows show how the choices in the print menus reach the routines. Letter paper gives LI_NHAS
// 68 and A4 gives 74; in the normal print OP41 is 3 with page breaks and 2 without. The first
// letter of the file in ARQ follows the kind of print: A for normal, B for reduced, C for current
// account. PA and PBD both end in JUROS, and only P tells them apart: 1 for a new worksheet, 0 for
// records added to an existing one.
const ServedCase kServed[] = {
    {"PA", {"JUROS"}, " Planilha Nova ", "AJUDA\\AJUDA_A.TXT", "73", "Ajuda: Cadastramento de Planilha Nova", {{"P", "1"}}},
    {"PBA", {"LEVANT3", "ATUALIZ"}, " Planilha: Alterar Identificação ", "AJUDA\\AJUDA_A.TXT", "313",
     "Ajuda: Alterar Identificação", {{"MRESP3", "A"}}},
    {"PBB", {"LEVANT3", "ATUALIZ"}, " Planilha: Alterar Condições Gerais ", "AJUDA\\AJUDA_A.TXT", "327",
     "Ajuda: Alterar Condições Gerais", {{"MRESP3", "B"}}},
    {"PBC", {"LEVANT3", "ATUALIZ"}, " Planilha: Alterar Condições Específicas ", "AJUDA\\AJUDA_A.TXT", "350",
     "Ajuda: Alterar Condições Específicas", {{"MRESP3", "C"}}},
    {"PBD", {"LEVANT3", "JUROS"}, " Planilha: Acrescentar Registros ", "AJUDA\\AJUDA_A.TXT", "369",
     "Ajuda: Acrescentar Registros a uma Planilha", {{"P", "0"}}},
    {"PCA", {"LEVANT3", "CONSIST", "ATUALIZ1"}, " Planilha: Atualização de uma Planilha ", "AJUDA\\AJUDA_A.TXT", "441",
     "Ajuda: Atualizar uma Planilha"},
    {"PCB", {"ATUALIZ1"}, " Planilha: Atualização Geral ", "AJUDA\\AJUDA_A.TXT", "451",
     "Ajuda: Atualizar todas as Planilhas"},
    {"PDA", {"LEVANT3", "ATUALIZ"}, " Planilha: Excluir um Registro ", "AJUDA\\AJUDA_A.TXT", "474",
     "Ajuda: Excluir Registro", {{"MRESP3", "E"}}},
    {"PDB", {"LEVANT3", "EXCLUSAO"}, " Planilha: Excluir uma Planilha ", "AJUDA\\AJUDA_A.TXT", "484",
     "Ajuda: Excluir uma Planilha"},
    {"PDC", {"LIMPARQ"}, " Planilha: Excluir todas as Planilhas ", "AJUDA\\AJUDA_A.TXT", "494",
     "Ajuda: Excluir Todas as Planilhas"},
    {"PEAA", {"LEVANT3", "CONSIST", "IMPR1D"}, " Planilha: Impressão Normal, formato Carta, com quebra de página",
     "AJUDA\\AJUDA_A.TXT", "541", "Ajuda: Impressão Normal",
     {{"P", "1"}, {"LI_NHAS", "68"}, {"OP41", "3"}, {"ARQ", "temp\\A0001-26.RTF"}}},
    {"PEAB", {"LEVANT3", "CONSIST", "IMPR1D"}, " Planilha: Impressão Normal, formato A4, sem quebra de página",
     "AJUDA\\AJUDA_A.TXT", "550", "Ajuda: Impressão Normal", {{"LI_NHAS", "74"}, {"OP41", "2"}}},
    {"PEAC", {"LEVANT3", "CONSIST", "IMPR1D"}, " Planilha: Impressão Normal, formato A4, com quebra de página",
     "AJUDA\\AJUDA_A.TXT", "541", "Ajuda: Impressão Normal", {{"LI_NHAS", "74"}, {"OP41", "3"}}},
    {"PEBA", {"LEVANT3", "CONSIST", "IMPRD"}, " Planilha: Impressão Resumida, formato Carta, com quebra de página",
     "AJUDA\\AJUDA_A.TXT", "576", "Ajuda: Impressão Reduzida",
     {{"P", "1"}, {"LI_NHAS", "68"}, {"ARQ", "temp\\B0001-26.RTF"}}},
    {"PEBB", {"LEVANT3", "CONSIST", "IMPRD"}, " Planilha: Impressão Resumida, formato A4, com quebra de página",
     "AJUDA\\AJUDA_A.TXT", "576", "Ajuda: Impressão Reduzida", {{"LI_NHAS", "74"}}},
    {"PECA", {"LEVANT3", "CONSIST", "IMPR3D"}, " Planilha: Impressão em forma de Conta-Corrente, formato Carta",
     "AJUDA\\AJUDA_A.TXT", "585", "Ajuda: Impressão Especial",
     {{"P", "1"}, {"OP41", "3"}, {"ARQ", "temp\\C0001-26.RTF"}}},
    {"PECB", {"LEVANT3", "CONSIST", "IMPR3D"}, " Planilha: Impressão em forma de Conta-Corrente, formato A4",
     "AJUDA\\AJUDA_A.TXT", "585", "Ajuda: Impressão Especial", {{"P", "0"}, {"OP41", "2"}}},
    {"PED", {"LEVANT4", "GERALD"}, nullptr, "AJUDA\\AJUDA_A.TXT", "503", "Ajuda: Planilha Impressão"},
    {"PFA", {"TRQMENU"}, " Planilha: Arquivo Geral ", "AJUDA\\AJUDA_A.TXT", "681", "Ajuda: Planilha Consulta por Registro"},
    {"PFB", {"TRQMENU1"}, " Planilha: Somatória ", "AJUDA\\AJUDA_A.TXT", "716",
     "Ajuda: Consulta por Planilha (Somatória)"},
    {"PG", {"LEVANT3", "PROCURAR", "TRQMENU"}, " Planilha: Arquivo Geral ", "AJUDA\\AJUDA_A.TXT", "681",
     "Ajuda: Planilha Consulta por Registro"},
    {"TA", {"INDICES"}, " Tabela de Indices: Arquivo Geral ", "AJUDA\\AJUDA_B.TXT", "25",
     "Ajuda: Arquivo Geral da Tabela de Índices"},
    {"TBA", {"TABAUT3"}, "", "AJUDA\\AJUDA_B.TXT", "372", "Ajuda: Impressão da Tabela de Índices",
     {{"LI_NHAS", "68"}, {"OP41", "3"}}},
    {"TBB", {"TABAUT3"}, "", "AJUDA\\AJUDA_B.TXT", "390", "Ajuda: Impressão da Tabela de Índices",
     {{"LI_NHAS", "74"}, {"OP41", "2"}}},
    {"TCA", {"CONVERS", "ATUALIZ2"}, " Tabela de Indices: Conversão da Taxa Selic ", "AJUDA\\AJUDA_B.TXT", "404",
     "Ajuda: Conversão da Taxa Selic"},
    {"TCB", {"EXPURGOS", "ATUALIZ2"}, " Tabela de Indices: Expurgos da Poupança ", "AJUDA\\AJUDA_B.TXT", "429",
     "Ajuda: Expurgos da Poupança"},
    {"TCC", {"EXPURGO2", "ATUALIZ2"}, " Tabela de Indices: Expurgos do Índice Misto + Média do INPC/IGP-DI ",
     "AJUDA\\AJUDA_B.TXT", "452", "Ajuda: Expurgos do Índice Misto + Média do IGP/INPC"},
    {"TCD", {"CORRIGE4", "CORRIGE6", "CORRIGE7", "ATUALIZ2"},
     " Tabela de Indices: <M> Índice Misto + Média do INPC/IGP-DI ", "AJUDA\\AJUDA_B.TXT", "576",
     "Ajuda: Índice Misto + Média do IGP/INPC"},
    {"TGA", {"ROTINA"}, " Cadastramento de Índices Exclusivos do Assinante (fase de testes)", "AJUDA\\AJUDA_H.TXT", "001",
     " Cadastramento de Índices Exclusivos do Assinante (fase de testes)"},
    {"TGB", {"TABELAS"}, "Consulta e Edição dos Índices Exclusivos do Assinante (fase de testes)", "AJUDA\\AJUDA_H.TXT",
     "032", "Consulta e Edição dos Índices Exclusivos do Assinante (fase de testes)"},
    {"JA", {"PRICE_CL"}, " Tabela Price ", "AJUDA\\PRICE.TXT", "00", "Ajuda: Juros"},
    {"JB", {"PRICE_CC"}, " Tabela Price ", "AJUDA\\AJUDA_C.TXT", "35", "Ajuda: Juros"},
    {"JC", {"SAC_CL"}, " Tabela SAC ", "AJUDA\\AJUDA_C.TXT", "46", "Ajuda: Juros"},
    {"JD", {"SAC_CC"}, " Tabela SAC ", "AJUDA\\AJUDA_C.TXT", "56", "Ajuda: Juros"},
    {"JE", {"COEF"}, " Equivalência da Taxa de Juros ", "AJUDA\\AJUDA_C.TXT", "67", "Ajuda: Juros"},
    {"JF", {"CAP_FUT"}, " Valor futuro de um capital ", "AJUDA\\APL_FUT.TXT", "00", "Ajuda: Juros"},
    {"JG", {"CAP_MEN"}, " Valor futuro de uma aplicação mensal ", "AJUDA\\APL_MEN.TXT", "00", "Ajuda: Juros"},
    {"JH", {"CAP_MEN2"}, "Simulação de uma aplicação", "AJUDA\\APL_MEN2.TXT", "00", "Ajuda: Juros"},
    {"JI", {"GAUSS"}, "Método de Gauss", "AJUDA\\GAUSS.TXT", "00", "Ajuda: Juros"},
    {"UC", {"LEVANT2"}, nullptr, "AJUDA\\AJUDA_D.TXT", "72", "Ajuda: Estatística"},
    {"UD", {"JUROS1"}, nullptr, "AJUDA\\AJUDA_D.TXT", "91", "Ajuda: Calculo Comparativo"},
    {"UJ", {"PERDAS"}, "Cálculo das Perdas da Poupança de 06/87, 01/89, 03, 04 e 05/90, 01, 02 e 03/91",
     "AJUDA\\AJUDA_B.TXT", "474", "Ajuda: Perdas da Poupança"},
    {"UK", {"JAM"}, " Cálculo das Perdas do FGTS em 01/89 e 04/90 ", "AJUDA\\AJUDA_B.TXT", "564",
     "Ajuda: Perdas do FGTS"},
};

// A title on row 1 as the program writes it: centred from column 40 minus half its
// length without trailing blanks, on a blanked row.
std::string title_row(const std::string& utf8) {
    // Lengths are measured on the CP850 form, where a character is one byte and so one column; in
    // UTF-8 an accented letter takes two bytes and would shift the centre.
    const std::string t = cp(utf8);
    std::size_t len = t.size();
    while (len > 0 && t[len - 1] == ' ') --len;
    // Leading blanks count towards the length, trailing ones do not. " Planilha Nova " has 15
    // characters, 14 without the last blank, so it starts at column 40 - 7 = 33.
    const std::size_t col = 40 - len / 2;
    // The right-hand fill uses the full length, trailing blanks included, so the row comes to 80
    // columns: 33 + 15 + 32 for " Planilha Nova ". The title must fit in the row from its column
    // on, or the unsigned subtraction wraps round to a huge count.
    return std::string(col, ' ') + utf8 + std::string(80 - col - t.size(), ' ');
}

// Called in this order on each start before the menu takes a key, so they head each recorded list.
// CORRIGE6 and CORRIGE7 are called again by item TCD, which is why the tests compare whole lists
// instead of searching for a name.
const std::vector<std::string> kStartUpHooks{"CORRIGE", "CORRIGE2", "CORRIGE3", "CORRIGE6", "CORRIGE7", "ATU_TAB"};

// Every routine replaced by one that notes the call and lets the operation go on.
Routines recording(std::vector<Call>& calls) {
    // The routines keep a reference to calls, so the caller's vector must outlive the run that
    // uses them.
    Routines r;
    // The index serves both as a place in kLaterRoutines and as a value of Later, so the table
    // must stay in the order of the enumeration; otherwise calls would be noted under the wrong
    // names.
    for (std::size_t i = 0; i < kLaterCount; ++i) {
        const std::string name(kLaterRoutines[i].name);
        // The name is captured by value because the local string is gone after each turn of the
        // loop, long before the routine is called.
        r.set(static_cast<Later>(i), [&calls, name](Program& p) {
            const auto& v = p.pub;
            using platform::cp850_to_utf8;
            // The values follow the order of the fields in Call. A field added in the middle there
            // must be added at the same place here, or the strings would land in the wrong
            // members.
            calls.push_back({name, platform::row_text(p.con.screen(), 0), platform::row_text(p.con.screen(), 1),
                             cp850_to_utf8(v.ARQ_AJUDA), cp850_to_utf8(v.LIN_AJUDA), cp850_to_utf8(v.TIT_AJUDA), v.P,
                             v.MRESP3, v.LI_NHAS, v.ARQ, v.OP41});
            // Without this answer an item of several steps would not be sure to reach its later
            // routines, such as ATUALIZ1, the third call of PCA.
            p.pub.SEGUIR = "S";
        });
    }
    return r;
}

std::string value_of(const Call& c, const std::string& name) {
    if (name == "P") return std::to_string(c.p);
    if (name == "MRESP3") return c.mresp3;
    if (name == "LI_NHAS") return c.li_nhas;
    if (name == "ARQ") return c.arq;
    if (name == "OP41") return std::to_string(c.op41);
    // A name misspelt in kServed ends here, and "?" then differs from the expected value, so the
    // case fails instead of passing unchecked.
    return "?";
}

std::vector<Step> keys_of(const char* path) {
    // For "PA" the list is Settle, P, A, Settle, Esc, Esc. The two Escs leave the menu and end the
    // program, so this suits items that come back to the menu without needing a key of their own.
    std::vector<Step> keys{k::Settle};
    for (const char* c = path; *c; ++c) keys.push_back(k::ch(*c));
    keys.insert(keys.end(), {k::Settle, k::Esc, k::Esc});
    return keys;
}

// The base for items that need at least one worksheet. Its number, 0001-26, is the one that
// appears in the print file names of kServed, and those names lie in the temp directory made here.
void prepare(const fs::path& dir, const platform::Clock& clock) {
    make_delivered_tables(dir, clock);
    make_worksheets(dir, clock, {"0001-26"});
    fs::create_directory(dir / "temp");
}

// The cases whose path begins with `bar` (one test per bar item, so they run in parallel).
void check_served(char bar) {
    // Each case gets its own directory and its own Rig, so nothing one item stores or leaves in
    // the public variables can reach the next.
    for (const ServedCase& c : kServed) {
        if (c.path[0] != bar) continue;
        SCOPED_TRACE(c.path);
        ScratchDir d;
        // Made before the tables because prepare takes its clock; the tables need only be there
        // when run is called.
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        std::vector<Call> calls;
        // An ASSERT that fails returns from this function, so the remaining cases of the same bar
        // item are skipped, while the other bar items have tests of their own.
        ASSERT_EQ(rig.run(keys_of(c.path), recording(calls)), RunEnd::Orderly) << rig.screen_dump();
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.name);
        // The list is the start-up routines followed by those of the item: for PA that is six
        // names and then JUROS. A routine missing, extra or out of order fails the comparison.
        std::vector<std::string> expected = kStartUpHooks;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        ASSERT_EQ(names, expected);
        // There is an element to take, since the comparison above has just matched a list that
        // begins with the start-up routines. Only the state at the last call is checked; the calls
        // before it are checked by name alone.
        const Call& last = calls.back();
        if (c.title) {
            EXPECT_EQ(last.row1, c.title[0] ? title_row(c.title) : std::string(80, ' '));
        }
        EXPECT_EQ(last.help_file, c.help_file);
        EXPECT_EQ(last.help_line, c.help_line);
        EXPECT_EQ(last.help_title, c.help_title);
        // Goes through the expected values only, so the table need not say anything of variables
        // that do not matter to an item.
        for (const auto& [name, value] : c.values) EXPECT_EQ(value_of(last, name), value) << name;
    }
}

// These four letters cover the first letter of each path in kServed. A row added under another
// letter would be run by no test until one is added for it here.
TEST(Dispatch, PlanilhaItems) { check_served('P'); }
TEST(Dispatch, TabelaDeIndicesItems) { check_served('T'); }
TEST(Dispatch, JurosItems) { check_served('J'); }
TEST(Dispatch, UtilitariosItems) { check_served('U'); }

// Stands apart from kServed because the table can only check row 1, and for the index table prints
// that row is expected blank (see TBA and TBB).
TEST(Dispatch, TheIndexTablePrintTitlesRowZero) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    std::vector<Call> calls;
    ASSERT_EQ(rig.run(keys_of("TBC"), recording(calls)), RunEnd::Orderly);
    EXPECT_EQ(calls.back().row0, title_row(" Tabela de Indices: Impressão "));
}

// The summary of all worksheets: its 67-character title fills the inside of its box
// (columns 6 to 72) and leaves the box's right edge at column 73.
TEST(Dispatch, TheSummaryOfAllTitleStaysInsideItsBox) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    std::vector<Call> calls;
    Routines r = recording(calls);
    std::string row5;
    // Replaces the recorder for this one routine, so LEVANT4 leaves no entry in calls. The row is
    // read while the routine is running, when the box is on the screen, and not after the run,
    // when other drawing has followed.
    r.set(Later::LEVANT4, [&row5](Program& p) {
        row5 = platform::row_text(p.con.screen(), 5);
        p.pub.SEGUIR = "N";
    });
    ASSERT_EQ(rig.run(keys_of("PED"), r), RunEnd::Orderly) << rig.screen_dump();
    // The row adds up to 80 columns: 5 blanks, the left edge at column 5, 67 characters of title,
    // the right edge at column 73 and 6 blanks. One character more in the title would push the
    // edge out of its place.
    EXPECT_EQ(row5, std::string(5, ' ') + "│ Planilha: Impressão do Resumo de Todas as Planilhas em arquivo RTF│" +
                        std::string(6, ' '));
}

// Every item has its routine in this version; one taken out of the table (as a build
// without it would have) says so and goes back to the menu.
TEST(Dispatch, AnItemWithoutItsRoutineSaysSoAndGoesBackToTheMenu) {
    const struct {
        const char* path;
        Later id;
    } cases[] = {{"TGA", Later::ROTINA}, {"JA", Later::PRICE_CL}, {"JI", Later::GAUSS}, {"UC", Later::LEVANT2},
                 {"UK", Later::JAM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        // Starts from the default table and not from recording, so the other routines, those of
        // the start included, are the program's own.
        Routines r;
        // A null function stands for a routine the build does not have; the menu must notice it
        // before the call, since calling an empty std::function throws.
        r.set(c.id, nullptr);
        ASSERT_EQ(rig.run(keys_of(c.path), r), RunEnd::Orderly) << rig.screen_dump();
        EXPECT_TRUE(rig.tape.showed(" Função não disponível nesta versão ! ", 18));
    }
}

TEST(Dispatch, WorksheetItemsNeedWorksheets) {
    // Two letters are enough even where the item has a menu below it, because the notice must come
    // before that menu opens. PA is not in the list: a new worksheet can be entered when there are
    // none.
    const char* paths[] = {"PB", "PC", "PD", "PE", "PF", "PG"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ScratchDir d;
        Rig rig(d.path());
        // Does not use prepare, which would add worksheet 0001-26 and so take away the condition
        // under test.
        make_delivered_tables(d.path(), rig.clock);
        std::vector<Call> calls;
        ASSERT_EQ(rig.run(keys_of(path), recording(calls)), RunEnd::Orderly) << rig.screen_dump();
        EXPECT_TRUE(rig.tape.showed("  Não há Planilhas cadastradas !  ", 18));
        // Only the number is compared: six calls are those of the start, and a seventh would mean
        // that the item had run its routine in spite of the notice.
        EXPECT_EQ(calls.size(), kStartUpHooks.size()) << "nothing else runs";
        // The refusal leaves SEGUIR at "N". The recorders set it to "S" during the start, so the
        // value must have been written after them.
        EXPECT_EQ(rig.pub.SEGUIR.text(), "N");
    }
}

TEST(Dispatch, DeliveredDocumentsOpenThroughTheDesktop) {
    struct Case {
        const char* path;
        const char* file;   // as delivered
        // The name as the program keeps it in ARQ2 and shows it in the notice, in capitals, while
        // the file on disk has a lower-case name.
        const char* label;
    };
    const Case cases[] = {
        {"TD", "ajuda/indices.rtf", "INDICES.RTF"},  {"TE", "ajuda/divulga.htm", "DIVULGA.HTM"},
        {"TGC", "ajuda/tab_excl.htm", "TAB_EXCL.HTM"}, {"UB", "ajuda/manual.htm", "MANUAL.HTM"},
        {"UH", "ajuda/moedas.rtf", "MOEDAS.RTF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        fs::create_directory(d.path() / "ajuda");
        // One byte will do, because this test looks only at which path is opened; the contents are
        // checked in the test with the delivered documents.
        write_file(d.path() / c.file, "x");
        ASSERT_EQ(rig.run(keys_of(c.path)), RunEnd::Orderly) << rig.screen_dump();
        // An ASSERT, because the next line takes element 0, which must exist. It also catches a
        // document opened twice.
        ASSERT_EQ(rig.recorder.opened.size(), 1u);
        EXPECT_EQ(fs::path(rig.recorder.opened[0]), d.path() / c.file);
        EXPECT_EQ(rig.pub.ARQ2, c.label);
        // Without the document: a notice names it (the compiled help of B says nothing).
        ScratchDir e;
        // A second run in a directory without the ajuda folder, so the same item finds no
        // document.
        Rig missing(e.path());
        prepare(e.path(), missing.clock);
        ASSERT_EQ(missing.run(keys_of(c.path)), RunEnd::Orderly);
        EXPECT_TRUE(missing.recorder.opened.empty());
        // Both sides are truth values: the notice is expected for each item except UB, where it
        // must not appear. The path is made a std::string so that the text is compared and not the
        // pointers.
        EXPECT_EQ(missing.tape.showed(std::string(" Arquivo ") + c.label + " não encontrado ! "),
                  std::string(c.path) != "UB");
    }
}

// The documents as the build delivers them: each menu item has the desktop open a file
// that exists, the one delivered.
TEST(Dispatch, EachDocumentItemOpensTheDeliveredDocument) {
    struct Case {
        const char* path;
        const char* file;
    };
    const Case cases[] = {{"TD", "indices.rtf"}, {"TE", "divulga.htm"}, {"TGC", "tab_excl.htm"},
                          {"UB", "manual.htm"},  {"UH", "moedas.rtf"}};
    // TRQ_DELIVERED comes from the build and names the directory with the documents as they are
    // delivered.
    const fs::path delivered = fs::path(TRQ_DELIVERED) / "ajuda";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchDir d;
        Rig rig(d.path());
        prepare(d.path(), rig.clock);
        fs::create_directory(d.path() / "ajuda");
        // copy_file throws when the source is not there, so a document the build fails to deliver
        // makes the test fail here, before the program runs.
        fs::copy_file(delivered / c.file, d.path() / "ajuda" / c.file);
        ASSERT_EQ(rig.run(keys_of(c.path)), RunEnd::Orderly) << rig.screen_dump();
        ASSERT_EQ(rig.recorder.opened.size(), 1u);
        const fs::path opened = rig.recorder.opened[0];
        ASSERT_TRUE(fs::is_regular_file(opened)) << opened;
        EXPECT_EQ(opened, d.path() / "ajuda" / c.file);
        const std::string bytes = read_file(opened);
        EXPECT_GT(bytes.size(), 1000u) << "a document, not a stand-in";
        // Compared with the delivered copy and not with the one in the scratch directory, so a
        // change made to the file by the run would show.
        EXPECT_EQ(bytes, read_file(delivered / c.file));
        EXPECT_FALSE(rig.tape.showed("não encontrado", 18));
    }
}

}  // namespace
}  // namespace trq::testing

namespace trq::testing {
namespace {

// Hands no routines to run, so JUROS is the program's own. This is why its keys are written out:
// the wizard takes an Esc of its own before the two that leave the menu, one more than keys_of
// gives.
TEST(Dispatch, PlanilhaNovaRunsTheWorksheetWizard) {
    ScratchDir d;
    Rig rig(d.path());
    prepare(d.path(), rig.clock);
    // Esc on the number ends the wizard; then the menu as after any routine.
    const std::vector<Step> keys{k::Settle, k::ch('P'), k::ch('A'), k::Settle, k::Esc, k::Settle, k::Esc, k::Esc};
    ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed("Planilha Nova: Número", 0));
    EXPECT_TRUE(rig.tape.showed(" Cadastre o número da Planilha (obrigatório)... <ESC> Abandona... ", 24));
    // The notice would appear if the default table had no routine for this item, and the Escs
    // would still bring the run to an orderly end.
    EXPECT_FALSE(rig.tape.showed(" Função não disponível nesta versão ! ", 18));
}

}  // namespace
}  // namespace trq::testing
