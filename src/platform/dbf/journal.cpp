#include "platform/dbf/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/dbf/error.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

using namespace literals;
using detail::File;

constexpr std::string_view kMagic = "TRQ-JNL1";
constexpr std::size_t kHead = 32;
// A journal file grown by a large commit is cut back once it is this much bigger than needed.
constexpr std::uint64_t kKeepBytes = 1 << 20;
constexpr std::string_view kTable = "TRQ.JNL";

// CRC-64/XZ (the ECMA-182 polynomial, reflected): any torn or mixed image fails it. A
// commit of a whole run checks tens of MB, so sixteen bytes are taken a step ("slicing":
// table k holds the CRC of a byte followed by k zero bytes).
using CrcTables = std::array<std::array<std::uint64_t, 256>, 16>;
constexpr CrcTables make_crc_tables() {
    CrcTables t{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xC96C5795D7870F42ULL : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr CrcTables kCrc = make_crc_tables();

// Eight bytes as a little-endian number, whatever the machine: one load where the machine
// is little-endian (the byte loop is not turned into one by the compiler).
std::uint64_t word_at(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    } else {
        std::uint64_t w = 0;
        for (int i = 7; i >= 0; --i) w = w << 8 | p[i];
        return w;
    }
}

// The running CRC register over more bytes (the register starts at ~0 and is inverted
// at the end).
std::uint64_t crc64_more(std::uint64_t c, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 16; n -= 16, p += 16) {
        const std::uint64_t a = c ^ word_at(p), b = word_at(p + 8);
        c = kCrc[15][a & 0xFF] ^ kCrc[14][(a >> 8) & 0xFF] ^ kCrc[13][(a >> 16) & 0xFF] ^ kCrc[12][(a >> 24) & 0xFF] ^
            kCrc[11][(a >> 32) & 0xFF] ^ kCrc[10][(a >> 40) & 0xFF] ^ kCrc[9][(a >> 48) & 0xFF] ^ kCrc[8][a >> 56] ^
            kCrc[7][b & 0xFF] ^ kCrc[6][(b >> 8) & 0xFF] ^ kCrc[5][(b >> 16) & 0xFF] ^ kCrc[4][(b >> 24) & 0xFF] ^
            kCrc[3][(b >> 32) & 0xFF] ^ kCrc[2][(b >> 40) & 0xFF] ^ kCrc[1][(b >> 48) & 0xFF] ^ kCrc[0][b >> 56];
    }
    for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

std::uint64_t crc64(std::string_view bytes) { return ~crc64_more(~0ULL, bytes); }

void put(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_at(std::string& s, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads a little-endian number off the front of `s`; false when `s` is too short.
bool take(std::string_view& s, std::uint64_t& v, int bytes) {
    if (s.size() < static_cast<std::size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)])) << (8 * i);
    s.remove_prefix(static_cast<std::size_t>(bytes));
    return true;
}

std::uint64_t number_at(std::string_view s, std::size_t at) {
    std::string_view rest = s.substr(at, 8);
    std::uint64_t v = 0;
    (void)take(rest, v, 8);
    return v;
}

[[noreturn]] void io_error(std::string_view what, int err = errno) {
    throw TableError(TableFault::Io, std::string(kTable), 0, "", std::string(what) + " (" + std::strerror(err) + ")", err);
}

// The journal of `dir`, opened for reading and writing; created (and its directory synced,
// so that it stays) when missing.
File open_journal(const std::filesystem::path& dir, bool& created) {
    const auto path = detail::journal_path(dir);
    created = false;
    File f(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!f.is_open() && errno == ENOENT) {
        f = File(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        created = f.is_open();
    }
    if (!f.is_open()) io_error(std::string("não foi possível abrir o diário "_cp) + path.string());
    return f;
}

void apply_all(const std::filesystem::path& dir, const std::vector<detail::TableWrites>& tables) {
    for (const auto& w : tables) {
        const auto path = dir / w.file;
        File f(::open(path.c_str(), O_RDWR | O_CLOEXEC));
        if (!f.is_open()) {
            if (errno == ENOENT) continue;   // a table that is gone has nothing to take
            io_error(std::string("não foi possível abrir "_cp) + path.string());
        }
        detail::apply_writes(f, detail::file_size(f, w.file), w, w.file);
    }
}

}  // namespace

namespace detail {

std::filesystem::path journal_path(const std::filesystem::path& dir) { return dir / std::string(kJournalFile); }

void journal_pieces(std::span<const TableWrites> changes, JournalPieces& j) {
    // The small fields go into `meta`, one stretch between two runs of written bytes;
    // `cuts` marks where each stretch ends, before the run that follows it.
    std::vector<std::size_t> cuts;
    std::vector<std::string_view> runs;
    put(j.meta, changes.size(), 4);
    for (const auto& t : changes) {
        put(j.meta, t.file.size(), 2);
        j.meta += t.file;
        put(j.meta, t.final_size, 8);
        put(j.meta, t.writes.size(), 4);
        for (const auto& [at, bytes] : t.writes) {
            put(j.meta, at, 8);
            put(j.meta, bytes.size(), 4);
            cuts.push_back(j.meta.size());
            runs.push_back(bytes);
        }
    }
    j.pieces.push_back(std::string_view(j.head, kHead));
    std::size_t from = 0;
    std::uint64_t crc = ~0ULL, length = 0;
    auto add = [&](std::string_view piece) {
        j.pieces.push_back(piece);
        crc = crc64_more(crc, piece);
        length += piece.size();
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        add(std::string_view(j.meta).substr(from, cuts[i] - from));
        add(runs[i]);
        from = cuts[i];
    }
    add(std::string_view(j.meta).substr(from));
    std::string head(kHead, '\0');
    head.replace(0, kMagic.size(), kMagic);
    put_at(head, 8, length);
    put_at(head, 16, ~crc);
    put_at(head, 24, crc64(std::string_view(head).substr(0, 24)));
    std::copy(head.begin(), head.end(), j.head);
    j.size = kHead + length;
}

std::string journal_image(std::span<const TableWrites> changes) {
    JournalPieces j;
    journal_pieces(changes, j);
    std::string s;
    s.reserve(j.size);
    for (const std::string_view piece : j.pieces) s += piece;
    return s;
}

std::optional<std::vector<TableWrites>> parse_journal(std::string_view image) {
    if (image.size() < kHead || image.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    if (crc64(image.substr(0, 24)) != number_at(image, 24)) return std::nullopt;
    const std::uint64_t length = number_at(image, 8);
    if (length > image.size() - kHead) return std::nullopt;
    std::string_view body = image.substr(kHead, length);
    if (crc64(body) != number_at(image, 16)) return std::nullopt;
    std::vector<TableWrites> out;
    std::uint64_t tables = 0;
    if (!take(body, tables, 4)) return std::nullopt;
    for (std::uint64_t i = 0; i < tables; ++i) {
        TableWrites t;
        std::uint64_t name = 0, writes = 0;
        if (!take(body, name, 2) || body.size() < name) return std::nullopt;
        t.file = std::string(body.substr(0, name));
        body.remove_prefix(name);
        if (!take(body, t.final_size, 8) || !take(body, writes, 4)) return std::nullopt;
        for (std::uint64_t k = 0; k < writes; ++k) {
            std::uint64_t at = 0, len = 0;
            if (!take(body, at, 8) || !take(body, len, 4) || body.size() < len) return std::nullopt;
            t.writes.emplace_back(at, body.substr(0, len));
            body.remove_prefix(len);
        }
        // A name that leads out of the directory is no name this program writes.
        if (t.file.empty() || t.file.find('/') != std::string::npos || t.file == "." || t.file == "..")
            return std::nullopt;
        out.push_back(std::move(t));
    }
    if (!body.empty()) return std::nullopt;
    return out;
}

namespace {

// A journal whose write or sync failed may still be whole in the file (a failed sync
// says nothing of what reached the disk): it goes, so that no start applies a commit the
// program reported as not made. Its head cleared and synced, or else the file removed.
void discard(const File& f, const std::filesystem::path& dir) {
    static constexpr char kZeros[kHead] = {};
    try {
        write_at(f, kZeros, kHead, 0, kTable);
        sync(f, kTable);
    } catch (const TableError&) {
        try {
            remove_synced(journal_path(dir), kTable);
        } catch (const TableError&) {   // nothing more can be done on this disk
        }
    }
}

}  // namespace

File write_journal(const std::filesystem::path& dir, std::span<const TableWrites> changes) {
    // Written from the pieces, the records from where they lie: no copy of the whole image.
    JournalPieces image;
    journal_pieces(changes, image);
    bool created = false;
    File f = open_journal(dir, created);
    try {
        if (created) settle_journal(dir);
        write_pieces(f, image.pieces, kTable);
        if (file_size(f, kTable) > image.size + kKeepBytes) truncate_to(f, image.size, kTable);
        sync(f, kTable);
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
    static constexpr char kZeros[kHead] = {};
    try {
        write_at(journal, kZeros, kHead, 0, kTable);
    } catch (const TableError&) {   // the commit is whole either way; a start applies it again
    }
}

}  // namespace detail

void settle_journal(const std::filesystem::path& dir) {
    using detail::File;
    File f(::open(detail::journal_path(dir).c_str(), O_RDWR | O_CLOEXEC));
    if (!f.is_open()) {
        if (errno != ENOENT) io_error(std::string("não foi possível abrir o diário "_cp) + detail::journal_path(dir).string());
        return;
    }
    detail::sync(f, kTable);
    detail::sync_directory(dir);
}

Recovery recover_journal(const std::filesystem::path& dir) {
    using detail::File;
    bool created = false;
    File f = open_journal(dir, created);
    if (created) {
        settle_journal(dir);
        return Recovery::Nothing;
    }
    const std::uint64_t size = detail::file_size(f, kTable);
    const std::string head = detail::read_at(f, kHead, 0, kTable);
    if (head.size() < kHead || head.find_first_not_of('\0') == std::string::npos) return Recovery::Nothing;
    const std::string image = detail::read_at(f, static_cast<std::size_t>(size), 0, kTable);
    const auto tables = detail::parse_journal(image);
    if (tables) apply_all(dir, *tables);
    static constexpr char kZeros[kHead] = {};
    detail::write_at(f, kZeros, kHead, 0, kTable);
    detail::sync(f, kTable);
    return tables ? Recovery::Applied : Recovery::Dropped;
}

}  // namespace trq::platform
