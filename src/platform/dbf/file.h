// Detail of the engine: the few file operations it needs, each failure turned into a
// TableError naming the table. Files are held with an exclusive, non-blocking flock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace trq::platform::detail {

/// An open file descriptor, closed on destruction.
class File {
public:
    File() = default;
    explicit File(int fd) : fd_(fd) {}
    File(File&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] bool is_open() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
};

/// Opens an existing file for reading and writing, without following a symbolic link, and
/// locks it exclusively (TableError Missing, Locked or Io).
[[nodiscard]] File open_locked(const std::filesystem::path& path, std::string_view table);
[[nodiscard]] std::uint64_t file_size(const File& f, std::string_view table);
/// `n` bytes from `offset` (fewer at the end of the file).
[[nodiscard]] std::string read_at(const File& f, std::size_t n, std::uint64_t offset, std::string_view table);
/// Exactly `n` bytes from `offset` into `out` (TableError Truncated when the file is shorter).
void read_into(const File& f, char* out, std::size_t n, std::uint64_t offset, std::string_view table);
void write_at(const File& f, const char* data, std::size_t n, std::uint64_t offset, std::string_view table);
void truncate_to(const File& f, std::uint64_t size, std::string_view table);
void sync(const File& f, std::string_view table);

/// Writes `pieces` one after the other from the start of the file: a piece of a megabyte
/// or more in a write of its own, smaller ones gathered first.
void write_pieces(const File& f, std::span<const std::string_view> pieces, std::string_view table);

/// Makes the renames and removals in a directory durable (best effort).
void sync_directory(const std::filesystem::path& dir);

/// Removes a file and syncs its directory, so the removal holds before anything that
/// follows it (TableError Io; a file already gone is no error).
void remove_synced(const std::filesystem::path& path, std::string_view table);

/// Puts `bytes` at `path` all or nothing: a locked temporary file in the same directory
/// is written and synced, `before_rename` runs (a test seam; it may throw), then it is
/// renamed over `path` (or, with `must_not_exist`, linked there, failing when `path`
/// exists) and the directory synced. On any failure the temporary file is removed and
/// `path` is as it was. Returns the new file, still open and locked.
File replace_file(const std::filesystem::path& path, std::string_view bytes, std::string_view table,
                  bool must_not_exist = false, const std::function<void()>& before_rename = {});
/// As above, the file's bytes being `pieces` one after the other (small ones gathered
/// into writes of up to a megabyte).
File replace_file(const std::filesystem::path& path, std::span<const std::string_view> pieces, std::string_view table,
                  bool must_not_exist = false, const std::function<void()>& before_rename = {});

}  // namespace trq::platform::detail
