/*
 * Keeps the open tables in numbered slots and makes their changes reach the files together. Each
 * table opened here is given commit_all as its way to commit, which takes in all open tables but
 * does nothing while a Transaction keeps depth_ above zero. The Transaction that brings depth_
 * back to zero commits them all or rolls them all back. Closing an area commits at once, whatever
 * the depth.
 */
#include "platform/dbf/tables.h"

#include <exception>
#include <vector>

#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;

[[noreturn]] void not_open(std::string what) {
    throw TableError(TableFault::NotOpen, "", 0, "", std::string("área de trabalho "_cp) + what + " sem tabela aberta");
}

// Runs `f` on every open slot; the first failure is rethrown once all were tried.
template <class Slots, class F>
void for_all(Slots& slots, F f) {
    std::exception_ptr first;
    for (auto& s : slots) {
        if (!s.table) continue;
        try {
            f(s);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace

Tables::~Tables() {
    try {
        close_all();
    } catch (...) {   // a destructor cannot report; close_all() is where failures show
    }
}

Tables::Slot& Tables::slot(int number) {
    if (number < 1 || number > kAreaCount) not_open(std::to_string(number));
    return slots_[static_cast<std::size_t>(number - 1)];
}

const Tables::Slot& Tables::slot(int number) const { return const_cast<Tables*>(this)->slot(number); }

Table& Tables::open(int area, const std::filesystem::path& file, std::string alias) {
    Slot& s = slot(area);
    // The old table goes first, so if opening the new one throws, the area is left empty and the
    // selection stays where it was.
    close(area);
    s.table.emplace(Table::open(file, clock_));
    s.table->commit_through([this] { commit_all(); });
    s.alias = std::move(alias);
    selected_ = area;
    return *s.table;
}

// A table closes with every change of the areas committed: its own cannot wait for an
// operation that the others are part of.
void Tables::close(int area) {
    Slot& s = slot(area);
    if (!s.table) return;
    // Calls commit_now and not commit_all, which would skip the commit inside a Transaction. If it
    // throws, the table stays open in its area.
    commit_now();
    // The table leaves its slot before it is closed, so the area is free even when close() throws.
    std::optional<Table> t = std::move(s.table);
    s.table.reset();
    s.alias.clear();
    t->close();
}

void Tables::close_all() {
    // A failed commit does not keep the tables from being closed; its error is kept and takes
    // precedence over those of closing.
    std::exception_ptr first;
    try {
        commit_now();
    } catch (...) {
        first = std::current_exception();
    }
    try {
        for_all(slots_, [](Slot& s) {
            std::optional<Table> t = std::move(s.table);
            s.table.reset();
            s.alias.clear();
            t->close();
        });
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

void Tables::commit_all() {
    if (depth_ == 0) commit_now();
}

void Tables::commit_now() {
    std::vector<Table*> open;
    for (auto& s : slots_)
        if (s.table) open.push_back(&*s.table);
    Table::commit_together(open);
}

void Tables::rollback_all() {
    for_all(slots_, [](Slot& s) {
        if (s.table->is_open()) s.table->rollback();
    });
}

bool Tables::has_changes() const {
    for (const auto& s : slots_)
        if (s.table && s.table->has_changes()) return true;
    return false;
}

Transaction::~Transaction() {
    if (done_) return;
    // With two nested Transactions, dropping the inner one takes depth_ from 2 to 1 and undoes
    // nothing; the outer one still decides for the changes of both.
    if (--db_.depth_ == 0) {
        try {
            db_.rollback_all();
        } catch (...) {   // a destructor cannot report; the tables keep what they hold
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    // Set before the commit, so that if it throws, the destructor neither lowers depth_ again nor
    // rolls back.
    done_ = true;
    if (--db_.depth_ == 0) db_.commit_now();
}

void Tables::select(int area) {
    (void)slot(area);
    selected_ = area;
}

Table& Tables::area(int number) {
    Slot& s = slot(number);
    if (!s.table) not_open(std::to_string(number));
    return *s.table;
}

Table& Tables::area(std::string_view alias) {
    for (auto& s : slots_)
        if (s.table && iequals(s.alias, alias)) return *s.table;
    not_open(std::string(alias));
}

// The range is checked first because slot() throws for a number outside it.
bool Tables::is_open(int number) const { return number >= 1 && number <= kAreaCount && slot(number).table.has_value(); }

const std::string& Tables::alias(int number) const { return slot(number).alias; }

}  // namespace trq::platform
