/*
 * Exercises the index menu and the step that turns a menu position into an index code, a name and
 * a covered period. MenuFixture fills in the coverage months, captions and start position that
 * SELEIND reads from the public variables. A test then scripts keys or clicks, calls SELEIND and
 * checks the presented screen or the chosen values. The choice arrives in OP2, MINDC, MINDICE,
 * MDATA4 and MDATA3, and Esc leaves OP2 at 0 and the other four as they were. The last tests call
 * DEF_IND directly, with OP2 and the coverage months set by hand.
 */
#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/catalog.h"
#include "shared/index_choice.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramFixture;

// Needed for two purposes: to compare with names held in code page 850, and to count screen
// columns, since UTF-8 uses more than one byte for an accented letter.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// The screen text at a place, as long as the expected text.
std::string shown_at(const platform::Screen& s, int row, int col, std::string_view utf8) {
    // The length is taken from the converted text because one column is one byte there.
    // "Composição" has 10 columns but 12 bytes in UTF-8, and measuring the latter would read two
    // cells too many.
    return platform::text_at(s, row, col, static_cast<int>(cp(utf8).size()));
}

// Distinct coverage months per code, with the series 5, R and T without any value.
void set_coverage(Publics& pub) {
    struct Pair { char code; const char* first; const char* last; };
    // With different months for each series, an item that reads the wrong code shows up at once.
    // Code C is not in the table, because its item shows the months of code 0. Two blanks and an
    // empty text are the form in which a series without values is stored.
    const Pair pairs[] = {
        {'1', "01.1960", "01.2000"}, {'2', "02.1961", "06.2001"}, {'3', "03.1962", "11.2002"},
        {'4', "04.1963", "04.2003"}, {'5', "  ", ""},             {'6', "06.1965", "02.2005"},
        {'7', "07.1966", "07.2006"}, {'8', "08.1967", "12.2007"}, {'9', "09.1968", "05.2008"},
        {'0', "10.1969", "10.2009"}, {'A', "11.1970", "03.2010"}, {'B', "12.1971", "08.2011"},
        {'D', "01.1972", "01.2012"}, {'E', "02.1973", "06.2013"}, {'F', "03.1974", "11.2014"},
        {'G', "04.1975", "04.2015"}, {'H', "05.1976", "09.2016"}, {'I', "06.1977", "02.2017"},
        {'J', "07.1978", "07.2018"}, {'L', "08.1979", "12.2019"}, {'M', "09.1980", "05.2020"},
        {'N', "10.1981", "10.2021"}, {'P', "11.1982", "03.2022"}, {'Q', "12.1983", "08.2023"},
        {'R', "  ", ""},             {'S', "02.1985", "06.2025"}, {'T', "  ", ""},
    };
    for (const auto& p : pairs) {
        pub.MT(p.code) = p.first;
        pub.MD(p.code) = p.last;
    }
}

// A fixture with coverage, the purge captions of a fresh start and the bar placed by OP2.
struct MenuFixture : ProgramFixture {
    // The second default matters: with OP3 at 1 the bar would start on item 10 whatever OP2 says,
    // and the tests that pass only a start position would fail.
    explicit MenuFixture(int op2 = 1, int op3 = 2) {
        set_coverage(pub);
        // Both captions become part of the composition texts, with their leading blank. That is
        // where the double blanks before "permite" in item 13 and before "sem Expurgos" in item 19
        // come from.
        pub.XX = " sem Expurgos";
        pub.XY = " permite expurgos do IPC";
        pub.TX_SELIC = "C";
        pub.BRILHO = "+*";
        pub.OP2 = op2;
        pub.OP3 = op3;
    }
};

TEST(IndexMenu, TheTwentyEightItemsAtTheirRowsAndColumns) {
    struct Item { int position, row, col; const char* text; };
    // Positions 1 to 14 fill rows 3 to 16 at column 3 and positions 15 to 28 the same rows at
    // column 40, so position 17 is on row 17 - 12 = 5. The letters skip W, and the last four items
    // carry key names. Without coverage, an ordinary index shows an empty period and an exclusive
    // one the text "Não Cadastrado".
    const Item items[] = {
        {1, 3, 3, " A BTN/TR      de 01.1960 a 01.2000 "},
        {2, 4, 3, " B IGP-DI/FGV  de 02.1961 a 06.2001 "},
        {3, 5, 3, " C IGP-M/FGV   de 03.1962 a 11.2002 "},
        {4, 6, 3, " D INPC/IBGE   de 04.1963 a 04.2003 "},
        {5, 7, 3, " E IPCA/IBGE   de    a  "},
        {6, 8, 3, " F IPC/FGV     de 06.1965 a 02.2005 "},
        {7, 9, 3, " G INCC/FGV    de 07.1966 a 07.2006 "},
        {8, 10, 3, " H IPC/FIPE    de 08.1967 a 12.2007 "},
        {9, 11, 3, " I ICV/DIEESE  de 09.1968 a 05.2008 "},
        {10, 12, 3, " J MISTO/MEDIA de 10.1969 a 10.2009 "},
        {11, 13, 3, " K TRABALHISTA de 11.1970 a 03.2010 "},
        {12, 14, 3, " L SAL. MINIMO de 12.1971 a 08.2011 "},
        {13, 15, 3, " M MISTO C/EXP de 10.1969 a 10.2009 "},
        {14, 16, 3, " N MISTO/SELIC de 01.1972 a 01.2012 "},
        {15, 3, 40, " O MISTO/IPCA-E de 02.1973 a 06.2013 "},
        {16, 4, 40, " P MISTO/INPC   de 03.1974 a 11.2014 "},
        {17, 5, 40, " Q PREVIDENC.   de 04.1975 a 04.2015 "},
        {18, 6, 40, " R SEM CORRECAO de 05.1976 a 09.2016 "},
        {19, 7, 40, " S POUPANCA     de 06.1977 a 02.2017 "},
        {20, 8, 40, " T TAASP        de 07.1978 a 07.2018 "},
        {21, 9, 40, " U TJLP         de 08.1979 a 12.2019 "},
        {22, 10, 40, " V CDI          de 09.1980 a 05.2020 "},
        {23, 11, 40, " X TBF          de 10.1981 a 10.2021 "},
        {24, 12, 40, " Y MED-IGP/INPC de 11.1982 a 03.2022 "},
        {25, 13, 40, "F2 IND.EXCL.1   de 12.1983 a 08.2023 "},
        {26, 14, 40, "F3 IND.EXCL.2      Não Cadastrado    "},
        {27, 15, 40, "F4 IND.EXCL.3   de 02.1985 a 06.2025 "},
        {28, 16, 40, "F5 IND.EXCL.4      Não Cadastrado    "},
    };
    MenuFixture f;
    // Esc is enough to have the menu drawn and closed again. The presented screen still holds it
    // afterwards, although SELEIND has restored the console screen.
    f.keys({Event::of(Key::Esc)});
    SELEIND(f.prg);
    const auto& shown = f.backend.presented();
    for (const auto& it : items) {
        const int len = static_cast<int>(cp(it.text).size());
        EXPECT_EQ(platform::text_at(shown, it.row, it.col, len), it.text) << it.position;
    }
    // Menu colours with the bright suffix: the bar on its start item, the others plain.
    EXPECT_EQ(shown.at(3, 3).attr, platform::make_attr(15, 12));
    EXPECT_EQ(shown.at(4, 3).attr, platform::make_attr(8, 15));   // "n/w+*": the suffix brightens both
    const char* heading = "   Indice         mes/ano a mes/ano     Indice          mes/ano a mes/ano";
    EXPECT_EQ(shown_at(shown, 2, 3, heading), heading);
    // The help panel; the arrows are the screen glyphs of the control codes 24 and 25.
    struct Line { int row; int len; const char* text; };
    // The lengths are written out because the arrows take three bytes each in UTF-8, so the size
    // of the literal is not the number of columns.
    const Line help[] = {
        {19, 66, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;"},
        {20, 54, "   Use as setas  ↑ ↓  para posicionar em outro Índice;"},
        {21, 61, "   Rodapé = Resumo da Composição;   Opção <R> = Sem correção."},
    };
    for (const auto& l : help) EXPECT_EQ(platform::text_at(shown, l.row, 3, l.len), l.text);
    // The cells hold the control codes themselves. Reading the screen as text turns them into
    // arrows, so the line above alone would not show which bytes were written.
    EXPECT_EQ(shown.at(20, 20).ch, 0x18);
    EXPECT_EQ(shown.at(20, 22).ch, 0x19);
    EXPECT_EQ(platform::text_at(shown, 17, 2, 76), platform::replicate("▄", 76)) << "bottom edge of the panel";
    // Panel "n+/gr" with the bright suffix, heading "n/gr", shadow "w/n" below and left.
    EXPECT_EQ(shown.at(17, 40).attr, platform::make_attr(8, 14));
    EXPECT_EQ(shown.at(2, 3).attr, platform::make_attr(0, 6));
    EXPECT_EQ(shown.at(18, 1).attr, platform::make_attr(7, 0));
    EXPECT_EQ(shown.at(22, 1).attr, platform::make_attr(7, 0));
    EXPECT_EQ(shown.at(20, 77).attr, platform::make_attr(0, 7));
}

TEST(IndexMenu, EachItemShowsItsCompositionOnTheMessageRow) {
    struct Line { int position; const char* tx_selic; const char* text; };
    // TX_SELIC matters for item 14, which has one text for compound and one for simple interest.
    // Items 25 to 28 have no composition text, so the row must be blank for them.
    const Line lines[] = {
        {1, "C", "Indexado pela TR a partir de 03/1991, sem expurgos "},
        {2, "C", "Indexado pelo IGP/FGV"},
        {3, "C", "Indexado pelo IGP-DI/FGV até 06/1989 e IGP-M/FGV a partir de 07/1989"},
        {4, "C", "Indexado pelo INPC/IBGE"},
        {5, "C", "Indexado pelo IPCA/IBGE"},
        {6, "C", "Indexado pelo IPC/FGV"},
        {7, "C", "Indexado pelo INCC/FGV"},
        {8, "C", "Indexado pelo IPC/FIPE"},
        {9, "C", "Indexado pelo ICV/DIEESE"},
        {10, "C", "Indexado pela média do IGP/INPC a partir de 07/1995, sem expurgos do IPC"},
        {11, "C", "Indexado pela TR a partir de 03/1991"},
        {12, "C", "Indexado pelo SALARIO MINIMO"},
        {13, "C", "Indexado p/ média do IGP/INPC, a partir de 07/1995,  permite expurgos do IPC"},
        {14, "C", "Indexado pela SELIC-Jrs. Compostos a partir de 01/96, com expurgos do IPC"},
        {14, "S", "Indexado pela SELIC-Jrs. Simples a partir de 01/96, com expurgos do IPC"},
        {15, "C", "Indexado pela UFIR de 01/92 a 12/1999 e, após, IPCA-E, com expurgos do IPC"},
        {16, "C", "Indexado pelo INPC   a partir de mar/91, com expurgos do IPC"},
        {17, "C", "Indexado pelo IGP-DI a partir de mai/96, com expurgos do IPC"},
        {18, "C", "Efetua as conversões monetárias sem correção monetária"},
        {19, "C", "Indice de Atualização da Poupanca, com juros, (fonte: ABECIP)  sem Expurgos"},
        {20, "C", "Tabela TAASP/DEPRE atualizado, atualmente, pelo INPC"},
        {21, "C", "Tabela TJLP - Taxa de Juros a Longo Prazo"},
        {22, "C", "Tabela CDI - Certificado de Depósito Interbancário"},
        {23, "C", "Tabela TBF - Taxa Básica Financeira"},
        {24, "C", "ORTN, OTN, IPC, INPC, IPCr, média IGP-DI / INPC"},
        {25, "C", ""}, {26, "C", ""}, {27, "C", ""}, {28, "C", ""},
    };
    for (const auto& l : lines) {
        MenuFixture f(l.position);
        f.pub.TX_SELIC = l.tx_selic;
        f.keys({Event::of(Key::Esc)});
        SELEIND(f.prg);
        const std::string text = cp(l.text);
        // Centring ignores trailing blanks. "Indexado pelo IGP/FGV" has 21 characters, so it
        // starts at 40 - 10 = 30 and is followed by 80 - 30 - 21 = 29 blanks.
        const int col = *l.text ? 40 - static_cast<int>(platform::rtrim(text).size()) / 2 : 0;
        const std::string expected =
            std::string(static_cast<std::size_t>(col), ' ') + l.text + std::string(80 - col - text.size(), ' ');
        // Comparing the full 80 columns also proves that nothing of an earlier message is left on
        // either side of the text.
        EXPECT_EQ(platform::row_text(f.backend.presented(), 24), expected) << l.position;
    }
}

// Input for one run of the menu and what it must leave: the position in op2, the code and name of
// the index, and the covered period with its first day in mdata4 and its last day in mdata3.
struct Choice {
    std::vector<platform::MemoryBackend::Step> keys;
    int start;
    int op2;
    const char* mindc;
    const char* mindice;
    const char* mdata4;
    const char* mdata3;
};

// Plays one case from a fresh menu. The check for an empty script at the end catches a menu that
// closed before it had read all the keys.
void expect_choice(const Choice& c, const std::string& label) {
    MenuFixture f(c.start);
    for (const auto& k : c.keys) f.backend.script(k);
    SELEIND(f.prg);
    EXPECT_EQ(f.pub.OP2, c.op2) << label;
    EXPECT_EQ(f.pub.MINDC, c.mindc) << label;
    EXPECT_EQ(f.pub.MINDICE, cp(c.mindice)) << label;
    EXPECT_EQ(f.pub.MDATA4, c.mdata4) << label;
    EXPECT_EQ(f.pub.MDATA3, c.mdata3) << label;
    EXPECT_TRUE(f.backend.script_empty()) << label;
}

TEST(IndexMenu, ALetterChoosesTheFirstItemBeginningWithIt) {
    // No Enter follows the letters, since a letter chooses at once and in either case. F finds
    // item 6 before the items labelled F2 to F5. W belongs to no item and is passed over, so the B
    // after it decides. For a series without values only the fixed parts "01." and "31." remain of
    // the dates, with the two stored blanks after the first.
    const Choice cases[] = {
        {{Event::character('F')}, 1, 6, "6", "IPC/FGV    ", "01.06.1965", "28.02.2005"},   // not F2
        {{Event::character('r')}, 1, 18, "H", "SEM CORRECAO", "01.05.1976", "30.09.2016"},
        {{Event::character('J')}, 1, 10, "0", "OTN/BTN/IPCr/+média IGP/INPC", "01.10.1969", "31.10.2009"},
        {{Event::character('M')}, 1, 13, "C", "OTN/BTN/IPCr/+média IGP/INPC(*)", "01.10.1969", "31.10.2009"},
        {{Event::character('W'), Event::character('B')}, 1, 2, "2", "IGP-DI/FGV ", "01.02.1961", "30.06.2001"},
        {{Event::character('E')}, 1, 5, "5", "IPCA/IBGE  ", "01.  ", "31."},   // a series without values
    };
    for (const auto& c : cases) expect_choice(c, c.mindc);
}

TEST(IndexMenu, ArrowsReachTheExclusiveItems) {
    const Event down = Event::of(Key::Down), up = Event::of(Key::Up), enter = Event::of(Key::Enter);
    // The bar runs through all 28 positions and wraps at both ends: Up from 1 gives 28 and Down
    // from 28 gives 1. F2 does not jump to the item with that label, so the Enter after it takes
    // item 3, where the bar already was.
    const Choice cases[] = {
        {{down, enter}, 24, 25, "Q", "IND.EXCL.1  ", "01.12.1983", "31.08.2023"},
        {{down, down, enter}, 24, 26, "R", "IND.EXCL.2  ", "01.  ", "31."},
        {{down, down, down, enter}, 24, 27, "S", "IND.EXCL.3  ", "01.02.1985", "30.06.2025"},
        {{down, down, down, down, enter}, 24, 28, "T", "IND.EXCL.4  ", "01.  ", "31."},
        {{up, enter}, 1, 28, "T", "IND.EXCL.4  ", "01.  ", "31."},          // wraps
        {{down, enter}, 28, 1, "1", "BTN/TR     ", "01.01.1960", "31.01.2000"},
        {{Event::of(Key::End), enter}, 1, 28, "T", "IND.EXCL.4  ", "01.  ", "31."},
        {{Event::of(Key::F2), enter}, 3, 3, "3", "IGP-M/FGV  ", "01.03.1962", "30.11.2002"},   // F2 is no letter
    };
    for (const auto& c : cases) expect_choice(c, std::to_string(c.op2));
}

TEST(IndexMenu, AClickChoosesTheItemUnderThePointer) {
    const Event esc = Event::of(Key::Esc), enter = Event::of(Key::Enter);
    // A click or double click inside an item chooses it without Enter, up to its last column,
    // which is 76 on the right side. The click at column 39 falls between the two halves and
    // leaves the bar on item 2. The one at row 3, column 3 chooses nothing by itself, since Esc
    // still abandons, but a following Enter takes item 1, so the bar has moved there.
    const Choice cases[] = {
        {{Event::click(5, 45)}, 1, 17, "G", "PREVIDENC.  ", "01.04.1975", "30.04.2015"},
        {{Event::click(3, 40)}, 1, 15, "E", "MISTO/IPCA-E", "01.02.1973", "30.06.2013"},
        {{Event::click(12, 4)}, 1, 10, "0", "OTN/BTN/IPCr/+média IGP/INPC", "01.10.1969", "31.10.2009"},
        {{Event::click(16, 76)}, 1, 28, "T", "IND.EXCL.4  ", "01.  ", "31."},
        {{Event::double_click(13, 60)}, 1, 25, "Q", "IND.EXCL.1  ", "01.12.1983", "31.08.2023"},
        // Outside the items area the click is ignored, also on an item's first column.
        {{Event::click(20, 10), esc}, 1, 0, "antes", "antes", "antes", "antes"},
        {{Event::click(1, 40), esc}, 1, 0, "antes", "antes", "antes", "antes"},
        {{Event::click(3, 3), esc}, 2, 0, "antes", "antes", "antes", "antes"},
        {{Event::click(8, 39), enter}, 2, 2, "2", "IGP-DI/FGV ", "01.02.1961", "30.06.2001"},
        {{Event::click(3, 3), enter}, 2, 1, "1", "BTN/TR     ", "01.01.1960", "31.01.2000"},
    };
    for (const auto& c : cases) {
        MenuFixture f(c.start);
        // The same marker in all four variables shows for the Esc cases that an abandoned menu
        // writes none of them. Only OP2 changes, to 0.
        f.pub.MINDC = f.pub.MINDICE = f.pub.MDATA3 = f.pub.MDATA4 = "antes";
        for (const auto& k : c.keys) f.backend.script(k);
        SELEIND(f.prg);
        const std::string label = std::to_string(c.op2) + " " + c.mindc;
        EXPECT_EQ(f.pub.OP2, c.op2) << label;
        EXPECT_EQ(f.pub.MINDC, c.mindc) << label;
        EXPECT_EQ(f.pub.MINDICE, cp(c.mindice)) << label;
        EXPECT_EQ(f.pub.MDATA4, c.mdata4) << label;
        EXPECT_EQ(f.pub.MDATA3, c.mdata3) << label;
        EXPECT_TRUE(f.backend.script_empty()) << label;
    }
}

TEST(IndexMenu, EscLeavesTheChoiceAndRestoresScreenAndHelp) {
    MenuFixture f(7);
    f.pub.MINDC = "4";
    f.pub.MINDICE = "INPC/IBGE  ";
    f.pub.MDATA4 = "01.04.1979";
    f.pub.MDATA3 = "30.11.2025";
    f.pub.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    f.pub.LIN_AJUDA = "297";
    f.pub.TIT_AJUDA = "Planilha";
    // A different letter on each row makes a restore that is shifted by a row visible, which a
    // uniform background would hide.
    for (int r = 0; r < 24; ++r) f.con.say(r, 0, std::string(80, static_cast<char>('a' + r)));
    const auto before = f.con.screen();
    std::vector<std::string> help_seen;
    // The handler copies the help variables at the moment F1 is pressed. That is the only way to
    // see them here, because SELEIND puts the caller's values back before it returns.
    f.con.bind(Key::F1, [&] { help_seen = {f.pub.ARQ_AJUDA, f.pub.LIN_AJUDA, f.pub.TIT_AJUDA}; });
    f.keys({Event::of(Key::F1), Event::of(Key::Esc)});
    SELEIND(f.prg);
    EXPECT_EQ(f.pub.OP2, 0);
    EXPECT_EQ(f.pub.MINDC, "4");
    EXPECT_EQ(f.pub.MINDICE, "INPC/IBGE  ");
    EXPECT_EQ(f.pub.MDATA4, "01.04.1979");
    EXPECT_EQ(f.pub.MDATA3, "30.11.2025");
    EXPECT_EQ(f.con.last_key().key, Key::Esc);
    EXPECT_EQ(help_seen, (std::vector<std::string>{"AJUDA\\AJUDA_B.TXT", "82", cp("Composição dos Índices")}));
    EXPECT_EQ(f.pub.ARQ_AJUDA, "AJUDA\\AJUDA_A.TXT");
    EXPECT_EQ(f.pub.LIN_AJUDA, "297");
    EXPECT_EQ(f.pub.TIT_AJUDA, "Planilha");
    // Characters and colours of rows 0 to 23 must both return. Row 24 is left out because the
    // menu's own prompt stays there, as the last check expects.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(f.con.screen().at(r, c), before.at(r, c)) << r << "," << c;
    EXPECT_EQ(platform::rtrim(f.row(24)), "                   Escolha um dos Indices... <ESC> Abandona...");
}

TEST(IndexMenu, TheBarStartsOnTheMixedIndexWhenThePlanilhaMenuIsOnItsFirstItem) {
    struct Start { int op2, op3, chosen; };
    // Enter as the only key reveals where the bar started. With OP3 at 1 it starts on item 10
    // regardless of OP2. Otherwise it starts on OP2, and a 0, as left by an abandoned menu,
    // becomes item 1.
    const Start cases[] = {{5, 1, 10}, {0, 1, 10}, {5, 2, 5}, {27, 4, 27}, {0, 2, 1}};
    for (const auto& c : cases) {
        MenuFixture f(c.op2, c.op3);
        f.keys({Event::of(Key::Enter)});
        SELEIND(f.prg);
        EXPECT_EQ(f.pub.OP2, c.chosen) << c.op2 << "/" << c.op3;
    }
}

TEST(IndexMenu, NamesOfTheMenuAreTheCurrentOnesAndThreeAreReset) {
    MenuFixture f(19);
    // The numbers in these variable names are not menu positions throughout: MINDICE12 names item
    // 12, but MINDICE14 names item 15 and MINDICE18 item 19.
    f.pub.MINDICE18 = "POUP. c/EXP.";   // a savings purge is on
    f.pub.MINDICE14 = "OUTRO NOME  ";
    f.pub.MINDICE16 = "TABELA PREV.";
    f.pub.MINDICE17 = "X";
    f.pub.MINDICE12 = "SAL. MIN.";
    f.keys({Event::of(Key::Enter)});
    SELEIND(f.prg);
    EXPECT_EQ(f.pub.OP2, 19);
    EXPECT_EQ(f.pub.MINDC, "I");
    EXPECT_EQ(f.pub.MINDICE, "POUP. c/EXP.");
    const auto& shown = f.backend.presented();
    EXPECT_EQ(platform::text_at(shown, 7, 40, 37), " S POUP. c/EXP. de 06.1977 a 02.2017 ");
    EXPECT_EQ(platform::text_at(shown, 3, 40, 37), " O MISTO/IPCA-E de 02.1973 a 06.2013 ");
    // The name is shown at its own length without padding. It has 9 characters where the usual
    // name on this side has 11, so the months move two columns left and the item is 34 wide, not
    // 36.
    EXPECT_EQ(platform::text_at(shown, 14, 3, 34), " L SAL. MIN. de 12.1971 a 08.2011 ") << "not reset";
    // SELEIND writes these three names back to their fixed values each time, so another name
    // stored in them does not last. The names of items 12 and 19 are taken as they stand.
    EXPECT_EQ(f.pub.MINDICE14, "MISTO/IPCA-E");
    EXPECT_EQ(f.pub.MINDICE16, "PREVIDENC.  ");
    EXPECT_EQ(f.pub.MINDICE17, "SEM CORRECAO");
    EXPECT_EQ(f.pub.MINDICE12, "SAL. MIN.");
}

TEST(IndexDefinition, PositionIntoCodeNameAndCoveredDays) {
    struct Case {
        int op2;
        const char* first;
        const char* last;
        const char* mindc;
        const char* mindice;
        const char* mdata4;
        const char* mdata3;
    };
    // The first day is "01." plus the first month, and the last day depends on the month and year.
    // February gets 29 days when the last two digits of the year divide by 4: 2000, 2024 and also
    // 1900 do, 2001 does not. Items 10 and 13 share a period but not a name, the latter ending in
    // "(*)".
    const Case cases[] = {
        {2, "01.1990", "02.2000", "2", "IGP-DI/FGV ", "01.01.1990", "29.02.2000"},   // leap year
        {2, "01.1990", "02.2001", "2", "IGP-DI/FGV ", "01.01.1990", "28.02.2001"},
        {2, "01.1990", "02.1900", "2", "IGP-DI/FGV ", "01.01.1990", "29.02.1900"},   // two-digit year rule
        {2, "01.1990", "02.2024", "2", "IGP-DI/FGV ", "01.01.1990", "29.02.2024"},
        {4, "03.1979", "04.2024", "4", "INPC/IBGE  ", "01.03.1979", "30.04.2024"},
        {4, "03.1979", "06.2024", "4", "INPC/IBGE  ", "01.03.1979", "30.06.2024"},
        {4, "03.1979", "09.2024", "4", "INPC/IBGE  ", "01.03.1979", "30.09.2024"},
        {4, "03.1979", "11.2024", "4", "INPC/IBGE  ", "01.03.1979", "30.11.2024"},
        {1, "01.1964", "12.2025", "1", "BTN/TR     ", "01.01.1964", "31.12.2025"},
        {1, "01.1964", "07.2025", "1", "BTN/TR     ", "01.01.1964", "31.07.2025"},
        {13, "07.1964", "11.2025", "C", "OTN/BTN/IPCr/+média IGP/INPC(*)", "01.07.1964", "30.11.2025"},
        {10, "07.1964", "11.2025", "0", "OTN/BTN/IPCr/+média IGP/INPC", "01.07.1964", "30.11.2025"},
        {18, "01.1942", "10.2025", "H", "SEM CORRECAO", "01.01.1942", "31.10.2025"},
        {26, "  ", "", "R", "IND.EXCL.2  ", "01.  ", "31."},                          // no values
        {5, "  ", "", "5", "IPCA/IBGE  ", "01.  ", "31."},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.OP2 = c.op2;
        // Dereferenced without a check, so the positions in the table have to exist in the
        // catalog, from 1 to 28.
        const CatalogEntry& e = *catalog_at(c.op2);
        // The months are stored under the code of the entry and not under its position, so item 18
        // is filled through code H.
        f.pub.MT(e.code) = c.first;
        f.pub.MD(e.code) = c.last;
        DEF_IND(f.prg);
        EXPECT_EQ(f.pub.MINDC, c.mindc) << c.op2 << " " << c.last;
        EXPECT_EQ(f.pub.MINDICE, cp(c.mindice)) << c.op2;
        EXPECT_EQ(f.pub.MDATA4, c.mdata4) << c.op2;
        EXPECT_EQ(f.pub.MDATA3, c.mdata3) << c.op2 << " " << c.last;
    }
}

TEST(IndexDefinition, NoPositionGivesCodeZeroAndEmptyDates) {
    // Tries the value an abandoned menu leaves, the first position past the end and a negative
    // one.
    for (int op2 : {0, 29, -1}) {
        ProgramFixture f;
        f.pub.OP2 = op2;
        f.pub.MINDC = "5";
        f.pub.MINDICE = "IPCA/IBGE  ";
        f.pub.MDATA3 = "31.01.2000";
        f.pub.MDATA4 = "01.01.1990";
        DEF_IND(f.prg);
        // "0" is also the code of item 10, so MINDC alone does not tell a missing choice from that
        // index. The empty dates do, while MINDICE still holds the previous name and is no sign of
        // a valid choice.
        EXPECT_EQ(f.pub.MINDC, "0") << op2;
        EXPECT_EQ(f.pub.MDATA3, "") << op2;
        EXPECT_EQ(f.pub.MDATA4, "") << op2;
        EXPECT_EQ(f.pub.MINDICE, "IPCA/IBGE  ") << op2;
    }
}

}  // namespace
}  // namespace trq
