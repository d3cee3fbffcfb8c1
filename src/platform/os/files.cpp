/*
 * Wraps POSIX file calls so that content is replaced whole, copied with a check, or renamed
 * without overwriting. AtomicFile is the core: the constructor creates a temporary beside the
 * target, write() fills it, and commit() syncs, closes and renames it. Its error_ keeps the first
 * failure, which turns the later steps off, so looking at the result of commit() is enough.
 * replace_file and copy_file_verified build on it, while rename_unique retries over
 * rename_noreplace. The faults hooks run just before the real calls, so a planned error takes the
 * same path as a real one.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "platform/os/write_faults.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace fs = std::filesystem;
using namespace literals;
using detail::last_error;
using detail::open_fd;
using detail::UniqueFd;

namespace {

std::chrono::system_clock::time_point to_time_point(const timespec& ts) {
    auto d = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
}

constexpr std::string_view kSuffixChars = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string random_suffix() {
    std::random_device rd;
    // The bounds are the first and last index of kSuffixChars (26 letters and 10 digits); change
    // them together.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string s(6, 'x');
    for (char& c : s) c = kSuffixChars[static_cast<std::size_t>(pick(rd))];
    return s;
}

// A fault planned by a test for this operation, as the error it fails with.
std::error_code injected(faults::Op op) {
    const int err = faults::before(op);
    return err ? std::error_code(err, std::system_category()) : std::error_code();
}


// One read of up to max bytes, repeated only when a signal interrupts it. On success buf shrinks
// to what arrived, which may be less than max; an empty buf means end of file.
std::error_code read_some(int fd, std::string& buf, std::size_t max) {
    buf.resize(max);
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), max);
        if (n >= 0) {
            buf.resize(static_cast<std::size_t>(n));
            return {};
        }
        if (errno != EINTR) return last_error();
    }
}

/// Byte-for-byte comparison of two files; an error when either cannot be read.
std::error_code same_content(const fs::path& a, const fs::path& b, bool& same) {
    UniqueFd fa = open_fd(a.c_str(), O_RDONLY);
    if (!fa.valid()) return last_error();
    UniqueFd fb = open_fd(b.c_str(), O_RDONLY);
    if (!fb.valid()) return last_error();
    std::string ba, bb;
    do {
        if (auto ec = read_some(fa.get(), ba, 64 * 1024)) return ec;
        // A short read from one file is completed before comparing.
        bb.clear();
        std::string part;
        while (bb.size() < ba.size()) {
            if (auto ec = read_some(fb.get(), part, ba.size() - bb.size())) return ec;
            if (part.empty()) break;
            bb += part;
        }
        if (ba != bb) {
            same = false;
            return {};
        }
    } while (!ba.empty());
    // Every byte of a has matched, so one more byte in b means that b is longer. With 10 bytes in
    // a and 12 in b, the loop ends on an empty read of a and this read finds byte 11.
    std::string rest;
    if (auto ec = read_some(fb.get(), rest, 1)) return ec;
    same = rest.empty();
    return {};
}

std::error_code copy_bytes(int in, AtomicFile& out) {
    std::string buf;
    for (;;) {
        if (auto ec = read_some(in, buf, 64 * 1024)) return ec;
        if (buf.empty()) return {};
        if (auto ec = out.write(buf)) return ec;
    }
}

/// rename() that fails with EEXIST instead of replacing; where the filesystem has no
/// such rename, a hard link and unlink, and where it has no links either, a check first.
int rename_noreplace(const fs::path& from, const fs::path& to) {
    if (const int err = faults::before(faults::Op::Rename)) {
        errno = err;
        return -1;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two say that the kernel or the filesystem lacks the flag; any other error, EEXIST
    // included, is final.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // link() fails with EEXIST when the new name is taken, so it keeps the no-replace rule by
    // itself; the unlink then drops the old name.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
    if (errno == EEXIST) return -1;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::string os_error_text(int err) {
    switch (err) {
        case ENOSPC: return "disco cheio";
        case EACCES:
        case EPERM: return std::string("sem permissão de acesso"_cp);
        case EROFS: return std::string("disco protegido contra gravação"_cp);
        case ENOENT: return std::string("arquivo não encontrado"_cp);
        case EIO: return std::string("erro de leitura ou gravação no disco"_cp);
        case ELOOP: return std::string("é um link simbólico"_cp);
        case EISDIR: return std::string("é um diretório, não um arquivo"_cp);
        case ENOTDIR: return std::string("caminho inválido: uma parte dele não é um diretório"_cp);
        case EXDEV: return std::string("não pode ser renomeado de um disco para outro"_cp);
        case ENOMEM: return std::string("memória insuficiente"_cp);
        case EMFILE:
        case ENFILE: return std::string("arquivos abertos demais"_cp);
        case EBUSY:
        case ETXTBSY: return std::string("arquivo em uso"_cp);
        case EFBIG: return std::string("arquivo grande demais"_cp);
        case EDQUOT: return std::string("cota de disco esgotada"_cp);
        default: return "erro " + std::to_string(err) + " do sistema";
    }
}

std::error_code sync_directory(const fs::path& dir) {
    if (auto ec = injected(faults::Op::Sync)) return ec;
    // The parent path of a bare file name is empty and stands for the current directory.
    UniqueFd d = open_fd(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (!d.valid()) return last_error();
    // Some filesystems cannot sync a directory; the rename is then as durable as they allow.
    if (::fsync(d.get()) != 0 && errno != EINVAL && errno != EROFS) return last_error();
    return {};
}

std::optional<FileInfo> file_info(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    return FileInfo{static_cast<std::uint64_t>(st.st_size), to_time_point(st.st_mtim)};
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    fs::path dir = target_.parent_path();
    for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
        // Same directory as the target, so that the rename stays within one filesystem. For
        // /d/a.txt the name is something like /d/.a.txt.k3x9q0.tmp.
        temp_ = dir / ("." + target_.filename().string() + "." + random_suffix() + ".tmp");
        // O_EXCL refuses a name already in use; EEXIST then draws another suffix, up to 100 tries,
        // and any other error ends the loop.
        fd_ = open_fd(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL);
        if (!fd_.valid() && errno != EEXIST) break;
    }
    if (!fd_.valid()) {
        record(last_error());
        // An empty temp_ tells the destructor that there is nothing to delete.
        temp_.clear();
        return;
    }
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        // Best effort: a file of another owner keeps its owner when we may give it.
        (void)::fchmod(fd_.get(), st.st_mode & 07777);
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)!::fchown(fd_.get(), st.st_uid, st.st_gid);
    }
}

AtomicFile::~AtomicFile() {
    if (!done_ && !temp_.empty()) {
        fd_.close();
        ::unlink(temp_.c_str());
    }
}

std::error_code AtomicFile::write(std::string_view bytes) {
    if (error_) return error_;
    const faults::WriteVerdict v = faults::before_write(bytes.size());
    // The verdict may shorten the write and then give an error, as a disk that fills up halfway
    // would: the first v.length bytes really go to the temporary.
    record(detail::write_all(fd_.get(), bytes.substr(0, v.length)));
    if (v.error) record(std::error_code(v.error, std::system_category()));
    return error_;
}

std::error_code AtomicFile::commit() {
    if (done_) return error_;
    if (!error_) record(injected(faults::Op::Sync));
    // The content must be on disk before the rename, or a crash could leave the target's name on a
    // file with missing data.
    if (!error_ && ::fsync(fd_.get()) != 0) record(last_error());
    record(fd_.close());
    if (!error_) record(injected(faults::Op::Rename));
    if (!error_ && ::rename(temp_.c_str(), target_.c_str()) != 0) record(last_error());
    if (error_) return error_;
    // Set as soon as the rename succeeds: the temporary name is gone, so the destructor must not
    // unlink it, and a second commit() just returns error_.
    done_ = true;
    record(sync_directory(target_.parent_path()));
    return error_;
}

std::error_code replace_file(const fs::path& target, std::string_view bytes) {
    AtomicFile f(target);
    // The result can be ignored here, because commit() returns the first recorded error and
    // renames nothing after one.
    f.write(bytes);
    return f.commit();
}

std::error_code copy_file_verified(const fs::path& from, const fs::path& to) {
    struct stat src {};
    if (::stat(from.c_str(), &src) != 0) return last_error();
    if (!S_ISREG(src.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    UniqueFd in = open_fd(from.c_str(), O_RDONLY);
    if (!in.valid()) return last_error();
    AtomicFile out(to);
    if (auto ec = out.error()) return ec;
    if (auto ec = copy_bytes(in.get(), out)) return ec;
    const timespec times[2] = {src.st_atim, src.st_mtim};
    // Done after the last write, which would set a new modification time, and before commit(),
    // which closes the descriptor.
    if (::futimens(out.fd(), times) != 0) return last_error();
    if (auto ec = out.commit()) return ec;

    auto a = file_info(from);
    auto b = file_info(to);
    if (!a || !b) return std::make_error_code(std::errc::io_error);
    // Takes the earlier time from the later, so skew is never negative: 1.9 seconds passes the
    // check below and exactly 2 fails.
    auto skew = a->modified > b->modified ? a->modified - b->modified : b->modified - a->modified;
    bool same = false;
    if (auto ec = same_content(from, to, same)) return ec;
    if (a->size != b->size || skew >= std::chrono::seconds(2) || !same)
        return std::make_error_code(std::errc::io_error);
    return {};
}

RenameResult rename_unique(const fs::path& from, const fs::path& wanted) {
    fs::path candidate = wanted;
    // The first pass tries wanted itself and each later one the suffix built before it, so pass
    // 1000 tries -999. Names are built from wanted, not from the last candidate: A.TXT, A-1.TXT,
    // A-2.TXT.
    for (int n = 1; n <= 1000; ++n) {
        if (rename_noreplace(from, candidate) == 0) return {candidate, {}};
        if (errno != EEXIST) return {{}, last_error()};
        std::string name = wanted.stem().string() + "-" + std::to_string(n) + wanted.extension().string();
        candidate = wanted.parent_path() / name;
    }
    return {{}, std::make_error_code(std::errc::file_exists)};
}

std::error_code remove_file(const fs::path& p) {
    if (::unlink(p.c_str()) == 0 || errno == ENOENT) return {};
    return last_error();
}

}  // namespace trq::platform
