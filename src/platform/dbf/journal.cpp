// The journal as a commit writes it: its image, its write and sync, the apply of its
// writes to the open tables, its clear.
#include "platform/dbf/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dbf/checksum.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal_detail.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;
using detail::File;

// A journal file grown by a large commit is cut back once it is this much bigger than needed.
constexpr std::uint64_t kKeepBytes = 1 << 20;

void put(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_at(std::string& s, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// What identifies one table's file, as the body holds it (journal_read.cpp reads it back).
void put_identity(std::string& s, const detail::TableIdentity& id) {
    put(s, id.before_size, 8);
    put(s, id.before_count, 4);
    put(s, id.after_count, 4);
    put(s, id.header_length, 2);
    put(s, id.record_length, 2);
    put(s, id.zapped ? 1 : 0, 1);
    s.append(id.before_prefix.data(), id.before_prefix.size());
    s.append(id.after_prefix.data(), id.after_prefix.size());
    put(s, id.header_rest, 8);
    put(s, id.kept, 8);
    put(s, id.cut, 8);
}

}  // namespace

bool is_journaled_table(std::string_view file) {
    for (const WorkArea& a : kWorkAreas) {
        if (file.size() != a.table.size() + 4) continue;
        if (iequals(file.substr(0, a.table.size()), a.table) && iequals(file.substr(a.table.size()), ".DBF")) return true;
    }
    return false;
}

namespace detail {

std::filesystem::path journal_path(const std::filesystem::path& dir) { return dir / std::string(kJournalFile); }

void journal_pieces(std::span<const TableWrites> changes, JournalPieces& j) {
    // The small fields go into `meta`, one stretch before the bytes of each table's writes;
    // `cuts` marks where each stretch ends.
    std::vector<std::size_t> cuts;
    put(j.meta, changes.size(), 4);
    for (const auto& t : changes) {
        put(j.meta, t.file.size(), 2);
        j.meta += t.file;
        put(j.meta, t.final_size, 8);
        put_identity(j.meta, t.identity);
        put(j.meta, t.writes.size(), 4);
        for (const auto& [at, bytes] : t.writes) {
            put(j.meta, at, 8);
            put(j.meta, bytes.size(), 4);
        }
        cuts.push_back(j.meta.size());
    }
    j.pieces.push_back(std::string_view(j.head, kJournalHead));
    std::size_t from = 0;
    std::uint64_t crc = ~0ULL, length = 0;
    auto add = [&](std::string_view piece) {
        j.pieces.push_back(piece);
        crc = crc64_more(crc, piece);
        length += piece.size();
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        add(std::string_view(j.meta).substr(from, cuts[i] - from));
        for (const auto& [at, bytes] : changes[i].writes) add(bytes);
        from = cuts[i];
    }
    add(std::string_view(j.meta).substr(from));
    std::string head(kJournalHead, '\0');
    head.replace(0, kJournalMagic.size(), kJournalMagic);
    put_at(head, 8, length);
    put_at(head, 16, ~crc);
    put_at(head, 24, crc64(std::string_view(head).substr(0, 24)));
    std::copy(head.begin(), head.end(), j.head);
    j.size = kJournalHead + length;
}

std::string journal_image(std::span<const TableWrites> changes) {
    JournalPieces j;
    journal_pieces(changes, j);
    std::string s;
    s.reserve(j.size);
    for (const std::string_view piece : j.pieces) s += piece;
    return s;
}

namespace {

// A journal whose write or sync failed may still be whole in the file (a failed sync
// says nothing of what reached the disk): it goes, so that no start applies a commit the
// program reported as not made. Its head cleared and synced, or else the file removed.
void discard(const File& f, const std::filesystem::path& dir) {
    static constexpr char kZeros[kJournalHead] = {};
    try {
        write_at(f, kZeros, kJournalHead, 0, kJournalFile);
        sync(f, kJournalFile);
    } catch (const TableError&) {
        try {
            remove_synced(journal_path(dir), kJournalFile);
        } catch (const TableError&) {   // nothing more can be done on this disk
        }
    }
}

}  // namespace

File write_journal(const std::filesystem::path& dir, std::span<const TableWrites> changes) {
    // One pending commit per directory: the one that waits goes in place before this one
    // may take the journal.
    File f = journal_for_commit(dir);
    // Written from the pieces, the records from where they lie: no copy of the whole image.
    JournalPieces image;
    journal_pieces(changes, image);
    try {
        write_pieces(f, image.pieces, kJournalFile);
        if (file_size(f, kJournalFile) > image.size + kKeepBytes) truncate_to(f, image.size, kJournalFile);
        sync(f, kJournalFile);
    } catch (const TableError&) {
        discard(f, dir);
        throw;
    }
    return f;
}

void apply_writes(const File& f, std::uint64_t current_size, const TableWrites& w, std::string_view table) {
    for (const auto& [at, bytes] : w.writes) write_at(f, bytes.data(), bytes.size(), at, table);
    if (std::max(current_size, w.final_size) > w.final_size) truncate_to(f, w.final_size, table);
    sync(f, table);
}

void clear_journal(const File& journal) {
    static constexpr char kZeros[kJournalHead] = {};
    try {
        write_at(journal, kZeros, kJournalHead, 0, kJournalFile);
    } catch (const TableError&) {   // the commit is whole either way; a start applies it again
    }
}

}  // namespace detail

}  // namespace trq::platform
