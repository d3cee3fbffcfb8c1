// The one journal of the tables of a directory (TRQ.JNL). A commit over any number of
// tables writes every change of every table into it, syncs it, applies the changes to
// the tables, syncs them and clears it; so an operation reaches its tables whole or not
// at all. At start-up a complete journal is applied again (redo: the bytes at their
// offsets and the sizes the files end with, so twice is the same as once); a torn one is
// dropped, since none of it had reached a table.
//
// A journal lands only on the files it was written for. It names only the program's own
// tables, opened without following a link, and it knows what each file is before the
// commit and after it: its size, its header, and a digest of the records that the commit
// leaves as they are. A file in neither state, nor on the way between them, is not written
// (a copy put back by hand, a table replaced since): the journal is set aside and the
// caller told. And nothing replaces or creates a table file while a complete journal waits
// (settle_journal), nor does a later commit write the journal before the waiting one is in
// place.
//
// The file: a 32-byte head ("TRQ-JNL2", the body's length, the body's CRC-64 and the
// head's own CRC-64, little-endian), then the body: the number of tables, and for each its
// file name, what identifies its file (TableIdentity), the size it ends with, the list of
// its writes (offset, length) and their bytes. A head of zeros is a cleared journal. The
// file stays from run to run, so a commit never has to create it (and sync its directory).
// A journal is read and applied in pieces: its memory is bounded whatever its size.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dbf/file.h"

namespace trq::platform {

/// The journal's file name in the tables' directory.
inline constexpr std::string_view kJournalFile = "TRQ.JNL";

/// Whether a journal may name this table file: the program's own tables (those of the work
/// areas), in any case.
[[nodiscard]] bool is_journaled_table(std::string_view file);

enum class Recovery {
    Nothing,    // no journal, or a cleared one
    Applied,    // a complete journal was applied again
    Dropped,    // a torn journal was dropped
    SetAside,   // a complete journal was not (or not wholly) applied: it was kept aside
};

/// What a recovery did, for the notice of a journal set aside.
struct RecoveryReport {
    Recovery what = Recovery::Nothing;
    /// The tables (file names) whose part of the operation was not put in place.
    std::vector<std::string> not_applied;
    /// Why not (CP850), for the notice: the file was replaced, is missing, is no table of
    /// the program...
    std::string why;
    /// The name the journal was kept under in the directory (empty when it could not be
    /// renamed: it was then cleared).
    std::string kept_as;
};

/// What a journal set aside left undone, for the notices (CP850): "a última operação gravada
/// não foi aplicada a PLAN_ESP.DBF: o arquivo foi trocado desde a gravação; o diário dela foi
/// guardado em TRQ_ANT.JNL".
[[nodiscard]] std::string set_aside_text(const RecoveryReport& r);

/// At start-up, before any table of `dir` is opened: applies again a complete journal left
/// by a commit that was stopped, or drops a torn one; the journal is then cleared on disk
/// (and created, cleared, when it was missing). A journal that names anything but the
/// program's tables, or that meets a table file in another state than the ones it was
/// written for, is set aside (its other tables completed) and reported, and the start goes
/// on. TableError Io when it cannot be read or applied (a complete journal is then kept for
/// the next start; when it could not be read, no table was touched).
RecoveryReport recover_journal(const std::filesystem::path& dir);

/// Before a table file of `dir` is created or replaced (a pack, an import, an export's
/// copies, a restore, a migration): a commit waiting in the journal is put in place first,
/// then the journal's clear is made durable, so that no journal can ever be applied to the
/// new file. TableError when that cannot be done, and the replacement must then not be
/// made: Io (the disk still full: the commit still waits), or Foreign (the journal met a
/// table in another state and was set aside; the message says which).
void settle_journal(const std::filesystem::path& dir);

/// Whether the journal of `dir` holds something (its head is not cleared): a commit that
/// waits to be put in place, or a torn one that settle_journal drops. Reads the head alone;
/// false when there is no journal or it cannot be opened for reading.
[[nodiscard]] bool journal_waits(const std::filesystem::path& dir);

namespace detail {

/// What identifies a table's file before and after a commit.
struct TableIdentity {
    std::uint64_t before_size = 0;      // the file's size before the commit
    std::uint32_t before_count = 0;     // the records in the file before it
    std::uint32_t after_count = 0;      // ... and after it
    std::uint16_t header_length = 0;
    std::uint16_t record_length = 0;
    bool zapped = false;                // every record of the file goes (the file is emptied)
    std::array<char, 16> before_prefix{};   // the header's first bytes, which a commit rewrites
    std::array<char, 16> after_prefix{};
    std::uint64_t header_rest = 0;      // CRC-64 of the rest of the header, which it never writes
    std::uint64_t kept = 0;             // digest of the records the commit leaves as they are
    std::uint64_t cut = 0;              // digest of the records an emptying cuts away
};

/// What one table's file becomes at a commit.
struct TableWrites {
    std::string file;               // the file name in the directory
    std::uint64_t final_size = 0;   // the file's size afterwards
    TableIdentity identity;
    std::vector<std::pair<std::uint64_t, std::string_view>> writes;   // offset, bytes, by offset but the header's last
};

/// The journal's path in `dir`.
[[nodiscard]] std::filesystem::path journal_path(const std::filesystem::path& dir);

/// The journal image of `changes` as pieces in file order: the head, then the body, whose
/// runs of written bytes are views of the writes themselves.
struct JournalPieces {
    char head[32] = {};
    std::string meta;                       // the body's small fields
    std::vector<std::string_view> pieces;   // into `head`, `meta` and the writes
    std::uint64_t size = 0;                 // of the whole image
    JournalPieces() = default;
    JournalPieces(const JournalPieces&) = delete;   // the pieces point into it
    JournalPieces& operator=(const JournalPieces&) = delete;
    JournalPieces(JournalPieces&&) = delete;
    JournalPieces& operator=(JournalPieces&&) = delete;
};
void journal_pieces(std::span<const TableWrites> changes, JournalPieces& out);
/// The journal image of `changes`, head and body, in one string (for tests).
[[nodiscard]] std::string journal_image(std::span<const TableWrites> changes);
/// The tables of a complete journal image; nothing when it is torn, cleared, not one, or
/// names a file that is no table of the program. The views point into `image`.
[[nodiscard]] std::optional<std::vector<TableWrites>> parse_journal(std::string_view image);

/// Writes `changes` into the journal of `dir` and syncs it: once this returns, the commit
/// is made. A commit that waits there is put in place first (settle_journal's errors, and
/// then nothing of `changes` is written). TableError Io when the journal cannot be written
/// (it is then torn or cleared on disk, so no start applies it). Returns the journal, open,
/// for clear_journal.
[[nodiscard]] File write_journal(const std::filesystem::path& dir, std::span<const TableWrites> changes);

/// Applies one table's writes to its open file of `current_size` bytes, then syncs it.
void apply_writes(const File& f, std::uint64_t current_size, const TableWrites& w, std::string_view table);

/// After every table was applied and synced: the journal's head is cleared. Not synced: a
/// complete journal applied again gives the same files, and lands on no other file. A
/// failure is kept quiet: the commit is complete either way.
void clear_journal(const File& journal);

}  // namespace detail

}  // namespace trq::platform
