// The picker's page: which headers fill the 20 rows and where the highlight is after
// each move; the highlight never rests on an empty row.
#include <gtest/gtest.h>

#include <string_view>

#include "worksheet/ui/picker_page.h"

namespace trq::worksheet {
namespace {

// top is the index of the first header shown and row the highlight's place below it, both from 0,
// so the highlighted header is top + row: opening 50 headers on 30 gives 20 + 10.
struct Case {
    const char* name;
    int count;
    int open;                 // open_on
    std::string_view moves;   // d down, u up, n PgDn, p PgUp, h Home, e End, s start at 0
    int top, row;             // expected
    PageEdge last_edge;       // edge of the last move
};

// Gives the moves one return type, so a case can be a string of letters. The moves that report no
// edge count as None.
PageEdge apply(PickerPage& page, char m) {
    switch (m) {
        case 'd': return page.down();
        case 'u': return page.up();
        case 'n': return page.page_down();
        case 'p': page.page_up(); return PageEdge::None;
        case 'h': page.home(); return PageEdge::None;
        case 'e': page.end(); return PageEdge::None;
        case 's': page.start_at(0); return PageEdge::None;
        default: return PageEdge::None;
    }
}

TEST(PickerPage, MovesAndTheHighlight) {
    // PgDn moves by 20 but PgUp by 19, so "np" goes from 0 to 20 and back to 1, and a further PgUp
    // stops at 0. In the long runs the highlight travels first and the list scrolls after: 21
    // times down is 19 rows and 2 scrolls, 11 times up from row 10 is 10 rows and 1 scroll.
    const Case cases[] = {
        {"short list opens on its header", 12, 5, "", 0, 5, PageEdge::None},
        {"up to 10 headers above", 50, 30, "", 20, 10, PageEdge::None},
        {"first header on top", 50, 0, "", 0, 0, PageEdge::None},
        {"next page keeps the row", 50, 5, "n", 20, 5, PageEdge::None},
        {"next, shorter page pulls the highlight up", 50, 30, "n", 40, 9, PageEdge::None},
        {"PgUp starts 19 before", 50, 5, "np", 1, 5, PageEdge::None},
        {"PgUp near the top gives the first page", 50, 5, "npp", 0, 5, PageEdge::None},
        {"End: the page ending with the last", 50, 5, "e", 30, 5, PageEdge::None},
        {"End with fewer than 20", 12, 3, "e", 0, 3, PageEdge::None},
        {"Home keeps the row", 50, 30, "h", 0, 10, PageEdge::None},
        {"Down past the last", 20, 19, "d", 9, 10, PageEdge::End},
        {"Up before the first", 50, 0, "u", 0, 0, PageEdge::Start},
        {"Down on row 22 scrolls", 50, 0, "ddddddddddddddddddddd", 2, 19, PageEdge::None},
        {"Up on row 3 scrolls", 50, 30, "uuuuuuuuuuu", 19, 0, PageEdge::None},
        {"PgDn on a short page: last header", 12, 3, "n", 0, 11, PageEdge::End},
        {"PgDn on a full page with nothing after", 20, 0, "n", 0, 19, PageEdge::End},
        {"PgDn on the last, short page", 40, 25, "nn", 35, 4, PageEdge::End},
        {"search result on row 3", 50, 30, "s", 0, 0, PageEdge::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerPage page(c.count);
        page.open_on(c.open);
        PageEdge last = PageEdge::None;
        // Only the edge of the last move is kept; without moves it stays None.
        for (char m : c.moves) last = apply(page, m);
        EXPECT_EQ(page.top(), c.top);
        EXPECT_EQ(page.row(), c.row);
        EXPECT_EQ(last, c.last_edge);
        // shown counts the filled rows: with top 35 of 40 headers it is 5, so row 4 is the last
        // one allowed.
        EXPECT_LT(page.row(), page.shown());
    }
}

// click returns true only on the row already highlighted; on another filled row it just moves
// there. Five headers fill rows 0 to 4, so the click on row 10 neither chooses nor moves, and the
// next click on row 3 still counts as the second.
TEST(PickerPage, ClicksMoveThenChoose) {
    PickerPage page(5);
    page.open_on(0);
    EXPECT_FALSE(page.click(3));
    EXPECT_EQ(page.current(), 3);
    EXPECT_FALSE(page.click(10));   // an empty row
    EXPECT_EQ(page.current(), 3);
    EXPECT_TRUE(page.click(3));
}

}  // namespace
}  // namespace trq::worksheet
