// The page of the two consultation screens: which records (or worksheet headers) fill
// the 19 list rows 4 to 22 and which row is highlighted. The page works on the records
// the table shows (deleted ones are not there) and walks them in short steps from a
// known record, so no key ever reads the whole table. The highlight always stands on a
// row that shows a record: a page that ends above it pulls it up to its last record.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/console/event.h"
#include "worksheet/ui/picker_page.h"

namespace trq::platform {
class Table;
}

namespace trq::maintenance {

using worksheet::PageEdge;

/// A record of the browsed order, by its number in the table file.
using RecordId = std::uint32_t;

/// Where a walk through the order stopped, and how many places it went.
struct Walk {
    RecordId id = 0;
    int moved = 0;
};

/// The browsed order as the page sees it.
class PageOrder {
public:
    virtual ~PageOrder() = default;
    /// The first and the last record shown; nothing when the table shows none.
    [[nodiscard]] virtual std::optional<RecordId> first() = 0;
    [[nodiscard]] virtual std::optional<RecordId> last() = 0;
    /// From `from`, `n` places on (back when negative), stopping at either end.
    [[nodiscard]] virtual Walk walk(RecordId from, int n) = 0;
};

/// The controlling order of a table. Leaves the table on the record it reached last.
class TableOrder final : public PageOrder {
public:
    explicit TableOrder(platform::Table& t) : t_(t) {}
    std::optional<RecordId> first() override;
    std::optional<RecordId> last() override;
    Walk walk(RecordId from, int n) override;

private:
    platform::Table& t_;
};

/// Which screen the page serves: the keys differ a little between them.
enum class Browse : std::uint8_t { Records, Worksheets };

class ScreenPage {
public:
    static constexpr int kRows = 19;       // screen rows 4 to 22
    static constexpr int kFirstRow = 4;

    ScreenPage(Browse kind, PageOrder& order) : kind_(kind), order_(order) {}

    /// The page on record `sought` (the first record when nothing is sought), which is
    /// highlighted up to 10 rows down. False when the table shows no record.
    bool open_on(std::optional<RecordId> sought);
    /// As open_on; nothing sought (a seek past the end) means the last record.
    bool return_to(std::optional<RecordId> found);
    /// The page from record `r`, highlighted on its first row.
    void start_at(RecordId r);

    PageEdge down();
    /// On the first record: the records screen tells it every time; the worksheets
    /// screen only from the second Up in a row.
    PageEdge up();
    PageEdge page_down();
    PageEdge page_up();
    void home();
    void end();

    [[nodiscard]] bool empty() const { return empty_; }
    [[nodiscard]] RecordId top() const { return top_; }
    /// Highlighted row, 0 to 18 (screen row 4 + row()).
    [[nodiscard]] int row() const { return row_; }
    [[nodiscard]] RecordId current() const { return current_; }
    /// Records on the page.
    [[nodiscard]] int shown() const { return shown_; }
    /// The record on page row `r` (r < shown()).
    [[nodiscard]] RecordId at(int r) { return order_.walk(top_, r).id; }

private:
    void settle();

    Browse kind_;
    PageOrder& order_;
    bool empty_ = true;
    RecordId top_ = 0;
    RecordId current_ = 0;
    int row_ = 0;
    int shown_ = 0;
    bool passed_top_ = false;   // the last key found nothing above the first record
};

/// What a left click on the records screen acts as (Key::None: nothing), given the
/// screen row of the highlight. Left and Right do nothing but the hint.
[[nodiscard]] platform::Key click_action(int row, int col, int highlight_row);

}  // namespace trq::maintenance
