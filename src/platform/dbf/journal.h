// The one journal of the tables of a directory (TRQ.JNL). A commit over any number of
// tables writes every change of every table into it, syncs it, applies the changes to
// the tables, syncs them and clears it; so an operation reaches its tables whole or not
// at all. At start-up a complete journal is applied again (redo: the bytes at their
// offsets and the sizes the files end with, so twice is the same as once, and nothing is
// compared with what is on disk); a torn one is dropped, since none of it had reached a
// table.
//
// The file: a 32-byte head ("TRQ-JNL1", the body's length, the body's CRC-64 and the
// head's own CRC-64, little-endian), then the body: the number of tables, and for each
// its file name, the size the file ends with and its writes (offset, length, bytes).
// A head of zeros is a cleared journal. The file stays from run to run, so a commit never
// has to create it (and sync its directory).
#pragma once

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

enum class Recovery {
    Nothing,   // no journal, or a cleared one
    Applied,   // a complete journal was applied again
    Dropped,   // a torn journal was dropped
};

/// At start-up, before any table of `dir` is opened: applies again a complete journal left
/// by a commit that was stopped, or drops a torn one; the journal is then cleared on disk
/// (and created, cleared, when it was missing). TableError Io when it cannot be read or
/// applied (a complete journal is then kept for the next start).
Recovery recover_journal(const std::filesystem::path& dir);

namespace detail {

/// What one table's file becomes at a commit.
struct TableWrites {
    std::string file;               // the file name in the directory
    std::uint64_t final_size = 0;   // the file's size afterwards
    std::vector<std::pair<std::uint64_t, std::string_view>> writes;   // offset, bytes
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
/// The tables of a complete journal image; nothing when it is torn, cleared or not one.
/// The views point into `image`.
[[nodiscard]] std::optional<std::vector<TableWrites>> parse_journal(std::string_view image);

/// Writes `changes` into the journal of `dir` and syncs it: once this returns, the commit
/// is made. TableError Io when it cannot (the journal on disk is then torn or cleared, so
/// no start applies it). Returns the journal, open, for clear_journal.
[[nodiscard]] File write_journal(const std::filesystem::path& dir, std::span<const TableWrites> changes);

/// Applies one table's writes to its open file of `current_size` bytes, then syncs it.
void apply_writes(const File& f, std::uint64_t current_size, const TableWrites& w, std::string_view table);

/// After every table was applied and synced: the journal's head is cleared. Not synced: a
/// complete journal applied again gives the same files, as long as no table file was
/// replaced by another since (settle_journal guards that). A failure is kept quiet: the
/// commit is complete either way.
void clear_journal(const File& journal);

}  // namespace detail

/// Before a table file of `dir` is created or replaced by a rename (a pack, an import):
/// the last clear is made durable, so that no journal can ever be applied to the new file
/// (TableError Io when it cannot be).
void settle_journal(const std::filesystem::path& dir);

}  // namespace trq::platform
