// Byte-level checks of the header our writer produces and of what the reader accepts
// and refuses.
#include <gtest/gtest.h>

#include <span>

#include "fixtures.h"
#include "platform/dbf/header.h"
#include "platform/dbf/table.h"

namespace trq::platform::testing {
namespace {

// The creation date goes into header bytes 1 to 3, so it has to be fixed for the byte checks
// below.
const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// A descriptor written by hand: 11 name bytes (NUL and junk included), type, bytes 16-17.
struct RawField {
    // Must be exactly 11 bytes. raw_table replaces 11 bytes of a 32-byte descriptor with it, so
    // another length would move the type and width bytes and change the descriptor's size.
    std::string name11;
    char type;
    // For a C field the two bytes form one width, b16 + 256 * b17; for an N field they are the
    // width and the decimals.
    unsigned b16, b17;
};

// Nothing is checked here: record_length and the records are taken as given, so a caller can build
// a table whose parts disagree.
std::string raw_table(unsigned version, const std::vector<RawField>& fields, const std::string& terminator,
                      unsigned record_length, const std::vector<std::string>& records, bool end_mark,
                      unsigned ldid = 0x02) {
    // The terminator counts towards the header, so a longer one moves the start of the records:
    // four fields give 161 bytes with 0D and 162 with 0D 00.
    const std::size_t header_length = 32 + 32 * fields.size() + terminator.size();
    std::string h(32, '\0');
    h[0] = static_cast<char>(version);
    h[1] = 99, h[2] = 12, h[3] = 31;   // 31.12.1999, two-digit style
    // Only the lowest byte of the record count is set, so this helper can describe at most 255
    // records.
    h[4] = static_cast<char>(records.size());
    // Both lengths are stored low byte first: 330 is 0x014A and goes in as 4A 01.
    h[8] = static_cast<char>(header_length & 0xFF), h[9] = static_cast<char>(header_length >> 8);
    h[10] = static_cast<char>(record_length & 0xFF), h[11] = static_cast<char>(record_length >> 8);
    h[29] = static_cast<char>(ldid);
    for (const auto& f : fields) {
        std::string d(32, '\0');
        d.replace(0, 11, f.name11);
        d[11] = f.type;
        d[16] = static_cast<char>(f.b16), d[17] = static_cast<char>(f.b17);
        h += d;
    }
    h += terminator;
    for (const auto& r : records) h += r;
    if (end_mark) h += '\x1A';
    return h;
}

TEST(CreatedHeader, MatchesTheDbaseLayoutByteForByte) {
    TempDir dir;
    Table::create(dir / "PLAN_ESP.DBF", plan_esp_fields(), kClock);
    const std::string b = read_file(dir / "PLAN_ESP.DBF");
    // 25 descriptors: 32 + 25 * 32 + 1 = 833 header bytes. Widths 7+5+10+4+15+10+10+15+10+3
    // +16+16+15+3+10+15+3+10+15+15+15+4+15+10+15 = 266, plus the flag byte = 267.
    ASSERT_EQ(b.size(), 834u);
    // The first 32 bytes are the file header: version, date as year since 1900, month and day,
    // record count, header length and record length.
    EXPECT_EQ(byte_at(b, 0), 0x03u);
    EXPECT_EQ(byte_at(b, 1), 124u);   // 2024 - 1900
    EXPECT_EQ(byte_at(b, 2), 3u);
    EXPECT_EQ(byte_at(b, 3), 15u);
    EXPECT_EQ(u32_le(b, 4), 0u);
    EXPECT_EQ(u16_le(b, 8), 833u);
    EXPECT_EQ(u16_le(b, 10), 267u);
    // Byte 29 is the only one set in the rest of the file header; the others must be zero, not
    // left over from memory.
    for (std::size_t i = 12; i < 32; ++i) EXPECT_EQ(byte_at(b, i), i == 29 ? 0x02u : 0u) << "byte " << i;
    const auto fields = plan_esp_fields();
    for (std::size_t n = 0; n < fields.size(); ++n) {
        const std::size_t at = 32 + 32 * n;
        std::string name = fields[n].name;
        // Padding the expected name with NULs to 11 bytes makes the comparison cover the unused
        // part of the name too.
        name.resize(11, '\0');
        EXPECT_EQ(b.substr(at, 11), name) << n;
        EXPECT_EQ(b[at + 11], fields[n].type) << n;
        for (std::size_t i : {12u, 13u, 14u, 15u}) EXPECT_EQ(byte_at(b, at + i), 0u) << n;
        EXPECT_EQ(byte_at(b, at + 16), static_cast<unsigned>(fields[n].width)) << n;
        EXPECT_EQ(byte_at(b, at + 17), static_cast<unsigned>(fields[n].decimals)) << n;
        for (std::size_t i = 18; i < 32; ++i) EXPECT_EQ(byte_at(b, at + i), 0u) << n << " byte " << i;
    }
    // Offset 832 is the last of the 833 header bytes. With no records, the end mark follows at
    // once.
    EXPECT_EQ(byte_at(b, 832), 0x0Du);
    EXPECT_EQ(byte_at(b, 833), 0x1Au);
}

TEST(CreatedHeader, RecordsFollowTheHeaderAndTheEndMarkFollowsThem) {
    TempDir dir;
    const std::vector<FieldDecl> f{{"NOME", 'C', 3, 0}, {"VALOR", 'N', 6, 2}};
    Table::create(dir / "T.DBF", f, kClock);
    {
        Table t = Table::open(dir / "T.DBF", kClock);
        t.append_blank();
        t.put_text("NOME", "ab");
        t.put_number("VALOR", -1.5);
        t.append_blank();
        // The lower-case name must find NOME, and the fourth letter is cut to fit the width of 3.
        t.put_text("nome", "xyzw");
        t.mark_deleted();
        t.commit();
    }
    // Read after the inner scope has closed the table, so the bytes are those on disk.
    const std::string b = read_file(dir / "T.DBF");
    // 32 + 2 * 32 + 1 = 97 header bytes; records of 1 + 3 + 6 = 10 bytes.
    ASSERT_EQ(b.size(), 97u + 20u + 1u);
    EXPECT_EQ(u32_le(b, 4), 2u);
    EXPECT_EQ(b.substr(97, 10), " ab  -1.50");
    // The star is the deletion flag in the record's first byte. VALOR was never set in this
    // record, so its six bytes stay blank.
    EXPECT_EQ(b.substr(107, 10), "*xyz      ");
    EXPECT_EQ(byte_at(b, 117), 0x1Au);
}

TEST(HandBuiltTable, OpensWhateverTheLayoutAndTerminator) {
    // A 300-byte C field (Clipper keeps widths over 255 in bytes 16-17: 0x2C + 0x01 * 256),
    // a 20-wide N with 3 decimals, a D and an L field, junk after a name's NUL.
    const std::vector<RawField> fields{{std::string("LONGO\0xx\0\0\0\0", 11), 'C', 0x2C, 0x01},
                                       {std::string("VAL\0\0\0\0\0\0\0\0", 11), 'N', 20, 3},
                                       {std::string("QUANDO\0\0\0\0\0", 11), 'D', 8, 0},
                                       {std::string("OK\0\0\0\0\0\0\0\0\0", 11), 'L', 1, 0}};
    // 1 flag byte + 300 + 20 + 8 + 1 = 330, the record length given below. The final z sits in
    // byte 300 of the long field, so a reader that used only 0x2C = 44 as the width would miss it.
    const std::string rec = " " + std::string(299, 'a') + "z" + std::string(12, ' ') + "-123.456" + "20240229" + "T";
    struct Case {
        const char* what;
        unsigned version;
        std::string terminator;
        bool end_mark;
        unsigned ldid;
    };
    // Strings with a NUL inside are built with an explicit length, because the plain constructor
    // would stop at the first NUL and drop the bytes after it.
    const Case cases[] = {{"dBASE terminator, end mark", 0x03, "\x0D", true, 0x02},
                          {"Clipper terminator 0D 00", 0x03, std::string("\x0D\x00", 2), true, 0x00},
                          {"no end mark, other LDID", 0x03, "\x0D", false, 0x57},
                          {"memo version byte, spare header bytes", 0x83, std::string("\x0D\x00\x00\x00", 4), true, 0x01}};
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir / "RAW.DBF", raw_table(c.version, fields, c.terminator, 330, {rec, rec}, c.end_mark, c.ldid));
        Table t = Table::open(dir / "RAW.DBF", kClock);
        ASSERT_EQ(t.fields().size(), 4u) << c.what;
        EXPECT_EQ(t.fields()[0].name, "LONGO") << c.what;
        EXPECT_EQ(t.fields()[0].width, 300u) << c.what;
        // Offsets count from the flag byte at 0: the long field starts at 1, so the next ones are
        // at 1 + 300 = 301, 301 + 20 = 321 and 321 + 8 = 329.
        EXPECT_EQ(t.fields()[1].offset, 301u) << c.what;
        EXPECT_EQ(t.fields()[2].offset, 321u) << c.what;
        EXPECT_EQ(t.fields()[3].offset, 329u) << c.what;
        EXPECT_EQ(t.record_count(), 2u) << c.what;
        EXPECT_EQ(t.get_text("LONGO"), std::string(299, 'a') + "z") << c.what;
        EXPECT_EQ(t.get_number("VAL"), -123.456) << c.what;
        EXPECT_EQ(t.get_text("QUANDO"), "20240229") << c.what;
        EXPECT_EQ(t.get_text("OK"), "T") << c.what;
    }
}

TEST(DamagedHeader, IsRefusedWithItsReason) {
    const std::vector<RawField> two{{std::string("A\0\0\0\0\0\0\0\0\0\0", 11), 'C', 3, 0},
                                    {std::string("B\0\0\0\0\0\0\0\0\0\0", 11), 'N', 4, 1}};
    const std::string rec = " abc 1.5";
    // The base file is 97 header bytes (32 + 2 * 32 + 1), one record of 8 and the end mark, 106 in
    // all. Each damaged case changes one thing in it.
    const std::string good = raw_table(0x03, two, "\x0D", 8, {rec}, true);
    // Works on a copy, so the changes of one case do not reach the next.
    auto with = [&](std::size_t at, char v) {
        std::string s = good;
        s[at] = v;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        TableFault fault;
        const char* field;
    };
    // Offset 8 is the header length (97), 10 the record length (8), 4 the record count;
    // descriptors start at 32 and 64, and the terminator is at 96. With a record length of 6, B
    // starts at 4 and would end at 8, so the error names B. Two records would need 97 + 16 = 113
    // bytes, more than the 106 present.
    const Case cases[] = {
        {"shorter than a header", good.substr(0, 31), TableFault::Truncated, ""},
        {"header length below one field", with(8, 40), TableFault::BadHeader, ""},
        {"header length past the file", with(9, 0x10), TableFault::BadHeader, ""},
        {"header length short of the terminator", with(8, 90), TableFault::BadHeader, ""},
        {"header length past the terminator", with(8, 99), TableFault::BadHeader, ""},
        {"record length above the widths", with(10, 9), TableFault::BadHeader, ""},
        {"field past the record end", with(10, 6), TableFault::BadHeader, "B"},
        {"no terminator", with(96, 'X'), TableFault::BadHeader, ""},
        {"more records than the file holds", with(4, 2), TableFault::Truncated, ""},
        {"last record cut", good.substr(0, good.size() - 3), TableFault::Truncated, ""},
        {"zero width", with(32 + 16, 0), TableFault::BadHeader, "A"},
        {"empty name", with(32, 0), TableFault::BadHeader, ""},
        {"repeated name", with(64, 'A'), TableFault::BadHeader, "A"},
        {"control byte as type", with(32 + 11, 1), TableFault::BadHeader, "A"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir / "BAD.DBF", c.bytes);
        try {
            (void)Table::open(dir / "BAD.DBF", kClock);
            // Reached only when open() accepts the damaged file. ADD_FAILURE does not stop the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": opened";
        } catch (const TableError& e) {
            EXPECT_EQ(e.fault(), c.fault) << c.what << ": " << e.what();
            EXPECT_EQ(e.table(), "BAD") << c.what;
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
        }
    }
}

// Every byte of the header and of the first record, set to a few telling values, and
// every truncation: the table opens and reads, or is refused with a TableError.
TEST(DamagedHeader, MutationsNeverCrash) {
    const std::vector<RawField> fields{{std::string("NOME\0\0\0\0\0\0\0", 11), 'C', 5, 0},
                                       {std::string("VALOR\0\0\0\0\0\0", 11), 'N', 8, 2},
                                       {std::string("LONGO\0\0\0\0\0\0", 11), 'C', 0x04, 0x00}};
    const std::string good = raw_table(0x03, fields, "\x0D", 18, {" maria  -12.50abcd", "*joao    100.00wxyz"}, true);
    std::vector<std::string> variants;
    // The bound is 32 file header bytes, three descriptors, the terminator and the first record of
    // 18 bytes.
    for (std::size_t at = 0; at < 32 + 3 * 32 + 1 + 18; ++at) {
        const int b = static_cast<int>(byte_at(good, at));
        // The neighbours b + 1 and b - 1 make lengths and counts wrong by one. For a zero byte, b
        // - 1 is -1, which the cast stores as 0xFF.
        for (int v : {0x00, 0xFF, 0x0D, 0x20, 0x80, b + 1, b - 1}) {
            std::string s = good;
            s[at] = static_cast<char>(v);
            variants.push_back(s);
        }
    }
    // Starts with the empty file and stops one byte short of the full one, so the unchanged table
    // is not among the truncations.
    for (std::size_t n = 0; n < good.size(); ++n) variants.push_back(good.substr(0, n));
    TempDir dir;
    std::size_t opened = 0;
    for (const auto& bytes : variants) {
        write_file(dir / "M.DBF", bytes);
        try {
            Table t = Table::open(dir / "M.DBF", kClock);
            ++opened;
            // go_to past the last record sets eof, which ends the loop; a table opened with a
            // count of zero is skipped in the same way.
            for (t.go_to(1); !t.eof(); t.go_to(t.recno() + 1))
                for (std::size_t f = 0; f < t.fields().size(); ++f) {
                    (void)t.get_text(FieldId{static_cast<std::uint16_t>(f)});
                    // get_number throws on a text field or on bytes that are not a number.
                    // Catching it here lets the loop go on to the other fields; the outer catch
                    // would abandon the whole table. An exception of another type escapes both and
                    // fails the test.
                    try {
                        (void)t.get_number(FieldId{static_cast<std::uint16_t>(f)});
                    } catch (const TableError&) {
                    }
                }
        } catch (const TableError&) {
        }
    }
    // Without this the test would also pass if open() refused every variant and no record were
    // ever read.
    EXPECT_GT(opened, 0u);
}

TEST(FieldList, RefusesWhatDbaseCannotHold) {
    struct Case {
        const char* what;
        std::vector<FieldDecl> fields;
    };
    // Each list breaks one limit. A name has 11 bytes including its NUL, so eleven letters are too
    // many. A width of 4 with 3 decimals leaves no room for a digit and the point, which need 5.
    // Seventeen fields of 254 bytes plus the flag make 4319.
    const Case cases[] = {
        {"no fields", {}},
        {"name too long", {{"ABCDEFGHIJK", 'C', 1, 0}}},
        {"name starting with a digit", {{"1A", 'C', 1, 0}}},
        {"name with a blank", {{"A B", 'C', 1, 0}}},
        {"repeated name (any case)", {{"A", 'C', 1, 0}, {"a", 'N', 2, 0}}},
        {"text width 0", {{"A", 'C', 0, 0}}},
        {"text width 255", {{"A", 'C', 255, 0}}},
        {"text with decimals", {{"A", 'C', 5, 1}}},
        {"number width 20", {{"A", 'N', 20, 0}}},
        {"decimals without room for the point", {{"A", 'N', 4, 3}}},
        {"type D", {{"A", 'D', 8, 0}}},
        {"record over 4000 bytes", std::vector<FieldDecl>(17, FieldDecl{"X", 'C', 254, 0})},
    };
    for (const auto& c : cases) {
        std::vector<FieldDecl> f = c.fields;
        // The 17 copies share one name and would be refused as repeated. Distinct names leave the
        // record length as the only fault; the case is recognised by its size of 17.
        if (f.size() == 17)
            for (std::size_t i = 0; i < f.size(); ++i) f[i].name = "X" + std::to_string(i);
        try {
            (void)make_header(f, Date::from_ymd(2024, 1, 1), "T");
            ADD_FAILURE() << c.what;
        } catch (const TableError& e) {
            EXPECT_EQ(e.fault(), TableFault::BadLayout) << c.what;
        }
    }
    // This is the accepted side of the limit on the number of fields, with the record kept under
    // 4000 bytes.
    std::vector<FieldDecl> most(128, FieldDecl{"X", 'C', 31, 0});   // 1 + 128 * 31 = 3969 bytes
    for (std::size_t i = 0; i < most.size(); ++i) most[i].name = "F" + std::to_string(i);
    EXPECT_NO_THROW((void)make_header(most, Date::from_ymd(2024, 1, 1), "T"));
    // The record grows only to 3970 bytes and F999 repeats no name, so the refusal can come only
    // from the 129th field.
    most.push_back({"F999", 'C', 1, 0});
    EXPECT_THROW((void)make_header(most, Date::from_ymd(2024, 1, 1), "T"), TableError);
}

}  // namespace
}  // namespace trq::platform::testing
