// The worksheet picker on the memory console: where it opens, the search by number, the
// choice and the abandon, the list rows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "shared/work_tables.h"
#include "worksheet/ui/picker.h"
#include "worksheet/worksheet_tables.h"
#include "support/screen_recorder.h"

namespace trq::worksheet {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::open_worksheets;
using trq::testing::ProgramFixture;

using Recorder = trq::testing::ScreenRecorder;

struct Rig {
    ProgramFixture f;
    Recorder rec{f.backend};
    platform::Console con{rec, f.clock};
    Program prg{con, f.db, f.pub, f.env};

    // A key after whatever timed notices come before it.
    void key(Event e) { f.keys({Pause{10000ms}, e}); }
    void key(Key k) { key(Event::of(k)); }
    void type(std::string_view digits) {
        for (char c : digits) f.keys({Event::character(static_cast<unsigned char>(c))});
    }
    [[nodiscard]] std::string row(int r) const { return platform::row_text(f.backend.presented(), r); }
};

std::vector<testing::HeaderRow> numbered(std::initializer_list<const char*> numbers) {
    std::vector<testing::HeaderRow> h;
    for (const char* n : numbers) h.push_back({n});
    return h;
}

struct SearchCase {
    const char* typed;
    const char* chosen;
    const char* second_notice;   // nullptr: found, no notice
};

TEST(Levant3, SearchByNumber) {
    const SearchCase cases[] = {
        {"000725", "0009-25", "Posicionando na Planilha mais próxima !"},
        {"000925", "0009-25", nullptr},
        {"000126", "0009-25", "Posicionando na última Planilha !"},
        {"000424", "0003-25", "Posicionando na Planilha mais próxima !"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Rig r;
        open_worksheets(r.f, numbered({"0005-25", "0009-25", "0003-25"}), {{"0005-25"}});
        r.f.pub.MPOSI = "25-0003";
        r.key(Key::ShiftF4);
        r.type(c.typed);
        r.f.keys({Event::of(Key::Enter)});
        r.key(Key::Enter);
        LEVANT3(r.prg);
        EXPECT_EQ(r.f.pub.SEGUIR.text(), "S");
        EXPECT_EQ(r.f.pub.MPLANILHA, c.chosen);
        EXPECT_EQ(r.f.pub.MPOSI, worksheet_key(c.chosen));
        EXPECT_EQ(r.rec.showed("Planilha não encontrada !"), c.second_notice != nullptr);
        if (c.second_notice) {
            EXPECT_TRUE(r.rec.showed(c.second_notice));
        }
        // The header found is on row 3, highlighted there.
        EXPECT_EQ(r.row(3).substr(1, 7), c.chosen);
    }
}

TEST(Levant3, OpensOnTheLastWorksheetWhenMposiWasDeleted) {
    Rig r;
    open_worksheets(r.f, numbered({"0001-25", "0002-25", "0003-25"}), {{"0001-25"}});
    platform::Table& h = r.f.db.area(area::PLAN2);
    ASSERT_TRUE(h.seek(worksheet_key("0002-25")));
    h.mark_deleted();
    r.f.pub.MPOSI = "25-0002";
    r.key(Key::Enter);
    LEVANT3(r.prg);
    EXPECT_EQ(r.f.pub.MPLANILHA, "0003-25");
    EXPECT_EQ(r.f.pub.MPOSI, "25-0003");
    EXPECT_EQ(h.get_text(fld::PLANILHA), "0003-25");   // the chosen header stays current
}

TEST(Levant3, OpensOnMposiAndMovesFromThere) {
    Rig r;
    open_worksheets(r.f, numbered({"0001-25", "0002-25", "0003-25", "0004-25"}), {{"0001-25"}});
    r.f.pub.MPOSI = "25-0002";
    r.key(Key::Down);
    r.key(Key::Enter);
    LEVANT3(r.prg);
    EXPECT_EQ(r.f.pub.MPLANILHA, "0003-25");
    // Rows 3-6 hold the four headers, the rest of the list is blank.
    EXPECT_EQ(r.row(6).substr(1, 7), "0004-25");
    EXPECT_EQ(r.row(7).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(r.row(23).substr(65, 11), "    3/    4");
}

TEST(Levant3, EscLeavesWithoutAChoiceButKeepsThePosition) {
    Rig r;
    open_worksheets(r.f, numbered({"0001-25", "0002-25"}), {{"0001-25"}});
    r.f.pub.MPOSI = "25-0002";
    r.f.pub.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    r.key(Key::Up);
    r.key(Key::Up);   // before the first: a notice, the first stays highlighted
    r.key(Key::Esc);
    LEVANT3(r.prg);
    EXPECT_EQ(r.f.pub.SEGUIR.text(), "N");
    EXPECT_EQ(r.f.pub.MPOSI, "25-0001");
    EXPECT_TRUE(r.rec.showed("Início do Arquivo !"));
    EXPECT_TRUE(r.rec.showed("Abandonando a Seleção !"));
    EXPECT_EQ(r.f.pub.ARQ_AJUDA, "AJUDA\\AJUDA_A.TXT");   // help context given back
}

TEST(Levant3, WithoutRecordsThereIsNothingToPick) {
    Rig r;
    open_worksheets(r.f, numbered({"0001-25"}), {});
    LEVANT3(r.prg);
    EXPECT_EQ(r.f.pub.SEGUIR.text(), "N");
    EXPECT_TRUE(r.rec.showed("Não há Planilhas cadastradas !"));
}

TEST(Levant3, ListRowAndRecountedTotals) {
    Rig r;
    open_worksheets(r.f, {{"0012-25", "Maria da Silva Souza Pereira Lima", "Banco", "OTN/BT"}},
                    {{"0012-25", 1, 0, 0, 0, 0, 0, 8000.0}, {"0012-25", 2, 0, 0, 0, 0, 0, -5000.0},
                     {"0012-25", 3, 0, 0, 0, 0, 0, 1.0, "R$  ", true}});
    r.key(Key::Enter);
    LEVANT3(r.prg);
    EXPECT_EQ(r.row(3), " 0012-25  Maria da Silva Souza Per  Banco...................  MISTO/MEDIA    2  ");
    EXPECT_EQ(r.f.pub.MREGISTROS, 2);
    EXPECT_EQ(r.f.db.area(area::PLAN2).get_number(fld::TOT_PAGTO), 3000.0);
}

// The menu's status row holds the user's label and name at its right; the list's counter
// stands on a row of its own, not over them.
TEST(Levant3, TheCounterStandsAloneOnRow23) {
    Rig r;
    open_worksheets(r.f, {{"0012-25", "Maria", "Banco", "IGP-M"}}, {{"0012-25", 1, 0, 0, 0, 0, 0, 1.0}});
    r.con.say(23, 0, std::string(80, ' '), "w/b");
    r.con.say(23, 1, "<F1>=Ajuda;  <F8>=Calculadora");
    r.con.say(23, 58, "Assinante: Escritorio Modelo");
    r.key(Key::Enter);
    LEVANT3(r.prg);
    EXPECT_TRUE(r.rec.showed(std::string(65, ' ') + "    1/    1" + std::string(4, ' ')));
    EXPECT_FALSE(r.rec.showed("1/    1e"));
}

TEST(Levant3, PagingKeepsTheHighlightOnTheList) {
    struct Case {
        const char* name;
        std::vector<Event> moves;
        bool enter;          // Enter chooses (otherwise the last click did)
        const char* chosen;
        int row;             // screen row of the highlight at the choice
    };
    const Case cases[] = {
        // 25 worksheets, MPOSI on the 13th: the list starts at the 3rd, highlight on row 13.
        {"opens 10 rows down", {}, true, "0013-25", 13},
        {"PgDn: the short last page pulls the highlight up", {Event::of(Key::PgDn)}, true, "0025-25", 5},
        {"Home keeps the row", {Event::of(Key::Home)}, true, "0011-25", 13},
        {"End", {Event::of(Key::End)}, true, "0016-25", 13},
        {"click on a row, then on it again", {Event::click(5, 20), Event::click(5, 20)}, false, "0005-25", 5},
        {"click on Down of the key row", {Event::click(24, 29)}, true, "0014-25", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        testing::open_numbered(r.f, 25);
        r.f.pub.MPOSI = "25-0013";
        for (const Event& e : c.moves) r.key(e);
        if (c.enter) r.key(Key::Enter);
        LEVANT3(r.prg);
        EXPECT_EQ(r.f.pub.SEGUIR.text(), "S");
        EXPECT_EQ(r.f.pub.MPLANILHA, c.chosen);
        EXPECT_EQ(r.row(c.row).substr(1, 7), c.chosen);
        // The highlight's colour is on that row only.
        const auto& shown = r.f.backend.presented();
        const int other = c.row == 3 ? 4 : 3;
        EXPECT_NE(shown.at(c.row, 1).attr, shown.at(other, 1).attr);
    }
}

TEST(Levant3, LocalizarEndsOnTheHeaderFound) {
    Rig r;
    open_worksheets(r.f, numbered({"0001-25", "0002-25"}), {{"0001-25"}});
    r.f.pub.MPOSI = "25-0001";
    r.f.pub.OP3 = 7;
    LEVANT3(r.prg);
    EXPECT_EQ(r.f.pub.SEGUIR.text(), "S");
    EXPECT_EQ(r.f.db.area(area::PLAN2).get_text(fld::PLANILHA), "0001-25");
}

}  // namespace
}  // namespace trq::worksheet
