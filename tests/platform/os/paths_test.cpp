/*
 * Checks how names written by the program, with backslashes and in whatever case, are matched to
 * what is on disk, and how they are written for display. resolve_program_path follows the
 * directory's entries component by component, while shown_path is given the text alone.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/temp_dir.h"

namespace trq::platform {
namespace {

namespace fs = std::filesystem;
using trq::testing::TempDir;
using trq::testing::write_file;

TEST(ResolveProgramPath, MatchesEachComponentWhateverItsCase) {
    TempDir t;
    fs::create_directories(t / "AJUDA");
    fs::create_directories(t / "temp");
    fs::create_directories(t / "Mixed" / "Sub");
    write_file(t / "AJUDA" / "AJUDA_A.TXT", "");
    write_file(t / "TABELASB.DBF", "");
    write_file(t / "Mixed" / "Sub" / "File.Txt", "");
    // Two names that differ only in case need a case-sensitive file system under TempDir.
    write_file(t / "dup.txt", "");
    write_file(t / "DUP.TXT", "");
    struct Case {
        std::string name;
        fs::path expected;
    };
    // A leading dot and doubled separators drop out, and an absolute name is not put under the
    // program directory a second time. Dup.Txt matches neither spelling exactly and gives DUP.TXT,
    // because D (0x44) sorts before d (0x64).
    const Case cases[] = {
        {"ajuda\\ajuda_a.txt", t / "AJUDA" / "AJUDA_A.TXT"},
        {"AJUDA\\AJUDA_A.TXT", t / "AJUDA" / "AJUDA_A.TXT"},
        {"Ajuda/Ajuda_A.txt", t / "AJUDA" / "AJUDA_A.TXT"},
        {"tabelasb.dbf", t / "TABELASB.DBF"},
        {"mixed/SUB\\file.TXT", t / "Mixed" / "Sub" / "File.Txt"},
        {".\\AJUDA\\\\ajuda_a.txt", t / "AJUDA" / "AJUDA_A.TXT"},
        // New files keep the spelling the program gives them, under the existing folders.
        {"TEMP\\B0012-25.RTF", t / "temp" / "B0012-25.RTF"},
        {"temp\\NOVO\\X.rtf", t / "temp" / "NOVO" / "X.rtf"},
        {"impr.txt", t / "impr.txt"},
        // Several spellings present: the exact one, else the first in byte order.
        {"dup.txt", t / "dup.txt"},
        {"DUP.TXT", t / "DUP.TXT"},
        {"Dup.Txt", t / "DUP.TXT"},
        {"", t.path()},
        {t.path().string() + "/ajuda/ajuda_a.TXT", t / "AJUDA" / "AJUDA_A.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolve_program_path(t.path(), c.name), c.expected) << c.name;
}

TEST(ShownPath, EverySeparatorIsASlash) {
    // Letter case stays as given, and an empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"temp\\A0001-26.RTF", "temp/A0001-26.RTF"},
        {"AJUDA\\AJUDA_A.TXT", "AJUDA/AJUDA_A.TXT"},
        {".\\temp\\\\x.rtf", "./temp//x.rtf"},   // each separator, nothing collapsed
        {"clock/clock.htm", "clock/clock.htm"},
        {"EMAIL.EML", "EMAIL.EML"},
        {"", ""},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(shown_path(name), shown) << name;
}

}  // namespace
}  // namespace trq::platform
