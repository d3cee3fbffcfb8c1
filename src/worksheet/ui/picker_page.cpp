/*
 * Moves a page of 20 rows over the list by two numbers, the header at its top and the highlighted
 * row, whose sum is the current header. Single steps test the ends first; jumps set the top and
 * let settle bring both back into range.
 */
#include "worksheet/ui/picker_page.h"

#include <algorithm>

namespace trq::worksheet {

int PickerPage::shown() const { return std::clamp(count_ - top_, 0, kRows); }

void PickerPage::settle() {
    // The top goes first, because shown() in the next line depends on it.
    top_ = std::clamp(top_, 0, std::max(0, count_ - 1));
    row_ = std::clamp(row_, 0, std::max(0, shown() - 1));
}

void PickerPage::open_on(int current) {
    current = std::clamp(current, 0, std::max(0, count_ - 1));
    // Header 30 gives top 20 and row 10; header 4 gives top 0 and row 4.
    top_ = std::max(0, current - 10);
    row_ = current - top_;
    settle();
}

void PickerPage::start_at(int first) {
    top_ = first;
    row_ = 0;
    settle();
}

PageEdge PickerPage::down() {
    if (current() >= count_ - 1) return PageEdge::End;
    if (row_ == kRows - 1)
        ++top_;
    else
        ++row_;
    return PageEdge::None;
}

PageEdge PickerPage::up() {
    if (current() <= 0) return PageEdge::Start;
    if (row_ == 0)
        --top_;
    else
        --row_;
    return PageEdge::None;
}

PageEdge PickerPage::page_down() {
    // With 45 headers the top goes 0, 20, 40; the next call only moves the highlight to the last
    // header.
    if (shown() == kRows && top_ + kRows < count_) {
        top_ += kRows;
        settle();
        return PageEdge::None;
    }
    row_ = shown() - 1;
    return PageEdge::End;
}

void PickerPage::page_up() {
    // One row less than a page: from top 40 to 21, so header 40 stays visible as the last row.
    top_ = std::max(0, top_ - (kRows - 1));
    settle();
}

void PickerPage::home() {
    top_ = 0;
    settle();
}

void PickerPage::end() {
    top_ = std::max(0, count_ - kRows);
    settle();
}

bool PickerPage::click(int row) {
    if (row == row_) return true;
    if (row >= 0 && row < shown()) row_ = row;
    return false;
}

}  // namespace trq::worksheet
