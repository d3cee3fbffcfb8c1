/*
 * Checks two renderers of delivered text, in memory and byte by byte. render_help turns a source
 * marked with lines of "@line title" into CP850 text where each topic begins at its stated line,
 * and refuses sources that would break this. publication_calendar packs a year's release dates
 * into slots of fixed width, so a reader can reach a date by position alone.
 */
#include "tools/tabelas/delivered_files.h"

#include <gtest/gtest.h>

#include "tools/tabelas/data_files.h"

namespace trq::tabelas {
namespace {

// Text after the last newline is dropped, so the count of eight lines below also shows that the
// output ends in a newline.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

TEST(RenderHelp, EachTopicStartsAtItsLineInCp850) {
    const std::string text = render_help("@1 Geral\nLinha um.\n\n@6 Índices\nÉ assim.\n", "ajuda/X.txt");
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Geral");
    EXPECT_EQ(lines[1], std::string(5, '\xC4'));   // the rule under the title
    EXPECT_EQ(lines[2], "Linha um.");
    EXPECT_EQ(lines[3], "");                        // trailing blank lines of a topic dropped,
    EXPECT_EQ(lines[4], "");                        // then blank lines up to line 6
    EXPECT_EQ(lines[5], "\xD6ndices");             // line 6, CP850 'Í' = 0xD6
    EXPECT_EQ(lines[7], "\x90 assim.");            // CP850 'É' = 0x90
}

TEST(RenderHelp, RefusesTopicsThatWouldMoveTheNextOne) {
    struct Case {
        std::string source;
        const char* message;
    };
    const Case cases[] = {
        {"@1 A\nx\ny\n@3 B\n", "X.txt:1: o tópico passa da linha 2"},
        {"@5 A\n@2 B\n", "X.txt:2: tópicos fora de ordem"},
        {"texto\n@1 A\n", "X.txt:1: texto antes do primeiro tópico"},
        {"@1 A\n" + std::string(78, 'x') + "\n", "X.txt:2: linha com mais de 77 caracteres"},
        {"@1 A\n\xE2\x82\xAC\n", "X.txt:2: caractere fora do CP850"},   // the euro sign
        {"@x A\n", "esperado \"@linha título\""},
        {"\n\n", "nenhum tópico"},
    };
    for (const Case& c : cases) {
        try {
            (void)render_help(c.source, "X.txt");
            ADD_FAILURE() << c.source;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PublicationCalendar, SlotNHoldsTheDayOfReferenceMonthNMinusOne) {
    using platform::Date;
    const std::map<Month, Date> releases = {
        {Month(2025, 12), Date::from_ymd(2026, 1, 9)},
        {Month(2026, 8), Date::from_ymd(2026, 9, 11)},
        {Month(2026, 11), Date::from_ymd(2026, 12, 11)},
    };
    const auto cal = publication_calendar(releases, 2026);
    ASSERT_TRUE(cal);
    ASSERT_EQ(cal->size(), 13u * 11u);
    // Ten characters of date and a newline make 11 per slot, so slot 9 starts at offset 11 x 9 -
    // 11 = 88.
    auto slot = [&](int n) { return cal->substr(11 * n - 11, 10); };   // slot n at character 11n - 10
    EXPECT_EQ(slot(1), "09.01.2026");    // December 2025, out in January
    EXPECT_EQ(slot(9), "11.09.2026");    // read when the mixed series ends in 08.2026
    EXPECT_EQ(slot(12), "11.12.2026");
    EXPECT_EQ(slot(13), "          ");   // December 2026: not known yet
    // A month without a date keeps its ten blanks, so later slots do not shift.
    EXPECT_EQ(slot(2), "          ");
    EXPECT_EQ((*cal)[10], '\n');
    EXPECT_FALSE(publication_calendar(releases, 2024));
}

}  // namespace
}  // namespace trq::tabelas
