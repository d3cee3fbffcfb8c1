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
    /// Commits and closes every area; the first failure is reported after all were tried.
    void close_all();
    /// Commits every change of every open table as one transaction (Table::commit has the
    /// errors). Inside a Transaction it waits: the outermost one commits.
    void commit_all();
    /// Undoes every change of every open table since the last commit.
    void rollback_all();
    /// Some open table changed since the last commit.
    [[nodiscard]] bool has_changes() const;
    /// A Transaction is under way.
    [[nodiscard]] bool in_transaction() const { return depth_ > 0; }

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
    friend class Transaction;
    void commit_now();

    struct Slot {
        std::optional<Table> table;
        std::string alias;
    };
    Slot& slot(int number);
    [[nodiscard]] const Slot& slot(int number) const;

    const Clock& clock_;
    std::array<Slot, kAreaCount> slots_;
    int selected_ = 1;
    int depth_ = 0;   // Transactions open
};

/// One operation: its changes of any tables of the work areas reach their files together
/// at commit(), or not at all. Transactions nest: an inner one joins the outermost, which
/// alone commits; the outermost destroyed without commit() (an error on the way, an
/// operation given up) undoes every change since the last commit.
class Transaction {
public:
    explicit Transaction(Tables& db) : db_(db) { ++db_.depth_; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    /// The errors of Table::commit; after one the transaction is over.
    void commit();

private:
    Tables& db_;
    bool done_ = false;
};

}  // namespace trq::platform
