// The monthly entry and the deletion from the browse, with the coverage months scanned
// again afterwards.
#include <gtest/gtest.h>

#include "browse_program.h"
#include "indices/ui/browse.h"
#include "platform/console/color.h"
#include "shared/index_choice.h"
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

constexpr Pause kAnswerOver{4s};   // the pressed button, then the notice

// Stands for the monthly entry: the month after MVENCTO is appended with an IGP-DI index
// when the table lacks it; MM1 keeps the MVENCTO it was given.
void entry_appending_the_next_month(Program& p) {
    // MM1 is filled before the empty-date return below, so a test can tell that the entry ran even
    // when it had no month to work on.
    p.pub.MM1 = p.pub.MVENCTO;
    // The routine writes to whichever work area is selected, so the browse has to call it with the
    // index table selected.
    platform::Table& t = p.db.current();
    const auto day = platform::Date::parse(p.pub.MVENCTO);
    // With no rows in the table the browse passes "01.  .    ", which gives an empty date, and
    // nothing is appended.
    if (day.empty()) return;
    // The step carries over the year: 01.12.2024 leads to 01/2025, written below as "01" and
    // "2025".
    const Month next = Month::of(day).plus(1);
    // A next month that is already in the table leaves it unchanged. From 01.11.2024 the search
    // finds 12/2024, so the twelve rows stay twelve.
    if (t.seek(next.yyyymm())) return;
    t.append_blank();
    t.put_text("MES_C", platform::zero_pad(next.month(), 2));
    t.put_text("ANO_C", platform::zero_pad(next.year(), 4));
    t.put_number("INDICE2", 99.0);
}

// The text left in MM2 is only a trace: it lets a test see whether the browse called the second
// routine.
void simple_selic_rebuild(Program& p) { p.pub.MM2 = "CONVERTE"; }

const BrowseRoutines kRoutines{entry_appending_the_next_month, simple_selic_rebuild};

// 01/2024 .. 12/2024 with an IGP-DI index every month.
IndexTable year_2024() {
    IndexTable t = month_range(Month(2024, 1), 12);
    // The values differ by month, from 11.0 in January to 22.0 in December.
    for (auto& r : t) r.set(Col::INDICE2, 10.0 + r.month.month());
    return t;
}

std::string month_at(const platform::Screen& s, int row) { return BrowseProgram::text_of(s, row, 2, 7); }
bool highlighted(const platform::Screen& s, int row) {
    // One cell stands for the row: the first character of the month, at column 2, is compared with
    // the highlight colour.
    return s.at(row, 2).attr == platform::parse_colors("W+/r")[platform::ColorSlot::Standard];
}

// The browse opens on 11/2024, so one Down reaches 12/2024 before Ins. The two Rights first move
// to group 3, which makes the return to group 1 after the entry visible in COLUNA.
TEST(IndexBrowseEntry, InsertOnTheLastMonthAppendsTheNextAndScansTheCoverage) {
    BrowseProgram f;
    f.pub.TX_SELIC = "S";
    f.open_tables(year_2024());
    PESQIND(f.prg);
    // This fixes the starting point: the coverage ends at 12/2024 before the browse runs, so a
    // later value must come from the scan made after the entry.
    ASSERT_EQ(f.pub.MD('2'), "12.2024");
    f.keys({kNoticeOver, key(Key::Right), key(Key::Right), key(Key::Down), key(Key::Ins), kNoticeOver,
            key(Key::Esc)});
    browse_index_table(f.prg, kRoutines);
    EXPECT_EQ(f.pub.MM1, "01.12.2024") << "MVENCTO: the first day of the highlighted month";
    EXPECT_EQ(f.pub.MM2, "CONVERTE") << "simple Selic mode: IND_J_FED rebuilt after the entry";
    EXPECT_TRUE(f.showed(" Baixe Tabela de Índices atualizada, preferentemente, "));
    EXPECT_EQ(f.pub.MD('2'), "01.2025") << "the coverage reaches the new month";
    EXPECT_EQ(f.pub.COLUNA, 1);
    // Pauses are not counted as events. Right, Right, Down and Ins are events 0 to 3, which makes
    // Esc event 4.
    const auto& s = f.at(4);   // as Esc was read
    EXPECT_EQ(month_at(s, 16), "01/2025") << "the end-of-table view shows the appended month";
    // Thirteen months fill rows 4 to 16, and the highlight goes to the month before the last,
    // 12/2024 on row 15.
    EXPECT_TRUE(highlighted(s, 15));
    EXPECT_EQ(BrowseProgram::text_of(s, 3, 0, 8), " Mês/Ano") << "group 1 with the opening headings";
    EXPECT_EQ(BrowseProgram::text_of(s, 2, 17, 13), "Cadastramento") << "rows 1 and 2 given back";
}

TEST(IndexBrowseEntry, EnterTabAndTheLetterC) {
    struct Case { Event k; const char* mvencto; const char* notice; };
    const Case cases[] = {
        {key(Key::Enter), "01.11.2024", " Baixe Tabela de Índices atualizada, preferentemente, "},
        {key(Key::Tab), "01.11.2024", " pela Internet. Página - "},
        {Event::character('c'), "01.11.2024", " O cadastramento de Índices, preferentemente, deve ser "},
        {Event::character('C'), "01.11.2024", " efetivado pela rotina de Alteração de Índices. "},
    };
    for (const auto& c : cases) {
        // A new program for each case keeps the table and the recorded screens apart; showed()
        // searches every screen presented, so a shared one could find a notice from an earlier
        // case.
        BrowseProgram f;
        f.pub.TX_SELIC = "C";
        f.open_tables(year_2024());
        // Home first: "c" takes the month before the last wherever the highlight is.
        const bool letter = c.k.key == Key::Char;
        // Home puts the highlight on 01/2024, yet 01.11.2024 is still expected, which proves that
        // the letter does not use the highlighted row.
        if (letter) f.keys({kNoticeOver, key(Key::Home), c.k, kNoticeOver, key(Key::Esc)});
        else f.keys({kNoticeOver, c.k, kNoticeOver, key(Key::Esc)});
        browse_index_table(f.prg, kRoutines);
        EXPECT_EQ(f.pub.MM1, c.mvencto) << platform::describe(c.k);
        EXPECT_TRUE(f.showed(c.notice)) << platform::describe(c.k);
        EXPECT_EQ(f.pub.MM2, "") << "compound mode: no simple rebuild";
        EXPECT_EQ(f.months_in_table().size(), 12u) << "11/2024 had its next month already";
    }
}

TEST(IndexBrowseEntry, OnlyTheLastMonthCanBeDeleted) {
    BrowseProgram f;
    f.open_tables(year_2024());
    PESQIND(f.prg);
    // Three attempts run in one session: a refusal on 11/2024, a declined question on 12/2024 and
    // a confirmed one. Down comes before each of the last two so that Del acts on the last month.
    f.keys({kNoticeOver,
            key(Key::Del), kNoticeOver,                                  // 11/2024: refused
            key(Key::Down), key(Key::Del), kNoticeOver, Event::character('n'), kAnswerOver,   // 12/2024, Não
            key(Key::Down), key(Key::Del), kNoticeOver, Event::character('s'), kAnswerOver,   // 12/2024, Sim
            key(Key::Esc)});
    browse_index_table(f.prg, kRoutines);
    EXPECT_TRUE(f.showed(" Somente o último mês da Tabela de Índices pode ser excluído: "));
    EXPECT_TRUE(f.showed("Confirma a Exclusão deste Registro (S/N) ?"));
    // The warning comes before the question, its two lines together.
    EXPECT_TRUE(f.showed(" A exclusao de um Registro deixará "));
    EXPECT_TRUE(f.showed(" a Tabela de Índices Inconsistente ! "));
    bool warned = false, asked_after = false;
    // The screens are read in the order they were presented, up to the first one with the
    // question. The warning is tested first, so a screen that shows both counts as being in order;
    // if the question never appears, asked_after stays false and the test fails.
    for (const auto& s : f.backend.presented) {
        std::string shown;
        for (int r = 0; r < platform::kRows; ++r) shown += platform::row_text(s, r);
        if (shown.find(" a Tabela de Índices Inconsistente ! ") != std::string::npos) warned = true;
        if (shown.find("Confirma a Exclusão deste Registro") != std::string::npos) {
            asked_after = warned;
            break;
        }
    }
    EXPECT_TRUE(asked_after) << "the warning before the question";
    EXPECT_TRUE(f.showed(" Registro não excluído ! "));
    EXPECT_TRUE(f.showed(" Registro excluído ! "));
    const auto months = f.months_in_table();
    ASSERT_EQ(months.size(), 11u);
    EXPECT_EQ(months.back(), "11.2024");
    EXPECT_EQ(f.pub.MD('2'), "11.2024") << "the coverage no longer counts the deleted month";
    // The last event read is the Esc, so this is the final view of the browse.
    const auto& s = f.at(f.backend.at_event.size() - 1);
    EXPECT_EQ(month_at(s, 14), "11/2024") << "the end-of-table view after the deletion";
    EXPECT_EQ(BrowseProgram::row_of(s, 15), std::string(80, ' '));
    EXPECT_TRUE(highlighted(s, 13));
    // Eleven months remain on rows 4 to 14 with 10/2024 highlighted, which is record 10. The total
    // stays at 12 because deletion only marks the record.
    EXPECT_EQ(BrowseProgram::text_of(s, 23, 65, 11), "   10/   12") << "the record count still counts it";
    // The mark reached the file: an independent reader sees 11 records and 1 deleted.
    const std::string read = testing::run_command(
        "/usr/bin/python3 -c \"from dbfread import DBF; t = DBF('" + (f.dir / "TABELASB.DBF").string() +
        "', load=True); print(len(t.records), len(t.deleted), t.deleted[0]['MES_C'] if t.deleted else '')\"");
    // The three values are the live records, the deleted ones and the month of the first deleted
    // one. The table is still open in its work area here, so the mark must already have been
    // written to disk.
    EXPECT_EQ(read, "11 1 12\n");
}

// The single month is also the last one, so the rule that only the last month can go would allow
// it; a separate refusal has to keep it.
TEST(IndexBrowseEntry, TheOnlyMonthOfTheTableStays) {
    BrowseProgram f;
    IndexTable one = month_range(Month(2024, 1), 1);
    one[0].set(Col::INDICE2, 1.0);
    f.open_tables(one);
    f.keys({kNoticeOver, key(Key::Del), kNoticeOver, key(Key::Esc)});
    browse_index_table(f.prg, kRoutines);
    EXPECT_TRUE(f.showed(" O único mês da Tabela de Índices não pode ser excluído ! "));
    EXPECT_EQ(f.months_in_table().size(), 1u);
}

TEST(IndexBrowseEntry, AnEmptyTableShowsNoRowsAndTheEntryFindsNoMonth) {
    BrowseProgram f;
    f.open_tables({});
    f.keys({kNoticeOver, key(Key::Down), key(Key::Del), key(Key::Ins), kNoticeOver, key(Key::Esc)});
    browse_index_table(f.prg, kRoutines);
    // Event 1 is the Del, so this screen shows the result of Down on a table without rows.
    EXPECT_EQ(BrowseProgram::row_of(f.at(1), 4), std::string(80, ' '));
    EXPECT_EQ(f.pub.MM1, "01.  .    ") << "the entry is run on the empty month";
}

// INDICES runs the program's monthly entry: its screen for the highlighted month; Esc in
// its form writes nothing and the browse goes on.
TEST(IndexBrowseEntry, IndicesRunsTheMonthlyEntry) {
    BrowseProgram f;
    f.pub.TX_SELIC = "C";
    f.open_tables(year_2024());
    // The first Esc closes the entry form and the second leaves the browse; the pauses between
    // them let timed notices run out.
    f.keys({kNoticeOver, key(Key::Down), key(Key::Ins), kNoticeOver, key(Key::Esc), kNoticeOver, key(Key::Esc)});
    INDICES(f.prg);
    EXPECT_TRUE(f.showed("Cadastramento/Alteração da Variação/Inflação do mês 12/2024 (*)"));
    EXPECT_EQ(f.months_in_table().size(), 12u) << "nothing written after Esc";
    EXPECT_EQ(f.pub.MD('2'), "12.2024");
}

}  // namespace
}  // namespace trq
