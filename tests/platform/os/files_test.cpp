/*
 * Checks file operations that must not leave a half-written or lost file: a verified copy,
 * whole-file replacement, a rename that steps aside for existing names, removal, and a size and
 * time query. The tests look at the disk afterwards, not only at the returned error code, where
 * false means success. AtomicFile keeps new bytes apart from the target until commit(), so an
 * abandoned write leaves the old content. Directory listings show that no temporary stays behind.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "support/temp_dir.h"

namespace trq::platform {
namespace {

namespace fs = std::filesystem;
using trq::testing::read_file;
using trq::testing::TempDir;
using trq::testing::write_file;

// A set, because directory_iterator gives names in no fixed order. Comparing the whole set also
// exposes a file that should not be there.
std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Sets access and modification time alike. A failed ASSERT_EQ leaves only this helper, so the
// calling test would go on.
void set_mtime(const fs::path& p, time_t sec, long nsec) {
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

timespec mtime_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mtim;
}

/// Bytes of every value, NULs and 0x1A included, repeated to the size.
std::string binary_content(std::size_t size) {
    std::string s(size, '\0');
    // The i / 251 term shifts the pattern, so a block of 256 bytes is not taken for its neighbour:
    // byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1.
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return s;
}

TEST(CopyFileVerified, KeepsContentAndModificationTime) {
    // Empty, one byte, exactly 64 KiB, and a size that is no multiple of it: 200001 = 3 * 65536 +
    // 3393.
    const std::size_t sizes[] = {0, 1, 65'536, 200'001};
    for (std::size_t size : sizes) {
        TempDir t;
        fs::create_directory(t / "A");
        const std::string content = binary_content(size);
        write_file(t / "PLAN_GER.DBF", content);
        set_mtime(t / "PLAN_GER.DBF", 1'589'710'830, 123'456'789);   // 2020-05-17 10:20:30.123456789 UTC
        write_file(t / "A" / "PLAN_GER.DBF", "an older backup, to be replaced");

        EXPECT_FALSE(copy_file_verified(t / "PLAN_GER.DBF", t / "A" / "PLAN_GER.DBF")) << size;
        EXPECT_EQ(read_file(t / "A" / "PLAN_GER.DBF"), content) << size;
        timespec m = mtime_of(t / "A" / "PLAN_GER.DBF");
        EXPECT_EQ(m.tv_sec, 1'589'710'830) << size;
        // A copy that kept whole seconds only would fail here.
        EXPECT_EQ(m.tv_nsec, 123'456'789) << size;
        EXPECT_EQ(entries(t / "A"), std::set<std::string>{"PLAN_GER.DBF"}) << "no temporary left, " << size;
    }
}

TEST(CopyFileVerified, FailsWithoutTouchingAnything) {
    TempDir t;
    fs::create_directory(t / "A");
    fs::create_directory(t / "DIR");
    write_file(t / "PLAN_ESP.DBF", "data");
    write_file(t / "A" / "PLAN_ESP.DBF", "backup");
    struct Case {
        const char* what;
        fs::path from, to;
        std::errc error;
    };
    // The failures come from the source, the target's directory and the kind of source. The old
    // backup has to outlast each of them.
    const Case cases[] = {
        {"missing original", t / "NADA.DBF", t / "A" / "PLAN_ESP.DBF", std::errc::no_such_file_or_directory},
        {"missing target directory", t / "PLAN_ESP.DBF", t / "B" / "PLAN_ESP.DBF",
         std::errc::no_such_file_or_directory},
        {"original is a directory", t / "DIR", t / "A" / "PLAN_ESP.DBF", std::errc::invalid_argument},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(copy_file_verified(c.from, c.to), c.error) << c.what;
        EXPECT_EQ(read_file(t / "PLAN_ESP.DBF"), "data") << c.what;
        EXPECT_EQ(read_file(t / "A" / "PLAN_ESP.DBF"), "backup") << c.what;
        EXPECT_EQ(entries(t / "A"), std::set<std::string>{"PLAN_ESP.DBF"}) << c.what;
    }
}

TEST(ReplaceFile, ReplacesTheWholeContentAndKeepsThePermissions) {
    TempDir t;
    write_file(t / "TRQ5.CFG", "old settings, longer than the new ones");
    fs::permissions(t / "TRQ5.CFG", fs::perms(0640));
    EXPECT_FALSE(replace_file(t / "TRQ5.CFG", "new"));
    EXPECT_EQ(read_file(t / "TRQ5.CFG"), "new");
    EXPECT_EQ(fs::status(t / "TRQ5.CFG").permissions(), fs::perms(0640));
    EXPECT_FALSE(replace_file(t / "NOVO.CFG", "first"));
    EXPECT_EQ(read_file(t / "NOVO.CFG"), "first");
    EXPECT_EQ(entries(t.path()), (std::set<std::string>{"TRQ5.CFG", "NOVO.CFG"}));
}

TEST(AtomicFile, InterruptedBeforeTheRenameKeepsTheOldContent) {
    TempDir t;
    write_file(t / "TRQ5.CFG", "old");
    {
        // The inner scope ends without commit(), so the destructor has to remove the temporary;
        // the listing after the block checks that.
        AtomicFile f(t / "TRQ5.CFG");
        ASSERT_FALSE(f.write("new content"));
        EXPECT_EQ(read_file(t / "TRQ5.CFG"), "old");
        // Abandoned here (an exception, a failed later step): no commit.
    }
    EXPECT_EQ(read_file(t / "TRQ5.CFG"), "old");
    EXPECT_EQ(entries(t.path()), std::set<std::string>{"TRQ5.CFG"});

    // A process that dies between writing and renaming leaves the old file whole.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // _exit runs no destructors, so the child's AtomicFile gets no chance to clean up. A temporary
    // may stay behind, and only the content is compared afterwards.
    if (pid == 0) {
        AtomicFile f(t / "TRQ5.CFG");
        (void)f.write("new content");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(read_file(t / "TRQ5.CFG"), "old");
}

TEST(AtomicFile, ATargetInAMissingDirectoryFailsAtEveryStep) {
    TempDir t;
    AtomicFile f(t / "semdir" / "X.CFG");
    // The constructor does not throw. The failure is kept, and write() and commit() give the same
    // error back.
    EXPECT_EQ(f.error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(f.write("x"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(f.commit(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(t / "semdir"));
}

TEST(RenameUnique, NeverReplacesAFile) {
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    // The suffix is the lowest free number from 1: with PLAN_ANT.DBF and PLAN_ANT-2.DBF present,
    // the gap at 1 is taken.
    const Case cases[] = {
        {{}, "PLAN_ANT.DBF"},
        {{"PLAN_ANT.DBF"}, "PLAN_ANT-1.DBF"},
        {{"PLAN_ANT.DBF", "PLAN_ANT-1.DBF"}, "PLAN_ANT-2.DBF"},
        {{"PLAN_ANT.DBF", "PLAN_ANT-2.DBF"}, "PLAN_ANT-1.DBF"},
    };
    for (const auto& c : cases) {
        TempDir t;
        write_file(t / "PLANILHA.DBF", "legacy");
        // Each file holds its own name, so a replaced or swapped one is noticed.
        for (const auto& p : c.present) write_file(t / p, "keep " + p);
        RenameResult r = rename_unique(t / "PLANILHA.DBF", t / "PLAN_ANT.DBF");
        EXPECT_FALSE(r.error) << c.expected;
        EXPECT_EQ(r.name, t / c.expected);
        EXPECT_EQ(read_file(t / c.expected), "legacy");
        EXPECT_FALSE(fs::exists(t / "PLANILHA.DBF"));
        for (const auto& p : c.present) EXPECT_EQ(read_file(t / p), "keep " + p);
    }
    TempDir t;
    RenameResult r = rename_unique(t / "NADA.DBF", t / "PLAN_ANT.DBF");
    EXPECT_EQ(r.error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(r.name.empty());
}

TEST(RemoveFile, DeletesAndTakesAMissingFileAsDone) {
    TempDir t;
    write_file(t / "TABELAS.EXE", "installer");
    fs::create_directory(t / "temp");
    EXPECT_FALSE(remove_file(t / "TABELAS.EXE"));
    EXPECT_FALSE(fs::exists(t / "TABELAS.EXE"));
    // The second call finds nothing and still reports success, while a directory gives an error
    // and stays.
    EXPECT_FALSE(remove_file(t / "TABELAS.EXE"));
    EXPECT_EQ(remove_file(t / "temp"), std::errc::is_a_directory);
    EXPECT_TRUE(fs::exists(t / "temp"));
}

TEST(FileInfo, GivesSizeAndModificationTime) {
    TempDir t;
    write_file(t / "TABELAS.EXE", std::string(1234, 'x'));
    set_mtime(t / "TABELAS.EXE", 1'755'000'000, 0);   // 2025-08-12 12:00:00 UTC
    auto info = file_info(t / "TABELAS.EXE");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, 1234u);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(info->modified), 1'755'000'000);
    EXPECT_FALSE(file_info(t / "NADA"));
}

}  // namespace
}  // namespace trq::platform
