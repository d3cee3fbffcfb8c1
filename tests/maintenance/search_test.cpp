// The search by a part of a party's name: what matches, the list line and heading, the
// list callback, and PROCURAR on the memory console.
#include "maintenance/search.h"

#include <gtest/gtest.h>

#include "maintenance_rig.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"

namespace trq::maintenance {
namespace {

using platform::Event;
using platform::Key;
using platform::PickAnswer;
using platform::PickState;
using testing::Rig;
using trq::platform::cp850;

// Accents and case are dropped from the name before the part is looked for, so "cao" is found in
// "Conceição". Blanks still count on both sides: "o alf" matches across the gap in "Banco Alfa",
// while "Jo ao" does not contain "joao".
TEST(NameContains, AccentsAndCaseAsideOnBothSides) {
    struct Case {
        const char* name;
        const char* wanted;   // already without accents, as PROCURAR hands it
        bool matches;
    };
    const Case cases[] = {
        {"JOAO DA SILVA", "joao", true},   {"João Souza", "joao", true},     {"JOÃO", "JOAO", true},
        {"Maria Joana", "joao", false},    {"Conceição Ltda", "cao", true}, {"  Ana  ", "ana", true},
        {"Banco Alfa S.A.", "o alf", true}, {"Jo ao", "joao", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name_contains(cp850(c.name), c.wanted), c.matches) << c.name << " / " << c.wanted;
}

TEST(SearchLine, SeventyEightCharactersInTheirColumns) {
    // The columns add up to 10 + 26 + 26 + 16 = 78. A name gets 24 characters and two blanks: the
    // first one is cut after "Pereira de", and "Banco Alfa" (10) is filled with 14 points. The
    // names go in as CP850, where é is one byte, so byte counts equal screen columns.
    const std::string line =
        search_line("0012-25", cp850("José da Silva Pereira de Albuquerque"), "Banco Alfa", "OTN/BTSNNN", 7);
    ASSERT_EQ(line.size(), 78U);
    EXPECT_EQ(line.substr(0, 10), " 0012-25  ");
    EXPECT_EQ(line.substr(10, 26), cp850("José da Silva Pereira de  "));
    EXPECT_EQ(line.substr(36, 26), "Banco Alfa..............  ");
    // The last 16 characters are 11 for the index and 5 for the record count, right-aligned.
    // OTN/BTSNNN is shown as MISTO/MEDIA, which fills its 11 exactly; IPCA-E needs 5 points.
    EXPECT_EQ(line.substr(62, 16), "MISTO/MEDIA    7");
    EXPECT_EQ(search_line("0001-26", "A", "B", "IPCA-E", 1234).substr(62), "IPCA-E..... 1234");
}

// Points inside a label go as well as the one at its end: "Req.do." becomes "Reqdo". The labels
// start at 10 and 36, the same offsets as the names in search_line, so a change of column widths
// has to be made in both.
TEST(SearchHeading, LabelsWithoutTheirPoints) {
    const std::string h = search_heading("Reqte.   ", "Req.do.  ");
    ASSERT_EQ(h.size(), 80U);
    EXPECT_EQ(h.substr(0, 10), "Planilha  ");
    EXPECT_EQ(h.substr(10, 8), "Reqte   ");
    EXPECT_EQ(h.substr(36, 8), "Reqdo   ");
    EXPECT_EQ(h.substr(61, 17), " Indice      Reg.");
}

TEST(Userfunc, AnswersByState) {
    struct Case {
        const char* name;
        PickState state;
        Event last;
        PickAnswer answer;
        const char* notice;   // nullptr: none
        // Tells the two ways of abandoning apart: a click on Esc=Sair sets it, the Esc key gives
        // the same answer and leaves it false. The zone starts at column 64 of row 24; column 63
        // still selects.
        bool left_by_click;
    };
    const Case cases[] = {
        {"parado", PickState::Idle, Event::of(Key::Down), PickAnswer::GoOn, nullptr, false},
        {"acima do primeiro", PickState::AboveFirst, Event::of(Key::Up), PickAnswer::GoOn, " Início do Arquivo ! ", false},
        {"abaixo do último", PickState::BelowLast, Event::of(Key::Down), PickAnswer::GoOn, " Fim do Arquivo ! ", false},
        {"Esc", PickState::KeyException, Event::of(Key::Esc), PickAnswer::Abandon, " Abandonando a Seleção ! ", false},
        {"Enter", PickState::KeyException, Event::of(Key::Enter), PickAnswer::Select, nullptr, false},
        {"clique na lista", PickState::KeyException, Event::click(5, 10), PickAnswer::Select, nullptr, false},
        {"clique em Esc=Sair", PickState::KeyException, Event::click(24, 64), PickAnswer::Abandon,
         " Abandonando a Seleção ! ", true},
        {"clique à esquerda de Esc", PickState::KeyException, Event::click(24, 63), PickAnswer::Select, nullptr, false},
        {"letra", PickState::KeyException, Event::character('j'), PickAnswer::Jump, nullptr, false},
        {"branco", PickState::KeyException, Event::character(' '), PickAnswer::Jump, nullptr, false},
        {"F5", PickState::KeyException, Event::of(Key::F5), PickAnswer::GoOn, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // KeyException covers Enter, Esc, clicks and letters alike, so USERFUNC takes its answer
        // from the console's last event, which has to be set before the call.
        r.con.set_last_key(c.last);
        bool by_click = false;
        EXPECT_EQ(USERFUNC(r.prg, c.state, 7, 2, &by_click), c.answer);
        if (c.notice) {
            EXPECT_TRUE(r.showed(c.notice));
        }
        EXPECT_EQ(by_click, c.left_by_click);
        // While idle, the position in the list (7 here) is written right-aligned in four columns
        // at row 20, column 6.
        if (c.state == PickState::Idle) {
            EXPECT_EQ(r.at(20, 6, 4), "   7");
        }
    }
}

// JOAO DA SILVA (0001-25), Maria (0002-25) and João Souza as defendant (0003-25).
void parties(Rig& r) {
    std::vector<testing::HeaderSpec> h = testing::headers_of({"0001-25", "0002-25", "0003-25"});
    h[0].autor = "JOAO DA SILVA";
    h[1].autor = "Maria Pereira";
    h[1].reu = "Banco Beta";
    h[2].autor = "Empresa X";
    h[2].reu = "João Souza";
    h[2].indice = "OTN/BTSNNN";
    r.tables(h, testing::records_of({{"0001-25", 1}, {"0002-25", 1}, {"0003-25", 2}}));
    // The search starts from 0002-25, which matches neither "joão" nor "silva". A header left on a
    // match, or not put back after the list, therefore shows up as a different number. The table's
    // record and MPOSI are set together because PROCURAR's callers see both.
    r.f.db.area(area::PLAN2).seek(worksheet_key("0002-25"));
    r.f.pub.MPOSI = worksheet_key("0002-25");
}

// "joão" finds JOAO as plaintiff in 0001-25 and João as defendant in 0003-25, so both party fields
// are searched. The messages repeat the part as typed, with its accent, although the comparison
// ignores it.
TEST(Procurar, AnAccentedPartFindsBothSpellings) {
    Rig r;
    parties(r);
    r.type("joão");
    r.f.keys({Event::of(Key::Enter)});
    // The list opens on its first match, 0001-25; Down and Enter choose the second, 0003-25.
    r.key(Key::Down);
    r.key(Key::Enter);
    PROCURAR(r.prg);
    EXPECT_TRUE(r.showed("Pesquisar os nomes do Reqte. e do Recldo.  "));
    EXPECT_TRUE(r.showed("  Achei    2 NOMES contendo > joão < no nome:"));
    EXPECT_TRUE(r.showed("Planilhas contendo > joão < no nome (*) = 2"));
    EXPECT_TRUE(r.showed(" 0001-25  JOAO DA SILVA...........  Banco Alfa S.A."));
    EXPECT_TRUE(r.showed(" 0003-25  Empresa X...............  João Souza..............  MISTO/MEDIA    2"));
    // The total counts worksheets found, not their records: the two matches hold 1 + 2 = 3
    // records.
    EXPECT_TRUE(r.showed("Tot.    2"));
    EXPECT_TRUE(r.showed(" Planilha Selecionada: 0003-25 ! "));
    // MPOSI holds the key with the year first, MPLANILHA the number as shown. Both must agree with
    // the header the table stands on.
    EXPECT_EQ(r.f.pub.MPOSI, "25-0003");
    EXPECT_EQ(r.f.pub.MPLANILHA, "0003-25");
    EXPECT_EQ(r.f.db.area(area::PLAN2).get_text(fld::PLANILHA), "0003-25");
    EXPECT_EQ(r.f.pub.CONTADOR.num(), 2);
}

TEST(Procurar, TwoCharactersAreAskedAgainAndEscLeaves) {
    Rig r;
    parties(r);
    r.type("jo");
    r.f.keys({Event::of(Key::Enter)});
    r.key(Key::Esc);
    PROCURAR(r.prg);
    // "jo" would match two of the parties, so the absent waiting notice shows that the search
    // never ran, not that it found nothing. Three characters are enough, as "zzz" below shows.
    EXPECT_FALSE(r.showed("Aguarde ... Pesquisando"));
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
    EXPECT_EQ(r.f.db.area(area::PLAN2).get_text(fld::PLANILHA), "0002-25");
}

TEST(Procurar, AnAbandonedListPutsTheHeaderBack) {
    struct Case {
        const char* name;
        Event leave;
        bool by_click;
    };
    const Case cases[] = {{"Esc", Event::of(Key::Esc), false}, {"clique em Esc=Sair", Event::click(24, 70), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        parties(r);
        r.type("silva");
        r.f.keys({Event::of(Key::Enter)});
        r.key(c.leave);
        PROCURAR(r.prg);
        EXPECT_TRUE(r.showed("  Achei 1 NOME contendo > silva < no nome:"));
        // The unaccented text is a second notice, given just after a click on Esc=Sair; the one
        // with "Seleção" comes from USERFUNC. After the Esc key the unaccented one must stay away.
        EXPECT_EQ(r.showed(" Abandonando a Selecao ! "), c.by_click);
        EXPECT_EQ(r.f.pub.MPOSI, "25-0002");
        EXPECT_EQ(r.f.db.area(area::PLAN2).get_text(fld::PLANILHA), "0002-25");
    }
}

TEST(Procurar, NoMatchAndNoWorksheet) {
    Rig r;
    parties(r);
    r.type("zzz");
    r.f.keys({Event::of(Key::Enter)});
    // No key is scripted after the entry: without a match no list opens, so nothing waits for a
    // choice and the header stays where it was.
    PROCURAR(r.prg);
    EXPECT_TRUE(r.showed("  Nao achei NOME contendo > zzz < no nome !"));
    EXPECT_FALSE(r.showed("Tot."));
    EXPECT_EQ(r.f.pub.MPOSI, "25-0002");

    // With no headers PROCURAR returns before asking for a name, hence no typed text here, and it
    // leaves "N" in SEGUIR.
    Rig empty;
    empty.tables({}, {});
    PROCURAR(empty.prg);
    EXPECT_TRUE(empty.showed("  Não há Planilhas cadastradas !  "));
    EXPECT_EQ(empty.f.pub.SEGUIR.text(), "N");
}

}  // namespace
}  // namespace trq::maintenance
