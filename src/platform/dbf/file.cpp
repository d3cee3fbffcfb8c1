/*
 * Wraps the POSIX calls on table files and turns their failures into TableError, with the errno
 * value when the fault is Io. A File owns its descriptor, and with it the flock taken on it, so
 * closing the File gives up both. Reads and writes pass explicit offsets and so share no file
 * position. replace_file builds the new contents under a temporary name in a fixed order: create,
 * lock, write, sync, rename, sync the directory. The calls into faults come before the real
 * operations, so a test can make a chosen step fail.
 */
#include "platform/dbf/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dbf/error.h"
#include "platform/os/files.h"
#include "platform/os/write_faults.h"
#include "platform/text/cp850.h"

namespace trq::platform::detail {

namespace {

using namespace literals;

// The default argument reads errno at the call, so a caller that does other work after the failing
// system call saves the number first and passes it.
[[noreturn]] void io_error(std::string_view table, std::string_view what, int err = errno) {
    throw TableError(TableFault::Io, std::string(table), 0, "", std::string(what) + " (" + os_error_text(err) + ")", err);
}

void lock(int fd, std::string_view table) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    // LOCK_NB makes a lock held elsewhere return at once with EWOULDBLOCK, which becomes Locked so
    // that callers can tell a busy file from an I/O failure.
    if (errno == EWOULDBLOCK)
        throw TableError(TableFault::Locked, std::string(table), 0, "", "arquivo em uso por outro programa");
    io_error(table, "não foi possível travar o arquivo"_cp);
}

// A fault planned by a test for this operation becomes the failure it stands for.
void injected(faults::Op op, std::string_view table, std::string_view what) {
    if (const int err = faults::before(op, table)) io_error(table, what, err);
}

void write_fully(int fd, const char* p, std::size_t n, std::uint64_t off, std::string_view table) {
    // A verdict shorter than n still writes that many bytes, and the planned error is thrown only
    // after the loop, which leaves a partly written file as a real failure could.
    const faults::WriteVerdict verdict = faults::before_write(n);
    const int planned_error = verdict.error;
    n = verdict.length;
    while (n > 0) {
        // pwrite may take less than it was given: of 10000 bytes at offset 4096, if 6000 go
        // through, the next turn writes the other 4000 at 10096.
        const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(off));
        if (w < 0 && errno == EINTR) continue;
        // A return of 0 with bytes still to write sets no errno, so it is reported as a full disk
        // instead of looping forever.
        if (w <= 0) io_error(table, "erro ao gravar", w < 0 ? errno : ENOSPC);
        p += w;
        n -= static_cast<std::size_t>(w);
        off += static_cast<std::uint64_t>(w);
    }
    if (planned_error) io_error(table, "erro ao gravar", planned_error);
}

}  // namespace

// Best effort: the rename has already happened, and a caller told it failed would believe
// the old file still stood.
void sync_directory(const std::filesystem::path& dir) {
    if (faults::before(faults::Op::Sync) != 0) return;
    // A bare file name has an empty parent path, which stands for the current directory.
    File d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.is_open()) (void)::fsync(d.fd());
}

File& File::operator=(File&& o) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &o) {
        close();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

File::~File() { close(); }

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

File open_locked(const std::filesystem::path& path, std::string_view table) {
    // A table is the file itself, never a link to one: the journal lands only on such files.
    File f(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!f.is_open()) {
        // Saved before the path strings are built, since allocation may change errno.
        const int err = errno;
        if (err == ENOENT)
            throw TableError(TableFault::Missing, std::string(table), 0, "", "arquivo " + path.string() + std::string(" não encontrado"_cp));
        io_error(table, std::string("não foi possível abrir "_cp) + path.string(), err);
    }
    lock(f.fd(), table);
    return f;
}

std::uint64_t file_size(const File& f, std::string_view table) {
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0) io_error(table, "erro ao ler");
    return static_cast<std::uint64_t>(st.st_size);
}

namespace {

std::size_t read_some(const File& f, char* out, std::size_t n, std::uint64_t offset, std::string_view table) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(f.fd(), out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) io_error(table, "erro ao ler");
        // Zero bytes means the end of the file, so a short count from here is never a read error:
        // those have already thrown.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

}  // namespace

std::string read_at(const File& f, std::size_t n, std::uint64_t offset, std::string_view table) {
    std::string out(n, '\0');
    out.resize(read_some(f, out.data(), n, offset, table));
    return out;
}

void read_into(const File& f, char* out, std::size_t n, std::uint64_t offset, std::string_view table) {
    if (read_some(f, out, n, offset, table) != n)
        throw TableError(TableFault::Truncated, std::string(table), 0, "", "o arquivo encolheu durante a leitura");
}

void write_at(const File& f, const char* data, std::size_t n, std::uint64_t offset, std::string_view table) {
    write_fully(f.fd(), data, n, offset, table);
}

void truncate_to(const File& f, std::uint64_t size, std::string_view table) {
    // Truncation counts as a write for planned faults, and the fault is raised before ftruncate,
    // so the file keeps its size.
    injected(faults::Op::Write, table, "erro ao gravar");
    if (::ftruncate(f.fd(), static_cast<off_t>(size)) != 0) io_error(table, "erro ao gravar");
}

void sync(const File& f, std::string_view table) {
    injected(faults::Op::Sync, table, "erro ao gravar no disco");
    if (::fsync(f.fd()) != 0) io_error(table, "erro ao gravar no disco");
}

namespace {

// Removes the temporary file unless the replacement went through.
struct TempGuard {
    std::string name;
    bool armed = true;
    ~TempGuard() {
        if (armed) ::unlink(name.c_str());
    }
};

// link() refuses to replace an existing name, so creation never overwrites a table.
// Filesystems without hard links fall back to a check and a rename.
void place_new(const std::string& temp, const std::filesystem::path& path, std::string_view table) {
    // Both names now lead to the same inode, so the open descriptor and its lock hold for the
    // final name once the temporary one is dropped.
    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        return;
    }
    const int err = errno;
    // Only errors that point to links being unusable here reach the rename, and only while the
    // target name is free.
    if (err != EEXIST && (err == EPERM || err == ENOTSUP || err == EXDEV) && !std::filesystem::exists(path)) {
        if (::rename(temp.c_str(), path.c_str()) == 0) return;
        io_error(table, "erro ao gravar " + path.string());
    }
    if (err == EEXIST || std::filesystem::exists(path))
        throw TableError(TableFault::Exists, std::string(table), 0, "", "o arquivo " + path.string() + std::string(" já existe"_cp));
    io_error(table, "erro ao gravar " + path.string(), err);
}

}  // namespace

void remove_synced(const std::filesystem::path& path, std::string_view table) {
    injected(faults::Op::Rename, table, "erro ao remover " + path.string());
    // A file already gone still gets the directory sync below, since an earlier removal may not be
    // durable yet.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) io_error(table, "erro ao remover " + path.string());
    sync_directory(path.parent_path());
}

File replace_file(const std::filesystem::path& path, std::string_view bytes, std::string_view table,
                  bool must_not_exist, const std::function<void()>& before_rename) {
    return replace_file(path, std::span<const std::string_view>(&bytes, 1), table, must_not_exist, before_rename);
}

namespace {

// Writes `pieces` from offset 0: a piece of a megabyte or more goes in a write of its own,
// smaller ones are gathered first, so a table of many runs of records is a few writes.
void write_pieces_fd(int fd, std::span<const std::string_view> pieces, std::string_view table) {
    if (pieces.size() == 1) {
        write_fully(fd, pieces[0].data(), pieces[0].size(), 0, table);
        return;
    }
    constexpr std::size_t kGather = 1 << 20;
    std::string gathered;
    std::uint64_t at = 0;
    auto flush = [&] {
        if (gathered.empty()) return;
        write_fully(fd, gathered.data(), gathered.size(), at, table);
        at += gathered.size();
        gathered.clear();
    };
    // Pieces of 600 KiB, 600 KiB and 2 MiB make three writes: the second would overfill the
    // buffer, so the first goes out at 0; the third flushes the second at 600 KiB and is itself
    // written at 1200 KiB.
    for (const std::string_view piece : pieces) {
        if (piece.size() >= kGather) {
            // What is gathered comes before this piece in the file, so it must go out first for
            // `at` to be right.
            flush();
            write_fully(fd, piece.data(), piece.size(), at, table);
            at += piece.size();
            continue;
        }
        if (gathered.size() + piece.size() > kGather) flush();
        if (gathered.capacity() < kGather) gathered.reserve(kGather);
        gathered.append(piece);
    }
    if (at == 0 && gathered.empty()) write_fully(fd, "", 0, 0, table);   // an empty file is still one write
    flush();
}

}  // namespace

File replace_file(const std::filesystem::path& path, std::span<const std::string_view> pieces, std::string_view table,
                  bool must_not_exist, const std::function<void()>& before_rename) {
    // The temporary is "." + name + ".XXXXXX.tmp", as the other whole-file writer names
    // its own, so the start-up can tell the program's leftovers from anything else.
    TempGuard guard{(path.parent_path() / ("." + path.filename().string() + ".XXXXXX.tmp")).string()};
    // The 4 is the length of ".tmp". The call replaces the X's inside guard.name, so the guard and
    // the rename use the real name.
    File f(::mkostemps(guard.name.data(), 4, O_CLOEXEC));
    if (!f.is_open()) {
        const int err = errno;
        // No file was created, so there is nothing for the guard to unlink.
        guard.armed = false;
        io_error(table, std::string("não foi possível criar um arquivo temporário"_cp), err);
    }
    // Locked while still under its temporary name, so the file is already held when it appears at
    // `path`.
    lock(f.fd(), table);
    struct stat old {};
    // mkostemps creates the file with mode 0600, so the old file's permission bits are copied
    // over, or 0644 is set when there was none.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(f.fd(), mode) != 0) io_error(table, "erro ao gravar");
    write_pieces_fd(f.fd(), pieces, table);
    // The contents must reach the disk before the name does, or a crash could leave `path`
    // pointing at incomplete data.
    sync(f, table);
    if (before_rename) before_rename();
    injected(faults::Op::Rename, table, "erro ao gravar " + path.string());
    if (must_not_exist) {
        place_new(guard.name, path, table);
    } else if (::rename(guard.name.c_str(), path.c_str()) != 0) {
        io_error(table, "erro ao gravar " + path.string());
    }
    // The temporary name no longer exists, and from here on the replacement stands.
    guard.armed = false;
    sync_directory(path.parent_path());
    return f;
}

void write_pieces(const File& f, std::span<const std::string_view> pieces, std::string_view table) {
    write_pieces_fd(f.fd(), pieces, table);
}

}  // namespace trq::platform::detail
