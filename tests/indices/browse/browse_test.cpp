/*
 * Runs the index browse from scripted keys and clicks and compares the screens it showed with the
 * expected months, columns, labels and notices. A test fills the table, queues its whole script
 * and then calls INDICES, which returns once the final Esc is read. The screen is saved as each
 * event is read, so the screen at event i shows the work of the events before it, and pauses take
 * no number. Table values encode their column and month, while the label tests share one checker
 * that runs the same months with the flags off and on.
 */
#include "indices/ui/browse.h"

#include <gtest/gtest.h>

#include <cstring>

#include "browse_program.h"
#include "platform/console/color.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using indices::Col;
using indices::IndexTable;
using platform::Event;
using platform::Key;
using platform::Month;
using platform::Pause;
using testing::BrowseProgram;
using testing::key;
using testing::kNoticeOver;
using testing::month_range;


// Every column of month i holds (its position in the layout + 1) + i / 100, so a column
// shown in another's place is seen at once.
IndexTable numbered_table(Month first, int count) {
    IndexTable t = month_range(first, count);
    // For the second month, the seventh column gets 7 + 0.01 = 7.01. The fraction stays below 1
    // for up to 100 months, so it never reaches the number of the next column; the largest table
    // here has 40.
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t k = 0; k < indices::kNumericColumns; ++k)
            t[i].set(static_cast<Col>(k), static_cast<double>(k + 1) + static_cast<double>(i) / 100.0);
    return t;
}

std::string month_at(const platform::Screen& s, int row) { return BrowseProgram::text_of(s, row, 2, 7); }

bool highlighted(const platform::Screen& s, int row) {
    // Only the attribute at column 2 is compared, the first character of the month.
    return s.at(row, 2).attr == platform::parse_colors("W+/r")[platform::ColorSlot::Standard];
}

// The screen after each Right: group 2 .. 11, then 11 kept.
TEST(IndexBrowse, EachGroupShowsItsColumns) {
    BrowseProgram f;
    f.pub.TX_SELIC = "S";
    f.open_tables(numbered_table(Month(2024, 1), 12));
    f.keys({kNoticeOver});
    // Ten Rights lead from group 1 to group 11; the eleventh finds no further group and brings up
    // the notice checked at the end. Later calls to keys() add to the script already queued.
    for (int i = 0; i < 11; ++i) f.keys({key(Key::Right)});
    f.keys({kNoticeOver, key(Key::Esc)});
    INDICES(f.prg);

    struct Cell { int col; const char* text; };
    struct Case { int group; std::vector<Cell> row4; const char* heading; int heading_col; };
    // Row 4 holds the first month, whose fraction is zero, so the expected numbers are the layout
    // positions themselves. Groups 4 and 5 show means: group 4 repeats columns 3 and 7 from groups
    // 1 and 2 before its own 19 and 20. A changed layout order changes these numbers.
    const Case cases[] = {
        {1, {{11, "  1,0000"}, {20, "      2,0000"}, {34, "  3,0000"}, {43, "      4,0000"}, {57, "  5,0000"},
             {66, "      6,0000"}},
         "BTN/TR", 26},
        {2, {{11, "  7,0000"}, {20, "      8,0000"}, {34, "  9,0000"}, {43, "     10,0000"}, {57, " 11,0000"},
             {66, "     12,0000"}},
         "INPC/IBGE", 23},
        {3, {{11, " 13,0000"}, {20, "     14,0000"}, {34, " 15,0000"}, {43, "     16,0000"}, {57, " 17,0000"},
             {66, "     18,0000"}},
         "INCC/FGV", 24},
        {4, {{11, "  3,00"}, {19, "  7,00"}, {26, "  19,0000"}, {36, "     20,0000"}, {50, "  mes % = media IGP/INPC"}},
         "  IGP %  INPC %     mes %       INDICE    (MISTO SEM EXPURGOS)", 10},
        {5, {{26, "  25,0000"}, {36, "     26,0000"}, {50, "  mes % = media IGP/INPC"}},
         "  IGP %  INPC %     mes %       INDICE    (MISTO COM EXPURGOS)", 10},
        {6, {{11, " 21,0000"}, {20, "   22,00000000"}, {40, "        24,00"}}, "TRABALHISTA", 23},
        {7, {{12, "SELIC"}, {18, " 27,0000"}, {27, "   28,00000000"}, {45, "IPCA-E"}, {52, " 29,0000"},
             {61, "     30,0000"}},
         "mês % MISTO/SELIC-SIMP", 21},   // the 16 characters one blank after "mês %", not over it
        {8, {{12, "INPC "}, {18, " 31,0000"}, {27, "     32,0000"}, {45, "INPC "}, {52, " 33,0000"},
             {61, "     34,0000"}},
         "MISTO/INPC", 29},
        {9, {{11, " 36,0000"}, {20, "   37,00000000"}, {40, " 38,0000"}, {49, "     39,0000"}}, "POUPANCA", 26},
        {10, {{11, " 40,0000"}, {20, "     41,0000"}, {34, " 42,0000"}, {43, "     43,0000"}, {57, " 44,0000"},
              {66, "     45,0000"}},
         "TJLP", 28},
        {11, {{26, "  46,0000"}, {36, "     47,0000"}, {50, "  mes % = media IGP/INPC"}},
         "  IGP %  INPC %     mes %       INDICE (ORTN/OTN/IPC/INPC/IPCr/média)", 10},
    };
    for (const auto& c : cases) {
        // Group g is on the screen when the (g)th event (0-based g - 1 + 1) is read.
        const auto& s = f.at(static_cast<std::size_t>(c.group - 1));
        EXPECT_EQ(month_at(s, 4), "01/2024") << "group " << c.group;
        EXPECT_EQ(BrowseProgram::text_of(s, 4, 10, 1), "│");
        for (const auto& cell : c.row4)
            EXPECT_EQ(BrowseProgram::text_of(s, 4, cell.col, static_cast<int>(std::string_view(cell.text).size())),
                      cell.text)
                << "group " << c.group << " column " << cell.col;
        const std::string heading = c.heading;
        // The length is counted in CP850 bytes because a screen cell holds one character. In UTF-8
        // the accented letters of "média" or "mês" take two bytes, and the byte length would read
        // past the heading.
        EXPECT_EQ(BrowseProgram::text_of(s, 3, c.heading_col, static_cast<int>(platform::cp850(heading).size())),
                  heading)
            << "group " << c.group;
        // The first group is checked with the heading drawn on opening, in mixed case; from group
        // 2 on the heading is in capitals.
        EXPECT_EQ(BrowseProgram::text_of(s, 3, 0, 8), c.group == 1 ? " Mês/Ano" : " MES/ANO");
    }
    EXPECT_EQ(f.pub.COLUNA, 11) << "Right past the last group keeps it";
    EXPECT_TRUE(f.showed(" Pressione a Seta da Esquerda para voltar ! "));
    EXPECT_TRUE(f.showed(" Pressione a Seta da Direta para ver mais Índices ! ")) << "the opening notice";
}

TEST(IndexBrowse, OpensOnTheLastPageWithTheMonthBeforeTheLastHighlighted) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2024, 1), 12));
    f.keys({kNoticeOver, key(Key::Esc)});
    INDICES(f.prg);
    // Esc is the only event, so screen 0 is the opening view after its notice has run out.
    const auto& s = f.at(0);
    EXPECT_EQ(month_at(s, 4), "01/2024") << "a table of fewer than 18 months shows from its first month";
    EXPECT_EQ(month_at(s, 15), "12/2024");
    EXPECT_EQ(BrowseProgram::row_of(s, 16), std::string(80, ' '));
    // Twelve months take rows 4 to 15, which puts the month before the last on row 14. It is also
    // record 11, as the counter on row 23 shows.
    EXPECT_TRUE(highlighted(s, 14));
    EXPECT_EQ(month_at(s, 14), "11/2024");
    EXPECT_EQ(BrowseProgram::text_of(s, 23, 5, 12), "<Esc> = Sair");
    EXPECT_EQ(BrowseProgram::text_of(s, 23, 65, 11), "   11/   12") << "record number and count";
    EXPECT_EQ(BrowseProgram::text_of(s, 2, 17, 45), "Cadastramento Alteração e Exclusão de Índices");
    EXPECT_EQ(BrowseProgram::text_of(s, 24, 0, 26), "  Enter=Editar;     Use:  ");
    EXPECT_EQ(BrowseProgram::text_of(s, 24, 26, 10), "↑  ↓  →  ←");
    EXPECT_EQ(BrowseProgram::text_of(s, 24, 70, 8), "Esc=Sair");
    EXPECT_EQ(f.db.selected(), area::TABELAS);
    // The live console is read here, not a saved screen, because the clearing happens after the
    // last event.
    EXPECT_EQ(BrowseProgram::row_of(f.con.screen(), 10), std::string(80, ' ')) << "rows 2-22 cleared on leaving";
}

// 40 months, 01/2020 .. 04/2023; the screen as each key is read shows the previous key done.
TEST(IndexBrowse, PagingHomeEndPgUpPgDnAndTheEnds) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2020, 1), 40));
    // A pause follows the keys that meet an end of the table, so that their timed notice is over
    // before the next key is read.
    f.keys({kNoticeOver, key(Key::Home), key(Key::PgDn), key(Key::PgDn), key(Key::PgDn), kNoticeOver,
            key(Key::PgUp), key(Key::PgUp), key(Key::PgUp), kNoticeOver, key(Key::End), key(Key::Down),
            key(Key::Down), kNoticeOver, key(Key::Home), key(Key::Up), kNoticeOver, key(Key::Esc)});
    INDICES(f.prg);
    // `event` is the number of keys already handled, and `hl` is the row expected to be
    // highlighted.
    struct Case { const char* after; std::size_t event; const char* top; int last_row; const char* last; int hl; };
    // The list has 19 rows, 4 to 22, but a page moves 18 months so that one month stays in view.
    // From 01/2020 the tops are 07/2021 and 01/2023, where only four months are left and rows 4 to
    // 7 are filled. End shows the last 19 months, 10/2021 to 04/2023, with the highlight on row
    // 21.
    const Case cases[] = {
        {"opening", 0, "10/2021", 22, "04/2023", 21},
        {"Home", 1, "01/2020", 22, "07/2021", 4},
        {"PgDn", 2, "07/2021", 22, "01/2023", 4},          // the month on row 22 tops the next page
        {"PgDn to a short page", 3, "01/2023", 7, "04/2023", 4},
        {"PgDn on a short page", 4, "01/2023", 7, "04/2023", 4},
        {"PgUp", 5, "07/2021", 22, "01/2023", 4},          // 18 months back
        {"PgUp", 6, "01/2020", 22, "07/2021", 4},
        {"PgUp at the start", 7, "01/2020", 22, "07/2021", 4},
        {"End", 8, "10/2021", 22, "04/2023", 21},
        {"Down", 9, "10/2021", 22, "04/2023", 22},
        {"Down past the end", 10, "10/2021", 22, "04/2023", 22},
        {"Home", 11, "01/2020", 22, "07/2021", 4},
        {"Up past the start", 12, "01/2020", 22, "07/2021", 4},
    };
    for (const auto& c : cases) {
        const auto& s = f.at(c.event);
        EXPECT_EQ(month_at(s, 4), c.top) << c.after;
        EXPECT_EQ(month_at(s, c.last_row), c.last) << c.after;
        // A short page must leave the row after its last month blank, or months of the previous
        // page would remain. With the list full, the row after 22 is not part of it.
        if (c.last_row < 22) {
            EXPECT_EQ(BrowseProgram::row_of(s, c.last_row + 1), std::string(80, ' ')) << c.after;
        }
        // Every filled row is compared, so a highlight left behind on an old row fails as well as
        // a missing one.
        for (int r = 4; r <= c.last_row; ++r) {
            EXPECT_EQ(highlighted(s, r), r == c.hl) << c.after << " row " << r;
        }
    }
    EXPECT_TRUE(f.showed("  Fim do Arquivo !  "));
    EXPECT_TRUE(f.showed("  Início do Arquivo !  "));
}

TEST(IndexBrowse, MovingPastTheTopOrBottomRowScrollsOneMonth) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2020, 1), 40));
    f.keys({kNoticeOver, key(Key::Home)});
    // From row 4, eighteen Downs reach row 22 and the nineteenth has to scroll.
    for (int i = 0; i < 19; ++i) f.keys({key(Key::Down)});
    f.keys({key(Key::End)});
    // End leaves the highlight on row 21, so seventeen Ups reach row 4 and the eighteenth scrolls
    // back one month.
    for (int i = 0; i < 18; ++i) f.keys({key(Key::Up)});
    f.keys({key(Key::Esc)});
    INDICES(f.prg);
    // Home is event 0 and the Downs are 1 to 19, so event 20 is the End key, read while the
    // scrolled page is still shown.
    const auto& after_downs = f.at(20);   // Home, then 19 Downs: the 19th scrolled
    EXPECT_EQ(month_at(after_downs, 4), "02/2020");
    EXPECT_EQ(month_at(after_downs, 22), "08/2021");
    EXPECT_TRUE(highlighted(after_downs, 22));
    // After a scroll the month that was highlighted moves to the neighbouring row and must lose
    // its colour there.
    EXPECT_FALSE(highlighted(after_downs, 21));
    // The Ups are events 21 to 38, and Esc is event 39.
    const auto& after_ups = f.at(39);     // End (10/2021 on top, 03/2023 on row 21), 18 Ups
    EXPECT_EQ(month_at(after_ups, 4), "09/2021");
    EXPECT_EQ(month_at(after_ups, 5), "10/2021");
    EXPECT_TRUE(highlighted(after_ups, 4));
    EXPECT_FALSE(highlighted(after_ups, 5));
}

TEST(IndexBrowse, ClicksActAsTheKeysOfTheirPlace) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2020, 1), 40));
    // Each click waits 0.1 s before it acts; the pauses keep the next event out of it.
    constexpr Pause after_click{200ms};
    f.keys({kNoticeOver,
            Event::click(24, 51), after_click,   // Home
            Event::click(10, 3), after_click,    // a lower row: one row toward it
            Event::click(2, 75), after_click,    // +col ->
            Event::click(24, 57), after_click,   // End
            Event::click(12, 40), after_click,   // nothing
            key(Key::Esc)});
    INDICES(f.prg);
    EXPECT_TRUE(highlighted(f.at(1), 4)) << "Home";
    EXPECT_EQ(month_at(f.at(1), 4), "01/2020");
    // The click was on row 10 with the highlight on row 4. It acts as a single Down, so row 5 is
    // expected and not row 10.
    EXPECT_TRUE(highlighted(f.at(2), 5)) << "one row toward the click";
    EXPECT_EQ(BrowseProgram::text_of(f.at(3), 3, 23, 9), "INPC/IBGE") << "group 2";
    EXPECT_TRUE(highlighted(f.at(4), 21)) << "End";
    // The last click falls on no active place, so the group is still the one reached by the click
    // on "+col".
    EXPECT_EQ(f.pub.COLUNA, 2);
}

TEST(IndexBrowse, KeysWithoutAFunctionAndTheirNotices) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2020, 1), 5));
    // Each key is followed by a pause so that its notice ends before the next key is read.
    f.keys({kNoticeOver, Event::character('n'), kNoticeOver, Event::character('0'), kNoticeOver,
            Event::character('x'), kNoticeOver, key(Key::Left), kNoticeOver, key(Key::F2), kNoticeOver,
            key(Key::Esc)});
    INDICES(f.prg);
    EXPECT_TRUE(f.showed(" Opção não disponível ! "));
    EXPECT_TRUE(f.showed(" Para Alterar/Cadastrar pressione a tecla <INSERT>, não a tecla <0> ! "));
    EXPECT_TRUE(f.showed(" Tecla sem função ! "));
    // The opening notice is spelled with "Direta", so this text can only come from pressing Left
    // in the first group.
    EXPECT_TRUE(f.showed(" Pressione a Seta da Direita para ver mais Índices ! "));
    EXPECT_EQ(f.pub.COLUNA, 1);
}

// F1 shows the help of this screen through the console's hot key; Esc gives the help
// context back; F4 is the calculator key F8.
TEST(IndexBrowse, HelpAndToolKeysRunTheBoundRoutines) {
    BrowseProgram f;
    f.open_tables(numbered_table(Month(2020, 1), 5));
    // These values stand for the caller's help context. They differ from the ones the browse sets,
    // which makes both the change and the return visible.
    f.pub.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    f.pub.LIN_AJUDA = "10";
    f.pub.TIT_AJUDA = "Menu";
    std::vector<std::string> ran;
    // The routine notes the help file and line at the moment F1 is handled, so it records what the
    // browse has set by then and not the values given above.
    f.con.bind(Key::F1, [&] { ran.push_back("F1 " + f.pub.ARQ_AJUDA + " " + f.pub.LIN_AJUDA); });
    f.con.bind(Key::F6, [&] { ran.push_back("F6"); });
    f.con.bind(Key::F8, [&] { ran.push_back("F8"); });
    f.con.bind(Key::F2, [&] { ran.push_back("F2"); });
    f.keys({kNoticeOver, key(Key::F1), key(Key::F4), key(Key::F6), key(Key::F2), key(Key::F8), key(Key::Esc)});
    INDICES(f.prg);
    // Five keys give five entries in the order pressed. F4 has no routine of its own here and
    // appears as the first "F8"; the second comes from F8 itself.
    EXPECT_EQ(ran, (std::vector<std::string>{"F1 AJUDA\\AJUDA_B.TXT 25", "F8", "F6", "F2", "F8"}));
    EXPECT_EQ(f.pub.ARQ_AJUDA, "AJUDA\\AJUDA_A.TXT");
    EXPECT_EQ(f.pub.LIN_AJUDA, "10");
    EXPECT_EQ(f.pub.TIT_AJUDA, "Menu");
}

// Expected labels of one month: g4, g5 and g11 are the text at column 50 in groups 4, 5 and 11; d
// and e are the left and right names in group 7, and f and g those in group 8.
struct LabelCase {
    int year, month;
    const char* g4;
    const char* g5;
    const char* g11;
    const char* d;
    const char* e;
    const char* f;
    const char* g;
};

// The months of the table, one per row from row 4.
constexpr std::pair<int, int> kLabelMonths[] = {{1986, 2}, {1986, 3}, {1987, 6}, {1988, 12}, {1989, 1}, {1989, 2},
                                                {1990, 3}, {1991, 2}, {1991, 3}, {1993, 1}, {1994, 6}, {1994, 7},
                                                {1995, 7}, {1996, 5}, {2000, 1}, {2004, 1}};

// Opens a table of the listed months, walks through the eleven groups and compares the labels row
// by row. `cases` must have the same months in the same order as kLabelMonths, because the row
// simply advances with each case. The sixteen months fill rows 4 to 19, so they fit on one page
// and no scrolling is needed.
void check_labels(bool flags_on, const std::vector<LabelCase>& cases) {
    BrowseProgram f;
    IndexTable t;
    for (auto [year, month] : kLabelMonths) {
        t.emplace_back(Month(year, month));
        t.back().set(Col::INDICE2, 1.0);
    }
    f.open_tables(t);
    const std::string flag = flags_on ? "S" : "N";
    // The six EXP2 flags and TRXINPC are switched together, so the two tests cover the two
    // extremes and not a mixed choice.
    f.pub.EXP2_0687 = f.pub.EXP2_0289 = f.pub.EXP2_0390 = f.pub.EXP2_0490 = f.pub.EXP2_0590 = f.pub.EXP2_0291 = flag;
    f.pub.TRXINPC = flag;
    f.keys({kNoticeOver});
    // Ten Rights show groups 1 to 11 at events 0 to 10. Home is event 10, and Esc, event 11, is
    // read after Home has redrawn group 11.
    for (int i = 0; i < 10; ++i) f.keys({key(Key::Right)});
    f.keys({key(Key::Home), key(Key::Esc)});
    INDICES(f.prg);
    // Screens: group g on event g - 1.
    const auto label = [&](int group, int row, int col, int len) {
        return BrowseProgram::text_of(f.at(static_cast<std::size_t>(group - 1)), row, col, len);
    };
    int row = 4;
    for (const auto& c : cases) {
        const std::string when = std::to_string(c.month) + "/" + std::to_string(c.year) + (flags_on ? " flags S" : "");
        // This check catches a case list out of step with the table before its labels are
        // compared. mm_yyyy() separates with a dot, so the third character is replaced to match
        // the screen, as in "02/1986".
        EXPECT_EQ(month_at(f.at(3), row), Month(c.year, c.month).mm_yyyy().replace(2, 1, "/")) << when;
        // The label is padded with blanks to 30 cells, which reaches the right edge at column 79,
        // so remains of a longer label drawn earlier would fail. These labels are plain ASCII, so
        // strlen equals the number of cells.
        EXPECT_EQ(label(4, row, 50, 30), std::string(c.g4) + std::string(30 - std::strlen(c.g4), ' ')) << when;
        EXPECT_EQ(label(5, row, 50, 30), std::string(c.g5) + std::string(30 - std::strlen(c.g5), ' ')) << when;
        EXPECT_EQ(label(11, row, 50, 30), std::string(c.g11) + std::string(30 - std::strlen(c.g11), ' ')) << when;
        EXPECT_EQ(label(7, row, 12, 5), c.d) << when;
        // Here the padding is to 6 cells, the width of "IPCA-E", the longest name in this place;
        // the names compared at five cells are already padded in the cases.
        EXPECT_EQ(label(7, row, 45, 6), std::string(c.e) + std::string(6 - std::strlen(c.e), ' ')) << when;
        EXPECT_EQ(label(8, row, 12, 5), c.f) << when;
        EXPECT_EQ(label(8, row, 45, 5), c.g) << when;
        ++row;
    }
    // The heading over the two means follows the row drawn last: from 07/1995 on.
    EXPECT_EQ(label(4, 3, 10, 15), "  IGP %  INPC %") << "last row drawn: the highlighted 2000";
    EXPECT_EQ(BrowseProgram::text_of(f.at(11), 3, 10, 15), std::string(15, ' ')) << "after Home: 02/1986";
}

TEST(IndexBrowse, SeriesInForceByMonthWithoutPurgesAndWithTheTR) {
    // The months lie around changes of series, for example ORTN in 02/1986 and OTN in 03/1986, or
    // TR in 06/1994 and IPCr in 07/1994. With the flags off, groups 4 and 5 carry the same label
    // in every case. In group 7 the two sides part from 05/1996, with SELIC on the left while the
    // right still has UFIR and later IPCA-E.
    check_labels(false, {
        {1986, 2, "  mes % = ORTN", "  mes % = ORTN", "  mes % = ORTN", "ORTN ", "ORTN", "ORTN ", "ORTN "},
        {1986, 3, "  mes % = OTN", "  mes % = OTN", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1987, 6, "  mes % = OTN", "  mes % = OTN", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1988, 12, "  mes % = OTN", "  mes % = OTN", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1989, 1, "  mes % = IPC", "  mes % = IPC", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1989, 2, "  mes % = BTN", "  mes % = BTN", "  mes % = STJ Pr.G-36.676/02", "BTN  ", "BTN", "BTN  ", "BTN  "},
        {1990, 3, "  mes % = BTN", "  mes % = BTN", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1991, 2, "  mes % = BTN", "  mes % = BTN", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1991, 3, "  mes % = TR", "  mes % = TR", "  mes % = INPC", "INPC ", "INPC", "INPC ", "INPC "},
        {1993, 1, "  mes % = TR", "  mes % = TR", "  mes % = INPC", "UFIR ", "UFIR", "INPC ", "ISRM "},
        {1994, 6, "  mes % = TR", "  mes % = TR", "  mes % = INPC", "UFIR ", "UFIR", "INPC ", "URV  "},
        {1994, 7, "  mes % = IPCr", "  mes % = IPCr", "  mes % = IPCr", "UFIR ", "UFIR", "INPC ", "IPC-R"},
        {1995, 7, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "UFIR ", "UFIR",
         "INPC ", "INPC "},
        {1996, 5, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC", "UFIR",
         "INPC ", "IGP  "},
        {2000, 1, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC",
         "IPCA-E", "INPC ", "IGP  "},
        {2004, 1, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC",
         "IPCA-E", "INPC ", "INPC "},
    });
}

// Group 5 takes the IPC in each purged month and the INPC for 03/1991-06/1994; group 4
// keeps the TR whatever the choice.
TEST(IndexBrowse, SeriesInForceWithThePurgesAndTheINPC) {
    // Compared with the run with the flags off, only group 5 changes, in seven months: 06/1987,
    // 02/1989, 03/1990 and 02/1991 take IPC, and 03/1991, 01/1993 and 06/1994 take INPC. The other
    // columns repeat the same expectations, which shows that the flags do not reach them.
    check_labels(true, {
        {1986, 2, "  mes % = ORTN", "  mes % = ORTN", "  mes % = ORTN", "ORTN ", "ORTN", "ORTN ", "ORTN "},
        {1986, 3, "  mes % = OTN", "  mes % = OTN", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1987, 6, "  mes % = OTN", "  mes % = IPC", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1988, 12, "  mes % = OTN", "  mes % = OTN", "  mes % = OTN", "OTN  ", "OTN", "OTN  ", "OTN  "},
        {1989, 1, "  mes % = IPC", "  mes % = IPC", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1989, 2, "  mes % = BTN", "  mes % = IPC", "  mes % = STJ Pr.G-36.676/02", "BTN  ", "BTN", "BTN  ", "BTN  "},
        {1990, 3, "  mes % = BTN", "  mes % = IPC", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1991, 2, "  mes % = BTN", "  mes % = IPC", "  mes % = IPC", "IPC  ", "IPC", "IPC  ", "IPC  "},
        {1991, 3, "  mes % = TR", "  mes % = INPC", "  mes % = INPC", "INPC ", "INPC", "INPC ", "INPC "},
        {1993, 1, "  mes % = TR", "  mes % = INPC", "  mes % = INPC", "UFIR ", "UFIR", "INPC ", "ISRM "},
        {1994, 6, "  mes % = TR", "  mes % = INPC", "  mes % = INPC", "UFIR ", "UFIR", "INPC ", "URV  "},
        {1994, 7, "  mes % = IPCr", "  mes % = IPCr", "  mes % = IPCr", "UFIR ", "UFIR", "INPC ", "IPC-R"},
        {1995, 7, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "UFIR ", "UFIR",
         "INPC ", "INPC "},
        {1996, 5, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC", "UFIR",
         "INPC ", "IGP  "},
        {2000, 1, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC",
         "IPCA-E", "INPC ", "IGP  "},
        {2004, 1, "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "  mes % = media IGP/INPC", "SELIC",
         "IPCA-E", "INPC ", "INPC "},
    });
}

}  // namespace
}  // namespace trq
