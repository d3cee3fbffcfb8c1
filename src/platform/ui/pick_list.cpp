/*
 * Drives a scrolling list by alternating between a callback and the keyboard. run() draws, asks
 * the callback (or default_answer) what to do, and only in the idle state waits for a key, which
 * navigate() turns into a move or into a state to report. cur_ and top_, both counted from 1, hold
 * the position between these steps; run() sets them anew at its start.
 */
#include "platform/ui/pick_list.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "platform/ui/letters.h"

namespace trq::platform {

PickList::PickList(const Window& window, std::vector<std::string> items) : window_(window), items_(std::move(items)) {}

void PickList::draw(Console& con) const {
    // Clamped before the cast, because a negative width would turn into a huge unsigned size.
    const auto width = static_cast<std::size_t>(std::max(window_.width(), 0));
    for (int r = 0; r < window_.height(); ++r) {
        int item = top_ + r;
        std::string text = item <= count() ? pad_right(items_[static_cast<std::size_t>(item - 1)], width) : std::string(width, ' ');
        con.say(window_.top + r, window_.left, text, con.attr(item == cur_ ? ColorSlot::Enhanced : ColorSlot::Standard));
    }
    con.move_cursor(window_.top + cur_ - top_, window_.left);
}

// Scrolls just far enough: with five rows, top_ 1 and cur_ 8, top_ becomes 8 - 5 + 1 = 4.
void PickList::keep_visible() {
    const int h = std::max(window_.height(), 1);
    if (cur_ < top_) top_ = cur_;
    if (cur_ > top_ + h - 1) top_ = cur_ - h + 1;
}

PickState PickList::navigate(const Event& e) {
    const int n = count();
    const int h = std::max(window_.height(), 1);
    switch (e.key) {
        case Key::Up:
            if (cur_ == 1) return PickState::AboveFirst;
            --cur_;
            break;
        case Key::Down:
            if (cur_ == n) return PickState::BelowLast;
            ++cur_;
            break;
        case Key::PgUp:
            if (cur_ == 1) return PickState::AboveFirst;
            cur_ = std::max(1, cur_ - h);
            top_ = std::max(1, top_ - h);
            break;
        case Key::PgDn:
            if (cur_ == n) return PickState::BelowLast;
            cur_ = std::min(n, cur_ + h);
            // The highlight and the top move by the same page, so the bar keeps its row until the
            // last full page stops the top. With 20 items and five rows, cur_ 3 and top_ 1 become
            // 8 and 6; from 18 and 16 they become 20 and 16.
            top_ = std::min(top_ + h, std::max(1, n - h + 1));
            break;
        case Key::Home: cur_ = 1; break;
        case Key::End: cur_ = n; break;
        case Key::MouseOther: return PickState::Idle;
        case Key::MouseLeft:
        case Key::MouseDouble: {
            int item = top_ + (e.row - window_.top);
            if (window_.contains(e.row, e.col) && item <= n) cur_ = item;
            // Reported even when the click hit no item; cur_ is then unchanged.
            return PickState::KeyException;
        }
        default: return PickState::KeyException;
    }
    keep_visible();
    return PickState::Idle;
}

void PickList::jump(unsigned char ch) {
    const int n = count();
    const unsigned char wanted = cp850_upper(ch);
    // Starts after the highlighted item and wraps, without testing that item itself: from item 4
    // of 5 the order is 5, 1, 2, 3.
    for (int k = 1; k < n; ++k) {
        int item = (cur_ - 1 + k) % n + 1;
        const std::string& t = items_[static_cast<std::size_t>(item - 1)];
        if (!t.empty() && cp850_upper(static_cast<unsigned char>(t[0])) == wanted) {
            cur_ = item;
            keep_visible();
            return;
        }
    }
}

PickAnswer PickList::default_answer(PickState state, const Event& e) {
    if (state != PickState::KeyException) return PickAnswer::GoOn;
    if (e.key == Key::Enter || e.is_click()) return PickAnswer::Select;
    if (e.key == Key::Esc) return PickAnswer::Abandon;
    if (e.key == Key::Char) return PickAnswer::Jump;
    return PickAnswer::GoOn;
}

PickResult PickList::run(Console& con, int start, const PickCallback& callback) {
    const int n = count();
    if (n == 0) return PickResult{};
    cur_ = (start < 1 || start > n) ? 1 : start;
    // The start item goes on the first row unless that would leave blank rows below the list: item
    // 18 of 20 in five rows gives top_ 16.
    top_ = std::min(cur_, std::max(1, n - std::max(window_.height(), 1) + 1));
    PickState state = PickState::Idle;
    Event last;
    for (;;) {
        draw(con);
        PickAnswer a = callback ? callback(state, cur_, cur_ - top_) : default_answer(state, last);
        if (a == PickAnswer::Abandon) return PickResult{0, cur_};
        if (a == PickAnswer::Select) return PickResult{cur_, cur_};
        if (a == PickAnswer::Jump && state == PickState::KeyException && last.key == Key::Char) jump(last.ch);
        // A reported state is answered once, then the loop redraws and calls the callback as idle
        // before it waits again.
        if (state != PickState::Idle) {
            state = PickState::Idle;
            continue;
        }
        last = con.wait_key();
        state = navigate(last);
    }
}

}  // namespace trq::platform
