// A DBF table opened exclusively: its records, its index orders and its position.
// Records marked deleted are hidden from every navigation (they still count in
// record_count()); past the last record lies the empty phantom record.
// The records are held in memory, and changes reach the file only at a commit: every
// change since the last one, of this table alone or of several tables together, goes
// through the directory's journal (journal.h), so the file always holds a whole commit.
// A rollback undoes the changes since the last commit. Index files are written when an
// order is built, at clear_orders() and at close().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dbf/error.h"
#include "platform/dbf/header.h"
#include "platform/text/clock.h"

namespace trq::platform {

class Table;

/// The key of the table's current record.
using KeyFunction = std::function<std::string(const Table&)>;
/// A condition on the table's current record.
using Condition = std::function<bool(const Table&)>;
/// Called once per record while an order is built, with the records done so far and
/// the record count; returning false stops the build.
using BuildProgress = std::function<bool(std::uint32_t done, std::uint32_t total)>;

struct OrderDef {
    std::string name;             // index file name without ".NTX", e.g. "DADOS2"
    std::string expression;       // the key as xBase text, stored in the index file
    std::size_t key_length = 0;   // 1 to 250 bytes
    KeyFunction key;              // a shorter key is blank-padded, a longer one cut
};

/// A field resolved once by name.
struct FieldId {
    std::uint16_t index = 0;
};

class Table {
public:
    /// Writes a new, empty table (refusing to replace an existing file), dated today.
    static void create(const std::filesystem::path& file, std::span<const FieldDecl> fields, const Clock& clock);
    /// Opens a table for reading and writing, locked against every other opener.
    [[nodiscard]] static Table open(const std::filesystem::path& file, const Clock& clock);

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    /// Closes as close() does, keeping quiet about failures (call close() to see them).
    ~Table();

    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] std::span<const FieldDef> fields() const;
    [[nodiscard]] std::optional<FieldId> find_field(std::string_view name) const;
    /// The field of that name (any case); TableError NoSuchField when there is none.
    [[nodiscard]] FieldId field(std::string_view name) const;
    /// A number no other table opened by this process has had: a field looked up by name
    /// on a table keeps its number while the table's layout_id() stays the same.
    [[nodiscard]] std::uint64_t layout_id() const;

    /// Records in the file, marked ones included.
    [[nodiscard]] std::uint32_t record_count() const;
    /// The current record; record_count() + 1 on the phantom record.
    [[nodiscard]] std::uint32_t recno() const;
    [[nodiscard]] bool eof() const;
    [[nodiscard]] bool bof() const;
    /// Whether the last seek or locate found its record.
    [[nodiscard]] bool found() const;
    [[nodiscard]] bool deleted() const;

    /// Goes to a record by its physical number (even a marked one); out of range is the phantom.
    void go_to(std::uint32_t recno);
    /// Adds a blank record and makes it current.
    void append_blank();
    void mark_deleted();
    void unmark_deleted();

    /// Field bytes of the current record (width bytes; blanks on the phantom record).
    [[nodiscard]] std::string get_text(FieldId f) const;
    [[nodiscard]] std::string get_text(std::string_view field) const { return get_text(this->field(field)); }
    /// The same bytes without a copy, valid until the table moves or changes.
    [[nodiscard]] std::string_view view(FieldId f) const;
    /// Value of an N field: blank reads 0, the phantom record 0; TableError NotNumeric
    /// when the bytes are not a number.
    [[nodiscard]] double get_number(FieldId f) const;
    [[nodiscard]] double get_number(std::string_view field) const { return get_number(this->field(field)); }
    /// Text padded with blanks or cut to the field's width.
    void put_text(FieldId f, std::string_view text);
    void put_text(std::string_view field, std::string_view text) { put_text(this->field(field), text); }
    /// Rounded half away from zero to the field's decimals; TableError NumberTooWide when it
    /// does not fit (the record is left unchanged).
    void put_number(FieldId f, double value);
    void put_number(std::string_view field, double value) { put_number(this->field(field), value); }
    /// put_number of each value into its field, all or none: when a value does not fit its
    /// field, nothing at all is written and that value's position is returned (a field
    /// that is not numeric, or the phantom record, throws as put_number does, before
    /// anything is written).
    std::optional<std::size_t> put_numbers(std::span<const FieldId> fields, std::span<const double> values);

    /// Builds an order over every record and writes its index file next to the table.
    /// Returns its number (from 1), or nothing when the progress callback stopped the
    /// build (then no order is added and no file written). The controlling order and the
    /// position stay as they were.
    std::optional<std::size_t> add_order(OrderDef def, const BuildProgress& progress = {});
    [[nodiscard]] std::size_t order_count() const;
    [[nodiscard]] const std::string& order_name(std::size_t n) const;
    /// The controlling order; 0 is the physical order.
    [[nodiscard]] std::size_t order() const;
    void set_order(std::size_t n);
    void set_order(std::string_view name);
    /// Closes every order (their index files stay on disk).
    void clear_orders();

    void go_top();
    void go_bottom();
    /// Moves n visible records (back when negative). Past the end: the phantom record;
    /// before the beginning: the first record with bof() true.
    void skip(long long n = 1);
    /// In the controlling order, the first visible record whose key begins with `key`.
    /// A miss goes to the phantom record, or with `soft` to the next key above it.
    bool seek(std::string_view key, bool soft = false);
    /// seek(key), then get_number(f) into `value` on the record found; false (value left as
    /// it was) when the key is not found. The same as the two calls, the position and found()
    /// included; a key and field asked again while no record and no order changed are
    /// answered from what was read (a recalculation asks the index table for the same months
    /// record after record).
    bool seek_number(std::string_view key, FieldId f, double& value);
    /// The first visible record from the top of the controlling order that satisfies the
    /// condition; the phantom record when none does.
    bool locate(const Condition& condition);
    /// Visible records (satisfying the condition, when given); the position stays.
    [[nodiscard]] std::uint32_t count(const Condition& condition = {});

    /// Removes the marked records: a complete new file is written, synced and renamed
    /// over the old one, then every order is rebuilt; nothing happens when no record is
    /// marked. Changes not yet committed are committed first. `before_rename` (a test seam)
    /// may throw, which leaves the table as it was.
    void pack(const std::function<void()>& before_rename = {});
    /// Removes every record; the file is emptied at the commit.
    void zap();
    /// Commits every change since the last commit (see the top of this file). A table of
    /// the work areas commits with all of them (Tables::commit_all). TableError Io when the
    /// journal could not be written: nothing was stored, and the changes are undone in
    /// memory too; TableError Unfinished when the commit was made but could not be put in
    /// place: it stands (in memory and in the journal) and is completed at the next start.
    void commit();
    /// Undoes every change since the last commit: records, marks, appends, a zap.
    void rollback();
    /// Something changed since the last commit.
    [[nodiscard]] bool has_changes() const;
    /// Commits the changes of several tables as one transaction: whole or not at all, with
    /// the errors of commit(). A commit that could not be put in place waits in the journal
    /// of its directory, which then takes no other before it is completed: the next commit
    /// of any table there completes it first (TableError as commit(), and nothing of this
    /// one is stored, when that cannot be done).
    static void commit_together(std::span<Table* const> tables);
    /// Where commit() goes for a table of the work areas (Tables sets it).
    void commit_through(std::function<void()> commit_all);
    /// commit(), then writes the changed index files and releases the files. The table can
    /// then only be destroyed.
    void close();
    [[nodiscard]] bool is_open() const;

    struct Impl;   // the engine's state, opaque outside it

private:
    explicit Table(std::unique_ptr<Impl> impl);
    void commit_alone();
    std::unique_ptr<Impl> impl_;
};

}  // namespace trq::platform
