// The page of the consultation screens alone, over a list of record numbers: key
// sequences and where they leave the page (first record on it, highlighted row, record
// highlighted), and the mouse zones of the records screen.
#include "maintenance/screen_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trq::maintenance {
namespace {

using platform::Key;

// Records 1..n in order, some of them deleted (not shown).
class ListOrder final : public PageOrder {
public:
    explicit ListOrder(int n, std::vector<RecordId> deleted = {}) {
        for (RecordId r = 1; r <= static_cast<RecordId>(n); ++r)
            if (std::find(deleted.begin(), deleted.end(), r) == deleted.end()) live_.push_back(r);
    }
    std::optional<RecordId> first() override { return live_.empty() ? std::nullopt : std::optional(live_.front()); }
    std::optional<RecordId> last() override { return live_.empty() ? std::nullopt : std::optional(live_.back()); }
    Walk walk(RecordId from, int n) override {
        const auto at = static_cast<int>(std::lower_bound(live_.begin(), live_.end(), from) - live_.begin());
        const int to = std::clamp(at + n, 0, static_cast<int>(live_.size()) - 1);
        ++steps_;
        return {live_[static_cast<std::size_t>(to)], std::abs(to - at)};
    }

private:
    std::vector<RecordId> live_;
    int steps_ = 0;
};

struct Step {
    char key;   // d u D(PgDn) U(PgUp) h(Home) e(End)
    PageEdge edge = PageEdge::None;
};

PageEdge press(ScreenPage& page, char key) {
    switch (key) {
        case 'd': return page.down();
        case 'u': return page.up();
        case 'D': return page.page_down();
        case 'U': return page.page_up();
        case 'h': page.home(); return PageEdge::None;
        case 'e': page.end(); return PageEdge::None;
        default: ADD_FAILURE() << "tecla " << key; return PageEdge::None;
    }
}

struct Case {
    const char* name;
    Browse kind;
    int records;
    std::vector<RecordId> deleted;
    RecordId sought;              // 0: nothing sought (the first record)
    std::string keys;             // pressed in order
    std::vector<PageEdge> edges;  // the edge each key reported
    RecordId top;
    int row;                      // screen row of the highlight
    RecordId current;
};

constexpr PageEdge N = PageEdge::None, S = PageEdge::Start, E = PageEdge::End;

void check(const Case& c) {
    SCOPED_TRACE(c.name);
    ListOrder order(c.records, c.deleted);
    ScreenPage page(c.kind, order);
    ASSERT_TRUE(page.open_on(c.sought ? std::optional(c.sought) : std::nullopt));
    ASSERT_EQ(c.keys.size(), c.edges.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i)
        EXPECT_EQ(press(page, c.keys[i]), c.edges[i]) << "tecla " << i + 1 << " '" << c.keys[i] << "'";
    EXPECT_EQ(page.top(), c.top);
    EXPECT_EQ(ScreenPage::kFirstRow + page.row(), c.row);
    EXPECT_EQ(page.current(), c.current);
    EXPECT_LE(page.row(), page.shown() - 1) << "the highlight stands on a record";
}

TEST(ScreenPage, RecordsScreenKeys) {
    const Case cases[] = {
        // Entry: up to 10 records above the sought one.
        {"entrada com 5 antes", Browse::Records, 30, {}, 6, "", {}, 1, 9, 6},
        {"entrada com 10 antes", Browse::Records, 30, {}, 20, "", {}, 10, 14, 20},
        {"entrada sem busca", Browse::Records, 30, {}, 0, "", {}, 1, 4, 1},
        {"entrada perto do fim", Browse::Records, 30, {}, 28, "", {}, 18, 14, 28},
        // Down at the last record, Up at the first (told both times).
        {"fim e baixo", Browse::Records, 30, {}, 0, "ed", {N, E}, 12, 22, 30},
        {"inicio e cima duas vezes", Browse::Records, 30, {}, 3, "huu", {N, S, S}, 1, 4, 1},
        {"baixo na ultima linha rola", Browse::Records, 30, {}, 0, std::string(19, 'd'),
         std::vector<PageEdge>(19, N), 2, 22, 20},
        {"cima na primeira linha rola", Browse::Records, 30, {}, 0, "eeuuuuuuuuuuuuuuuuuuu",
         std::vector<PageEdge>(21, N), 11, 4, 11},
        // PgDn from row 10 moves 24 records and keeps row 10; PgUp 18 back.
        {"PgDn da linha 10", Browse::Records, 100, {}, 7, "D", {N}, 25, 10, 31},
        {"PgDn e PgUp", Browse::Records, 100, {}, 7, "DU", {N, N}, 13, 10, 19},
        {"PgUp ate o inicio", Browse::Records, 100, {}, 7, "DUUU", {N, N, N, S}, 1, 4, 1},
        // PgDn past the end: the page starts at the last record.
        {"PgDn passa o fim", Browse::Records, 30, {}, 0, "DD", {N, E}, 30, 4, 30},
        // A short page pulls the highlight up to its last record.
        {"pagina curta", Browse::Records, 30, {}, 11, "D", {N}, 29, 5, 30},
        // End with 18, 19 and 20 records.
        {"End com 18", Browse::Records, 18, {}, 0, "e", {N}, 1, 21, 18},
        {"End com 19", Browse::Records, 19, {}, 0, "e", {N}, 1, 22, 19},
        {"End com 20", Browse::Records, 20, {}, 0, "e", {N}, 2, 22, 20},
        // End counts the records shown, not the file's: 25 in the file, 19 or 18 shown.
        {"End apos 6 exclusoes", Browse::Records, 25, {2, 4, 6, 8, 10, 25}, 0, "e", {N}, 1, 22, 24},
        {"End apos 7 exclusoes", Browse::Records, 25, {2, 4, 6, 8, 10, 12, 25}, 0, "e", {N}, 1, 21, 24},
        {"baixo apos exclusoes", Browse::Records, 25, {2, 3, 25}, 0, "dd", {N, N}, 1, 6, 5},
        {"Home", Browse::Records, 100, {}, 50, "h", {N}, 1, 4, 1},
    };
    for (const Case& c : cases) check(c);
}

TEST(ScreenPage, WorksheetsScreenKeys) {
    const Case cases[] = {
        // Up on the first header: the first time without a notice, then told.
        {"cima no inicio", Browse::Worksheets, 30, {}, 0, "uu", {N, S}, 1, 4, 1},
        {"cima no inicio tres vezes", Browse::Worksheets, 30, {}, 0, "uuu", {N, S, S}, 1, 4, 1},
        // PgUp moves the page's top 18 headers up and keeps the row.
        {"PgUp com 40 acima", Browse::Worksheets, 60, {}, 41, "U", {N}, 13, 14, 23},
        {"PgUp linha 10", Browse::Worksheets, 60, {}, 0, "ddddddDDU", {N, N, N, N, N, N, N, N, N}, 19, 10, 25},
        // Passing the first header: the first page; the next PgUp only tells.
        {"PgUp passa o inicio", Browse::Worksheets, 30, {}, 19, "UU", {N, S}, 1, 14, 11},
        {"PgUp apos cima no inicio", Browse::Worksheets, 30, {}, 0, "uU", {N, S}, 1, 4, 1},
        // 17 headers or fewer: the first page, the row kept.
        {"PgUp com 15", Browse::Worksheets, 15, {}, 12, "U", {N}, 1, 14, 11},
        // PgDn: the header on row 22 becomes the top; on the last page only the notice.
        {"PgDn", Browse::Worksheets, 60, {}, 0, "dddD", {N, N, N, N}, 19, 7, 22},
        {"PgDn na ultima pagina", Browse::Worksheets, 30, {}, 0, "DD", {N, E}, 19, 4, 19},
        {"PgDn ate o fim", Browse::Worksheets, 37, {}, 0, "DD", {N, N}, 37, 4, 37},
        {"PgDn alem do fim", Browse::Worksheets, 37, {}, 0, "DDD", {N, N, E}, 37, 4, 37},
        // End: the last 19 headers, the row kept, then the short-page rule.
        {"End mantem a linha", Browse::Worksheets, 60, {}, 7, "e", {N}, 42, 10, 48},
        {"End com 10", Browse::Worksheets, 10, {}, 3, "e", {N}, 1, 6, 3},
        {"End apos exclusoes", Browse::Worksheets, 30, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0, "e", {N}, 1, 4, 1},
    };
    for (const Case& c : cases) check(c);
}

TEST(ScreenPage, ReturnToAWorksheetPastTheEndLandsOnTheLastRecord) {
    ListOrder order(30);
    ScreenPage page(Browse::Worksheets, order);
    ASSERT_TRUE(page.return_to(std::nullopt));
    EXPECT_EQ(page.current(), 30U);
    EXPECT_EQ(page.top(), 20U);
    ListOrder none(3, {1, 2, 3});
    ScreenPage empty(Browse::Records, none);
    EXPECT_FALSE(empty.return_to(std::nullopt));
    EXPECT_FALSE(empty.open_on(std::nullopt));
    EXPECT_TRUE(empty.empty());
}

TEST(ScreenPage, MouseZonesOfTheRecordsScreen) {
    struct Zone {
        int row, col;
        Key key;
    };
    const int highlight = 10;
    const Zone zones[] = {
        {3, 0, Key::Up},    {9, 8, Key::Up},      {10, 4, Key::Enter},  {11, 0, Key::Down},  {23, 8, Key::Down},
        {4, 16, Key::Enter}, {23, 79, Key::Enter}, {10, 9, Key::None},   {10, 15, Key::None}, {0, 5, Key::None},
        {2, 40, Key::None}, {24, 0, Key::Enter},  {24, 15, Key::Enter}, {24, 16, Key::None}, {24, 25, Key::Up},
        {24, 27, Key::Up},  {24, 28, Key::Down},  {24, 30, Key::Down},  {24, 31, Key::Right}, {24, 34, Key::Left},
        {24, 36, Key::Left}, {24, 37, Key::None}, {24, 38, Key::PgUp},  {24, 41, Key::PgUp}, {24, 44, Key::PgDn},
        {24, 47, Key::PgDn}, {24, 50, Key::Home}, {24, 52, Key::Home},  {24, 56, Key::End},  {24, 59, Key::End},
        {24, 63, Key::None}, {24, 64, Key::Esc},  {24, 79, Key::Esc},
    };
    for (const Zone& z : zones)
        EXPECT_EQ(click_action(z.row, z.col, highlight), z.key) << "linha " << z.row << ", coluna " << z.col;
}

}  // namespace
}  // namespace trq::maintenance
