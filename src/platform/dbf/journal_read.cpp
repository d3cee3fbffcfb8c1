// Reading a journal in pieces: its head, the CRC of its body, then the tables the body
// describes, leaving the bytes of their writes where they lie.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/dbf/checksum.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal_detail.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform::detail {

namespace {

using namespace literals;

// The most a reader holds of a journal at a time, and what it reads at least when it reads.
constexpr std::size_t kPiece = 1 << 20;
// SourceReader::fill() rounds smaller needs up to this, so parsing field by field does not cost
// one source read per number.
constexpr std::size_t kStep = 64 << 10;
// The body's fields of one table but its name and its writes.
constexpr std::uint64_t kTableFields = 8 + 8 + 4 + 4 + 2 + 2 + 1 + 16 + 16 + 8 + 8 + 8 + 4;
// One entry of a write list is an offset and a length, 12 bytes; read_tables() uses this to bound
// the count of writes a body claims.
constexpr std::uint64_t kWriteFields = 8 + 4;

// Little-endian, built from the highest byte down: bytes 34 12 followed by six zeros give 0x1234.
// The caller must make sure that eight bytes exist at `at`.
std::uint64_t number_at(std::string_view s, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// A name from a journal as a notice may show it: its printable characters.
std::string shown_name(std::string_view name) {
    std::string out;
    // Spaces, control characters and bytes from 0x7F up become '?'. Only the first 40 bytes are
    // shown, since the name's length comes from the journal.
    for (char c : name.substr(0, 40)) out += (c > ' ' && c < 0x7F) ? c : '?';
    return name.size() > 40 ? out + "..." : out;
}

std::string not_laid_out() { return std::string("o diário não está no formato do programa"_cp); }

// The fields are read in the order they lie in the body, so a take moved here shifts all that
// follow. `v` holds the narrow ones because take() fills 64 bits; each cast fits the 4, 2 or 1
// bytes just read. On false, `id` may be partly filled.
bool take_identity(SourceReader& r, TableIdentity& id) {
    std::uint64_t v = 0;
    std::string prefix;
    if (!r.take(id.before_size, 8)) return false;
    if (!r.take(v, 4)) return false;
    id.before_count = static_cast<std::uint32_t>(v);
    if (!r.take(v, 4)) return false;
    id.after_count = static_cast<std::uint32_t>(v);
    if (!r.take(v, 2)) return false;
    id.header_length = static_cast<std::uint16_t>(v);
    if (!r.take(v, 2)) return false;
    id.record_length = static_cast<std::uint16_t>(v);
    if (!r.take(v, 1)) return false;
    id.zapped = v != 0;
    if (!r.take(prefix, 16)) return false;
    std::copy(prefix.begin(), prefix.end(), id.before_prefix.begin());
    if (!r.take(prefix, 16)) return false;
    std::copy(prefix.begin(), prefix.end(), id.after_prefix.begin());
    return r.take(id.header_rest, 8) && r.take(id.kept, 8) && r.take(id.cut, 8);
}

// The tables of a body whose CRC was found right; Alien when it is not laid out as this
// program writes one, or names a file that is no table of the program.
JournalContents read_tables(const JournalSource& src, std::uint64_t end) {
    JournalContents out;
    out.state = JournalState::Alien;
    SourceReader r(src, kJournalHead, end);
    std::uint64_t count = 0;
    // Each table needs at least 89 bytes, so a 1000-byte body can claim 11 tables at most.
    // Dividing the space left, rather than multiplying the count, avoids overflow.
    if (!r.take(count, 4) || count > (end - kJournalHead) / kTableFields) {
        out.why = not_laid_out();
        return out;
    }
    // Names are compared in upper case, so a table named twice in different case is refused too.
    std::set<std::string> seen;
    for (std::uint64_t i = 0; i < count; ++i) {
        JournalTable t;
        std::uint64_t name = 0, writes = 0;
        if (!r.take(name, 2) || !r.take(t.file, name) || !r.take(t.final_size, 8) || !take_identity(r, t.identity) ||
            !r.take(writes, 4) || writes > (end - r.position()) / kWriteFields) {
            out.why = not_laid_out();
            return out;
        }
        if (!is_journaled_table(t.file) || !seen.insert(upper(t.file)).second) {
            out.why = std::string("o diário nomeia "_cp) + shown_name(t.file) + std::string(", que não é uma tabela do programa"_cp);
            return out;
        }
        t.write_count = static_cast<std::uint32_t>(writes);
        t.list_at = r.position();
        // The count was checked against the bytes left at 12 per entry, so the list fits before
        // `end`. The loop only checks and sums the entries; WriteCursor reads them again from
        // `list_at`.
        for (std::uint64_t k = 0; k < writes; ++k) {
            std::uint64_t at = 0, length = 0;
            (void)r.take(at, 8);
            (void)r.take(length, 4);
            // Every write lies within the file the table ends as.
            if (at > t.final_size || length > t.final_size - at) {
                out.why = not_laid_out();
                return out;
            }
            // The sum cannot overflow: there are fewer than 2^32 writes, each shorter than 2^32
            // bytes.
            t.data_size += length;
        }
        // The bytes of all the table's writes follow its list, in list order. They are skipped,
        // not loaded, which brings the reader to the next table.
        t.data_at = r.position();
        if (!r.skip(t.data_size)) {
            out.why = not_laid_out();
            return out;
        }
        out.tables.push_back(std::move(t));
    }
    // Bytes left over after the last table also mean another layout, even though each table
    // parsed.
    if (r.position() != end) {
        out.why = not_laid_out();
        out.tables.clear();
        return out;
    }
    out.state = JournalState::Complete;
    return out;
}

}  // namespace

std::size_t ImageSource::read(char* out, std::size_t n, std::uint64_t at) const {
    // Without this test the subtraction below would wrap for an offset past the end.
    if (at >= image_.size()) return 0;
    const std::size_t got = std::min<std::uint64_t>(n, image_.size() - at);
    std::copy_n(image_.data() + at, got, out);
    return got;
}

// Loops because pread may return fewer bytes than asked. A signal only repeats the call and other
// errors throw, so a short result means the file ended.
std::size_t FileSource::read(char* out, std::size_t n, std::uint64_t at) const {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(f_.fd(), out + got, n - got, static_cast<off_t>(at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) journal_io_error("não foi possível ler o diário"_cp, errno);
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

// An `end` below `at` is raised to it, giving an empty range, so that `end_` minus a position does
// not wrap.
SourceReader::SourceReader(const JournalSource& src, std::uint64_t at, std::uint64_t end)
    : src_(src), at_(at), end_(std::max(at, end)) {}

// `at_` is the source offset of the first buffered byte and `pos_` the next unread one. Consumed
// bytes are dropped first and `at_` moves with them, which keeps the two in step.
bool SourceReader::fill(std::size_t need) {
    if (buf_.size() - pos_ >= need) return true;
    buf_.erase(0, pos_);
    at_ += pos_;
    pos_ = 0;
    // Reading resumes right after the buffered bytes. With 3 unread and 8 needed it asks for 64
    // KiB, not 5 bytes, but not beyond `end_`.
    const std::uint64_t from = at_ + buf_.size();
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(need - buf_.size(), kStep), end_ - from));
    const std::size_t had = buf_.size();
    buf_.resize(had + want);
    // A short read shrinks the buffer to what arrived, so the size test below tells whether the
    // need was met.
    buf_.resize(had + src_.read(buf_.data() + had, want, from));
    return buf_.size() >= need;
}

bool SourceReader::take(std::uint64_t& v, int bytes) {
    if (!fill(static_cast<std::size_t>(bytes))) return false;
    v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(buf_[pos_ + static_cast<std::size_t>(i)]);
    pos_ += static_cast<std::size_t>(bytes);
    return true;
}

bool SourceReader::take(std::string& out, std::size_t n) {
    // The limit comes before fill(), so a large length cannot make the buffer grow to match.
    if (n > kPiece || !fill(n)) return false;
    out.assign(buf_, pos_, n);
    pos_ += n;
    return true;
}

bool SourceReader::skip(std::uint64_t n) {
    const std::uint64_t here = position();
    if (n > end_ - here) return false;
    // Within the buffer only `pos_` moves. A longer skip drops the buffer and sets the new offset,
    // and the next fill() reads from there.
    if (n <= buf_.size() - pos_) {
        pos_ += static_cast<std::size_t>(n);
        return true;
    }
    at_ = here + n;
    buf_.clear();
    pos_ = 0;
    return true;
}

JournalContents read_journal(const JournalSource& src, std::uint64_t size) {
    JournalContents out;
    std::string head(kJournalHead, '\0');
    // A file shorter than the head leaves a shorter string; an empty file therefore counts as
    // cleared.
    head.resize(src.read(head.data(), kJournalHead, 0));
    if (head.find_first_not_of('\0') == std::string::npos) return out;   // cleared
    out.state = JournalState::Torn;
    if (head.size() < kJournalHead || std::string_view(head).substr(0, kJournalMagic.size()) != kJournalMagic) return out;
    // The head's own CRC covers its first 24 bytes, so the length and the body's CRC are checked
    // before they are used.
    if (crc64(std::string_view(head).substr(0, 24)) != number_at(head, 24)) return out;
    const std::uint64_t length = number_at(head, 8);
    if (length > size - kJournalHead) return out;
    std::string piece;
    // The running CRC starts with all bits set and is inverted after the last piece, so it can be
    // carried from piece to piece.
    std::uint64_t crc = ~0ULL;
    for (std::uint64_t at = kJournalHead, end = kJournalHead + length; at < end;) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end - at)));
        if (src.read(piece.data(), piece.size(), at) != piece.size()) return out;
        crc = crc64_more(crc, piece);
        at += piece.size();
    }
    if (~crc != number_at(head, 16)) return out;
    // The body is parsed only once its CRC matches; a wrong layout from here on gives Alien, not
    // Torn.
    return read_tables(src, kJournalHead + length);
}

bool WriteCursor::next(Write& w) {
    if (left_ == 0) return false;
    --left_;
    if (!list_.take(w.offset, 8) || !list_.take(w.length, 4)) return false;
    // Data offsets are not stored but summed from the lengths: if the data starts at 500, writes
    // of 10 and 5 bytes lie at 500 and 510. The writes must therefore be taken in order.
    w.data_at = data_;
    data_ += w.length;
    return true;
}

std::optional<std::vector<TableWrites>> parse_journal(std::string_view image) {
    const ImageSource src(image);
    const JournalContents c = read_journal(src, image.size());
    // Cleared, torn and alien journals all give nullopt; a complete one without tables gives an
    // empty vector.
    if (c.state != JournalState::Complete) return std::nullopt;
    std::vector<TableWrites> out;
    for (const JournalTable& t : c.tables) {
        TableWrites w{t.file, t.final_size, t.identity, {}};
        WriteCursor cursor(src, t);
        for (WriteCursor::Write one; cursor.next(one);) w.writes.emplace_back(one.offset, image.substr(one.data_at, one.length));
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace trq::platform::detail
