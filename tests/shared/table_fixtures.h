// Helpers of the work-table tests: small tables written through the engine, the index
// table fixture, screen captures taken while a routine waits, and commands whose output
// a test reads (the independent DBF readers).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/text/cp850.h"
#include "support/program_fixture.h"

namespace trq::testing {

/// A field value to write: text, or number when `text` is null.
struct FieldValue {
    const char* field;
    const char* text = nullptr;
    double number = 0;
};
using Row = std::vector<FieldValue>;

/// Appends rows to an existing table; `deleted` marks the rows whose index is listed.
inline void append_rows(const std::filesystem::path& file, const platform::Clock& clock, const std::vector<Row>& rows,
                        const std::vector<int>& deleted = {}) {
    platform::Table t = platform::Table::open(file, clock);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        t.append_blank();
        for (const auto& c : rows[i]) {
            if (c.text)
                t.put_text(c.field, platform::cp850(c.text));
            else
                t.put_number(c.field, c.number);
        }
        for (int d : deleted)
            if (static_cast<std::size_t>(d) == i) t.mark_deleted();
    }
    t.close();
}

/// The index table with the columns the opening reads (month, year) and one value, one
/// record per month from 01.2024.
inline void make_tabelasb(ProgramFixture& f, int months) {
    const auto file = f.dir / "TABELASB.DBF";
    platform::Table::create(file, std::vector<platform::FieldDecl>{{"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0},
                                                                  {"VAR_SELIC", 'N', 8, 4}},
                            f.clock);
    std::vector<Row> rows;
    static const char* const kMonths[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    for (int m = 0; m < months; ++m) rows.push_back({{"MES_C", kMonths[m % 12]}, {"ANO_C", m < 12 ? "2024" : "2025"},
                                                     {"VAR_SELIC", nullptr, 0.5 + m}});
    append_rows(file, f.clock, rows);
}

/// The screen while a routine waits: F10 is bound to take it, so a script can put F10
/// before the key that ends the wait.
struct ScreenGrab {
    explicit ScreenGrab(ProgramFixture& f) : fixture(f) {
        f.con.bind(platform::Key::F10, [this] { shots.push_back(fixture.con.screen()); });
    }
    [[nodiscard]] std::string text(std::size_t shot, int row, int col, int len) const {
        return platform::text_at(shots.at(shot), row, col, len);
    }
    [[nodiscard]] std::string row(std::size_t shot, int r) const { return platform::row_text(shots.at(shot), r); }
    ProgramFixture& fixture;
    std::vector<platform::Screen> shots;
};

/// Output lines of a command; the test fails when it exits with an error.
inline std::vector<std::string> command_lines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "popen " << command;
        return lines;
    }
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << command << "\n" << out;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t nl = out.find('\n', at);
        lines.push_back(out.substr(at, nl - at));
        at = nl == std::string::npos ? out.size() : nl + 1;
    }
    return lines;
}

/// Names of the files in a directory, sorted.
inline std::vector<std::string> file_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace trq::testing
