// ROTINA on the memory console, today 21.12.2026, over the fixture index table.
#include <gtest/gtest.h>

#include "exclusive/chain_rule.h"
#include "exclusive/ui/exclusive_routines.h"
#include "excl_program.h"
#include "indices/index_table.h"
#include "platform/text/cp850.h"

namespace trq {
namespace {

using indices::Col;
using platform::Key;
using platform::Month;
using testing::Cell;
using testing::ch;
using testing::ExclProgram;
using testing::ExclRow;
using testing::key;
using testing::kNoticeOver;

// The month must be in the table: find_month's result is dereferenced without a check, so a month
// outside the fixture's 01/1986 to 12/2026 has no row to return.
const indices::MonthRow& row_of(const indices::IndexTable& t, Month m) { return t.at(*indices::find_month(t, m)); }

// Runs ROTINA with the script given; the script must be used up.
void run(ExclProgram& f) { f.run(ROTINA); }

// One Enter per month accepts what the menu proposes, so the number of Enters is itself part of
// the check: f.run fails when keys are left over. 32 years x 12 = 384, plus 3 makes the 387 months
// 06/1994 to 08/2026, and the last Enter goes to 09/2026. Across the whole walk the stored
// coefficient must equal the fixture's INDICE2, the division by 2750 after 06/1994 included.
TEST(Composition, IgpDiFromJune1994EqualsItsIndexMonthByMonth) {
    const auto official = testing::official_fixture();
    ExclProgram f(official);
    f.keys({ch('A')});
    f.type("01061994");
    // 06/1994 .. 08/2026 stored, and 09/2026, whose variation is not published, ends it.
    f.enters((2026 - 1994) * 12 + 2 + 1 + 1);
    run(f);
    EXPECT_TRUE(f.tape.showed("Cadastramento Concluído (2) !"));
    for (Month m(1994, 6); m <= Month(2026, 9); m = m.plus(1)) {
        const Cell c = f.cell(1, m);
        EXPECT_DOUBLE_EQ(c.ind, row_of(official, m)[Col::INDICE2]) << m.mm_yyyy();
        if (m < Month(2026, 9)) {
            EXPECT_DOUBLE_EQ(c.var, row_of(official, m)[Col::MENS_IGP]) << m.mm_yyyy();
            EXPECT_EQ(c.des, "IGP-DI/FGV") << m.mm_yyyy();
        } else {
            // The open month carries the coefficient reached by the chain, but neither variation
            // nor name. That differs from a blank cell, whose coefficient is 0 too.
            EXPECT_EQ(c, (Cell{0.0, row_of(official, m)[Col::INDICE2], ""})) << "the open month";
        }
    }
    // The walk must not leave a record beyond the open month.
    EXPECT_FALSE(f.has_month(Month(2026, 10)));
    EXPECT_EQ(f.pub.OP2, 25);
    EXPECT_EQ(f.pub.TXT2, "TABELA 01");
}

// 09/2026 is not in the future, since today is 21.12.2026, and it even has an INDICE2. What it
// lacks is MENS_IGP, which the fixture fills only for months before igp_last. With that variation
// missing on the very first month, no record may be written, not even an open one.
TEST(Composition, NothingPublishedForTheFirstMonthStoresNothing) {
    ExclProgram f(testing::official_fixture());
    f.keys({ch('A')});
    f.type("15092026");
    f.keys({key(Key::Enter)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Não há índice publicado para o mês inicial !"));
    EXPECT_FALSE(f.tape.showed("Concluído (2)"));
    EXPECT_TRUE(f.rows().empty());
}

}  // namespace
// Nine records, 01/2020 to 09/2020. Table 1 uses all nine; table 2 uses seven, with two edge cases
// on purpose: the first has a zero variation, and the seventh (07/2020) has a name and a variation
// but a zero coefficient. The last two are blank for table 2. Tests rely on both readings: the
// replacement question counts 7 records, while the table menu gives the range only to 06.2020.
std::vector<ExclRow> seven_of_table_2() {
    std::vector<ExclRow> rows;
    for (int i = 0; i < 9; ++i) {
        ExclRow r{Month(2020, 1).plus(i), {}, false};
        r.t[0] = {0.5, 10.0 + i, "CDI"};
        if (i < 7) r.t[1] = {i == 0 ? 0.0 : 0.2, i < 6 ? 5.0 + i : 0.0, i == 6 ? "TR" : (i < 6 ? "TR" : "")};
        rows.push_back(r);
    }
    return rows;
}

namespace {
// Neither answer may change the file here. With N the routine is abandoned; with S the typed
// month, 01/2027, lies after today and is refused before anything is emptied. Comparing the bytes
// of TAB_EXCL.DBF also covers the other tables and the records' layout, which comparing cells
// would not.
TEST(Composition, ReplacementCountsEveryRecordTheTableUses) {
    struct Case {
        const char* what;
        char answer;
        const char* date;   // nothing typed when empty
        const char* notice;
    };
    const Case cases[] = {
        {"Não keeps the table", 'N', "", "Abandonando a Rotina !"},
        {"Sim and a future first month empties nothing", 'S', "01012027",
         "Não é possível iniciar uma Tabela posterior à data atual !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExclProgram f(testing::official_fixture(), seven_of_table_2());
        const std::string before = f.file_bytes();
        // The pauses let the timed notices run out; the question is answered between them.
        f.keys({ch('B'), kNoticeOver, ch(c.answer), kNoticeOver});
        if (*c.date) f.type(c.date);
        run(f);
        EXPECT_TRUE(f.tape.showed("A TABELA 02 tem    7 Registros; deseja Substituir ?"));
        EXPECT_TRUE(f.tape.showed(c.notice));
        EXPECT_EQ(f.file_bytes(), before);
    }
}

// The counterpart of the refused date: once the first month is accepted, the old contents of table
// 2 go, yet the 2020 records stay because table 1 still uses them.
TEST(Composition, SimEmptiesTheTableWhenTheFirstMonthIsStored) {
    ExclProgram f(testing::official_fixture(), seven_of_table_2());
    f.keys({ch('B'), kNoticeOver, ch('S'), kNoticeOver});
    f.type("01082026");
    f.keys({key(Key::Enter), key(Key::Enter)});   // 08/2026 stored, 09/2026 ends it
    run(f);
    for (const auto& r : f.rows()) {
        if (r.month < Month(2026, 8)) {
            EXPECT_EQ(r.t[1], Cell{}) << r.month.mm_yyyy();
        }
        // The records added for 08/2026 and 09/2026 belong to table 2 alone, so their table 1 name
        // must be empty, while the nine records of 2020 keep CDI.
        EXPECT_EQ(r.t[0].des, r.month < Month(2026, 8) ? "CDI" : "") << "table 1 untouched";
    }
    EXPECT_EQ(f.cell(2, Month(2026, 8)).des, "IGP-DI/FGV");
}

// The walk with an own index is not stopped by missing published figures, so it runs through
// 12/2026, the month of today, and opens 01/2027. It ends with the message without "(2)", unlike
// the walks that run out of published values.
TEST(Composition, AWalkPastTodayLeavesAnOpenMonth) {
    const auto official = testing::official_fixture();
    ExclProgram f(official);
    f.keys({ch('A')});
    f.type("01092026");
    f.keys({ch('Q')});   // era 1: Q Meu Indice
    // The name, Enter, the variation 1, Enter: this completes 09/2026. Each later month then takes
    // three Enters, one for the menu and one for each of the two fields.
    f.type("MEU\r1\r");
    f.enters(3 * 3);     // 10, 11 and 12/2026: the menu on Meu Indice, the name and variation proposed
    run(f);
    EXPECT_TRUE(f.tape.showed("Cadastramento Concluído !"));
    double c = row_of(official, Month(2026, 9))[Col::INDICE2];
    for (Month m(2026, 9); m <= Month(2026, 12); m = m.plus(1)) {
        EXPECT_EQ(f.cell(1, m), (Cell{1.0, c, "MEU"})) << m.mm_yyyy();
        // c is compared first and chained afterwards, so it always holds the coefficient of the
        // month about to be checked, and after the loop that of 01/2027. The arithmetic comes from
        // chain_next, so this test proves the walk rather than the rounding.
        c = exclusive::chain_next(c, m, 1.0, "MEU");
    }
    EXPECT_EQ(f.cell(1, Month(2027, 1)), (Cell{0.0, c, ""})) << "January 2027 is the open month";
}

// Unlike a date after today, 01/1944 passes the date check, so table 1 has already been emptied
// when the missing coefficient stops the routine. The old cells are gone, the names fall back to
// their defaults, and table 2 in the same records must survive.
TEST(Composition, LimitsEmptyTheTableAndResetItsNames) {
    ExclProgram f(testing::official_fixture(), seven_of_table_2());
    f.pub.MINHA_TAB = 0;   // counts as the first table
    f.keys({key(Key::Enter), kNoticeOver, ch('S'), kNoticeOver});
    f.type("01011944");   // no month of the index table: no first coefficient
    f.keys({kNoticeOver, key(Key::Enter), kNoticeOver, kNoticeOver});
    run(f);
    EXPECT_TRUE(f.tape.showed("O coeficiente ficará abaixo de 0,01 !"));
    EXPECT_TRUE(f.tape.showed("Inicie a Tabela com uma data mais recente !"));
    for (const auto& r : f.rows()) EXPECT_EQ(r.t[0], Cell{}) << r.month.mm_yyyy();
    EXPECT_FALSE(f.has_month(Month(1944, 1))) << "no record added for the refused month";
    EXPECT_EQ(f.cell(2, Month(2020, 2)), (Cell{0.2, 6.0, "TR"})) << "table 2 untouched";
    // The name is padded with blanks to 12 characters, so the two trailing spaces are part of the
    // expected value.
    EXPECT_EQ(f.pub.NOM_IND1, "IND.EXCL.1  ");
    EXPECT_EQ(f.pub.MEU_IND1, "TABELA 01");
}

// Esc in the variation field discards the typed 2 but not the month: the name ABC is stored with
// variation 0. A zero variation leaves the chain where it was, so 10/2026 opens with the same
// coefficient c. Neither the completion nor the abandon notice may appear.
TEST(Composition, EscInTheOwnFieldsEndsQuietlyAfterTheMonth) {
    const auto official = testing::official_fixture();
    ExclProgram f(official);
    f.keys({ch('A')});
    f.type("01092026");
    f.keys({ch('Q')});
    f.type("ABC\r2");
    f.keys({key(Key::Esc)});   // the variation keeps what it held: 0
    run(f);
    const double c = row_of(official, Month(2026, 9))[Col::INDICE2];
    EXPECT_EQ(f.cell(1, Month(2026, 9)), (Cell{0.0, c, "ABC"}));
    EXPECT_EQ(f.cell(1, Month(2026, 10)), (Cell{0.0, c, ""}));
    EXPECT_FALSE(f.tape.showed("Cadastramento Concluído"));
    EXPECT_FALSE(f.tape.showed("Abandonando"));
}

// The menu item shows which era the routine settled on. A refused date does not end the routine:
// after the notice a menu still comes up, with the same item for month 13 as for a date before
// 1944.
TEST(Composition, FirstMonthsAndTheirEras) {
    struct Case {
        const char* what;
        const char* typed;
        const char* menu_item;   // shown by the first menu
        const char* message;     // on row 24 before the walk, or ""
    };
    const Case cases[] = {
        {"a day inside the month", "15031990", " C BTN         ", ""},
        {"month 13", "01131990", " C INCC/FGV    ", "Não é possível iniciar uma Tabela anterior a 01.01.1944 !"},
        {"before 1944", "01121943", " C INCC/FGV    ", "Não é possível iniciar uma Tabela anterior a 01.01.1944 !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExclProgram f(testing::official_fixture());
        f.keys({ch('A')});
        f.type(c.typed);
        // One script serves every case: the first pause outlasts the notice if there is one, then
        // Esc and S abandon the menu with nothing stored.
        f.keys({kNoticeOver, key(Key::Esc), ch('S'), kNoticeOver});
        run(f);
        EXPECT_TRUE(f.tape.showed(c.menu_item));
        if (*c.message) {
            EXPECT_TRUE(f.tape.showed(c.message));
        }
        EXPECT_TRUE(f.tape.showed("Abandonando o Cadastramento !"));
        EXPECT_TRUE(f.rows().empty());
    }
}

// The figure stored need not come from the series its name suggests, so each case pins the name
// and the variation together. Esc and S at the next month's menu end the walk, and the month
// already stored remains.
TEST(Composition, EraOptionsStoreTheirNameAndVariation) {
    const auto official = testing::official_fixture();
    struct Case {
        const char* what;
        const char* typed;
        char item;
        Month month;
        Cell expected;   // coefficient checked apart
    };
    const Case cases[] = {
        {"era 12, C: the TR figure under the IPC's name", "01011989", 'C', Month(1989, 1),
         {row_of(official, Month(1989, 1))[Col::MENS_TR], 0.0, "IPC/IBGE"}},
        {"era 14, L: 26,06 whatever the table holds", "01061987", 'L', Month(1987, 6), {26.06, 0.0, "IPC/IBGE"}},
        {"era 10, L: the TAASP figure", "01031990", 'L', Month(1990, 3), {1.5, 0.0, "IPC/IBGE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExclProgram f(official);
        f.keys({ch('A')});
        f.type(c.typed);
        f.keys({ch(c.item), key(Key::Esc), ch('S'), kNoticeOver});
        run(f);
        Cell got = f.cell(1, c.month);
        EXPECT_DOUBLE_EQ(got.ind, row_of(official, c.month)[Col::INDICE2]) << "IPC/IBGE starts from INDICE2";
        // The coefficient was checked just above against INDICE2, for example 1036 for 01/1989
        // (1000 + 36 months). Setting it to zero lets the whole cell be compared with an expected
        // value that holds 0.0 there.
        got.ind = 0.0;
        EXPECT_EQ(got, c.expected);
    }
}

// The item keeps its meaning, not its letter, when the menu changes between 12/1995 and 01/1996.
// Enter alone must accept it: an own index needs three Enters, for the item, the name and the
// variation, while TBF needs one.
TEST(Composition, TheRememberedChoiceCrossesIntoTheNextEra) {
    struct Case {
        char december;        // the item taken for 12/1995 (era 3)
        const char* keys;     // typed after it
        int enters;           // for 01/1996 (era 2): the remembered item, and its fields
        const char* january;  // name stored for 01/1996
    };
    const Case cases[] = {
        {'P', "ABC\r1\r", 3, "ABC"},   // P Meu Indice becomes Q Meu Indice
        {'O', "", 1, "TBF"},           // O TBF stays O TBF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.january);
        ExclProgram f(testing::official_fixture());
        f.keys({ch('A')});
        f.type("01121995");
        f.keys({ch(c.december)});
        f.type(c.keys);
        f.enters(c.enters);
        f.keys({key(Key::Esc), ch('S'), kNoticeOver});
        run(f);
        EXPECT_EQ(f.cell(1, Month(1996, 1)).des, c.january);
    }
}

// The name decides both the rounding and the starting coefficient. Two decimals are visible in the
// figures: with four, 10/2026 would hold 1489,4880 and 11/2026 would hold 1490,9775.
TEST(Composition, MinimumWageChainsToTwoDecimalsAndOwnTrNamesStartFromTheTr) {
    const auto official = testing::official_fixture();
    {
        SCOPED_TRACE("SAL. MIN.");
        ExclProgram f(official);
        f.keys({ch('A')});
        f.type("01092026");
        f.keys({ch('A')});   // A SAL.MIN. for 09/2026, then the remembered item for 10 to 12/2026
        f.enters(3);         // 12/2026 has no next wage in the table
        run(f);
        // IND_SM of 09/2026 is 1488; 1488 x 1,001 = 1489,488 -> 1489,49; x 1,001 = 1490,97949 -> 1490,98.
        EXPECT_EQ(f.cell(1, Month(2026, 9)), (Cell{0.1, 1488.0, "SAL. MIN."}));
        EXPECT_DOUBLE_EQ(f.cell(1, Month(2026, 10)).ind, 1489.49);
        EXPECT_DOUBLE_EQ(f.cell(1, Month(2026, 11)).ind, 1490.98);
        EXPECT_EQ(f.cell(1, Month(2026, 12)).des, "") << "the open month";
        EXPECT_TRUE(f.tape.showed("Cadastramento Concluído (2) !"));
    }
    {
        SCOPED_TRACE("an own name beginning with TR");
        ExclProgram f(official);
        f.keys({ch('A')});
        f.type("01052026");
        f.keys({ch('Q')});
        f.type("TRX\r0,5");
        f.keys({key(Key::Esc)});
        run(f);
        // BTN_TR for 05/2026 is 1 + 0,001 x 484 = 1,484. Own names such as MEU and ABC start from
        // INDICE2 instead, so the prefix TR alone makes the difference.
        EXPECT_DOUBLE_EQ(f.cell(1, Month(2026, 5)).ind, row_of(official, Month(2026, 5))[Col::BTN_TR]);
    }
}

// Two headers carry the code R and one carries Q, so the counts 2 and 1 are looked for on the
// screen. Esc leaves without a choice, and MINHA_TAB stays 0.
TEST(Composition, TheTableMenuShowsCountsAndStatus) {
    std::vector<ExclRow> rows = seven_of_table_2();
    ExclProgram f(testing::official_fixture(), rows);
    f.add_header("0001-25", 'R');
    f.add_header("0002-25", 'R');
    f.add_header("0003-25", 'Q');
    f.add_header("0004-25", '2');
    f.keys({key(Key::Esc)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Cad.de 01.2020 a 09.2020")) << "table 1";
    EXPECT_TRUE(f.tape.showed("Cad.de 01.2020 a 06.2020")) << "table 2";
    EXPECT_TRUE(f.tape.showed("Disponível"));
    EXPECT_TRUE(f.tape.showed("selecione Tabela Exclusiva, Consultar !"));
    EXPECT_EQ(f.pub.MINHA_TAB, 0);
    const std::string s = f.tape.dump("Planilhas");
    EXPECT_NE(s.find("  1"), std::string::npos);
    EXPECT_NE(s.find("  2"), std::string::npos);
}

// The table screen and the first-month screen come up over the drop-down boxes of the
// menus that lead to them: no cell of rows 2 to 22 that they do not draw keeps what was
// there.
TEST(Composition, TheScreensLeaveNothingOfWhatTheMenusDrew) {
    for (const bool first_month : {false, true}) {
        SCOPED_TRACE(first_month ? "the first month, one after today" : "the table menu, left with Esc");
        ExclProgram f(testing::official_fixture());
        // Rows 2 to 22 are filled with a character the screens do not use, so any # left
        // afterwards marks a cell that was not cleared.
        for (int r = 2; r <= 22; ++r) f.con.say(r, 0, std::string(80, '#'));
        if (first_month) {
            f.keys({ch('A')});
            f.type("01012030");
        } else {
            f.keys({key(Key::Esc)});
        }
        run(f);
        if (first_month) {
            EXPECT_TRUE(f.tape.showed("Não é possível iniciar uma Tabela posterior à data atual !"));
        }
        for (int r = 2; r <= 22; ++r) {
            const std::string row = platform::row_text(f.con.screen(), r);
            EXPECT_EQ(row.find('#'), std::string::npos) << r << ": " << row;
        }
    }
}

}  // namespace
}  // namespace trq
