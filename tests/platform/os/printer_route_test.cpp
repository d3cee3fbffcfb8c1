/*
 * Checks that PrinterRoute turns row and column positions into the byte stream of a line printer
 * and sends it to a file. A route is opened, put() moves and writes, and route_default(), close()
 * or commit() ends it and returns its error. Bytes may wait in a buffer, so a file is complete
 * only after its route has ended, and an error may show only then. A staged route writes to a
 * temporary beside a regular target, and only commit() puts that in place.
 */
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
        // Where the counters stand after the last put: the column just past its text.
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
        // Worked case: x at row 3 leaves column 1. Row 1 lies above, so FF and CR go out and the
        // row counts as 0 again; then one CR LF, two blanks and y leave the counters at 1 and 3.
        // Columns count bytes, so the escape \'e3 fills 0 to 3 and six blanks lead to column 10.
        for (const auto& p : c.puts) route.put(p.row, p.col, p.text);
        // The counters are read before route_default(), which sets both back to 0; the bytes are
        // read after it, once the buffer has gone out.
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
    // After "a" the counters stand at row 0, column 1. Moving them by hand makes the next put
    // start from row 5, column 7, so the rows and columns skipped are not written.
    route.set_counters(5, 7);
    route.put(5, 8, "b");   // one blank from column 7, no line breaks
    route.close();
    EXPECT_EQ(read_file(dir / "out.txt"), "a b");
}

TEST(PrinterRoute, CreatesTheFileAnewAndRoutesBack) {
    TempDir dir;
    // The old text is longer than the new one, so a file that was not cut to zero length would
    // show its tail.
    write_file(dir / "A0012-25.RTF", "an older, longer report");
    write_file(dir / "impr.txt", "left from before");
    PrinterRoute route(dir.path());
    route.route("A0012-25.RTF");
    route.put(0, 0, "{}");
    EXPECT_EQ(route.file(), dir / "A0012-25.RTF");
    // Three rows down from row 0 give three CR LF, and column 0 needs no blanks.
    route.put(3, 0, "x");
    EXPECT_FALSE(route.route_default());
    EXPECT_EQ(route.row(), 0);
    EXPECT_EQ(route.col(), 0);
    EXPECT_EQ(read_file(dir / "A0012-25.RTF"), "{}\r\n\r\n\r\nx");
    // The default file is emptied too when it is routed to, so its old text is gone.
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
    // An empty name counts as prn.
    for (const char* name : {"prn", "PRN", "Prn", ""}) {
        TempDir dir;
        PrinterRoute route(dir.path());
        route.route(name);
        EXPECT_TRUE(route.is_null()) << name;
        route.put(2, 4, "lost");
        // The counters go on without a file: four characters from column 4 end at 8.
        EXPECT_EQ(route.row(), 2) << name;
        EXPECT_EQ(route.col(), 8) << name;
        EXPECT_FALSE(route.error()) << name;
        EXPECT_FALSE(route.close()) << name;
        // Not even impr.txt is there: constructing a PrinterRoute creates no file.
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
    // /dev/full can be opened and refuses what is written with ENOSPC. Ten bytes fit the buffer,
    // so that error comes only when the route ends. After a failed open, the later writes must not
    // cover the first error.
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
        // Returns the error of the report it ends, then starts the default file with an error
        // state of its own.
        std::error_code ec = route.route_default();
        EXPECT_EQ(ec.value(), c.first_errno) << c.what;
        // The default file starts clean whatever happened to the report.
        EXPECT_FALSE(route.error()) << c.what;
        EXPECT_FALSE(route.is_null()) << c.what;
    }
}

// A staged route writes beside its target: the target keeps its bytes until commit(),
// which puts the whole new file in its place; close() or another route drops it.
TEST(PrinterRoute, AStagedFileTakesThePlaceOfItsTargetOnlyAtCommit) {
    enum class End { Commit, Close, RouteElsewhere };
    struct Case { const char* what; bool old_file; End end; };
    const Case cases[] = {
        {"committed over an old file", true, End::Commit},
        {"committed where there was none", false, End::Commit},
        {"closed: the old file stays", true, End::Close},
        {"closed: nothing where there was none", false, End::Close},
        {"routed elsewhere: the old file stays", true, End::RouteElsewhere},
    };
    const std::string old = "{antigo, mais longo}";
    const std::string body = "{novo" + std::string(70'000, 'x');   // past the buffer
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir / "temp");
        const auto target = dir / "temp" / "C0001-26.RTF";
        if (c.old_file) write_file(target, old);
        PrinterRoute route(dir.path());
        EXPECT_FALSE(route.route_staged("TEMP\\C0001-26.RTF")) << c.what;
        EXPECT_FALSE(route.is_null()) << c.what;
        EXPECT_EQ(route.file(), target) << c.what;
        route.put(0, 0, body);
        // read_file gives an empty text for a missing file, so existence is checked separately
        // further down.
        EXPECT_EQ(read_file(target), c.old_file ? old : "") << c.what;
        // The temporary sits in the target's own directory, since a rename cannot cross file
        // systems.
        EXPECT_EQ(trq::testing::temporaries_in(dir / "temp").size(), 1u) << "the new file beside it: " << c.what;
        const std::error_code ended = c.end == End::Commit  ? route.commit()
                                      : c.end == End::Close ? route.close()
                                                            : route.route_default();
        EXPECT_FALSE(ended) << c.what;
        const bool replaced = c.end == End::Commit;
        EXPECT_EQ(std::filesystem::exists(target), replaced || c.old_file) << c.what;
        EXPECT_EQ(read_file(target), replaced ? body : c.old_file ? old : "") << c.what;
        EXPECT_TRUE(trq::testing::temporaries_in(dir / "temp").empty()) << c.what;
        // With the route ended, a further commit() changes nothing and reports no error.
        EXPECT_FALSE(route.commit()) << "nothing left to commit: " << c.what;
        EXPECT_EQ(read_file(target), replaced ? body : c.old_file ? old : "") << c.what;
    }
}

TEST(PrinterRoute, AStagedRouteKeepsTheModeOfTheOldFileAndALinkInPlace) {
    TempDir dir;
    write_file(dir / "real.rtf", "{antigo}");
    // The new content arrives in a newly made file, so the mode 0640 has to be carried over from
    // the old one.
    std::filesystem::permissions(dir / "real.rtf", std::filesystem::perms(0640));
    // The file behind the link is replaced. A rename onto link.rtf would turn the link into a
    // plain file and leave real.rtf old.
    std::filesystem::create_symlink(dir / "real.rtf", dir / "link.rtf");
    PrinterRoute route(dir.path());
    route.route_staged("link.rtf");
    route.write("{novo}");
    EXPECT_FALSE(route.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.rtf"));
    EXPECT_EQ(read_file(dir / "real.rtf"), "{novo}");
    EXPECT_EQ(std::filesystem::status(dir / "real.rtf").permissions(), std::filesystem::perms(0640));
}

// Errors of a staged route: reported at commit, the target untouched, nothing left.
// A device is written in place, as route() does, and a directory is refused.
TEST(PrinterRoute, AStagedRouteWithAnErrorLeavesTheTargetAsItWas) {
    struct Case { const char* what; const char* name; int open_errno; int commit_errno; };
    // For /dev/full the open succeeds and the few bytes wait in the buffer, so ENOSPC appears at
    // commit(). The error of a failed open is kept and returned there, and prn reports none.
    const Case cases[] = {
        {"a device, written in place", "/dev/full", 0, ENOSPC},
        {"missing directory", "semdir\\A0001-25.RTF", ENOENT, ENOENT},
        {"name of a directory", "temp", EISDIR, EISDIR},
        {"a prn route", "prn", 0, 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir / "temp");
        write_file(dir / "temp" / "old.rtf", "{antigo}");
        PrinterRoute route(dir.path());
        route.route_staged(c.name);
        EXPECT_EQ(route.error().value(), c.open_errno) << c.what;
        route.write("{novo}");
        EXPECT_EQ(route.commit().value(), c.commit_errno) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "temp")) << c.what;
        EXPECT_EQ(read_file(dir / "temp" / "old.rtf"), "{antigo}") << c.what;
        EXPECT_TRUE(trq::testing::temporaries_in(dir / "temp").empty()) << c.what;
        // A temporary for the name temp would lie beside it, in the directory above, so both
        // places are searched.
        EXPECT_TRUE(trq::testing::temporaries_in(dir.path()).empty()) << c.what;
    }
}

// The try of a staged route touches nothing: no target made, an old one not changed,
// its temporary gone again.
TEST(PrinterRoute, TheTryOfAStagedRouteTouchesNothing) {
    struct Case { const char* what; const char* name; bool old_file; int errno_seen; };
    const Case cases[] = {
        {"new file", "temp/novo.rtf", false, 0},
        {"old file", "temp/velho.rtf", true, 0},
        {"missing directory", "semdir/novo.rtf", false, ENOENT},
        {"a directory", "temp", false, EISDIR},
        {"a device", "/dev/null", false, 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir / "temp");
        // An absolute name is taken as it is; the others go under the test's directory, because
        // the try is given a full path.
        const std::filesystem::path target = c.name[0] == '/' ? std::filesystem::path(c.name) : dir / c.name;
        if (c.old_file) write_file(target, "{antigo}");
        EXPECT_EQ(try_staged_route(target).value(), c.errno_seen) << c.what;
        if (c.old_file) {
            EXPECT_EQ(read_file(target), "{antigo}") << c.what;
        } else if (c.name[0] != '/') {
            // Without an old file the target may exist only as the directory temp itself, the
            // EISDIR case. /dev/null exists anyway and is left out.
            EXPECT_EQ(std::filesystem::exists(target), c.errno_seen == EISDIR) << c.what;
        }
        EXPECT_TRUE(trq::testing::temporaries_in(dir / "temp").empty()) << c.what;
    }
}

TEST(PrinterRoute, FullDiskSeenWhileWritingALargeReport) {
    TempDir dir;
    PrinterRoute route(dir.path());
    route.route("/dev/full");
    EXPECT_FALSE(route.error());
    route.write(std::string(100'000, 'x'));   // past the buffer: written, and refused
    // The error is seen here without ending the route, because a write larger than the buffer
    // reaches the device at once.
    EXPECT_EQ(route.error(), std::error_code(ENOSPC, std::system_category()));
}

}  // namespace
}  // namespace trq::platform
