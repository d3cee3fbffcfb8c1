// Program directories for the start-up tests: the index table and the event table as a
// delivery brings them, worksheets already entered, a publication calendar, a stored
// settings file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/clock.h"

namespace trq::testing {

/// One month of the index table with a value in the mixed series (code 0) and in the
/// first series (code 1).
struct IndexMonth {
    int month, year;
    double value;
};

/// TABELASB.DBF with every column of the index table, one record per month given.
void make_index_table(const std::filesystem::path& dir, const platform::Clock& clock,
                      const std::vector<IndexMonth>& months);
/// DADOSB.DBF, empty, with the layout of the event table.
void make_event_table(const std::filesystem::path& dir, const platform::Clock& clock);
/// The two delivered tables, the index table holding 01.2026 to 11.2026.
void make_delivered_tables(const std::filesystem::path& dir, const platform::Clock& clock);
/// PLAN_ESP.DBF and PLAN_GER.DBF with the given worksheet numbers, one record each.
void make_worksheets(const std::filesystem::path& dir, const platform::Clock& clock,
                     const std::vector<std::string>& numbers);
/// A settings file with the defaults, the clean-exit mark `normal` and the user's name.
void write_settings_file(const std::filesystem::path& dir, char normal, const std::string& name = "");
/// The settings record as stored (unscrambled, without the 0x1A); empty when missing.
[[nodiscard]] std::string stored_settings(const std::filesystem::path& dir);
/// Names of the entries of a directory, sorted.
[[nodiscard]] std::vector<std::string> entries(const std::filesystem::path& dir);

}  // namespace trq::testing
