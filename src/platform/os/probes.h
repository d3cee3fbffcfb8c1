// What the program asks about the machine it runs on: where it is, the filesystem of its
// directory, read-only files, the operating system and free memory. The interface lets a
// test answer in place of the machine; LinuxProbes asks the real one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trq::platform {

class SystemProbes {
public:
    virtual ~SystemProbes() = default;
    /// The running executable (resolved, absolute); empty when it cannot be told.
    [[nodiscard]] virtual std::filesystem::path executable() const = 0;
    /// The current directory; empty when it cannot be told (it was deleted).
    [[nodiscard]] virtual std::filesystem::path current_dir() const = 0;
    /// Whether `p` lies on a network filesystem (the Linux counterpart of a network path).
    [[nodiscard]] virtual bool is_network_path(const std::filesystem::path& p) const = 0;
    /// Whether `p` cannot be written, for root as for anyone (see is_read_only_file).
    [[nodiscard]] virtual bool is_read_only(const std::filesystem::path& p) const = 0;
    /// A description of the operating system, CP850.
    [[nodiscard]] virtual std::string os_description() const = 0;
    /// Memory available to start programs, in bytes.
    [[nodiscard]] virtual std::optional<std::uint64_t> available_memory() const = 0;
    /// The calculator of F8; nothing when none is installed.
    [[nodiscard]] virtual std::optional<std::filesystem::path> calculator() const = 0;
};

class LinuxProbes final : public SystemProbes {
public:
    [[nodiscard]] std::filesystem::path executable() const override;
    [[nodiscard]] std::filesystem::path current_dir() const override;
    [[nodiscard]] bool is_network_path(const std::filesystem::path& p) const override;
    [[nodiscard]] bool is_read_only(const std::filesystem::path& p) const override;
    [[nodiscard]] std::string os_description() const override;
    [[nodiscard]] std::optional<std::uint64_t> available_memory() const override;
    [[nodiscard]] std::optional<std::filesystem::path> calculator() const override;
};

/// Read-only the way the read-only attribute is: the owner has no write permission bit,
/// the file is immutable, or its filesystem is mounted read-only (statvfs ST_RDONLY).
/// Permission bits are read, not tried with access(), which says yes to root for any
/// file. A file that does not exist is not read-only.
[[nodiscard]] bool is_read_only_file(const std::filesystem::path& p);

/// Whether the filesystem holding `p` is a network one (statfs; FUSE by its subtype in
/// /proc/self/mountinfo).
[[nodiscard]] bool is_network_filesystem(const std::filesystem::path& p);

/// The classification behind is_network_filesystem: NFS, SMB/CIFS, AFS, Coda, NCP, Ceph
/// and Lustre by their statfs magic; FUSE (`fuse_type` "fuse.sshfs" and the like) when
/// its subtype is a known network one. 9P is left out: it serves local virtual-machine
/// and WSL shares more often than remote machines.
[[nodiscard]] bool is_network_fs_type(std::uint64_t magic, std::string_view fuse_type);

/// The filesystem type (e.g. "fuse.sshfs") of the mount with the given device numbers in
/// the text of /proc/self/mountinfo; nothing when no line has them.
[[nodiscard]] std::optional<std::string> mount_type(std::string_view mountinfo, unsigned major, unsigned minor);

/// MemAvailable of a /proc/meminfo text, in bytes.
[[nodiscard]] std::optional<std::uint64_t> parse_mem_available(std::string_view meminfo);

/// PRETTY_NAME of an os-release text, unquoted; empty when missing.
[[nodiscard]] std::string os_release_name(std::string_view os_release);

/// "<PRETTY_NAME> - <sysname> <release> <machine>", or without the first part when the
/// name is empty. UTF-8 in, CP850 out ('?' for characters CP850 lacks).
[[nodiscard]] std::string describe_os(std::string_view pretty_name, std::string_view sysname,
                                      std::string_view release, std::string_view machine);

}  // namespace trq::platform
