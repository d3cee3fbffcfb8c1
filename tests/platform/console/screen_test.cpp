// The screen model: frame bytes, recolouring, saving and restoring rectangles.
#include "platform/console/screen.h"

#include <gtest/gtest.h>

#include <functional>

namespace trq::platform {
namespace {

// Every cell different: character and attribute from its position.
Screen patterned() {
    // The character cycles every 200 cells within 0x21 to 0xE8, so no cell holds a blank. Cells
    // that share a character still differ in attribute: (2, 40) is position 200 and wraps to 0x21
    // like (0, 0), but its attribute is 54 against 0.
    Screen s;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            s.at(r, c) = Cell{static_cast<unsigned char>(0x21 + (r * kCols + c) % 200), static_cast<Attr>((r * 7 + c) % 256)};
    return s;
}

TEST(ScreenFrame, CornersAndSidesAreTheCp850BoxBytes) {
    // CP850 box drawing: single ┌ DA ─ C4 ┐ BF │ B3 ┘ D9 └ C0; double ╔ C9 ═ CD ╗ BB ║ BA ╝ BC ╚ C8.
    struct Case { const char* what; FrameChars f; unsigned char tl, h, tr, v, br, bl; };
    // The expected bytes are literals, not read from the FrameChars under test, so a wrong or
    // swapped constant shows as a mismatch.
    const Case cases[] = {
        {"single", kSingleFrame, 0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC0},
        {"double", kDoubleFrame, 0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xC8},
    };
    const Attr a = make_attr(15, 1);
    for (const auto& c : cases) {
        Screen s = patterned();
        const Screen before = s;
        s.frame(2, 3, 6, 10, c.f, a);
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) {
                // The equalities alone would also match the lines extended across the screen, such
                // as (2, 50); the range checks cut them to the rectangle. An interior cell such as
                // (4, 5) counts as off the frame, so frame() must leave the inside untouched.
                bool on_frame = (r == 2 || r == 6 || col == 3 || col == 10) && r >= 2 && r <= 6 && col >= 3 && col <= 10;
                if (!on_frame) {
                    ASSERT_EQ(s.at(r, col), before.at(r, col)) << c.what << " off the frame at " << r << "," << col;
                    continue;
                }
                // The side byte comes first and the corners override it: at (2, 3) this gives c.h,
                // then the next line replaces it with c.tl.
                unsigned char want = (r == 2 || r == 6) ? c.h : c.v;
                if (r == 2 && col == 3) want = c.tl;
                if (r == 2 && col == 10) want = c.tr;
                if (r == 6 && col == 10) want = c.br;
                if (r == 6 && col == 3) want = c.bl;
                ASSERT_EQ(s.at(r, col), (Cell{want, a})) << c.what << " at " << r << "," << col;
            }
    }
}

TEST(ScreenFrame, ClippedAtTheScreenEdges) {
    // A fresh screen starts as blanks, which the check of (0, 0) relies on, since that cell lies
    // inside the clipped frame.
    Screen s;
    s.frame(-1, -1, 2, 2, kSingleFrame, make_attr(7, 0));
    EXPECT_EQ(s.at(0, 0).ch, ' ');       // the corner and sides outside are not drawn
    EXPECT_EQ(s.at(0, 2).ch, 0xB3);      // right side
    EXPECT_EQ(s.at(2, 0).ch, 0xC4);      // bottom side
    EXPECT_EQ(s.at(2, 2).ch, 0xD9);      // bottom right corner
    // Only the top left corner is on the screen. Column 79 must show the plain horizontal byte:
    // clipping drops the right corner at column 82 and does not pull it in to the edge.
    s.frame(23, 77, 26, 82, kDoubleFrame, make_attr(7, 0));
    EXPECT_EQ(s.at(23, 77).ch, 0xC9);
    EXPECT_EQ(s.at(23, 79).ch, 0xCD);
    EXPECT_EQ(s.at(24, 77).ch, 0xBA);
}

TEST(ScreenRecolor, NewAttributeCharactersKept) {
    struct Case { const char* what; int top, left, bottom, right; int r0, c0, r1, c1; };   // r0..c1: the cells inside
    // The expected cells are given apart from the arguments because clipping makes them differ:
    // rows -3 to 30 become 0 to 24. The empty case uses 1,1,0,0, a range no cell satisfies, so
    // nothing may change.
    const Case cases[] = {
        {"one cell", 5, 5, 5, 5, 5, 5, 5, 5},
        {"a box", 2, 10, 4, 20, 2, 10, 4, 20},
        {"the whole screen", 0, 0, 24, 79, 0, 0, 24, 79},
        {"past the edges", -3, 70, 30, 100, 0, 70, 24, 79},
        {"empty (bottom above top)", 6, 0, 5, 79, 1, 1, 0, 0},
    };
    const Attr a = make_attr(8, 0);
    for (const auto& c : cases) {
        Screen s = patterned();
        const Screen before = s;
        s.recolor(c.top, c.left, c.bottom, c.right, a);
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) {
                bool inside = r >= c.r0 && r <= c.r1 && col >= c.c0 && col <= c.c1;
                ASSERT_EQ(s.at(r, col).ch, before.at(r, col).ch) << c.what;
                ASSERT_EQ(s.at(r, col).attr, inside ? a : before.at(r, col).attr) << c.what << " at " << r << "," << col;
            }
    }
}

TEST(ScreenSaveRestore, RestoreAfterOverdrawGivesIdenticalCells) {
    struct Case { const char* what; int top, left, bottom, right; std::function<void(Screen&)> overdraw; };
    // Each overdraw changes only cells within its saved rectangle. The write case puts 30
    // characters at column 70, where ten fit; text that wrapped or spilled elsewhere would survive
    // the restore and fail the comparison.
    const Case cases[] = {
        {"blanked", 16, 20, 21, 60, [](Screen& s) { s.fill(16, 20, 21, 60, ' ', make_attr(15, 1)); }},
        {"framed", 15, 10, 22, 70, [](Screen& s) { s.frame(15, 10, 22, 70, kDoubleFrame, make_attr(15, 1)); }},
        {"written past the right edge", 24, 0, 24, 79, [](Screen& s) { s.write(24, 70, std::string(30, 'x'), make_attr(0, 7)); }},
        {"scrolled up", 2, 0, 22, 79, [](Screen& s) { s.scroll(2, 0, 22, 79, 3, make_attr(7, 0)); }},
        {"scrolled down", 2, 0, 22, 79, [](Screen& s) { s.scroll(2, 0, 22, 79, -5, make_attr(7, 0)); }},
        {"recoloured as a shadow", 17, 19, 21, 61, [](Screen& s) { s.recolor(17, 19, 21, 61, make_attr(8, 0)); }},
        {"the whole screen cleared", 0, 0, 24, 79, [](Screen& s) { s.fill(0, 0, 24, 79, ' ', make_attr(7, 0)); }},
        {"saved past the edges", -2, -5, 30, 90, [](Screen& s) { s.fill(0, 0, 24, 79, '#', make_attr(4, 4)); }},
        {"a box inside a box",
         5, 5, 15, 40,
         [](Screen& s) {
             s.fill(5, 5, 15, 40, ' ', make_attr(0, 7));
             // Saved after the fill, so restoring it brings back the blanks, not the pattern. The
             // outer restore must therefore come last to recover the original cells.
             SavedRect inner = s.save(8, 8, 10, 20);
             s.frame(8, 8, 10, 20, kSingleFrame, make_attr(15, 4));
             s.restore(inner);
         }},
    };
    for (const auto& c : cases) {
        Screen s = patterned();
        const Screen before = s;
        SavedRect saved = s.save(c.top, c.left, c.bottom, c.right);
        c.overdraw(s);
        s.restore(saved);
        // Whole screens are compared, so a restore that writes outside its rectangle fails as well
        // as one that misses a cell.
        EXPECT_EQ(s, before) << c.what;
    }
}

TEST(ScreenSaveRestore, AHandMadeRectangleOutsideTheScreenIsClipped) {
    Screen s = patterned();
    // Sixteen cells fill the 4 by 4 rectangle, but only rows 23-24 and columns 78-79 exist, so
    // four of them land.
    SavedRect r{23, 78, 26, 81, std::vector<Cell>(16, Cell{'z', make_attr(1, 2)})};
    s.restore(r);
    // Rows 23-26 x columns 78-81 in order: the cells that fall on the screen get theirs.
    EXPECT_EQ(s.at(23, 78), (Cell{'z', make_attr(1, 2)}));
    EXPECT_EQ(s.at(24, 79), (Cell{'z', make_attr(1, 2)}));
    EXPECT_EQ(s.at(22, 78), patterned().at(22, 78));
    // Fewer cells than the rectangle holds: the rest is left as it was.
    Screen t = patterned();
    // The rectangle spans 160 cells and gets three. They are used along the row, so (0, 2) takes
    // the last one and (0, 3) is the first left alone.
    t.restore(SavedRect{0, 0, 1, 79, std::vector<Cell>(3, Cell{'q', make_attr(7, 0)})});
    EXPECT_EQ(t.at(0, 2).ch, 'q');
    EXPECT_EQ(t.at(0, 3), patterned().at(0, 3));
}

}  // namespace
}  // namespace trq::platform
