/*
 * Answers questions about the running machine in two layers. The LinuxProbes methods fetch raw
 * values from /proc, os-release, uname and statfs, then hand them to free functions that only
 * interpret what they are given, so the parsing can run on sample text. The parsers walk that text
 * through one shared line splitter, and no state is kept between calls. A source that cannot be
 * read yields an empty, false or fallback answer.
 */
#include "platform/os/probes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/fd.h"
#include "platform/os/launcher.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace fs = std::filesystem;

namespace {

// statfs f_type values (linux/magic.h and the filesystems' own sources).
constexpr std::uint32_t kFuseMagic = 0x65735546;
// The array size must match the entries: a spare slot would hold zero and classify a filesystem of
// type 0 as remote.
constexpr std::array<std::uint32_t, 11> kNetworkMagics = {
    0x00006969,  // NFS
    0x0000517B,  // SMB (smbfs)
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2/3
    0x6B414653,  // kAFS
    0x5346414F,  // OpenAFS
    0x73757245,  // Coda
    0x0000564C,  // NCP (NetWare)
    0x00C36400,  // Ceph
    0x0BD00BD0,  // Lustre
    0x013111A8,  // IBRIX
};

// Compared whole and case-sensitively with what follows "fuse." in the mount type, so "sshfs" does
// not cover "sshfs2".
constexpr std::array<std::string_view, 17> kNetworkFuse = {
    "sshfs",   "rclone",   "s3fs",      "gcsfuse", "goofys",     "blobfuse",   "blobfuse2", "curlftpfs", "smbnetfs",
    "afpfs",   "glusterfs", "ceph-fuse", "mfs",     "juicefs",    "httpdirfs",  "davfs",     "webdavfs",
};

// Reads to the end of the stream instead of asking for the size first, because /proc files report
// a size of 0. A file that cannot be opened gives an empty string, which callers treat as no data.
std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The views point into `line`, so they are valid only while the caller's text lives. Runs of
// blanks produce no empty words; only the space character separates, not the tab.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Calls `f` for each line without its LF or CR LF. A last line lacking a newline is still
// delivered, and a final newline adds no empty line. The callback cannot stop the walk, so those
// wanting the first match test their own result.
template <typename F>
void for_each_line(std::string_view text, F&& f) {
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

// O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming
// the controlling one. A file that cannot be opened, or a filesystem without these flags, counts
// as not immutable.
bool is_immutable(const fs::path& p) {
    detail::UniqueFd fd = detail::open_fd(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    int flags = 0;
    return fd.valid() && ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0;
}

/// UTF-8 as CP850, a '?' for each character CP850 does not have.
std::string to_cp850_lossy(std::string_view utf8) {
    // The whole text is tried first; the slower walk, one character at a time, runs only when
    // something in it does not convert.
    if (auto s = utf8_to_cp850(utf8)) return *s;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, so a three-byte character CP850 lacks becomes
        // one '?', not three. A stray continuation byte keeps length 1 and becomes its own '?'.
        // substr() stops at the end of the text, so a cut-off sequence also ends as '?'.
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        auto one = utf8_to_cp850(utf8.substr(i, len));
        out += one && one->size() == 1 ? *one : std::string("?");
        i += len;
    }
    return out;
}

}  // namespace

bool is_read_only_file(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    // Only the owner's bit decides: mode 0464 is read-only here although the group may write.
    if ((st.st_mode & S_IWUSR) == 0) return true;
    struct statvfs vfs {};
    if (::statvfs(p.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0) return true;
    return is_immutable(p);
}

bool is_network_fs_type(std::uint64_t magic, std::string_view fuse_type) {
    // On a platform where f_type is a signed 32-bit value, widening extends the sign: 0xFF534D42
    // arrives as 0xFFFFFFFFFF534D42. Keeping the low 32 bits makes it match the table again.
    auto m = static_cast<std::uint32_t>(magic & 0xFFFFFFFFu);
    for (std::uint32_t n : kNetworkMagics)
        if (m == n) return true;
    if (m != kFuseMagic || !fuse_type.starts_with("fuse.")) return false;
    std::string_view sub = fuse_type.substr(5);
    for (std::string_view n : kNetworkFuse)
        if (sub == n) return true;
    return false;
}

std::optional<std::string> mount_type(std::string_view mountinfo, unsigned major, unsigned minor) {
    const std::string dev = std::to_string(major) + ":" + std::to_string(minor);
    std::optional<std::string> found;
    // Fields: id, parent, major:minor, root, mount point, options, optional fields...,
    // "-", filesystem type, source, super options.
    for_each_line(mountinfo, [&](std::string_view line) {
        auto w = words(line);
        // The first line with the device wins. The words before index 6 are fixed, and a variable
        // number of optional fields follows, so the "-" has to be searched for. In "36 25 0:52 /
        // /mnt rw shared:1 - fuse.sshfs host rw" it is word 7, and word 8 is the type.
        if (found || w.size() < 7 || w[2] != dev) return;
        for (std::size_t i = 6; i + 1 < w.size(); ++i)
            if (w[i] == "-") {
                found = std::string(w[i + 1]);
                return;
            }
    });
    return found;
}

bool is_network_filesystem(const fs::path& p) {
    struct statfs sfs {};
    if (::statfs(p.c_str(), &sfs) != 0) return false;
    auto magic = static_cast<std::uint64_t>(sfs.f_type);
    std::string fuse_type;
    struct stat st {};
    // The mount table is read only for FUSE, whose magic is the same for local and remote
    // filesystems. If the mount is not found the type stays empty and the answer is not network.
    if ((magic & 0xFFFFFFFFu) == kFuseMagic && ::stat(p.c_str(), &st) == 0)
        fuse_type = mount_type(read_text("/proc/self/mountinfo"), major(st.st_dev), minor(st.st_dev)).value_or("");
    return is_network_fs_type(magic, fuse_type);
}

std::optional<std::uint64_t> parse_mem_available(std::string_view meminfo) {
    std::optional<std::uint64_t> found;
    for_each_line(meminfo, [&](std::string_view line) {
        auto w = words(line);
        if (found || w.size() < 2 || w[0] != "MemAvailable:") return;
        std::uint64_t v = 0;
        auto [ptr, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), v);
        // The number must fill the whole word, and one too large for 64 bits is refused too. A
        // refused line leaves `found` empty, so a later one may still supply the value.
        if (ec != std::errc() || ptr != w[1].data() + w[1].size()) return;
        bool kb = w.size() > 2 && iequals(w[2], "kB");
        // "MemAvailable: 2048 kB" gives 2048 * 1024 = 2097152; without the unit the number is
        // taken as bytes.
        found = kb ? v * 1024 : v;
    });
    return found;
}

std::string os_release_name(std::string_view os_release) {
    std::string name;
    for_each_line(os_release, [&](std::string_view line) {
        if (!line.starts_with("PRETTY_NAME=")) return;
        std::string_view v = line.substr(12);
        // Quotes are removed only as a matching pair; the length test keeps a lone quote from
        // being taken for both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        // Starting afresh on each match makes the last assignment win, as it would in a shell.
        name.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A backslash is dropped and the character after it kept, so \" yields a quote; a
            // backslash at the very end stays.
            if (v[i] == '\\' && i + 1 < v.size()) ++i;
            name += v[i];
        }
    });
    return name;
}

std::string describe_os(std::string_view pretty_name, std::string_view sysname, std::string_view release,
                        std::string_view machine) {
    std::string kernel = trim(std::string(sysname) + " " + std::string(release) + " " + std::string(machine));
    std::string name = trim(pretty_name);
    return to_cp850_lossy(name.empty() ? kernel : name + " - " + kernel);
}

fs::path LinuxProbes::executable() const {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

fs::path LinuxProbes::current_dir() const {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? fs::path() : p;
}

bool LinuxProbes::is_network_path(const fs::path& p) const { return is_network_filesystem(p); }

bool LinuxProbes::is_read_only(const fs::path& p) const { return is_read_only_file(p); }

std::string LinuxProbes::os_description() const {
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    std::string rel = read_text("/etc/os-release");
    if (rel.empty()) rel = read_text("/usr/lib/os-release");
    return describe_os(os_release_name(rel), u.sysname, u.release, u.machine);
}

std::optional<std::uint64_t> LinuxProbes::available_memory() const {
    return parse_mem_available(read_text("/proc/meminfo"));
}

std::optional<fs::path> LinuxProbes::calculator() const {
    // The default list serves only an unset PATH; one that is set but empty is passed on as it is.
    const char* path = std::getenv("PATH");
    return find_calculator(path ? path : "/usr/local/bin:/usr/bin:/bin");
}

}  // namespace trq::platform
