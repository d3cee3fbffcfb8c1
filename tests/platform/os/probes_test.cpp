/*
 * Tests the functions that ask Linux about files, mounts, memory and the system itself. Some tests
 * feed fixed numbers or text to a parser, so their results do not depend on the machine; the
 * others ask the running kernel and compare its answer with a second source or with a state the
 * test has just set up. Making a file immutable or mounting a filesystem takes privileges, and
 * those tests skip themselves where the kernel refuses. What they change must be undone, or be
 * confined to a child process, before the test ends.
 */
#include "platform/os/probes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "support/temp_dir.h"

namespace trq::platform {
namespace {

namespace fs = std::filesystem;
using namespace literals;
using trq::testing::read_file;
using trq::testing::TempDir;
using trq::testing::write_file;

// Only the owner's write bit decides. Mode 0466 counts as read-only although group and others may
// write, and 0200 counts as writable although the owner cannot read it.
TEST(IsReadOnlyFile, ReadsTheOwnerWriteBitAlsoForRoot) {
    struct Case {
        unsigned mode;
        bool read_only;
    };
    const Case cases[] = {
        {0644, false}, {0444, true}, {0400, true}, {0200, false}, {0466, true}, {0000, true}, {0666, false},
    };
    for (const auto& c : cases) {
        // A new directory for each case: a file left at 0444 by the case before could not be
        // opened again for writing by an ordinary user.
        TempDir t;
        write_file(t / "TABELASB.DBF", "x");
        // chmod sets the exact mode, whereas a mode given at creation would be cut down by the
        // umask.
        ASSERT_EQ(::chmod((t / "TABELASB.DBF").c_str(), c.mode), 0);
        EXPECT_EQ(is_read_only_file(t / "TABELASB.DBF"), c.read_only) << std::oct << c.mode;
        // The trap the owner bit avoids: access() grants root write access to anything.
        if (::geteuid() == 0) {
            EXPECT_EQ(::access((t / "TABELASB.DBF").c_str(), W_OK), 0) << std::oct << c.mode;
        }
    }
    TempDir t;
    // A file that does not exist is reported as not read-only, so a caller cannot take false as
    // proof that the file is there.
    EXPECT_FALSE(is_read_only_file(t / "NADA.DBF"));
}

TEST(IsReadOnlyFile, SeesAnImmutableFile) {
    TempDir t;
    write_file(t / "TABELASB.DBF", "x");
    // A read-only descriptor is enough for the flag calls. It is opened before the flag is set and
    // stays open so that the flag can be cleared through it.
    int fd = ::open((t / "TABELASB.DBF").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        ::close(fd);
        GTEST_SKIP() << "this filesystem keeps no file flags";
    }
    // The flag is added to those the file already has, and the old set stays in flags to be put
    // back afterwards.
    int immutable = flags | FS_IMMUTABLE_FL;
    // Setting this flag needs a capability that ordinary users lack, so a refusal skips the test
    // instead of failing it.
    if (::ioctl(fd, FS_IOC_SETFLAGS, &immutable) != 0) {
        ::close(fd);
        GTEST_SKIP() << "not allowed to make a file immutable here";
    }
    // EXPECT and not ASSERT: a failure here must still reach the call that restores the flags,
    // because an immutable file cannot be deleted, not even by root.
    EXPECT_TRUE(is_read_only_file(t / "TABELASB.DBF"));
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    // With the flag gone the same file is writable again, which shows that the answer above came
    // from the flag and not from the mode.
    EXPECT_FALSE(is_read_only_file(t / "TABELASB.DBF"));
}

TEST(IsReadOnlyFile, SeesAReadOnlyFilesystem) {
    TempDir t;
    fs::create_directory(t / "mnt");
    // The mount lives in a private mount namespace of a child process, gone with it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code, since a gtest failure recorded in its copy of the
    // memory would not reach the parent. It leaves by _exit, so the destructor of t does not run a
    // second time in the child.
    if (pid == 0) {
        const std::string m = (t / "mnt").string(), f = (t / "mnt" / "TABELASB.DBF").string();
        // The order matters: first a mount namespace of its own, then every mount in it made
        // private so that nothing spreads back to the parent's, and only then the tmpfs. Code 77
        // tells the parent that the rights are missing.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("trq-test", m.c_str(), "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        // The file has to be created while the tmpfs is still writable. Failing here is an error
        // (code 3) and not a reason to skip.
        int fd = ::open(f.c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) ::_exit(3);
        ::close(fd);
        bool before = is_read_only_file(f);
        // The remount turns the existing tmpfs read-only and keeps its file. The descriptor had to
        // be closed first, because the kernel refuses this while a file is open for writing.
        if (::mount(nullptr, m.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(77);
        bool after = is_read_only_file(f);
        ::_exit(!before && after ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS has a meaning only after a normal exit; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no right to mount here";
    // Zero means the file was writable before the remount and read-only after it. Any other code
    // that gets this far is a failure.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writable mode 0644, read-only only once the filesystem is";
}

TEST(IsNetworkFsType, KnowsNetworkFilesystemsByMagicAndFuseSubtype) {
    // All FUSE filesystems report this one magic number, local or remote, so for them the subtype
    // has to decide.
    constexpr std::uint64_t fuse = 0x65735546;
    struct Case {
        std::uint64_t magic;
        const char* fuse_type;
        bool network;
    };
    // For magics other than FUSE the type text changes nothing: NFS stays a network even with
    // "fuse.sshfs" beside it, and ext4 stays local. Under FUSE it takes a known subtype, as a
    // "fuse." prefix alone is not enough: fuse.gvfsd-fuse counts as local. The sign-extended CIFS
    // value must match by its low 32 bits.
    const Case cases[] = {
        {0x6969, "", true},                 // NFS
        {0xFF534D42, "", true},             // CIFS
        {0xFFFFFFFFFF534D42ull, "", true},  // CIFS as a sign-extended 32-bit f_type
        {0xFE534D42, "", true},             // SMB2/3
        {0x517B, "", true},                 // smbfs
        {0x00C36400, "", true},             // Ceph
        {fuse, "fuse.sshfs", true},
        {fuse, "fuse.rclone", true},
        {fuse, "fuse.s3fs", true},
        {fuse, "fuseblk", false},           // ntfs-3g and other local disks
        {fuse, "fuse", false},
        {fuse, "fuse.gvfsd-fuse", false},
        {0x6969, "fuse.sshfs", true},
        {0xEF53, "fuse.sshfs", false},      // ext4: the subtype only counts for FUSE
        {0xEF53, "", false},
        {0x01021994, "", false},            // tmpfs
        {0x794C7630, "", false},            // overlayfs
        {0x01021997, "", false},            // 9P
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_network_fs_type(c.magic, c.fuse_type), c.network) << std::hex << c.magic << " " << c.fuse_type;
}

TEST(IsNetworkFilesystem, ALocalDirectoryIsNot) {
    TempDir t;
    // This holds as long as the temporary directory is itself on a local disk.
    EXPECT_FALSE(is_network_filesystem(t.path()));
    EXPECT_FALSE(is_network_filesystem("/proc"));
    // A path that does not exist answers false and does not throw.
    EXPECT_FALSE(is_network_filesystem(t / "nada"));
}

TEST(MountType, FindsTheTypeByDeviceNumbers) {
    // The lines carry one, two and no optional fields (shared:, master:) before the lone dash. The
    // type therefore has no fixed column and must be looked for after the dash.
    const std::string info =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "40 22 0:52 / /home/u/rede rw,nosuid,nodev shared:30 master:7 - fuse.sshfs u@srv:/trq rw,user_id=0\n"
        "41 22 0:53 / /mnt/win rw,relatime - cifs //srv/trq rw,vers=3.0\n";
    struct Case {
        // sys/sysmacros.h defines major and minor as macros that take an argument. They expand
        // only before a parenthesis, so members may carry the same names.
        unsigned major, minor;
        std::optional<std::string> type;
    };
    // The last two cases guard against matching by prefix: 0:5 must not find 0:52, nor 8:11 find
    // 8:1.
    const Case cases[] = {
        {8, 1, "ext4"}, {0, 52, "fuse.sshfs"}, {0, 53, "cifs"}, {0, 5, std::nullopt}, {8, 11, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(mount_type(info, c.major, c.minor), c.type) << c.major << ":" << c.minor;

    struct stat st {};
    ASSERT_EQ(::stat("/proc/self", &st), 0);
    // The same lookup on the live table: the device numbers stat gives for /proc/self must lead to
    // the line of the proc mount.
    EXPECT_EQ(mount_type(read_file("/proc/self/mountinfo"), major(st.st_dev), minor(st.st_dev)), "proc");
}

TEST(ParseMemAvailable, GivesBytes) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> bytes;
    };
    // The kernel's kB are units of 1024 bytes: 24254972 * 1024 = 24837091328. A value of 0 is an
    // answer, while a missing line or a value that is no number gives nullopt.
    const Case cases[] = {
        {"MemTotal:       32000000 kB\nMemFree:          100 kB\nMemAvailable:   24254972 kB\n", 24'837'091'328ull},
        {"MemAvailable: 1 kB", 1024},
        {"MemAvailable: 0 kB\n", 0},
        {"MemTotal: 5 kB\nMemFree: 4 kB\n", std::nullopt},   // kernels before 3.14
        {"MemAvailable: abc kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_mem_available(c.text), c.bytes) << c.text;
}

TEST(DescribeOs, NamesTheDistributionAndTheKernel) {
    struct Case {
        const char* os_release;
        std::string expected;
    };
    // PRETTY_NAME wins over NAME and may stand in double quotes, in single quotes or bare, with
    // backslash escapes undone. The result is in code page 850, so the arrow turns into a question
    // mark. Without a name the " - " goes too and the kernel part stands alone.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm) - Linux 6.1.0-18-amd64 x86_64"},
        {"PRETTY_NAME=Arch\n", "Arch - Linux 6.1.0-18-amd64 x86_64"},
        {"PRETTY_NAME='Void Linux'\n", "Void Linux - Linux 6.1.0-18-amd64 x86_64"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\" - Linux 6.1.0-18-amd64 x86_64"},
        {"PRETTY_NAME=\"Distribuição Ünica → 1\"\n",
         std::string("Distribuição Ünica"_cp) + " ? 1 - Linux 6.1.0-18-amd64 x86_64"},
        {"ID=none\n", "Linux 6.1.0-18-amd64 x86_64"},
        {"", "Linux 6.1.0-18-amd64 x86_64"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe_os(os_release_name(c.os_release), "Linux", "6.1.0-18-amd64", "x86_64"), c.expected)
            << c.os_release;
}

TEST(LinuxProbes, AnswersForThisMachine) {
    LinuxProbes probes;
    EXPECT_EQ(probes.executable(), fs::read_symlink("/proc/self/exe"));
    // Ties the test to the name of its binary: renaming the build target means changing this line.
    EXPECT_EQ(probes.executable().filename(), "os_test");
    EXPECT_EQ(probes.current_dir(), fs::current_path());
    EXPECT_NE(probes.os_description().find("Linux"), std::string::npos) << probes.os_description();
    auto mem = probes.available_memory();
    // Stops the test here if there is no value, since the next lines dereference it.
    ASSERT_TRUE(mem);
    EXPECT_GT(*mem, 0u);
    EXPECT_EQ(*mem % 1024, 0u) << "the kernel counts in kB";
}

}  // namespace
}  // namespace trq::platform
