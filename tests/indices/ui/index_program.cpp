/*
 * Sets up index tables in a scratch directory and lets tests look at the results. open_tables has
 * to run first, because positioning and reading back use the work area it opens. read_back goes
 * through the engine, while read_with_python starts a separate process that sees only what has
 * reached the file.
 */
#include "index_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "indices/ui/index_file.h"
#include "shared/work_tables.h"

namespace trq::testing {

namespace {

// The order is made current before go_top, so the table starts on the first record by key, not by
// position in the file.
platform::Table& open_with_order(IndexProgram& f, int area, const std::string& file, const std::string& alias,
                                 const char* index) {
    platform::Table& t = f.db.open(area, f.dir.path() / file, alias);
    t.add_order(order_spec(index_file(index)));
    t.set_order(1);
    t.go_top();
    return t;
}

// Collects standard output only. A command that cannot be started gives an empty string, and a
// line longer than the buffer arrives in parts that are joined again.
std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

}  // namespace

IndexProgram::IndexProgram() { pub.BRILHO = "+*"; }

void write_index_table(const std::filesystem::path& file, const indices::IndexTable& rows, const platform::Clock& clock,
                       std::span<const platform::FieldDecl> fields) {
    // Kept in a named variable because the span passed to create only points into it.
    const auto layout = index_table_fields();
    platform::Table::create(file, fields.empty() ? std::span<const platform::FieldDecl>(layout) : fields, clock);
    platform::Table t = platform::Table::open(file, clock);
    for (const auto& r : rows) {
        t.append_blank();
        t.put_text("MES_C", r.mes_c());
        t.put_text("ANO_C", r.ano_c());
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
            const auto col = static_cast<indices::Col>(i);
            // A column that the chosen layout lacks is skipped, which makes tables with a missing
            // field possible.
            if (auto id = t.find_field(indices::field(col).name)) t.put_number(*id, r[col]);
        }
    }
    t.close();
}

platform::Table& IndexProgram::open_tables(const indices::IndexTable& rows, std::span<const platform::FieldDecl> fields) {
    write_index_table(table_path(), rows, clock, fields);
    const auto excl = field_specs(kTabExclLayout);
    platform::Table::create(dir.path() / "TAB_EXCL.DBF", excl, clock);
    open_with_order(*this, area::EXCL, "TAB_EXCL.DBF", "EXCL", "ANOMES_B");
    // Opened last, so that area 1 is the one left selected.
    return open_with_order(*this, area::TABELAS, "TABELASB.DBF", "TABELAS", "ANOMES_C");
}

void IndexProgram::go_to_month(platform::Month m) {
    db.select(area::TABELAS);
    // seek relies on the year and month order set by open_tables. A failed ASSERT leaves this
    // function only, and the calling test runs on.
    ASSERT_TRUE(db.current().seek(m.yyyymm())) << m.mm_yyyy();
}

indices::IndexTable IndexProgram::read_back() {
    platform::Table& t = db.area(area::TABELAS);
    return indices::IndexFile::read(t).rows;
}

std::map<std::string, StoredMonth> IndexProgram::read_with_python() const {
    const std::string out =
        run("/usr/bin/python3 '" TRQ_INDICES_UI_TEST_DIR "/read_index_table.py' '" + table_path().string() + "'");
    std::map<std::string, StoredMonth> months;
    std::istringstream lines(out);
    // Each line is one record of NAME=value words separated by blanks. MES_C=02 and ANO_C=2021
    // give the key 202102, wherever they stand in the line; a repeated month replaces the earlier
    // one.
    for (std::string line; std::getline(lines, line);) {
        StoredMonth m;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            const auto eq = w.find('=');
            m[w.substr(0, eq)] = w.substr(eq + 1);
        }
        months[m["ANO_C"] + m["MES_C"]] = m;
    }
    return months;
}

double IndexProgram::number(const StoredMonth& month, const std::string& field) {
    auto it = month.find(field);
    if (it == month.end()) {
        ADD_FAILURE() << "no field " << field;
        return -1;
    }
    // A blank field counts as 0. Text after the number fails the test: 12x uses 2 of 3 characters.
    if (it->second.empty()) return 0.0;
    std::size_t used = 0;
    const double v = std::stod(it->second, &used);
    EXPECT_EQ(used, it->second.size()) << field << " = " << it->second;
    return v;
}

bool IndexProgram::showed(int row, std::string_view utf8) const {
    // Searches the screens kept since the start, so a notice that has since been overwritten is
    // still found.
    for (const auto& s : backend.screens)
        if (platform::row_text(s, row).find(utf8) != std::string::npos) return true;
    return false;
}

bool IndexProgram::showed(std::string_view utf8) const {
    for (int r = 0; r < platform::kRows; ++r)
        if (showed(r, utf8)) return true;
    return false;
}

}  // namespace trq::testing
