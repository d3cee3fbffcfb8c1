// DOS attributes to terminal colour pairs, for 16- and 8-colour terminals.
#include "platform/console/terminal_colors.h"

#include <gtest/gtest.h>

#include <set>

namespace trq::platform {
namespace {

TEST(TerminalColors, DosToAnsiNumbers) {
    // DOS: black blue green cyan red magenta brown white; ANSI: black red green yellow
    // blue magenta cyan white; the bright ones 8 higher in both.
    struct Case { int dos, ansi; };
    const Case cases[] = {{0, 0}, {1, 4},  {2, 2},   {3, 6},   {4, 1},   {5, 5},   {6, 3},   {7, 7},
                          {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15}};
    for (const auto& c : cases) EXPECT_EQ(ansi_color(c.dos), c.ansi) << c.dos;
}

TEST(TerminalColors, SixteenColoursGiveEveryAttributeItsOwnPair) {
    std::set<int> pairs;
    for (int a = 0; a < 256; ++a) {
        int p = color_pair_of(static_cast<Attr>(a), ColorMode::Colors16);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, color_pair_count(ColorMode::Colors16));
        pairs.insert(p);
        EXPECT_EQ(pair_colors(p, ColorMode::Colors16), (PairColors{ansi_color(a & 15), ansi_color(a >> 4)})) << a;
        EXPECT_FALSE(needs_bold(static_cast<Attr>(a), ColorMode::Colors16)) << a;
    }
    EXPECT_EQ(pairs.size(), 256U);
    EXPECT_EQ(color_pair_of(make_attr(7, 0), ColorMode::Colors16), 0) << "pair 0 is white on black";
}

TEST(TerminalColors, EightColoursFoldTheBrightOnes) {
    struct Case { int fg, bg; PairColors shown; bool bold; };
    const Case cases[] = {
        {15, 9, {7, 4}, true},    // "w+/b*": bold white on blue
        {8, 15, {0, 7}, true},    // "n/w+*": bold black on white
        {0, 7, {0, 7}, false},    // "n/w"
        {14, 2, {3, 2}, true},    // "gr+/g": bold yellow on green
        {7, 0, {7, 0}, false},    // pair 0
    };
    for (const auto& c : cases) {
        Attr a = make_attr(c.fg, c.bg);
        int p = color_pair_of(a, ColorMode::Colors8);
        ASSERT_LT(p, color_pair_count(ColorMode::Colors8));
        EXPECT_EQ(pair_colors(p, ColorMode::Colors8), c.shown) << c.fg << "/" << c.bg;
        EXPECT_EQ(needs_bold(a, ColorMode::Colors8), c.bold) << c.fg << "/" << c.bg;
    }
    EXPECT_EQ(color_pair_of(make_attr(7, 0), ColorMode::Colors8), 0);
    EXPECT_TRUE(needs_reverse(make_attr(0, 7), ColorMode::Mono));
    EXPECT_FALSE(needs_reverse(make_attr(15, 0), ColorMode::Mono));
}

}  // namespace
}  // namespace trq::platform
