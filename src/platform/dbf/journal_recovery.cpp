// A complete journal put in place: at start-up, before a table file is replaced, and before
// a later commit takes the journal. Each table's writes land only where its file is in the
// state before the commit, after it, or on the way between that a stop in the apply leaves;
// a journal that meets any other file is set aside.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dbf/checksum.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal_detail.h"
#include "platform/os/files.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace detail {

void journal_io_error(std::string_view what, int err) {
    throw TableError(TableFault::Io, std::string(kJournalFile), 0, "", std::string(what) + " (" + os_error_text(err) + ")",
                     err);
}

}  // namespace detail

namespace {

using namespace literals;
using detail::File;
using detail::JournalContents;
using detail::JournalSource;
using detail::JournalState;
using detail::JournalTable;
namespace fs = std::filesystem;

// The most of a table file read or written at a time.
constexpr std::size_t kPiece = 1 << 20;
// The set-aside journal's name, like the legacy table set aside (PLAN_ANT.DBF).
constexpr std::string_view kAsideName = "TRQ_ANT.JNL";

// The journal of `dir`, open; created cleared (and its directory synced, so that it stays)
// when missing and `create`; not open when missing otherwise.
File open_journal(const fs::path& dir, bool create, bool& created) {
    const auto path = detail::journal_path(dir);
    created = false;
    File f(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!f.is_open() && errno == ENOENT) {
        if (!create) return f;
        f = File(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        created = f.is_open();
        if (created) {
            detail::sync(f, kJournalFile);
            detail::sync_directory(dir);
        }
    }
    if (!f.is_open()) detail::journal_io_error(std::string("não foi possível abrir o diário "_cp) + std::string(kJournalFile), errno);
    return f;
}

// Whether the journal's head holds something: it is not a cleared journal.
bool holds_something(const File& j) {
    const std::string head = detail::read_at(j, detail::kJournalHead, 0, kJournalFile);
    return head.find_first_not_of('\0') != std::string::npos;
}

void clear_synced(const File& j) {
    static constexpr char kZeros[detail::kJournalHead] = {};
    detail::write_at(j, kZeros, detail::kJournalHead, 0, kJournalFile);
    detail::sync(j, kJournalFile);
}

// ---- what a table's file is now

struct Verdict {
    File file;
    std::uint64_t size = 0;
    std::string why;   // empty when the file is one the journal was written for
};

std::string replaced() { return std::string("o arquivo foi trocado desde a gravação"_cp); }

// The table a file holds, as the engine's messages name it ("PLAN_ESP").
std::string table_of(std::string_view file) { return fs::path(file).stem().string(); }

// The digest of records first..last of `f` (record r at header + (r - 1) * length), read in
// pieces of whole records; `but_flag` is hashed without its first byte.
std::uint64_t file_digest(const File& f, const detail::TableIdentity& id, std::uint32_t first, std::uint32_t last,
                          std::uint32_t but_flag, std::string_view table) {
    const std::uint32_t rl = id.record_length;
    const std::uint32_t per_piece = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(kPiece / rl));
    std::string piece;
    std::uint64_t sum = 0;
    for (std::uint32_t r = first; r <= last && r != 0;) {
        const std::uint32_t n = std::min(per_piece, last - r + 1);
        piece.resize(std::size_t{n} * rl);
        detail::read_into(f, piece.data(), piece.size(), id.header_length + std::uint64_t{r - 1} * rl, table);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::string_view rec(piece.data() + std::size_t{i} * rl, rl);
            sum += r + i == but_flag ? detail::record_hash_but_flag(r + i, rec) : detail::record_hash(r + i, rec);
        }
        if (last - r < n) break;
        r += n;
    }
    return sum;
}

// The digest of the records the commit leaves as they are: those of the file before it but
// the ones its writes cover whole.
std::uint64_t kept_digest(const File& f, const JournalSource& src, const JournalTable& t) {
    const auto& id = t.identity;
    const std::uint32_t m = id.zapped ? 0 : id.before_count;
    std::uint64_t sum = file_digest(f, id, 1, m, 0, t.file);
    detail::WriteCursor cursor(src, t);
    for (detail::WriteCursor::Write w; cursor.next(w);) {
        if (w.offset < id.header_length) continue;
        const std::uint64_t from = w.offset - id.header_length;
        const std::uint64_t first = (from + id.record_length - 1) / id.record_length + 1;
        const std::uint64_t last = std::min<std::uint64_t>((from + w.length) / id.record_length, m);
        if (first <= last) sum -= file_digest(f, id, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last), 0, t.file);
    }
    return sum;
}

// Whether the file of `t`, open as `v.file`, is in a state the journal was written for.
std::string judge(const JournalSource& src, const JournalTable& t, const Verdict& v) {
    const auto& id = t.identity;
    const std::uint64_t lo = std::min(id.before_size, t.final_size), hi = std::max(id.before_size, t.final_size);
    if (v.size < lo || v.size > hi || v.size < id.header_length || id.header_length < 16 || id.record_length == 0)
        return replaced();
    const std::string head = detail::read_at(v.file, id.header_length, 0, t.file);
    const std::string_view prefix = std::string_view(head).substr(0, 16);
    if (prefix != std::string_view(id.before_prefix.data(), 16) && prefix != std::string_view(id.after_prefix.data(), 16))
        return replaced();
    if (detail::crc64(std::string_view(head).substr(16)) != id.header_rest) return replaced();
    const std::uint64_t records_end = id.header_length + std::uint64_t{id.zapped ? 0 : id.before_count} * id.record_length;
    if (records_end > v.size || kept_digest(v.file, src, t) != id.kept) return replaced();
    if (id.zapped && id.after_count < id.before_count && v.size != t.final_size) {
        // Not cut yet: the records the emptying cuts away are still those of before.
        const std::uint64_t end = id.header_length + std::uint64_t{id.before_count} * id.record_length;
        if (v.size < end || file_digest(v.file, id, id.after_count + 1, id.before_count, id.after_count + 1, t.file) != id.cut)
            return replaced();
    }
    return {};
}

Verdict examine(const fs::path& dir, const JournalSource& src, const JournalTable& t) {
    Verdict v;
    const fs::path path = dir / t.file;
    // Never a link, never a device or a pipe: O_NONBLOCK so that opening one cannot wait.
    v.file = File(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!v.file.is_open()) {
        const int err = errno;
        if (err == ENOENT) v.why = std::string("o arquivo não existe"_cp);
        else if (err == ELOOP) v.why = std::string("o arquivo é um link simbólico"_cp);
        else if (err == EISDIR || err == ENXIO || err == ENODEV) v.why = std::string("não é um arquivo de tabela"_cp);
        else
            throw TableError(TableFault::Io, table_of(t.file), 0, "",
                             std::string("não foi possível abrir "_cp) + t.file + " (" + os_error_text(err) + ")", err);
        return v;
    }
    struct stat st {};
    if (::fstat(v.file.fd(), &st) != 0)
        throw TableError(TableFault::Io, table_of(t.file), 0, "", "erro ao ler (" + os_error_text(errno) + ")", errno);
    if (!S_ISREG(st.st_mode)) {
        v.why = std::string("não é um arquivo de tabela"_cp);
        return v;
    }
    v.size = static_cast<std::uint64_t>(st.st_size);
    v.why = judge(src, t, v);
    return v;
}

// The writes of `t` copied from the journal into its file, then its end and a sync.
void apply_from(const JournalSource& src, const JournalTable& t, const Verdict& v) {
    std::string piece;
    detail::WriteCursor cursor(src, t);
    for (detail::WriteCursor::Write w; cursor.next(w);) {
        for (std::uint64_t done = 0; done < w.length;) {
            piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, w.length - done)));
            if (src.read(piece.data(), piece.size(), w.data_at + done) != piece.size())
                detail::journal_io_error("o diário encolheu durante a leitura"_cp, EIO);
            detail::write_at(v.file, piece.data(), piece.size(), w.offset + done, table_of(t.file));
            done += piece.size();
        }
    }
    if (v.size > t.final_size) detail::truncate_to(v.file, t.final_size, table_of(t.file));
    detail::sync(v.file, table_of(t.file));
}

// The journal out of the way, under a name of its own; when it cannot be renamed, cleared
// (it is never applied again either way).
std::string set_aside(const fs::path& dir, const File& j) {
    const RenameResult moved = rename_unique(detail::journal_path(dir), dir / std::string(kAsideName));
    if (!moved.error) {
        detail::sync_directory(dir);
        return moved.name.filename().string();
    }
    clear_synced(j);
    return {};
}

// The complete (or alien) journal `j` of `dir` put in place: every table whose file is one
// it was written for is completed, the others are left as they are; then it is cleared, or
// set aside when a table was left. Nothing is written before every table was looked at.
RecoveryReport complete(const fs::path& dir, const File& j, const JournalContents& c) {
    const detail::FileSource src(j);
    RecoveryReport report;
    if (c.state == JournalState::Alien) {
        report.what = Recovery::SetAside;
        report.why = c.why;
        report.kept_as = set_aside(dir, j);
        return report;
    }
    std::vector<Verdict> verdicts;
    for (const JournalTable& t : c.tables) verdicts.push_back(examine(dir, src, t));
    for (std::size_t i = 0; i < c.tables.size(); ++i) {
        if (verdicts[i].why.empty()) {
            apply_from(src, c.tables[i], verdicts[i]);
        } else {
            report.not_applied.push_back(c.tables[i].file);
            if (report.why.empty()) report.why = verdicts[i].why;
        }
    }
    if (report.not_applied.empty()) {
        clear_synced(j);
        report.what = Recovery::Applied;
        return report;
    }
    report.what = Recovery::SetAside;
    report.kept_as = set_aside(dir, j);
    return report;
}

// The message of a journal set aside while the program runs: what waited was not put in
// place, and nothing may replace a table or take the journal before the user knows.
[[noreturn]] void told_aside(const RecoveryReport& r) {
    throw TableError(TableFault::Foreign, r.not_applied.empty() ? std::string(kJournalFile) : table_of(r.not_applied.front()),
                     0, "", set_aside_text(r));
}

}  // namespace

std::string set_aside_text(const RecoveryReport& r) {
    std::string text("a última operação gravada não foi aplicada"_cp);
    for (std::size_t i = 0; i < r.not_applied.size(); ++i)
        text += (i == 0 ? " a " : i + 1 == r.not_applied.size() ? " e " : ", ") + r.not_applied[i];
    text += ": " + r.why;
    if (!r.kept_as.empty()) text += std::string("; o diário dela foi guardado em "_cp) + r.kept_as;
    return text;
}

RecoveryReport recover_journal(const fs::path& dir) {
    bool created = false;
    File j = open_journal(dir, true, created);
    if (created) return {};
    const JournalContents c = detail::read_journal(detail::FileSource(j), detail::file_size(j, kJournalFile));
    switch (c.state) {
        case JournalState::Cleared: return {};
        case JournalState::Torn: clear_synced(j); return {Recovery::Dropped, {}, {}, {}};
        default: return complete(dir, j, c);
    }
}

void settle_journal(const fs::path& dir) {
    bool created = false;
    File j = open_journal(dir, false, created);
    if (!j.is_open()) return;   // no journal: nothing can land on the new file
    const JournalContents c = detail::read_journal(detail::FileSource(j), detail::file_size(j, kJournalFile));
    switch (c.state) {
        case JournalState::Cleared:   // the last clear made durable
            detail::sync(j, kJournalFile);
            detail::sync_directory(dir);
            return;
        case JournalState::Torn: clear_synced(j); return;
        default: {
            const RecoveryReport r = complete(dir, j, c);
            if (r.what == Recovery::SetAside) told_aside(r);
        }
    }
}

bool journal_waits(const fs::path& dir) {
    // Read only: a journal this user may not write is one its tables' opening will tell of.
    const File j(::open(detail::journal_path(dir).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    return j.is_open() && holds_something(j);
}

namespace detail {

File journal_for_commit(const fs::path& dir) {
    bool created = false;
    File j = open_journal(dir, true, created);
    if (created) return j;
    if (!holds_something(j)) return j;   // the common case: the last commit cleared it
    const JournalContents c = read_journal(FileSource(j), file_size(j, kJournalFile));
    if (c.state == JournalState::Torn || c.state == JournalState::Cleared) return j;   // never applied: overwritten
    const RecoveryReport r = complete(dir, j, c);
    if (r.what == Recovery::SetAside) told_aside(r);
    return j;
}

}  // namespace detail

}  // namespace trq::platform
