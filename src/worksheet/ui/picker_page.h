// The page of the worksheet picker: which headers (0-based, in the header order) fill the
// 20 list rows and which row is highlighted. The highlight always stays on a row that
// shows a header: a page that ends above it pulls it up to its last header.
#pragma once

#include <cstdint>

namespace trq::worksheet {

/// Where a move stopped at an end of the list (the caller tells the user).
enum class PageEdge : std::uint8_t { None, Start, End };

class PickerPage {
public:
    static constexpr int kRows = 20;   // screen rows 3 to 22

    explicit PickerPage(int count) : count_(count) {}

    /// The first page for header `current`: it starts up to 10 headers before it.
    void open_on(int current);
    /// The page starting at header `first`, highlighted on its first row.
    void start_at(int first);

    PageEdge down();
    PageEdge up();
    PageEdge page_down();
    void page_up();
    void home();
    void end();
    /// A click on list row `row` (0-based): true when it was the highlighted row (a
    /// choice); otherwise the highlight moves there when the row shows a header.
    bool click(int row);

    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int top() const { return top_; }
    [[nodiscard]] int row() const { return row_; }
    [[nodiscard]] int current() const { return top_ + row_; }
    /// Headers shown on the page.
    [[nodiscard]] int shown() const;

private:
    void settle();

    int count_;
    int top_ = 0;
    int row_ = 0;
};

}  // namespace trq::worksheet
