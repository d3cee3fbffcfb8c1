// The work areas: five numbered places, each holding one open table under its alias,
// with its own position and orders. One area is selected at a time.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/table.h"

namespace trq::platform {

/// The program's five tables: area number, table file name, alias and index files.
struct WorkArea {
    int number;
    std::string_view table;
    std::string_view alias;
    std::array<std::string_view, 2> orders;   // empty when the table has one order
};

inline constexpr std::array<WorkArea, 5> kWorkAreas{{
    {1, "TABELASB", "TABELAS", {"ANOMES_C", ""}},
    {2, "PLAN_ESP", "PLAN1", {"DADOS2", "DADOS3"}},
    {3, "PLAN_GER", "PLAN2", {"DADOS4", ""}},
    {4, "DADOSB", "DADOS", {"PANVEN2", ""}},
    {5, "TAB_EXCL", "EXCL", {"ANOMES_B", ""}},
}};

class Tables {
public:
    static constexpr int kAreaCount = 5;

    explicit Tables(const Clock& clock) : clock_(clock) {}
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    /// Closes every table, keeping quiet about failures (call close_all() to see them).
    ~Tables();

    /// Opens a table in an area (closing what the area held) and selects that area.
    Table& open(int area, const std::filesystem::path& file, std::string alias);
    void close(int area);
    /// Closes every area; the first failure is reported after all were tried.
    void close_all();
    /// Commits every open table; the first failure is reported after all were tried.
    void commit_all();

    void select(int area);
    [[nodiscard]] int selected() const { return selected_; }
    /// The table of the selected area.
    [[nodiscard]] Table& current() { return area(selected_); }
    /// The table of an area by number or alias (any case); TableError NotOpen when none.
    [[nodiscard]] Table& area(int number);
    [[nodiscard]] Table& area(std::string_view alias);
    [[nodiscard]] bool is_open(int number) const;
    [[nodiscard]] const std::string& alias(int number) const;
    [[nodiscard]] const Clock& clock() const { return clock_; }

private:
    struct Slot {
        std::optional<Table> table;
        std::string alias;
    };
    Slot& slot(int number);
    [[nodiscard]] const Slot& slot(int number) const;

    const Clock& clock_;
    std::array<Slot, kAreaCount> slots_;
    int selected_ = 1;
};

}  // namespace trq::platform
