// TABELAS on the memory console: the list, the one-month edit with the table chained
// again, the refused edits, the removal of a month from one table.
#include <gtest/gtest.h>

#include "exclusive/ui/exclusive_routines.h"
#include "excl_program.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/work_tables.h"
#include "worksheet/consistency.h"

namespace trq {
namespace {

using platform::Key;
using platform::Month;
using testing::Cell;
using testing::ch;
using testing::ExclProgram;
using testing::ExclRow;
using testing::key;
using testing::kNoticeOver;

// 4 decimals, and the real's 2750 on leaving 06/1994: the chain worked by hand.
double by_hand(double c, Month m, double v) {
    // Rounds at each month and not once at the end, so that a long chain agrees with the stored
    // coefficients in the fourth decimal and can be compared exactly.
    double n = platform::round_to(c * (1.0 + v / 100.0), 4);
    // The division comes after the month's own variation and is rounded again; the result is the
    // coefficient of 07/1994.
    if (m == Month(1994, 6)) n = platform::round_to(n / 2750.0, 4);
    return n;
}

// Table 3 "ABC" at 1 % a month from 100 over `count` months from `first`, then its open
// month; tables 1, 2 and 4 with figures of their own in the same records.
std::vector<ExclRow> four_tables(Month first = Month(2025, 1), int count = 12, double start = 100.0) {
    std::vector<ExclRow> rows;
    double c = start;
    // Runs one step past `count` to add the open month, so the file holds `count` + 1 records.
    for (int i = 0; i <= count; ++i) {
        const Month m = first.plus(i);
        ExclRow r{m, {}, false};
        r.t[0] = {0.5, 10.0 + i, "CDI"};
        r.t[1] = {0.25, 20.0 + i, "TR"};
        // A record holds the coefficient before its own variation is applied: 100 in 01/2025, 101
        // in 02/2025, 102,01 in 03/2025. The open month has the coefficient reached, but variation
        // 0 and no name.
        r.t[2] = {i < count ? 1.0 : 0.0, c, i < count ? "ABC" : ""};
        r.t[3] = {0.75, 40.0 + i, "INPC/IBGE"};
        rows.push_back(r);
        // Moves `c` on after the row is stored; doing it earlier would shift the chain by one
        // month.
        c = by_hand(c, m, 1.0);
    }
    return rows;
}

void run(ExclProgram& f) { f.run(TABELAS); }

TEST(ExclusiveBrowse, NothingToShow) {
    ExclProgram f(testing::official_fixture());
    run(f);
    EXPECT_TRUE(f.tape.showed("Não há Tabelas Exclusivas cadastradas !"));
    EXPECT_EQ(f.pub.SEGUIR.text(), "N");
    EXPECT_EQ(f.pub.OP, 2);
    EXPECT_EQ(f.pub.OP6, 7);
}

TEST(ExclusiveBrowse, OpensAtTheEnd) {
    struct Case {
        int records;
        int highlighted_row;
        const char* top_month;
    };
    // With 30 records the list is scrolled and its top line is the twelfth month. With 5 it fits,
    // so the top is the first month and the highlight is on the last, four rows below row 4.
    const Case cases[] = {{30, 21, "12/2025"}, {5, 8, "01/2025"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        // One less than the records wanted, because `four_tables` adds the open month.
        ExclProgram f(testing::official_fixture(), four_tables(Month(2025, 1), c.records - 1));
        f.keys({kNoticeOver});
        // With the opening notice dismissed and no key left, the wait of the list throws, which
        // leaves the console as the user would see it at that moment.
        EXPECT_THROW(TABELAS(f.prg), platform::ScriptExhausted) << "the list waits for a key";
        const auto& s = f.con.screen();
        EXPECT_EQ(platform::text_at(s, 4, 14, 7), c.top_month);
        EXPECT_EQ(s.at(c.highlighted_row, 14).attr,
                  platform::parse_colors("W+/r")[platform::ColorSlot::Standard]);
    }
}

TEST(ExclusiveBrowse, AnEditInTheMiddleOfTableThreeChainsOnlyTableThree) {
    const auto rows = four_tables();
    ExclProgram f(testing::official_fixture(), rows);
    f.keys({kNoticeOver, key(Key::Home)});
    for (int i = 0; i < 5; ++i) f.keys({key(Key::Down)});   // 06/2025
    // Two moves to the right go from table 1 to table 3, and Enter opens the edit of 06/2025. The
    // Enter after the letter keeps the name ABC, as the check on the edited cell shows.
    f.keys({key(Key::Right), key(Key::Right), key(Key::Enter), ch('Q'), key(Key::Enter)});
    f.type("2,5\r");
    f.keys({kNoticeOver, key(Key::Esc)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Edição do 06/2025 Concluída"));
    // The edited month keeps its own coefficient, since a variation acts on the month after it;
    // the chain is therefore followed from this value.
    double c = rows[5].t[2].ind;
    for (int i = 5; i <= 12; ++i) {
        const Month m = Month(2025, 1).plus(i);
        const Cell got = f.cell(3, m);
        EXPECT_DOUBLE_EQ(got.ind, c) << m.mm_yyyy();
        // 2,5 applies once, on leaving 06/2025, then 1 % again up to the open month. 105,1010 x
        // 1,025 gives 107,7285 for 07/2025, where it was 106,1520.
        c = by_hand(c, m, i == 5 ? 2.5 : (i < 12 ? 1.0 : 0.0));
        // The other tables share these records, so writing the new chain must leave their cells
        // untouched.
        for (int n : {1, 2, 4}) EXPECT_EQ(f.cell(n, m), rows[static_cast<std::size_t>(i)].t[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_EQ(f.cell(3, Month(2025, 6)), (Cell{2.5, rows[5].t[2].ind, "ABC"}));
    EXPECT_EQ(f.cell(3, Month(2025, 5)), rows[4].t[2]) << "the months before stay";
}

TEST(ExclusiveBrowse, ConsistencyTellsTheWorksheetOnTheTableChanged) {
    const auto rows = four_tables();
    ExclProgram f(testing::official_fixture(), rows);
    f.add_header("0001-25", 'S');
    platform::Table& esp = f.db.area(area::PLAN1);
    esp.append_blank();
    esp.put_text(fld::PLANILHA, "0001-25");
    esp.put_number(fld::FLS, 1);
    esp.put_text(fld::DT_VENCTO, "10.07.2025");
    esp.put_text(fld::DT_ATUALIZ, "31.12.2025");
    // The worksheet stores the coefficients in force when it was calculated: `rows[6]` is 07/2025,
    // the month due, and `rows[11]` is 12/2025, the month of the update.
    esp.put_number(fld::COEF_VC, rows[6].t[2].ind);
    esp.put_number(fld::COEF_PG, rows[11].t[2].ind);
    f.pub.MPLANILHA = "0001-25";
    // The first run shows that the worksheet agrees with the table, so the later message can be
    // put down to the edit alone.
    CONSIST(f.prg);
    EXPECT_TRUE(f.tape.showed("Planilha Consistente !"));
    f.keys({kNoticeOver, key(Key::Home)});
    for (int i = 0; i < 5; ++i) f.keys({key(Key::Down)});
    f.keys({key(Key::Right), key(Key::Right), key(Key::Enter), ch('Q'), key(Key::Enter)});
    f.type("2,5\r");
    f.keys({kNoticeOver, key(Key::Esc)});
    run(f);
    // The edit of 06/2025 changes the coefficients from 07/2025 on, so both stored values now
    // differ from the table.
    CONSIST(f.prg);
    EXPECT_TRUE(f.tape.showed("O índice desta Planilha foi Alterado !"));
}

TEST(ExclusiveBrowse, RefusedEditsLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        int months;   // before the open month
        double start;
        const char* variation;
        const char* notice;
        bool closes;   // ESTOURO3 ends the screen
    };
    const Case cases[] = {
        {"over the limit", 1, 9'900'000'000.0, "2\r", "Limite do Índice Excedido", true},
        {"below 0,01", 3, 100.0, "-99,9999\r", "O coeficiente ficará abaixo de 0,01 !", false},
        {"Meu Indice with Enter twice rewrites the month unchanged", 3, 100.0, "\r", "Concluída", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExclProgram f(testing::official_fixture(), four_tables(Month(2025, 1), c.months, c.start));
        // The whole file is compared, so a partial write to a later month or to another table
        // would be noticed as well.
        const std::string before = f.file_bytes();
        f.keys({kNoticeOver, key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Enter), ch('Q'),
                key(Key::Enter)});
        f.type(c.variation);
        // These keys are for the list that comes back after the edit; when the screen closes by
        // itself there is nothing left to read them.
        if (!c.closes) f.keys({kNoticeOver, kNoticeOver, key(Key::Esc)});
        run(f);
        EXPECT_TRUE(f.tape.showed(c.notice));
        EXPECT_EQ(f.file_bytes(), before);
    }
}

TEST(ExclusiveBrowse, AMonthWithoutCoefficientIsNotEdited) {
    auto rows = four_tables(Month(2025, 1), 3);
    // Empties the cell of table 3 in 01/2025. The record stays because the other tables still use
    // it, so the list can stand on a month with no coefficient.
    rows[0].t[2] = {};
    ExclProgram f(testing::official_fixture(), rows);
    const std::string before = f.file_bytes();
    f.keys({kNoticeOver, key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Enter), ch('B'), kNoticeOver,
            key(Key::Esc)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Não é possível Editar um Índice sem Coeficiente !"));
    EXPECT_EQ(f.file_bytes(), before);
}

TEST(ExclusiveBrowse, EditingJune1994DividesJulyByTwoThousandSevenHundredFifty) {
    // The records run from 05/1994 to 08/1994. The start of 2.750.000 is worth 1000 after the
    // division by 2750, so the result keeps enough digits to check.
    ExclProgram f(testing::official_fixture(), four_tables(Month(1994, 5), 3, 2'750'000.0));
    f.keys({kNoticeOver, key(Key::Home), key(Key::Down), key(Key::Right), key(Key::Right), key(Key::Enter)});
    f.keys({ch('N'), key(Key::Enter)});   // era 5 (07/1994)? No: 06/1994 is era 6, N Meu Indice
    f.type("0,25\r");
    f.keys({kNoticeOver, key(Key::Esc)});
    run(f);
    // 2.750.000 x 1,01 (05/1994) = 2.777.500; x 1,0025 = 2.784.443,75; / 2750 = 1012,5250.
    EXPECT_DOUBLE_EQ(f.cell(3, Month(1994, 7)).ind, 1012.525);
}

TEST(ExclusiveBrowse, DelTakesTheMonthFromTheTableShownOnly) {
    auto rows = four_tables(Month(2025, 1), 3);
    rows[1].t[0] = rows[1].t[2] = rows[1].t[3] = {};   // 02/2025 only in table 2
    ExclProgram f(testing::official_fixture(), rows);
    // The list goes back to table 1 and its end after a removal, so the second one has to find its
    // place again with Home, Down and Right. Down still reaches 02/2025, because the record of
    // 01/2025 survives the first removal.
    f.keys({kNoticeOver, key(Key::Home), key(Key::Right), key(Key::Del), kNoticeOver, ch('S'), kNoticeOver,
            kNoticeOver, key(Key::Home), key(Key::Down), key(Key::Right), key(Key::Del), kNoticeOver, ch('S'),
            kNoticeOver, kNoticeOver, key(Key::Esc)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Confirma a Exclusão do mês 01/2025 da TABELA 02 (S/N) ?"));
    EXPECT_EQ(f.cell(2, Month(2025, 1)), Cell{});
    // The other three tables still have figures in 01/2025, so just the cell of table 2 is emptied
    // and the record stays.
    for (int n : {1, 3, 4}) EXPECT_EQ(f.cell(n, Month(2025, 1)), rows[0].t[static_cast<std::size_t>(n - 1)]);
    EXPECT_FALSE(f.has_month(Month(2025, 2))) << "empty in every table: the record goes";
    EXPECT_EQ(f.cell(3, Month(2025, 3)), rows[2].t[2]) << "nothing chained again";
}

TEST(ExclusiveBrowse, AfterDelTheListShowsTableOneFromItsEnd) {
    // The return to table 1 is the same whether the removal is confirmed or refused; what differs
    // is the notice and the cell.
    for (char answer : {'S', 'N'}) {
        SCOPED_TRACE(answer);
        const auto rows = four_tables(Month(2025, 1), 3);
        ExclProgram f(testing::official_fixture(), rows);
        f.keys({kNoticeOver, key(Key::Home), key(Key::Right), key(Key::Right), key(Key::Del), kNoticeOver,
                ch(answer), kNoticeOver, kNoticeOver});
        EXPECT_THROW(TABELAS(f.prg), platform::ScriptExhausted) << "the list waits for a key";
        EXPECT_EQ(f.pub.COLUNA, 1);
        EXPECT_EQ(platform::text_at(f.con.screen(), 3, 1, 10), "IND.EXCL.1");
        // Four records fill rows 4 to 7, so the open month, 04/2025, stands on row 7.
        EXPECT_EQ(platform::text_at(f.con.screen(), 7, 14, 7), "04/2025") << "the last month on the last row";
        EXPECT_TRUE(f.tape.showed(answer == 'S' ? "Registro excluído !" : "Registro não excluído !"));
        EXPECT_EQ(f.cell(3, Month(2025, 1)), answer == 'S' ? Cell{} : rows[0].t[2]);
    }
}

TEST(ExclusiveBrowse, ArrowsStopAtTheFirstAndLastTable) {
    ExclProgram f(testing::official_fixture(), four_tables(Month(2025, 1), 3));
    // The first Left is refused at table 1, three moves right reach table 4, and the fourth is
    // refused there. Each refusal shows a notice that has to end before the next key is read.
    f.keys({kNoticeOver, key(Key::Left), kNoticeOver, key(Key::Right), key(Key::Right), key(Key::Right),
            key(Key::Right), kNoticeOver, key(Key::Esc)});
    run(f);
    EXPECT_TRUE(f.tape.showed("Pressione a Seta da Direita para ver mais Índices !"));
    EXPECT_TRUE(f.tape.showed("Pressione a Seta da Esquerda para voltar !"));
    // The refused move must not count, or the column would be 5.
    EXPECT_EQ(f.pub.COLUNA, 4);
}

}  // namespace
}  // namespace trq
