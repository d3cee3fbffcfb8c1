#include "platform/console/color.h"

#include <gtest/gtest.h>

namespace trq::platform {
namespace {

TEST(ColorPair, LettersBrightnessAndCase) {
    struct Case { const char* pair; int fg, bg; };
    const Case cases[] = {
        {"w+/r", 15, 4}, {"N+/N", 8, 0},  {"gr+/g", 14, 2}, {"n/w", 0, 7},   {"W", 7, 0},
        {"bg/b", 3, 1},  {"RB+/GR", 13, 6}, {"w/b*", 7, 9}, {"n/w+*", 8, 15}, {"w+*/r", 15, 12},
        {"", 0, 0},      {" w+/b ", 15, 1},
    };
    for (const auto& c : cases) {
        auto a = parse_color_pair(c.pair);
        ASSERT_TRUE(a) << c.pair;
        EXPECT_EQ(attr_fg(*a), c.fg) << c.pair;
        EXPECT_EQ(attr_bg(*a), c.bg) << c.pair;
    }
    for (const char* bad : {"x/w", "w/r/g", "wr/b"}) EXPECT_FALSE(parse_color_pair(bad)) << bad;
}

TEST(ColorString, SlotsAndTheSuffixOnTheLastPair) {
    // The menu colours with the bright suffix appended to each pair that asks for it.
    ColorSet menu = parse_colors("n/w+*,w+/r+*,W,W,n/w+*");
    EXPECT_EQ(menu[ColorSlot::Standard], make_attr(8, 15));
    EXPECT_EQ(menu[ColorSlot::Enhanced], make_attr(15, 12));
    EXPECT_EQ(menu[ColorSlot::Border], make_attr(7, 0));
    EXPECT_EQ(menu[ColorSlot::Unselected], make_attr(8, 15));
    // A suffix appended to a whole string changes only its last pair: "w+/b,n/w" + "+*".
    ColorSet notice = parse_colors("w+/b,n/w+*");
    EXPECT_EQ(notice[ColorSlot::Standard], make_attr(15, 1));
    EXPECT_EQ(notice[ColorSlot::Enhanced], make_attr(8, 15));
    // Slots not named keep the previous setting; an empty pair too.
    ColorSet after = parse_colors("w+/r", notice);
    EXPECT_EQ(after[ColorSlot::Standard], make_attr(15, 4));
    EXPECT_EQ(after[ColorSlot::Enhanced], notice[ColorSlot::Enhanced]);
    ColorSet skip = parse_colors(",gr+/g", notice);
    EXPECT_EQ(skip[ColorSlot::Standard], notice[ColorSlot::Standard]);
    EXPECT_EQ(skip[ColorSlot::Enhanced], make_attr(14, 2));
    EXPECT_EQ(color_pair_text(make_attr(15, 12)), "w+/r*");
}

}  // namespace
}  // namespace trq::platform
