// Detail of Table: its state, shared by the table_*.cpp files.
// Invariants: `data` holds `count` records of `record_length` bytes; the file holds the
// table as of the last commit: its first `stored` records are those of `data`, but for
// the ones listed in `dirty`, whose images then are in `before` (and all of them, after a
// zap, in `emptied`); every order lists every record but the current one while `pending`.
// Nothing is written to the file but by a commit (journal.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dbf/file.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/key_list.h"
#include "platform/dbf/table.h"

namespace trq::platform {

// The records of a table, read over whole at the opening: growing the buffer leaves the
// new bytes unset, for the reader or the appender to set (no pass over tens of MB that
// the read then overwrites).
template <class T>
struct UnsetOnGrowth : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetOnGrowth<U>;
    };
    UnsetOnGrowth() = default;
    template <class U>
    UnsetOnGrowth(const UnsetOnGrowth<U>&) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) ::new (static_cast<void*>(p)) U;
        else ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using RecordBytes = std::vector<char, UnsetOnGrowth<char>>;

struct OrderState {
    explicit OrderState(OrderDef d) : def(std::move(d)), list(def.key_length) {}
    OrderDef def;
    detail::KeyList list;
    std::vector<char> keys;   // the key of record r at (r - 1) * key_length, as the list holds it
    std::filesystem::path file;
    detail::File lock;        // the index file, held locked while the order is open
    std::uint64_t written = std::numeric_limits<std::uint64_t>::max();   // list generation on disk
    std::uint16_t version = 0;

    [[nodiscard]] std::string_view key_of(std::uint32_t r) const {
        return {keys.data() + (r - 1) * def.key_length, def.key_length};
    }
};

struct Table::Impl {
    Table* self = nullptr;   // the owner, handed to key functions and conditions
    std::filesystem::path path;
    std::string name;
    const Clock* clock = nullptr;
    detail::File file;
    std::string header;
    std::vector<FieldDef> fields;
    std::uint32_t record_length = 0;
    RecordBytes data;
    std::uint32_t count = 0;
    std::uint32_t stored = 0;
    std::uint64_t file_size = 0;
    std::uint64_t layout_id = 0;   // see Table::layout_id

    // The transaction under way: everything changed since the last commit.
    bool changed = false;
    std::vector<std::uint32_t> dirty;    // records up to `stored` changed, in the order first changed
    std::string before;                  // their images at the last commit, in the same order
    std::vector<bool> is_dirty;          // by record - 1; empty while nothing is dirty
    bool zapped = false;                 // emptied since: `emptied` holds the records of the file
    RecordBytes emptied;
    // A table of the work areas commits with all of them (Tables sets this).
    std::function<void()> commit_with_others;
    // The sum of the hashes of the records the file holds as of the last commit (checksum.h),
    // which tells the journal's recovery this file from any other: taken at the first commit,
    // then kept by each one; forgotten when the file is written anew.
    mutable std::optional<std::uint64_t> digest;

    std::vector<OrderState> orders;
    std::size_t active = 0;

    std::uint32_t recno = 1;
    bool bof = false;
    bool found = false;
    bool pending = false;     // the current record was appended and is not in the orders yet
    bool key_dirty = false;   // a field of the current record changed since its keys were taken

    // Where the current record sits in the controlling order, while the order is unchanged.
    struct {
        std::size_t order = 0;
        std::uint64_t generation = 0;
        std::uint32_t recno = 0;
        detail::KeyList::Pos pos;
        bool valid = false;
    } cache;
    /// The current record is at `p` of the controlling order `o` (each member set on its
    /// own: a whole struct put together first goes through memory).
    void remember_place(const OrderState& o, detail::KeyList::Pos p) {
        cache.order = active;
        cache.generation = o.list.generation();
        cache.recno = recno;
        cache.pos = p;
        cache.valid = true;
    }

    // The last places sought in the controlling order, while it is unchanged: a
    // recalculation seeks the same month of the index table for every record, between
    // the months of the records themselves.
    struct Sought {
        std::size_t order = 0;
        std::uint64_t generation = 0;
        std::string key;
        detail::KeyList::Pos pos;
    };
    std::array<Sought, 2> sought{};
    std::size_t sought_last = 0;   // the entry found or filled last

    // A new number at every change of a record and of the orders: what was read before a
    // change is not trusted after it.
    std::uint64_t edits = 0;
    /// What seeks remember goes (the orders or the records changed as a whole).
    void forget_sought() {
        sought = {};
        ++edits;
    }

    // Field names as callers wrote them, each with the field it found: a field is looked up
    // by name on every read and write, and the layout never changes while the table is open.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, std::uint16_t, NameHash, std::equal_to<>> looked_up;
    // Before that map, the names last found by where the caller's text lies: callers pass
    // the same constant names over and over, and a hit needs no hashing of the text. A hit
    // counts only when the field's own name matches, so a buffer reused for another name
    // finds that name's field all the same.
    struct RecentName {
        const char* data = nullptr;
        std::size_t size = 0;
        std::uint16_t index = 0;
    };
    mutable std::array<RecentName, 64> recent{};

    // The answers of seek_number, each in the place its field and key hash to (a newer
    // answer takes the place of the one there), trusted while `edits` and the controlling
    // order (its number and generation) are those it was read under.
    struct NumberSought {
        std::uint64_t edits = 0;
        std::size_t order = 0;   // 0 for a place never filled: a seek has an order
        std::uint64_t generation = 0;
        std::uint16_t field = 0;
        std::string key;
        bool found = false;
        detail::KeyList::Pos pos;   // where the seek landed
        double value = 0.0;
    };
    std::vector<NumberSought> numbers_sought;   // made at the first seek_number

    std::string numbers_encoded;   // put_numbers' values laid out as in a record, before any is written

    std::string spaces;   // a blank field of the widest width, for the phantom record
    [[nodiscard]] std::string_view blanks(std::size_t width) const { return {spaces.data(), width}; }

    [[nodiscard]] char* rec(std::uint32_t r) { return data.data() + std::size_t{r - 1} * record_length; }
    [[nodiscard]] const char* rec(std::uint32_t r) const { return data.data() + std::size_t{r - 1} * record_length; }
    [[nodiscard]] bool on_phantom() const { return recno > count; }
    [[nodiscard]] bool visible(std::uint32_t r) const { return rec(r)[0] != kDeletedFlag; }
    [[nodiscard]] std::uint64_t expected_size() const {
        return header.size() + std::uint64_t{count} * record_length + 1;
    }

    void require_open() const {
        if (!file.is_open()) not_open();
    }
    [[noreturn, gnu::cold]] void not_open() const;
    void require_record(const FieldDef* f) const {   // TableError NoRecord on the phantom
        require_open();
        if (on_phantom()) no_record(f);
    }
    [[noreturn, gnu::cold]] void no_record(const FieldDef* f) const;
    void will_change();                             // before the current record changes: its image kept
    void touch(bool keys);                          // the current record changed (its keys too?)

    // Transactions (table.cpp).
    /// Records up to here were in the file at the last commit, as they were then (or as
    /// `before` has them).
    [[nodiscard]] std::uint32_t from_file() const { return zapped ? 0 : stored; }
    /// Bytes a commit writes that are not records as `data` holds them.
    struct CommitBytes {
        std::string prefix;   // the header's first bytes as they will be
        std::string tail;     // a few appended records with the end mark after them
        std::uint64_t digest = 0;   // of the records the file holds afterwards
    };
    /// The digest of the records in the file as of the last commit.
    [[nodiscard]] std::uint64_t stored_digest() const;
    /// What the file is before the commit and after it, for the journal.
    [[nodiscard]] detail::TableIdentity identity(const CommitBytes& owned) const;
    /// What the file becomes at the commit; the writes point into `data` and `owned`.
    [[nodiscard]] detail::TableWrites pending_writes(CommitBytes& owned) const;
    /// After the commit reached the file (`owned` as pending_writes gave it).
    void committed(const detail::TableWrites& w, const CommitBytes& owned);
    /// Every change since the last commit undone: the records, their keys, the count.
    void rollback();
    /// What the transaction kept of the file is let go: nothing is pending any more.
    void end_transaction();

    // Orders (table_orders.cpp).
    void settle();                                   // the current record's keys into every order
    [[nodiscard]] std::string eval_key(OrderState& o, std::uint32_t r);
    void build_keys(OrderState& o, const BuildProgress* progress, bool& stopped);
    void write_index(OrderState& o);
    void write_changed_indexes();
    void rebuild_after_rewrite(const std::vector<std::uint32_t>& new_number);
    [[nodiscard]] OrderState& controlling();
    [[nodiscard]] detail::KeyList::Pos position_in(OrderState& o);

    // Navigation (table_nav.cpp); none of these settles first.
    void land(const OrderState& o, detail::KeyList::Pos p);
    void to_phantom();
    void top();
    void bottom();
    void forward_one();
    [[nodiscard]] bool back_one();   // false when there was no visible record before
    void step(long long n);
    bool seek(std::string_view key, bool soft);
};

}  // namespace trq::platform
