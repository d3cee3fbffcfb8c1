/*
 * Checks the round trip of an index table: read into rows, changed in memory, written back as
 * differences. Each test builds a table of its own through IndexProgram, edits file.rows and calls
 * write, which returns a refusal or nothing. The stored result is then checked from outside the
 * engine, as file bytes or through python, so the table has to be committed first.
 */
#include "indices/ui/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "index_program.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"

namespace trq::indices {
namespace {

using platform::FieldDecl;
using platform::Month;
using testing::IndexProgram;
using testing::read_file;

// Gives the program's layout with one field resized. A name that is not in it leaves the layout
// unchanged.
std::vector<FieldDecl> layout_with(std::string_view name, int width, int decimals) {
    auto fields = testing::index_table_fields();
    for (auto& f : fields)
        if (f.name == name) {
            f.width = width;
            f.decimals = decimals;
        }
    return fields;
}

std::vector<FieldDecl> layout_without(std::string_view name) {
    auto fields = testing::index_table_fields();
    std::erase_if(fields, [&](const FieldDecl& f) { return f.name == name; });
    return fields;
}

MonthRow month(int year, int mm, double igp) {
    MonthRow r(Month(year, mm));
    r.set(Col::INDICE2, igp);
    return r;
}

// Stores the key as plain text without building a Month, which is what lets a test put in month 13
// or a blank key.
void append_raw(platform::Table& t, std::string_view mes, std::string_view ano, double igp) {
    t.append_blank();
    t.put_text("MES_C", mes);
    t.put_text("ANO_C", ano);
    t.put_number("INDICE2", igp);
}

TEST(IndexFile, ReadsMonthsInKeyOrderAndLeavesOutWhatIsNoMonth) {
    IndexProgram f;
    // March is stored before January, so record order and key order differ, and a read in record
    // order would fail below.
    platform::Table& t = f.open_tables({month(2021, 3, 30.0), month(2021, 1, 10.0)}, layout_without("JAM_3"));
    append_raw(t, "13", "2021", 99.0);   // no month
    append_raw(t, "02", "2021", 20.0);
    append_raw(t, "02", "2021", 21.0);   // the same month again: the first in key order counts
    append_raw(t, "  ", "    ", 98.0);   // a blank record
    t.go_to(2);
    IndexFile file = IndexFile::read(t);
    // Six records give three rows: month 13, the second 02/2021 and the blank record drop out. The
    // values 99, 21 and 98 would give them away.
    ASSERT_EQ(file.rows.size(), 3u);
    const double igp[] = {10.0, 20.0, 30.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file.rows[i].month, Month(2021, static_cast<int>(i) + 1));
        EXPECT_EQ(file.rows[i][Col::INDICE2], igp[i]);
        EXPECT_EQ(file.rows[i][Col::JAM_3], 0.0);   // a column the file lacks reads 0
    }
    EXPECT_EQ(t.recno(), 2u) << "the position is kept";
    EXPECT_EQ(file.pending_months(), 0u);
}

// A month changed in one column has only that column rewritten: MENS_TR, stored with more
// decimals than the program keeps, stays as the file had it. An inserted month is appended.
TEST(IndexFile, WritesTheChangedColumnsAndAppendsNewMonths) {
    IndexProgram f;
    MonthRow feb = month(2021, 2, 20.0);
    platform::Table& t = f.open_tables({month(2021, 1, 10.0), feb}, layout_with("MENS_TR", 19, 8));
    t.go_to(2);
    t.put_number("MENS_TR", 0.12345678);
    t.commit();
    // Going past the last record puts the table at its end, a position with no record to return
    // to, which write has to restore even after appending one.
    t.go_bottom();
    t.skip();   // at the end
    IndexFile file = IndexFile::read(t);
    EXPECT_EQ(file.rows[1][Col::MENS_TR], 0.1235);   // as the program reads it
    file.rows[1].set(Col::INDICE2, 20.5);
    MonthRow mar = month(2021, 3, 31.25);
    mar.set(Col::JAM_6, 1.234567);
    file.rows.push_back(mar);
    // February has a changed column and March is new; January is untouched and does not count.
    EXPECT_EQ(file.pending_months(), 2u);
    ASSERT_FALSE(file.write(t));
    EXPECT_TRUE(t.eof()) << "the end stays the end after the append";
    EXPECT_EQ(file.pending_months(), 0u) << "the file is the new starting point";
    t.commit();

    auto stored = f.read_with_python();
    ASSERT_EQ(stored.size(), 3u);
    // Rewriting the column from the row would have stored 0.12350000, the value rounded to 4
    // decimals.
    EXPECT_EQ(stored["202102"]["MENS_TR"], "0.12345678");
    EXPECT_EQ(stored["202102"]["INDICE2"], "20.5000");
    EXPECT_EQ(stored["202101"]["INDICE2"], "10.0000");
    EXPECT_EQ(stored["202103"]["INDICE2"], "31.2500");
    EXPECT_EQ(stored["202103"]["JAM_6"], "1.234567");
    EXPECT_EQ(stored["202103"]["BTN_TR"], "0.00000000") << "an appended month has every column";
    EXPECT_EQ(t.record_count(), 3u);
}

TEST(IndexFile, AValueTooWideOrAColumnTheFileLacksWritesNothing) {
    struct Case {
        const char* what;
        std::vector<FieldDecl> layout;
        Col col;
        double value;
        const char* line1;
    };
    // A width of 8 with 4 decimals leaves three integer digits. 12345.6789 needs 10 characters,
    // while the 10, 20 and 30 of the other months fit.
    const Case cases[] = {
        {"too wide", layout_with("INDICE2", 8, 4), Col::INDICE2, 12345.6789,
         " O valor 12.345,6789 de INDICE2 do mês 02.2021 não cabe na Tabela de Índices ! "},
        {"missing column", layout_without("JAM_3"), Col::JAM_3, 0.5,
         " A Tabela de Índices não tem o campo JAM_3 (mês 02.2021) ! "},
    };
    for (const auto& c : cases) {
        IndexProgram f;
        platform::Table& t = f.open_tables({month(2021, 1, 10.0), month(2021, 2, 20.0)}, c.layout);
        // Brings the file up to date before its bytes are taken, so that a later difference can
        // come only from write.
        t.commit();
        const std::string before = read_file(f.table_path());
        IndexFile file = IndexFile::read(t);
        // All rows have to be checked before the first is written. A write that went month by
        // month would store this 5 before it came to the refusal in February.
        file.rows[0].set(Col::INDICE4, 5.0);   // a change that would fit, in an earlier month
        file.rows[1].set(c.col, c.value);
        file.rows.push_back(month(2021, 3, 30.0));
        const auto refused = file.write(t);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(platform::cp850_to_utf8(refused->line1), c.line1) << c.what;
        EXPECT_EQ(refused->line2, " Nada foi gravado. ");
        // Without this commit, a change still held in memory would escape the comparison of bytes.
        t.commit();
        EXPECT_TRUE(read_file(f.table_path()) == before) << c.what << ": not a byte written";
        EXPECT_EQ(t.record_count(), 2u);
    }
}

TEST(IndexFile, AColumnLeftUnreadIsNeverWritten) {
    IndexProgram f;
    platform::Table& t = f.open_tables({month(2021, 1, 10.0)});
    // INDICE2 is not among the columns read, so its row value is 0 although the file holds 10.
    // Changing it makes write throw instead of returning a refusal, and the stored 10 survives.
    const std::array cols{Col::VAR_SELIC, Col::SELIC};
    IndexFile file = IndexFile::read(t, cols);
    EXPECT_EQ(file.rows[0][Col::INDICE2], 0.0);
    file.rows[0].set(Col::SELIC, 1.0);
    EXPECT_FALSE(file.write(t));
    file.rows[0].set(Col::INDICE2, 11.0);
    EXPECT_THROW((void)file.write(t), std::logic_error);
    t.commit();
    EXPECT_EQ(f.read_with_python()["202101"]["INDICE2"], "10.0000");
}

}  // namespace
}  // namespace trq::indices
