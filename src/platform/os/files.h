// File operations of the program: copies that keep the file date and are checked, whole
// files replaced atomically, renames that never overwrite, deletion, size and date.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/os/fd.h"

namespace trq::platform {

struct FileInfo {
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;
};

/// Size and modification time of a file (links followed); nothing when it does not exist.
[[nodiscard]] std::optional<FileInfo> file_info(const std::filesystem::path& p);

/// A whole file written beside its target under a temporary name and renamed over it at
/// commit(), so a reader (or a crash) sees the old content or the new, never a mix.
/// Destroyed without commit(), the temporary is removed and the target is untouched.
class AtomicFile {
public:
    /// Creates the temporary in the target's directory ("." + name + ".XXXXXX.tmp"); it
    /// takes the target's permission bits and owner when the target exists.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::error_code write(std::string_view bytes);
    /// The temporary's descriptor (for futimens and the like); -1 after a failure.
    [[nodiscard]] int fd() const { return fd_.get(); }
    /// fsync, close, rename over the target, fsync of the directory. The first error of
    /// the whole life of the object comes back here; after one nothing is renamed. (A
    /// failed directory sync comes after the rename: the new content is in place, but
    /// may not survive a power cut, and that is reported too.)
    std::error_code commit();
    [[nodiscard]] std::error_code error() const { return error_; }
    [[nodiscard]] const std::filesystem::path& temp_path() const { return temp_; }

private:
    void record(std::error_code ec) {
        if (ec && !error_) error_ = ec;
    }

    std::filesystem::path target_;
    std::filesystem::path temp_;
    detail::UniqueFd fd_;
    std::error_code error_;
    bool done_ = false;
};

/// Replaces the whole content of `target` atomically (see AtomicFile).
std::error_code replace_file(const std::filesystem::path& target, std::string_view bytes);

/// Copies `from` to `to` (replacing it atomically), gives the copy the modification time
/// of the original, and then checks it: same size, same content, and the same time to
/// within 2 seconds (the resolution of FAT media). A copy that fails the check is an
/// io_error.
std::error_code copy_file_verified(const std::filesystem::path& from, const std::filesystem::path& to);

struct RenameResult {
    std::filesystem::path name;   ///< the name the file now has; empty after an error
    std::error_code error;
};

/// Renames `from` to `wanted`, or, when `wanted` exists, to the first free of
/// stem + "-1" + extension, stem + "-2" + extension, ... (up to 999). Never replaces an
/// existing file.
RenameResult rename_unique(const std::filesystem::path& from, const std::filesystem::path& wanted);

/// What an operating-system error number means, in the program's words ("disco cheio"); a
/// rare one by its number, never in the system's English.
[[nodiscard]] std::string os_error_text(int err);

/// Makes the renames and removals in a directory durable.
std::error_code sync_directory(const std::filesystem::path& dir);

/// Deletes a file; a file that does not exist is no error.
std::error_code remove_file(const std::filesystem::path& p);

}  // namespace trq::platform
