// Detail of the journal: its layout's constants, reading one in pieces (from its file or
// from an image, so that its memory stays bounded whatever its size), and the journal as a
// commit takes it. Shared by journal.cpp, journal_read.cpp and journal_recovery.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/journal.h"

namespace trq::platform::detail {

inline constexpr std::string_view kJournalMagic = "TRQ-JNL2";
inline constexpr std::size_t kJournalHead = 32;

/// A failure of the journal's own file: TableError Io naming it, with the reason in
/// Portuguese after `what`.
[[noreturn]] void journal_io_error(std::string_view what, int err);

/// The journal of `dir`, open for a commit to write: created (and its directory synced, so
/// that it stays) when missing; a complete journal waiting there put in place first
/// (settle_journal's errors).
[[nodiscard]] File journal_for_commit(const std::filesystem::path& dir);

/// Where a journal's bytes are read from.
class JournalSource {
public:
    virtual ~JournalSource() = default;
    /// Up to `n` bytes at `at` into `out`; fewer only at the end. TableError Io when the
    /// bytes cannot be read.
    virtual std::size_t read(char* out, std::size_t n, std::uint64_t at) const = 0;
};

class ImageSource final : public JournalSource {
public:
    explicit ImageSource(std::string_view image) : image_(image) {}
    std::size_t read(char* out, std::size_t n, std::uint64_t at) const override;

private:
    std::string_view image_;
};

class FileSource final : public JournalSource {
public:
    explicit FileSource(const File& f) : f_(f) {}
    std::size_t read(char* out, std::size_t n, std::uint64_t at) const override;

private:
    const File& f_;
};

/// Sequential reads from a source, a piece at a time.
class SourceReader {
public:
    SourceReader(const JournalSource& src, std::uint64_t at, std::uint64_t end);
    /// A little-endian number of `bytes` bytes; false at the end.
    bool take(std::uint64_t& v, int bytes);
    bool take(std::string& out, std::size_t n);
    bool skip(std::uint64_t n);
    [[nodiscard]] std::uint64_t position() const { return at_ + pos_; }

private:
    bool fill(std::size_t need);
    const JournalSource& src_;
    std::uint64_t at_;    // source offset of buf_[0]
    std::uint64_t end_;   // nothing is read from here on
    std::string buf_;
    std::size_t pos_ = 0;
};

/// One table of a complete journal, as its body describes it; the bytes of its writes stay
/// where they lie.
struct JournalTable {
    std::string file;
    std::uint64_t final_size = 0;
    TableIdentity identity;
    std::uint32_t write_count = 0;
    std::uint64_t list_at = 0;   // where its list of (offset, length) begins
    std::uint64_t data_at = 0;   // where the bytes of its first write begin
    std::uint64_t data_size = 0;
};

enum class JournalState {
    Cleared,    // a head of zeros (or no file)
    Torn,       // a head or body that fails its length or CRC: nothing of it reached a table
    Complete,   // whole, and ours to apply
    Alien,      // whole, but naming a file that is no table of the program, or not laid out
                // as this program writes a journal: never applied
};

struct JournalContents {
    JournalState state = JournalState::Cleared;
    std::vector<JournalTable> tables;   // when Complete
    std::string why;                    // when Alien (CP850)
};

/// Reads a journal of `size` bytes: its head, its body's CRC, then its tables.
[[nodiscard]] JournalContents read_journal(const JournalSource& src, std::uint64_t size);

/// The writes of one table of a journal, one after the other.
class WriteCursor {
public:
    WriteCursor(const JournalSource& src, const JournalTable& t)
        : list_(src, t.list_at, t.data_at), left_(t.write_count), data_(t.data_at) {}
    struct Write {
        std::uint64_t offset = 0;   // in the table file
        std::uint64_t length = 0;
        std::uint64_t data_at = 0;  // in the journal
    };
    /// The next write; false after the last.
    bool next(Write& w);

private:
    SourceReader list_;
    std::uint32_t left_;
    std::uint64_t data_;
};

}  // namespace trq::platform::detail
