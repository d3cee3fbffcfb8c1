/*
 * Runs a light-bar menu as a loop of wait, decide and repaint. run() paints the items, then passes
 * events to step() or click(), which change nothing themselves and return a Step with the item to
 * highlight and whether to end. Items are counted from 0 inside and from 1 in the result, which
 * leaves 0 free to mean no choice.
 */
#include "platform/ui/menu.h"

#include "platform/text/strings.h"
#include "platform/ui/letters.h"

namespace trq::platform {

void LightBarMenu::add(int row, int col, std::string_view text, std::string_view message) {
    items_.push_back(Item{row, col, std::string(text), std::string(message)});
}

bool LightBarMenu::has_messages() const {
    for (const Item& it : items_)
        if (!it.message.empty()) return true;
    return false;
}

void LightBarMenu::draw(Console& con, int index, bool highlighted, const MenuOptions& options) const {
    const Item& it = items_[static_cast<std::size_t>(index)];
    con.say(it.row, it.col, it.text, con.attr(highlighted ? ColorSlot::Enhanced : ColorSlot::Standard));
    if (highlighted && has_messages()) {
        // The whole row is blanked first, so a shorter or empty message leaves nothing of the
        // previous one behind.
        con.say(options.message_row, 0, std::string(kCols, ' '));
        if (!it.message.empty()) con.say(options.message_row, centre_column(it.message), it.message);
    }
    con.move_cursor(it.row, it.col);
}

int LightBarMenu::item_at(int row, int col) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // The right edge is exclusive: a four-character item at column 10 answers to columns 10 to
        // 13.
        if (row == it.row && col >= it.col && col < it.col + static_cast<int>(it.text.size())) return static_cast<int>(i);
    }
    return -1;
}

int LightBarMenu::item_by_letter(unsigned char ch) const {
    const unsigned char wanted = cp850_upper(ch);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        std::string t = ltrim(items_[i].text);
        if (!t.empty() && cp850_upper(static_cast<unsigned char>(t[0])) == wanted) return static_cast<int>(i);
    }
    return -1;
}

// Needs at least one item, since the arrows divide by the count; run() returns early for an empty
// menu.
LightBarMenu::Step LightBarMenu::step(const Event& e, int cur) const {
    const int n = size();
    switch (e.key) {
        case Key::Up:
        // Adding n keeps the left side of % from going negative: with four items, 0 becomes (0 + 4
        // - 1) % 4 = 3.
        case Key::Left: return Step{(cur + n - 1) % n, false, 0};
        case Key::Down:
        case Key::Right: return Step{(cur + 1) % n, false, 0};
        case Key::Home: return Step{0, false, 0};
        case Key::End: return Step{n - 1, false, 0};
        case Key::Enter: return Step{cur, true, cur + 1};
        case Key::Esc: return Step{cur, true, 0};
        case Key::Char: {
            int hit = item_by_letter(e.ch);
            if (hit >= 0) return Step{hit, true, hit + 1};
            break;
        }
        default: break;
    }
    return Step{cur, false, 0};
}

LightBarMenu::Step LightBarMenu::click(const Event& e, int cur, const MenuOptions& options) const {
    int hit = item_at(e.row, e.col);
    if (hit >= 0) return Step{hit, true, hit + 1};
    ClickOutside rule = options.click_rule ? options.click_rule(e.row, e.col) : options.click_outside;
    if (rule == ClickOutside::Cancel) return Step{cur, true, 0};
    if (rule == ClickOutside::ChooseHighlighted) return Step{cur, true, cur + 1};
    return Step{cur, false, 0};
}

MenuResult LightBarMenu::run(Console& con, int start, const MenuOptions& options) const {
    const int n = size();
    if (n == 0) return MenuResult{};
    int cur = (start < 1 || start > n) ? 0 : start - 1;
    for (int i = 0; i < n; ++i) draw(con, i, false, options);
    draw(con, cur, true, options);
    for (;;) {
        Event e = con.wait_key();
        Step s = e.is_click() ? click(e, cur, options) : step(e, cur);
        // The new item is drawn last so that its message and the cursor stay on screen. This comes
        // before the end test, so an item chosen by letter or click is highlighted when the menu
        // closes.
        if (s.next != cur) {
            draw(con, cur, false, options);
            draw(con, s.next, true, options);
            cur = s.next;
        }
        if (s.ends) return MenuResult{s.choice, cur + 1};
    }
}

}  // namespace trq::platform
