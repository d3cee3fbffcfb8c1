#include "platform/ui/edit_buffer.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"

namespace trq::platform {
namespace {

// Operations: a character is typed (insert mode while 'I' is on), and
// '<' left, '>' right, '[' home, ']' end, 'B' backspace, 'D' del, 'I' insert on/off.
EditBuffer::Typed run_ops(EditBuffer& b, std::string_view ops) {
    bool insert = false;
    EditBuffer::Typed last = EditBuffer::Typed::Accepted;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        char c = ops[i];
        if (c == '\\' && i + 1 < ops.size()) {
            last = b.type(static_cast<unsigned char>(ops[++i]), insert);
            continue;
        }
        switch (c) {
            case '<': b.left(); break;
            case '>': b.right(); break;
            case '[': b.home(); break;
            case ']': b.end(); break;
            case 'B': b.backspace(); break;
            case 'D': b.del(); break;
            case 'I': insert = !insert; break;
            default: last = b.type(static_cast<unsigned char>(c), insert); break;
        }
    }
    return last;
}

TEST(EditBufferNumber, DisplayCursorAndValueWhileTyping) {
    struct Case {
        const char* picture;
        double initial;
        const char* ops;
        const char* display;
        int cursor;
        std::optional<double> value;
    };
    const Case cases[] = {
        // Untouched: the value laid out as the picture shows it; cursor on the first place.
        {"@E 999,999.99", 1234.5, "", "  1.234,50", 0, 1234.5},
        // The first key clears; separators show only between digits.
        {"@E 999,999.99", 1234.5, "7", "7      ,  ", 1, 7},
        {"@E 999,999.99", 0, "1234", "123.4  ,  ", 5, 1234},
        // The decimal key right-aligns the integer digits and goes to the decimals.
        {"@E 999,999.99", 0, "1234,", "  1.234,  ", 8, 1234},
        {"@E 999,999.99", 0, "1234,5", "  1.234,5 ", 9, 1234.5},
        // Typing on the last place fills the field and the cursor stays there.
        {"@E 999,999.99", 0, "1,25", "      1,25", 9, 1.25},
        // Insert into a full segment is refused.
        {"@E 99.99", 12.5, ">I3", "12,50", 1, 12.5},
        // Backspace and Del work inside the integer or decimal places.
        {"@E 9999.99", 0, "123B", "12  ,  ", 2, 12},
        {"@E 9999.99", 0, "123[D", "23  ,  ", 0, 23},
        // Sign rules: only with '-', only before the digits, only once.
        {"@E- 99.99", 0, "-5", "-5,  ", 3, -5},
        {"@E- 99.99", 0, "5-", "5 ,  ", 1, 5},
        {"@E 99.99", 0, "-", " 0,00", 0, 0},
        // A value that does not fit shows asterisks and reads as no number until edited.
        {"@E 99.99", 123, "", "**,**", 0, std::nullopt},
        {"@E 99.99", 123, "4", "4 ,  ", 1, 4},
        // Non-Brazilian pictures keep the point and the comma as written.
        {"999,999.99", 0, "1234.5", "  1,234.5 ", 9, 1234.5},
        // A picture without integer places shows a fraction after its point.
        {".99", 0.5, "", ".50", 1, 0.5},
        {".99", 0.5, "7", ".7 ", 2, 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.ops);
        EditBuffer b = EditBuffer::number(NumberPicture::parse(c.picture), c.initial);
        run_ops(b, c.ops);
        EXPECT_EQ(b.display(), c.display);
        EXPECT_EQ(b.cursor(), c.cursor);
        EXPECT_EQ(b.number(), c.value);
    }
}

TEST(EditBufferText, TemplatesSkipLiteralsAndKeepThem) {
    struct Case {
        const char* picture;
        const char* initial;   // UTF-8
        const char* ops;       // UTF-8
        const char* text;      // UTF-8
        int cursor;
        EditBuffer::Typed last;
    };
    const Case cases[] = {
        {"99.99.9999", "", "1205", "12.05.    ", 6, EditBuffer::Typed::Accepted},
        {"99.99.9999", "", "12051998", "12.05.1998", 9, EditBuffer::Typed::Filled},
        {"99.99.9999", "", "1x", "1 .  .    ", 1, EditBuffer::Typed::Refused},
        // Backspace from the first year digit deletes the month's last digit and pulls the rest left.
        {"99.99.9999", "12.05.1998", ">>>>B", "12.01.998 ", 4, EditBuffer::Typed::Accepted},
        {"99.99.9999", "12.05.1998", "]", "12.05.1998", 9, EditBuffer::Typed::Accepted},
        {"99.99.9999", "12.05.    ", "]", "12.05.    ", 6, EditBuffer::Typed::Accepted},
        {"9999-99", "", "0012", "0012-  ", 5, EditBuffer::Typed::Accepted},
        {"!", "", "ç", "Ç", 0, EditBuffer::Typed::Filled},
        {"A", "", "1", " ", 0, EditBuffer::Typed::Refused},
        {"NN", "", "é3", "é3", 1, EditBuffer::Typed::Filled},
        {"XXXX", "abcd", "Ix", "abcd", 0, EditBuffer::Typed::Refused},
        {"XXXX", "abc", "[Ix", "xabc", 1, EditBuffer::Typed::Accepted},
        {"@! XXXX", "", "ação", "AÇÃO", 3, EditBuffer::Typed::Filled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.ops);
        EditBuffer b = EditBuffer::text(TextPicture::parse(c.picture), cp850(c.initial));
        EXPECT_EQ(run_ops(b, cp850(c.ops)), c.last);
        EXPECT_EQ(cp850_to_utf8(b.text()), c.text);
        EXPECT_EQ(b.cursor(), c.cursor);
    }
}

TEST(NumberPictureSyntax, ParsesFunctionsAndRefusesMalformedPictures) {
    NumberPicture money = NumberPicture::parse("@E- 999,999,999,999.99");
    EXPECT_TRUE(money.brazilian);
    EXPECT_TRUE(money.negative);
    EXPECT_EQ(money.integers(), 12);
    EXPECT_EQ(money.decimals(), 2);
    EXPECT_EQ(money.show(1234567.89), "      1.234.567,89");
    NumberPicture grouped = NumberPicture::digits(12, 2, NumberPicture::Thousands | NumberPicture::Negative);
    EXPECT_EQ(grouped.tmpl, "999,999,999,999.99");
    EXPECT_TRUE(grouped.brazilian);
    EXPECT_TRUE(grouped.negative);
    EXPECT_EQ(NumberPicture::digits(4, 4, 0, "%").show(12.5), "  12,5000%");
    EXPECT_EQ(NumberPicture::digits(3, 0).show(7), "  7");
    EXPECT_EQ(NumberPicture::digits(2, 6, NumberPicture::PointDecimal).show(1.5), " 1.500000");
    for (const char* bad : {"", "@E", "@Z 99", "99.99.99", "9.9,9", "@E ..", "%"})
        EXPECT_THROW((void)NumberPicture::parse(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace trq::platform
