/*
 * Turns colour strings into attributes and compares their foreground and background numbers, 0 to
 * 15, with tables. Single pairs go through parse_color_pair, whose result tests false for a
 * malformed pair. Comma-separated strings go through parse_colors, which fills the slots of a
 * ColorSet from left to right on top of an optional previous set. The letters give a colour from 0
 * to 7 and a bright mark adds 8. Expected attributes are built with make_attr, foreground first,
 * so the tests do not depend on how an attribute is packed.
 */
#include "platform/console/color.h"

#include <gtest/gtest.h>

#include <string>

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
        // ASSERT and not EXPECT, because the next lines dereference the result.
        ASSERT_TRUE(a) << c.pair;
        EXPECT_EQ(attr_fg(*a), c.fg) << c.pair;
        EXPECT_EQ(attr_bg(*a), c.bg) << c.pair;
    }
    // Rejected are an unknown letter, a second slash, and known letters that form no colour
    // together.
    for (const char* bad : {"x/w", "w/r/g", "wr/b"}) EXPECT_FALSE(parse_color_pair(bad)) << bad;
}

TEST(ColorString, SlotsAndTheSuffixOnTheLastPair) {
    // The menu colours with the bright suffix appended to each pair that asks for it.
    ColorSet menu = parse_colors("n/w+*,w+/r+*,W,W,n/w+*");
    EXPECT_EQ(menu[ColorSlot::Standard], make_attr(8, 15));
    EXPECT_EQ(menu[ColorSlot::Enhanced], make_attr(15, 12));
    EXPECT_EQ(menu[ColorSlot::Border], make_attr(7, 0));
    // The pairs fill Standard, Enhanced, Border, Background and Unselected in that order, so this
    // is the fifth one.
    EXPECT_EQ(menu[ColorSlot::Unselected], make_attr(8, 15));
    // A suffix appended to a whole string changes only its last pair: "w+/b,n/w" + "+*".
    ColorSet notice = parse_colors("w+/b,n/w+*");
    EXPECT_EQ(notice[ColorSlot::Standard], make_attr(15, 1));
    EXPECT_EQ(notice[ColorSlot::Enhanced], make_attr(8, 15));
    // Slots not named keep the previous setting; an empty pair too.
    ColorSet after = parse_colors("w+/r", notice);
    EXPECT_EQ(after[ColorSlot::Standard], make_attr(15, 4));
    EXPECT_EQ(after[ColorSlot::Enhanced], notice[ColorSlot::Enhanced]);
    // The empty pair before the comma still counts as a position, so "gr+/g" lands in Enhanced and
    // not in Standard.
    ColorSet skip = parse_colors(",gr+/g", notice);
    EXPECT_EQ(skip[ColorSlot::Standard], notice[ColorSlot::Standard]);
    EXPECT_EQ(skip[ColorSlot::Enhanced], make_attr(14, 2));
    // The text form writes each mark beside the colour it brightens: what was read as "w+/r+*"
    // comes back as "w+/r*".
    EXPECT_EQ(color_pair_text(make_attr(15, 12)), "w+/r*");
}

// The colour strings of the dialogs with the bright suffix "+*" and with the plain one "".
// The suffix lands on the end of a pair, where its '+' still brightens the foreground:
// "n/w" + "+*" is dark grey on bright white, not black on bright white.
TEST(ColorString, TheBrilhoSuffixOnEveryDialogColour) {
    auto with = [](std::string s, const std::string& brilho) {
        // The search restarts at the beginning after each replacement, so the loop ends only if
        // the suffix does not itself contain the placeholder, which is 7 characters long.
        for (auto at = s.find("&brilho"); at != std::string::npos; at = s.find("&brilho"))
            s.replace(at, 7, brilho);
        return s;
    };
    struct Case { const char* colors; const char* brilho; ColorSlot slot; int fg, bg; };
    const Case cases[] = {
        {"w+/b,n/w&brilho", "+*", ColorSlot::Standard, 15, 1},
        {"w+/b,n/w&brilho", "+*", ColorSlot::Enhanced, 8, 15},
        {"w+/b,n/w&brilho", "", ColorSlot::Enhanced, 0, 7},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "+*", ColorSlot::Standard, 8, 15},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "+*", ColorSlot::Enhanced, 15, 12},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "+*", ColorSlot::Border, 7, 0},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "+*", ColorSlot::Background, 7, 0},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "+*", ColorSlot::Unselected, 8, 15},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "", ColorSlot::Standard, 0, 7},
        {"n/w&brilho,w+/r&brilho,W,W,n/w&brilho", "", ColorSlot::Enhanced, 15, 4},
        {"w/n&brilho,n/w&brilho", "+*", ColorSlot::Standard, 15, 8},
        {"w/n&brilho,n/w&brilho", "+*", ColorSlot::Enhanced, 8, 15},
        {"w/n&brilho,n/w&brilho", "", ColorSlot::Standard, 7, 0},
        {"w+/r&brilho", "+*", ColorSlot::Standard, 15, 12},
        {"w+/r&brilho", "", ColorSlot::Standard, 15, 4},
        {"W+/r&brilho", "+*", ColorSlot::Standard, 15, 12},
        {"n/gr&brilho", "+*", ColorSlot::Standard, 8, 14},
        {"n/gr&brilho", "", ColorSlot::Standard, 0, 6},
        {"w/gr&brilho", "+*", ColorSlot::Standard, 15, 14},
        {"w/N&brilho", "+*", ColorSlot::Standard, 15, 8},
        {"N+/N", "+*", ColorSlot::Standard, 8, 0},
        {"n/bg", "+*", ColorSlot::Standard, 0, 3},
        {"n+/w+", "", ColorSlot::Standard, 8, 7},
    };
    for (const auto& c : cases) {
        std::string colors = with(c.colors, c.brilho);
        // No previous set is passed, so each case asks only for a slot that its own string names.
        Attr a = parse_colors(colors)[c.slot];
        EXPECT_EQ(attr_fg(a), c.fg) << colors << " slot " << static_cast<int>(c.slot);
        EXPECT_EQ(attr_bg(a), c.bg) << colors << " slot " << static_cast<int>(c.slot);
    }
}

TEST(ColorString, MoreThanFivePairsAndMalformedPairs) {
    const ColorSet base = parse_colors("w/b,gr+/r,w,w,n/w");
    ColorSet six = parse_colors("n/g,n/g,n/g,n/g,n/g,w+/r", base);
    // The first five pairs fill the five slots with 0 on 2; were the sixth to wrap round or
    // overwrite the last, a slot would show 15 on 4.
    for (Attr a : six.slots) EXPECT_EQ(a, make_attr(0, 2)) << "the sixth pair is not a slot";
    // The unknown letter q spoils only the first pair. Parsing goes on, and the second pair still
    // reaches its own slot.
    ColorSet bad = parse_colors("q/w,W+/R", base);
    EXPECT_EQ(bad[ColorSlot::Standard], base[ColorSlot::Standard]) << "a malformed pair keeps its slot";
    EXPECT_EQ(bad[ColorSlot::Enhanced], make_attr(15, 4));
    EXPECT_EQ(parse_colors("", base).slots, base.slots);
}

}  // namespace
}  // namespace trq::platform
