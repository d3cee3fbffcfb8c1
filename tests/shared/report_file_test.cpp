/*
 * Takes a report through its life: a name is chosen, the target is tested, the text goes through
 * the printer route to disk, and the result is handed to the launcher. The steps share the
 * fixture's public variables: `ARQ` holds the name with its folder, `ARQ2` the bare name, and
 * `SAI2` says "N" to go on or "S" to stop. The order is `set_report_name`, `TESTE2`, a
 * `ReportWriter` that is closed, then `ABRE_IMP`, which opens nothing while `SAI2` is "S". Several
 * tests skip early steps and set the variables by hand, to show which step gives the result.
 */
#include "shared/report_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/os/write_faults.h"
#include "platform/text/cp850.h"
#include "shared/conversions.h"
#include "shared/report_prolog.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFixture;
using testing::read_file;
using testing::temporaries_in;
using testing::write_file;

// The expected texts are typed here in UTF-8 while `TEXTO` holds code page 850 bytes. An accented
// letter such as "ã" is two bytes in the first and one in the second, so a direct comparison would
// fail.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// Returns void because a failing ASSERT leaves by a plain return. It leaves only this helper, so
// the calling test runs on after the failure is recorded.
void touch(const fs::path& p) {
    // `O_TRUNC` empties a file that is already there, so it must not be used on one whose text is
    // checked later.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << p;
    ::close(fd);
}

TEST(ReportNames, WorksheetReportsByLetterAndNumber) {
    struct Case { char letter; const char* planilha; const char* arq; const char* arq2; };
    const Case cases[] = {
        {'A', "0012-25", "temp\\A0012-25.RTF", "A0012-25.RTF"},
        {'B', "0012-25", "temp\\B0012-25.RTF", "B0012-25.RTF"},
        {'C', "0001-99", "temp\\C0001-99.RTF", "C0001-99.RTF"},
        {'D', "1234-07", "temp\\D1234-07.RTF", "D1234-07.RTF"},
        {'E', "0400-26", "temp\\E0400-26.RTF", "E0400-26.RTF"},
    };
    for (const auto& c : cases) {
        // Needs no fixture and no temp folder: the name comes from the letter and the worksheet
        // number alone, whatever files exist.
        ReportName n = worksheet_report_name(c.letter, c.planilha);
        EXPECT_EQ(n.arq, c.arq);
        EXPECT_EQ(n.arq2, c.arq2);
    }
}

TEST(ReportNames, FirstFreeNumberDeletedNumbersFirstThenTheUnnumberedName) {
    struct Case { const char* name; std::vector<std::string> present; const char* prefix; const char* ext; const char* arq; };
    // With 1, 3, 4 and 5 present the answer is 2, so the search takes the first gap and not the
    // highest number plus one. Only files with the same prefix and extension take up a number:
    // `jrsA0001.rtf` leaves 1 free for `jrsE`, while `RES-0001.RTF` takes it from `res-`.
    const Case cases[] = {
        {"no file", {}, "res-", "rtf", "temp\\res-0001.rtf"},
        {"0002 deleted", {"res-0001.rtf", "res-0003.rtf", "res-0004.rtf", "res-0005.rtf"}, "res-", "rtf", "temp\\res-0002.rtf"},
        {"other letter case", {"RES-0001.RTF"}, "res-", "rtf", "temp\\res-0002.rtf"},
        {"other prefix", {"jrsA0001.rtf", "jrsB0001.rtf"}, "jrsE", "htm", "temp\\jrsE0001.htm"},
        {"other extension", {"jrsE0001.htm"}, "jrsE", "rtf", "temp\\jrsE0001.rtf"},
    };
    for (const auto& c : cases) {
        // A new program folder for each case, or the files of the case before would count as taken
        // numbers.
        ProgramFixture f;
        fs::create_directory(f.dir / "temp");
        for (const auto& name : c.present) touch(f.dir / "temp" / name);
        ReportName n = numbered_report_name(f.dir.path(), c.prefix, c.ext);
        EXPECT_EQ(n.arq, c.arq) << c.name;
        // Five characters are dropped, "temp" and the backslash, which leaves the bare file name.
        EXPECT_EQ(n.arq2, std::string(c.arq).substr(5)) << c.name;
    }
}

TEST(ReportNames, AllNumbersTakenGivesTheUnnumberedNameWrittenOverEachTime) {
    ProgramFixture f;
    const fs::path temp = f.dir / "temp";
    fs::create_directory(temp);
    char name[32];
    // Four digits end at 9999, and a single gap would be picked as the free number, so the whole
    // range has to exist.
    for (int k = 1; k <= 9999; ++k) {
        std::snprintf(name, sizeof name, "res-%04d.rtf", k);
        touch(temp / name);
    }
    // Both runs share one fixture, so the second finds the first one's file under the unnumbered
    // name. "{primeiro" is longer than "{segundo", so bytes left over from it would show in the
    // final comparison.
    for (int run = 0; run < 2; ++run) {
        ReportName n = numbered_report_name(f.dir.path(), "res-", "rtf");
        EXPECT_EQ(n.arq, "temp\\res-.rtf");
        EXPECT_EQ(n.arq2, "res-.rtf");
        set_report_name(f.prg, n);
        TESTE2(f.prg);
        ASSERT_EQ(f.pub.SAI2, "N");
        ReportWriter w(f.prg);
        w.put(0, 0, run == 0 ? "{primeiro" : "{segundo");
        ASSERT_TRUE(w.close(0, 20));
    }
    // "{segundo" fills columns 0 to 7 and the closing was asked for at column 20 of the same row,
    // which gives 20 - 8 = 12 blanks before the braces.
    EXPECT_EQ(read_file(temp / "res-.rtf"), "{segundo" + std::string(12, ' ') + "}}");
}

// The writable test: what it tells, and that it leaves an earlier report as it was
// whether it passes or refuses.
TEST(WritableTest, LeavesTheOldFileAsItWasWhetherItPassesOrRefuses) {
    enum class Setup { Fine, HeldOpen, NoTemp, TempIsFile, ReadOnlyTemp, ReadOnlyFile, FileIsFolder };
    struct Case { const char* name; Setup setup; WriteRefusal refusal; };
    // Two refusals come from more than one cause: `NoFolder` covers a missing temp and a file of
    // that name, `ReadOnly` covers the folder and the report itself.
    const Case cases[] = {
        {"writable", Setup::Fine, WriteRefusal::None},
        {"open in the office suite", Setup::HeldOpen, WriteRefusal::HeldOpen},
        {"temp missing", Setup::NoTemp, WriteRefusal::NoFolder},
        {"temp is a file", Setup::TempIsFile, WriteRefusal::NoFolder},
        {"temp read-only", Setup::ReadOnlyTemp, WriteRefusal::ReadOnly},
        {"file read-only", Setup::ReadOnlyFile, WriteRefusal::ReadOnly},
        {"a folder under the report's name", Setup::FileIsFolder, WriteRefusal::WriteFailed},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        const fs::path temp = f.dir / "temp";
        const fs::path file = temp / "res-0001.rtf";
        // Here temp is a plain file, so the block below must not try to create the folder or a
        // report inside it.
        if (c.setup == Setup::TempIsFile) write_file(temp, "não sou uma pasta");
        if (c.setup != Setup::NoTemp && c.setup != Setup::TempIsFile) {
            fs::create_directory(temp);
            if (c.setup == Setup::FileIsFolder) fs::create_directory(file);
            else write_file(file, "{antigo}}");
        }
        // The report itself stays writable in this case; the refusal rests on the lock file beside
        // it, named after the report between ".~lock." and "#".
        if (c.setup == Setup::HeldOpen) write_file(temp / ".~lock.res-0001.rtf#", "1,user,host,21.12.2026 12:00,;");
        // The modes are set last, since a read-only file or folder could stop the setup's own
        // writes when the tests do not run as root.
        if (c.setup == Setup::ReadOnlyFile) fs::permissions(file, fs::perms(0444));
        if (c.setup == Setup::ReadOnlyTemp) fs::permissions(temp, fs::perms(0555));
        // The probe is asked directly first, then again through `TESTE2` on the same files. The
        // checks on the old report below therefore cover both calls.
        EXPECT_EQ(prepare_report_file(f.env.probes, file), c.refusal) << c.name;

        f.pub.ARQ = "temp\\res-0001.rtf";
        f.pub.ARQ2 = "res-0001.rtf";
        // Starts at the opposite of the expected answer, so a `TESTE2` that leaves `SAI2` alone
        // fails in every case.
        f.pub.SAI2 = c.setup == Setup::Fine ? "S" : "N";
        TESTE2(f.prg);
        const auto& shown = f.backend.presented();   // the notice as it waited
        EXPECT_TRUE(temporaries_in(temp).empty()) << c.name;
        // These three setups have no earlier report whose text could be compared.
        if (c.setup != Setup::NoTemp && c.setup != Setup::TempIsFile && c.setup != Setup::FileIsFolder) {
            EXPECT_EQ(read_file(file), "{antigo}}") << c.name;
        }
        if (c.setup == Setup::Fine) {
            EXPECT_EQ(f.pub.SAI2, "N") << c.name;
            EXPECT_EQ(f.pub.TEXTO, " Aguarde: Gerando res-0001.rtf !");
            // The text is 32 bytes long, so centring puts it at 40 - 32 / 2 = column 24.
            EXPECT_EQ(platform::text_at(shown, 18, 24, 32), " Aguarde: Gerando res-0001.rtf !");
        } else {
            EXPECT_EQ(f.pub.SAI2, "S") << c.name;
            if (c.setup == Setup::NoTemp || c.setup == Setup::TempIsFile) {
                // Nothing holds the report open: the notice names the folder that is missing.
                EXPECT_EQ(f.pub.MENS, "Pressione qualquer tecla ...") << c.name;
                // The whole row is searched, not a fixed column, because these lines differ in
                // length and so in where centring puts them.
                EXPECT_NE(platform::text_at(shown, 18, 0, 80).find(" Não é possível gerar o arquivo res-0001.rtf ! "),
                          std::string::npos) << c.name;
                EXPECT_NE(platform::text_at(shown, 19, 0, 80)
                              .find(c.setup == Setup::NoTemp ? " A pasta temp não existe: crie-a e retorne ... "
                                                             : " temp é um arquivo, e não uma pasta: renomeie-o e retorne ... "),
                          std::string::npos) << c.name;
                EXPECT_EQ(c.setup == Setup::TempIsFile, fs::is_regular_file(temp)) << "temp left as it was";
                // The rest of the loop checks the "em uso" wording and restores the folder's mode;
                // neither applies here, as these two setups changed no permissions.
                continue;
            }
            EXPECT_EQ(c.setup == Setup::FileIsFolder, fs::is_directory(file)) << c.name;
            EXPECT_FALSE(c.setup == Setup::NoTemp && fs::exists(temp)) << "nothing creates temp";
            // All the remaining refusals share this wording: the read-only file or folder and the
            // folder under the report's name are told as a file in use too.
            EXPECT_EQ(f.pub.MENS, "Arquivo res-0001.rtf em uso !  Pressione qualquer tecla ...");
            // Message row: the 59-byte text centred at 40 - 59 / 2 = column 11.
            EXPECT_EQ(f.at(24, 11, 59), "Arquivo res-0001.rtf em uso !  Pressione qualquer tecla ...") << c.name;
            // 64 bytes, 63 without the trailing blank: column 40 - 31 = 9; the second
            // line 58 (57) bytes: column 12. The box is 64 + 2 wide.
            EXPECT_EQ(platform::text_at(shown, 18, 9, 64), " Não é possível gerar o arquivo res-0001.rtf por estar aberto ! ");
            EXPECT_EQ(platform::text_at(shown, 19, 12, 58), " Para gerar um novo arquivo feche o arquivo e retorne ... ");
            EXPECT_EQ(f.pub.LARGJAN, 66);
        }
        std::error_code ec;
        // The overload with an error code is used so that a failure here does not throw and end
        // the test before the next case.
        fs::permissions(temp, fs::perms(0755), fs::perm_options::replace, ec);   // so the fixture can remove it
    }
}

// The immutable flag (chattr +i); false where the filesystem or the container refuses it.
bool set_immutable(const fs::path& p, bool on) {
    // Reading rights are enough to get at the flags, and a read-only open works for a folder as
    // well as a file.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the one bit changes; the other flags of the file are written back as they were read.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // The set is skipped when the get failed. `flags` would still be 0 then, and writing it would
    // clear flags that were never read.
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Tests run as root, for whom permission bits do not stop a write; the cases above are
// refused because the read-only attribute is read from the bits. An immutable file or
// folder stops root too.
TEST(WritableTest, AnImmutableFileOrFolderIsReadOnly) {
    for (bool folder : {false, true}) {
        ProgramFixture f;
        const fs::path temp = f.dir / "temp";
        fs::create_directory(temp);
        write_file(temp / "lev0001.rtf", "{antigo}}");
        const fs::path target = folder ? temp : temp / "lev0001.rtf";
        // The skip leaves the whole test, so a filesystem that refuses the flag on the file does
        // not get as far as the folder case.
        if (!set_immutable(target, true)) GTEST_SKIP() << "sem atributo imutável neste sistema de arquivos";
        f.pub.ARQ = "temp\\lev0001.rtf";
        f.pub.ARQ2 = "lev0001.rtf";
        TESTE2(f.prg);
        // Must be cleared before the fixture goes: an immutable file cannot be deleted, nor can
        // entries be removed from an immutable folder, even by root.
        set_immutable(target, false);
        EXPECT_EQ(f.pub.SAI2, "S") << (folder ? "folder" : "file");
        EXPECT_EQ(read_file(temp / "lev0001.rtf"), "{antigo}}");
    }
}

TEST(WritableTest, TheNoticeWaitsAsTheTimedNoticeAndAKeyEndsIt) {
    struct Case { const char* apres; std::vector<platform::MemoryBackend::Step> keys; std::chrono::milliseconds wait; };
    using namespace std::chrono_literals;
    // With no key the wait is 1.5 s, or 3 s when `APRES` is "S". In the last case 'x' arrives
    // after 200 ms and ends it, while 'y' stays queued, which gives the type-ahead check something
    // to find.
    const Case cases[] = {
        {"N", {}, 1500ms},
        {"S", {}, 3000ms},
        {"N", {platform::Pause{200ms}, platform::Event::character('x'), platform::Event::character('y')}, 200ms},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.APRES = c.apres;
        f.pub.ARQ = "temp\\B0012-25.RTF";   // no temp folder
        f.pub.ARQ2 = "B0012-25.RTF";
        for (const auto& k : c.keys) f.backend.script(k);
        // Dots make the restored screen tell: on a blank row, a notice that merely cleared its
        // area would pass as well.
        f.con.say(17, 0, std::string(80, '.'));
        auto before = f.con.save(16, 0, 22, 79);
        auto t0 = f.clock.monotonic();
        TESTE2(f.prg);
        // The comparison is exact, so nothing but the wait may move the fixture's clock during
        // `TESTE2`.
        EXPECT_EQ(f.clock.monotonic() - t0, c.wait) << c.apres;
        EXPECT_EQ(f.con.inkey(0.0).key, platform::Key::None) << "type-ahead emptied";
        EXPECT_EQ(f.con.save(16, 0, 22, 79).cells, before.cells) << "rows under the notice restored";
    }
}

// A whole report: the writable test, the route in, the prolog, a body line, the closing.
void write_report(ProgramFixture& f, std::string_view body) {
    // The caller must have created temp already, or `TESTE2` refuses and the next assertion ends
    // this helper.
    set_report_name(f.prg, numbered_report_name(f.dir.path(), "res-", "rtf"));
    TESTE2(f.prg);
    ASSERT_EQ(f.pub.SAI2, "N");
    ReportWriter w(f.prg);
    // Comes after the writer is built, because the prolog goes to whatever route is set at that
    // moment. It leaves `MLINHA` on its last row: 77 when started at row 0, so the body lands on
    // row 78 and the closing on 79.
    CONF(f.prg);
    w.put(++f.pub.MLINHA, 0, body);
    w.put(f.pub.MLINHA, 60, "\\par");
    ASSERT_TRUE(w.close(++f.pub.MLINHA, 0));
}

TEST(ReportRoad, FileStartsWithTheBraceEndsWithTheClosingAndIsOpenedOnce) {
    ProgramFixture f;
    fs::create_directory(f.dir / "temp");
    write_report(f, "{\\f1 Corpo}");
    const std::string file = read_file(f.dir / "temp" / "res-0001.rtf");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.front(), '{');
    // The closing is one row below the body, hence a single CR LF between `\par` and the braces.
    EXPECT_TRUE(file.ends_with("\\par\r\n}}")) << "nothing after the closing, no 0x1A";
    EXPECT_EQ(file.find('\x1a'), std::string::npos);
    EXPECT_TRUE(f.env.printer.file().filename() == "impr.txt") << "routed back to DISP_IMP";

    ABRE_IMP(f.prg);
    ASSERT_EQ(f.launcher.opened.size(), 1u);
    // `ARQ` holds a relative name with a backslash; the launcher gets the full path under the
    // program folder.
    EXPECT_EQ(f.launcher.opened[0], (f.dir / "temp" / "res-0001.rtf").string());
    EXPECT_TRUE(fs::path(f.launcher.opened[0]).is_absolute());
    EXPECT_EQ(f.pub.TEXTO, " Aguarde: Abrindo temp/res-0001.rtf !");
}

TEST(ReportRoad, ARouteErrorOrAnAbandonedReportIsNeverOpened) {
    enum class How { WriteError, Abandoned, Destroyed, Thrown, NoFile };
    struct Case { const char* name; How how; const char* notice; };
    const Case cases[] = {
        {"write error", How::WriteError, " Erro na gravação de full: o relatório não será aberto ! "},
        {"abandoned", How::Abandoned, " Relatório full interrompido: o arquivo não será aberto ! "},
        {"left without closing", How::Destroyed, " Relatório full interrompido: o arquivo não será aberto ! "},
        {"error thrown in the body", How::Thrown, ""},
        {"route to nowhere", How::NoFile, " Erro na gravação de full: o relatório não será aberto ! "},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        // /dev/full accepts the open and fails every write (ENOSPC).
        f.pub.ARQ = c.how == How::NoFile ? "prn" : c.how == How::WriteError ? "/dev/full" : "temp\\x.rtf";
        f.pub.ARQ2 = "full";
        fs::create_directory(f.dir / "temp");
        // `TESTE2` is not run here, so the "S" checked below can only come from the writer or its
        // closing. The emptied `TEXTO` likewise shows which cases put up a notice.
        f.pub.SAI2 = "N";
        f.pub.TEXTO.clear();
        try {
            // The writer lives inside the try block, so its destructor has run before the checks.
            // That is the whole of the "left without closing" case: nothing but the destructor
            // marks the report as interrupted.
            ReportWriter w(f.prg);
            CONF(f.prg);
            if (c.how == How::WriteError || c.how == How::NoFile) {
                EXPECT_FALSE(w.close(78, 0));
            }
            if (c.how == How::Abandoned) w.abandon();
            // The destructor now runs while the exception unwinds. It still sets `SAI2` to "S" but
            // shows no notice, which is why this case expects an empty text.
            if (c.how == How::Thrown) throw std::runtime_error("falha no corpo");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(f.pub.SAI2, "S") << c.name;
        EXPECT_EQ(f.pub.TEXTO, cp(c.notice)) << c.name;
        EXPECT_TRUE(f.env.printer.file().filename() == "impr.txt") << c.name;
        ABRE_IMP(f.prg);
        EXPECT_TRUE(f.launcher.opened.empty()) << c.name;
    }
}

// The first print stays whole until the second is complete, and is then replaced at once.
TEST(ReportRoad, ASecondPrintOfTheSameWorksheetReplacesTheFile) {
    ProgramFixture f;
    const fs::path temp = f.dir / "temp";
    fs::create_directory(temp);
    const fs::path file = temp / "B0012-25.RTF";
    for (const char* body : {"{primeira impressao, mais longa", "{segunda"}) {
        // On the first pass there is no file yet, so `before` is whatever `read_file` gives for a
        // missing one, and it must stay so until the closing.
        const std::string before = read_file(file);
        set_report_name(f.prg, worksheet_report_name('B', "0012-25"));
        TESTE2(f.prg);
        EXPECT_EQ(read_file(file), before) << body;
        ReportWriter w(f.prg);
        w.put(0, 0, body);
        w.put(400, 0, std::string(100'000, 'x'));   // past the route's buffer: on disk already
        // The large line has left the buffer, yet the report's own name still shows the old text:
        // the new one grows under a temporary name until `close` moves it.
        EXPECT_EQ(read_file(file), before) << body;
        ASSERT_TRUE(w.close(401, 0));
        EXPECT_TRUE(temporaries_in(temp).empty()) << body;
    }
    const std::string second = read_file(file);
    EXPECT_TRUE(second.starts_with("{segunda\r\n")) << second.substr(0, 20);
    EXPECT_TRUE(second.ends_with(std::string(100'000, 'x') + "\r\n}}"));
    EXPECT_EQ(second.size(), 8 + 400 * 2 + 100'000 + 2 + 2);
}

// A report that does not reach its closing, or whose file fails on the way to its place,
// leaves the earlier one byte for byte and nothing of its own in temp.
TEST(ReportRoad, AnUnfinishedOrFailedReportLeavesTheOldFileAsItWas) {
    enum class How { Abandoned, Destroyed, Thrown, WriteFails, SyncFails, RenameFails };
    struct Case { const char* name; How how; std::uint64_t failing; };
    // At the closing the route writes what it holds, syncs and renames: operations 1 to 3.
    const Case cases[] = {
        {"abandoned", How::Abandoned, 0},        {"left without closing", How::Destroyed, 0},
        {"error thrown in the body", How::Thrown, 0}, {"its write fails", How::WriteFails, 1},
        {"its sync fails", How::SyncFails, 2},   {"its rename fails", How::RenameFails, 3},
    };
    const std::string old = "{\\rtf1 impress\\'e3o anterior}}";
    for (const auto& c : cases) {
        ProgramFixture f;
        const fs::path temp = f.dir / "temp";
        fs::create_directory(temp);
        write_file(temp / "C0001-26.RTF", old);
        set_report_name(f.prg, worksheet_report_name('C', "0001-26"));
        TESTE2(f.prg);
        // Proves that the test let the report through, so an "S" at the end comes from the writer.
        ASSERT_EQ(f.pub.SAI2, "N") << c.name;
        try {
            ReportWriter w(f.prg);
            CONF(f.prg);
            if (c.how == How::Abandoned) w.abandon();
            if (c.how == How::Thrown) throw std::runtime_error("falha no corpo");
            if (c.failing) {
                // Armed just before the closing, so the count starts there and 1, 2 and 3 fall on
                // write, sync and rename. Armed any earlier, file operations before the closing
                // could use up the count.
                platform::faults::arm(c.failing, platform::faults::Action::Fail);
                EXPECT_FALSE(w.close(++f.pub.MLINHA, 0)) << c.name;
                // Disarmed before anything else touches the disk, so that the fault cannot reach
                // the checks below or the next case.
                platform::faults::disarm();
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(read_file(temp / "C0001-26.RTF"), old) << c.name;
        EXPECT_TRUE(temporaries_in(temp).empty()) << c.name;
        EXPECT_EQ(f.pub.SAI2, "S") << c.name;
        ABRE_IMP(f.prg);
        EXPECT_TRUE(f.launcher.opened.empty()) << c.name;
    }
}

TEST(Opener, OpensOnlyWhenTheReportIsNotAbandonedAndTellsTheShellsResult) {
    struct Case { const char* arq; const char* sai2; bool exists; std::size_t opened; const char* target; };
    // `ARQ` may hold a web address, which goes to the launcher unchanged and needs no file. A file
    // name is looked up first, and what is opened is the name found on disk, in its own letter
    // case.
    const Case cases[] = {
        {"temp\\res-0001.rtf", "N", true, 1, "temp/res-0001.rtf"},
        {"temp\\res-0001.rtf", "S", true, 0, ""},
        {"TEMP\\RES-0001.RTF", "N", true, 1, "temp/res-0001.rtf"},   // found in any letter case
        {"https://www.example.com.br/tabelas", "N", false, 1, "https://www.example.com.br/tabelas"},
        {"ajuda\\faltando.pdf", "N", false, 0, ""},                  // missing: the shell says 2, nothing starts
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        fs::create_directory(f.dir / "temp");
        if (c.exists) touch(f.dir / "temp" / "res-0001.rtf");
        f.pub.ARQ = c.arq;
        f.pub.SAI2 = c.sai2;
        ABRE_IMP(f.prg);
        ASSERT_EQ(f.launcher.opened.size(), c.opened) << c.arq << " " << c.sai2;
        // Nothing was opened, so there is no element 0 to compare.
        if (c.opened == 0) continue;
        const std::string want = std::string(c.target).starts_with("https:") ? c.target : (f.dir / c.target).string();
        EXPECT_EQ(f.launcher.opened[0], want);
    }
    ProgramFixture f;
    touch(f.dir / "doc.rtf");
    // Results follow the Windows call of this name: above 32 means success, and 2 means the file
    // was not found.
    EXPECT_GT(SHELLEXECUTE(f.prg, 0, std::nullopt, "doc.rtf", "", std::nullopt, 1), 32);
    EXPECT_EQ(SHELLEXECUTE(f.prg, 0, std::nullopt, "nada.rtf", "", std::nullopt, 1), 2);
    // The launcher reports "no such file" here, yet the result is 31 and not 2, since the document
    // exists and it is the launch that failed.
    f.launcher.result = std::make_error_code(std::errc::no_such_file_or_directory);
    EXPECT_EQ(SHELLEXECUTE(f.prg, 0, "open", "doc.rtf", "", std::nullopt, 1), 31);
    // The failed launch counts, as it reached the launcher; the missing `nada.rtf` was turned away
    // before it.
    EXPECT_EQ(f.launcher.opened.size(), 2u);
}

// The notice names the file as this system writes paths, with "/", while ARQ keeps the
// name as the program holds it; the file opened is the one under temp/.
TEST(Opener, TheNoticeNamesTheFileWithSlashes) {
    struct Case { const char* kind; const char* arq; const char* file; const char* notice; int column; };
    // Centred on row 18 at 40 - length / 2: 37 bytes from column 22, 34 from column 23.
    const Case cases[] = {
        {"worksheet report", "temp\\A0001-26.RTF", "A0001-26.RTF", " Aguarde: Abrindo temp/A0001-26.RTF !", 22},
        {"numbered report", "temp\\res-0001.rtf", "res-0001.rtf", " Aguarde: Abrindo temp/res-0001.rtf !", 22},
        {"message to the support", "temp\\email.eml", "email.eml", " Aguarde: Abrindo temp/email.eml !", 23},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        fs::create_directory(f.dir / "temp");
        touch(f.dir / "temp" / c.file);
        // Set by hand, with no writable test or writer before it: the opener needs only the name,
        // the "N" and the file on disk.
        f.pub.ARQ = c.arq;
        f.pub.SAI2 = "N";
        ABRE_IMP(f.prg);
        const std::string notice = c.notice;
        EXPECT_EQ(f.pub.TEXTO, notice) << c.kind;
        EXPECT_EQ(platform::text_at(f.backend.presented(), 18, c.column, static_cast<int>(notice.size())), notice) << c.kind;
        EXPECT_EQ(f.pub.ARQ, c.arq) << c.kind;
        ASSERT_EQ(f.launcher.opened.size(), 1u) << c.kind;
        EXPECT_EQ(f.launcher.opened[0], (f.dir / "temp" / c.file).string()) << c.kind;
    }
}

// An independent RTF reader sees the accented texts of the report as they were typed.
TEST(ReportRoad, PandocReadsTheReportWithItsAccents) {
    if (::access("/usr/bin/pandoc", X_OK) != 0) GTEST_SKIP() << "pandoc não instalado";
    ProgramFixture f;
    fs::create_directory(f.dir / "temp");
    f.pub.LI_NHAS = "74";
    // `ACENTOS` takes its text from `MM1`, in code page 850. The braces and the backslash are RTF
    // syntax, so unescaped they would upset the groups or vanish from the reader's output.
    f.pub.MM1 = cp("José da Conceição, Açaí & Cia. {ré} \\ Ú ª º   ");
    std::string body = "{\\f1\\fs20 Autor: " + ACENTOS(f.prg) + "}";
    write_report(f, body);
    // `--wrap=none` keeps the paragraph on one line; a break inside the sentence would defeat the
    // search below.
    const std::string cmd = "/usr/bin/pandoc -f rtf -t plain --wrap=none '" + (f.dir / "temp" / "res-0001.rtf").string() + "'";
    // The deleter is `pclose`, which also waits for the process to end, so it is not left behind
    // even when an assertion leaves the test early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string out;
    char buf[4096];
    // `fread` does not end the buffer with a zero, so exactly `n` bytes are appended; a count of 0
    // is the end of the output.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
    // The reader's output is UTF-8, so it is compared with the source text directly, without `cp`.
    EXPECT_NE(out.find("Autor: José da Conceição, Açaí & Cia. {ré} \\ Ú ª º"), std::string::npos) << out;
}

}  // namespace
}  // namespace trq
