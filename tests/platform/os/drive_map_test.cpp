/*
 * Checks how a table of lines such as A=/media/usb becomes a lookup from drive letter to
 * directory. Texts go straight through DriveMap::parse, and the last test puts unidades.txt in a
 * temporary directory and reads it through DriveMap::load. Good lines answer through directory(),
 * left-out lines are described by problems(), and one bad line does not cost the others.
 */
#include "platform/os/drive_map.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "support/temp_dir.h"

namespace trq::platform {
namespace {

using namespace literals;
using trq::testing::TempDir;
using trq::testing::write_file;

TEST(DriveMap, MapsLettersToDirectories) {
    struct Case {
        const char* text;
        char letter;
        std::optional<std::filesystem::path> expected;
    };
    // Case is ignored on both sides, and blanks around letter and path are dropped while the one
    // inside "pen drive" stays. When a letter comes twice the later line wins, so A gives
    // /segundo.
    const Case cases[] = {
        {"A=/media/usb\n", 'A', "/media/usb"},
        {"A=/media/usb\n", 'a', "/media/usb"},
        {"a=/media/usb", 'A', "/media/usb"},
        {"  e = /mnt/pen drive  \r\nF=/f\r\n", 'E', "/mnt/pen drive"},
        {"  e = /mnt/pen drive  \r\nF=/f\r\n", 'f', "/f"},
        {"\xEF\xBB\xBF" "B=/b\n", 'B', "/b"},
        {"# A=/comentado\n; A=/tambem\nA=/certo\n", 'A', "/certo"},
        {"A=/primeiro\nA=/segundo\n", 'A', "/segundo"},
        {"A=/media/usb\n", 'B', std::nullopt},
        {"A=/media/usb\n", '1', std::nullopt},
        {"", 'A', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DriveMap::parse(c.text).directory(c.letter), c.expected) << c.text;
}

TEST(DriveMap, ReportsTheLinesItLeavesOut) {
    DriveMap map = DriveMap::parse("A=/ok\nAB=/x\n1=/x\nC=relativo\nsem igual\nD=\n\n# nada\n");
    const std::vector<std::string> expected = {
        std::string("UNIDADES.TXT, linha 2: a unidade deve ser uma letra de A a Z"),
        std::string("UNIDADES.TXT, linha 3: a unidade deve ser uma letra de A a Z"),
        std::string("UNIDADES.TXT, linha 4: ") + std::string("o diretório deve começar por /"_cp),
        std::string("UNIDADES.TXT, linha 5: falta o sinal ="),
        std::string("UNIDADES.TXT, linha 6: ") + std::string("o diretório deve começar por /"_cp),
    };
    EXPECT_EQ(map.problems(), expected);
    EXPECT_EQ(map.directory('A'), std::filesystem::path("/ok"));
    EXPECT_FALSE(map.directory('C'));
    EXPECT_FALSE(map.directory('D'));
}

TEST(DriveMap, LoadsTheFileOfTheProgramDirectory) {
    TempDir t;
    // A missing file gives an empty map and no problem.
    EXPECT_FALSE(DriveMap::load(t.path()).directory('A'));
    EXPECT_TRUE(DriveMap::load(t.path()).problems().empty());
    write_file(t / "unidades.txt", "A=/media/usb\r\n");
    EXPECT_EQ(DriveMap::load(t.path()).directory('a'), std::filesystem::path("/media/usb"));
}

}  // namespace
}  // namespace trq::platform
