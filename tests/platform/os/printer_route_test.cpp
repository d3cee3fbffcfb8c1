#include "platform/os/printer_route.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace trq::platform {
namespace {

using trq::testing::read_file;
using trq::testing::TempDir;
using trq::testing::write_file;

struct Put {
    long row, col;
    const char* text;
};

TEST(PrinterRoute, PositionsByTheLinePrinterRules) {
    struct Case {
        const char* what;
        std::vector<Put> puts;
        std::string bytes;
        long row, col;
    };
    // Expected bytes written out by hand from the rules in printer_route.h.
    const Case cases[] = {
        {"nothing moves at the start", {{0, 0, "{"}}, "{", 0, 1},
        {"later row: CR LF per row, then blanks", {{0, 0, "ab"}, {2, 3, "c"}}, "ab\r\n\r\n   c", 2, 4},
        {"later row, column left of the last text: no CR", {{0, 5, "x"}, {1, 1, "y"}}, "     x\r\n y", 1, 2},
        {"earlier row: FF CR, then CR LF from row 0",
         {{3, 0, "x"}, {1, 2, "y"}},
         "\r\n\r\n\r\nx\x0c\r\r\n  y",
         1,
         3},
        {"back to row 0", {{2, 0, "a"}, {0, 0, "b"}}, "\r\n\r\na\x0c\rb", 0, 1},
        {"same row, to the left: CR then blanks", {{0, 5, "abc"}, {0, 2, "d"}}, "     abc\r  d", 0, 3},
        {"same row, to column 0: bare CR", {{0, 0, "abc"}, {0, 0, "d"}}, "abc\rd", 0, 1},
        {"same row, right after the text: nothing between", {{0, 3, "a"}, {0, 4, "b"}}, "   ab", 0, 5},
        {"same row, further right: blanks only", {{0, 0, "a"}, {0, 4, "b"}}, "a   b", 0, 5},
        {"an RTF escape takes four columns", {{0, 0, "\\'e3"}, {0, 10, "x"}}, "\\'e3      x", 0, 11},
        {"negative positions count as 0", {{1, 2, "a"}, {-1, -5, "b"}}, "\r\n  a\x0c\rb", 0, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        PrinterRoute route(dir.path());
        route.route("out.txt");
        for (const auto& p : c.puts) route.put(p.row, p.col, p.text);
        EXPECT_EQ(route.row(), c.row) << c.what;
        EXPECT_EQ(route.col(), c.col) << c.what;
        EXPECT_FALSE(route.route_default()) << c.what;
        EXPECT_EQ(read_file(dir / "out.txt"), c.bytes) << c.what;
    }
}

TEST(PrinterRoute, SetCountersWritesNothing) {
    TempDir dir;
    PrinterRoute route(dir.path());
    route.route("out.txt");
    route.put(0, 0, "a");
    route.set_counters(5, 7);
    route.put(5, 8, "b");   // one blank from column 7, no line breaks
    route.close();
    EXPECT_EQ(read_file(dir / "out.txt"), "a b");
}

TEST(PrinterRoute, CreatesTheFileAnewAndRoutesBack) {
    TempDir dir;
    write_file(dir / "A0012-25.RTF", "an older, longer report");
    write_file(dir / "impr.txt", "left from before");
    PrinterRoute route(dir.path());
    route.route("A0012-25.RTF");
    route.put(0, 0, "{}");
    EXPECT_EQ(route.file(), dir / "A0012-25.RTF");
    route.put(3, 0, "x");
    EXPECT_FALSE(route.route_default());
    EXPECT_EQ(route.row(), 0);
    EXPECT_EQ(route.col(), 0);
    EXPECT_EQ(read_file(dir / "A0012-25.RTF"), "{}\r\n\r\n\r\nx");
    EXPECT_EQ(read_file(dir / "impr.txt"), "");
    EXPECT_EQ(route.file(), dir / "impr.txt");
}

TEST(PrinterRoute, ResolvesProgramNamesUnderTheDirectory) {
    TempDir dir;
    std::filesystem::create_directory(dir / "temp");
    PrinterRoute route(dir.path());
    route.route("TEMP\\res-0001.rtf");
    route.write("}}");
    route.close();
    EXPECT_EQ(read_file(dir / "temp" / "res-0001.rtf"), "}}");
}

TEST(PrinterRoute, PrnIsANullSink) {
    for (const char* name : {"prn", "PRN", "Prn", ""}) {
        TempDir dir;
        PrinterRoute route(dir.path());
        route.route(name);
        EXPECT_TRUE(route.is_null()) << name;
        route.put(2, 4, "lost");
        EXPECT_EQ(route.row(), 2) << name;
        EXPECT_EQ(route.col(), 8) << name;
        EXPECT_FALSE(route.error()) << name;
        EXPECT_FALSE(route.close()) << name;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << name;
    }
}

TEST(PrinterRoute, RecordsItsFirstError) {
    struct Case {
        const char* what;
        const char* name;
        std::size_t bytes;   // how much to write
        int open_errno;      // 0 when opening succeeds
        int first_errno;     // what route back reports
    };
    const Case cases[] = {
        {"full disk, small report", "/dev/full", 10, 0, ENOSPC},
        {"full disk, report larger than the buffer", "/dev/full", 200'000, 0, ENOSPC},
        {"missing directory", "semdir\\A0001-25.RTF", 10, ENOENT, ENOENT},
        {"name of a directory", "temp", 10, EISDIR, EISDIR},
        {"a healthy file", "ok.rtf", 200'000, 0, 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir / "temp");
        PrinterRoute route(dir.path());
        route.route(c.name);
        EXPECT_EQ(route.error().value(), c.open_errno) << c.what;
        route.write(std::string(c.bytes, 'x'));
        route.put(1, 0, "x");
        std::error_code ec = route.route_default();
        EXPECT_EQ(ec.value(), c.first_errno) << c.what;
        // The default file starts clean whatever happened to the report.
        EXPECT_FALSE(route.error()) << c.what;
        EXPECT_FALSE(route.is_null()) << c.what;
    }
}

TEST(PrinterRoute, FullDiskSeenWhileWritingALargeReport) {
    TempDir dir;
    PrinterRoute route(dir.path());
    route.route("/dev/full");
    EXPECT_FALSE(route.error());
    route.write(std::string(100'000, 'x'));   // past the buffer: written, and refused
    EXPECT_EQ(route.error(), std::error_code(ENOSPC, std::system_category()));
}

}  // namespace
}  // namespace trq::platform
