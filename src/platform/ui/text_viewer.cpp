/*
 * Shows laid-out text in a window and moves through it by keys. The constructor splits the text
 * once; after that, run repeats a draw, a call of the user routine and a wait for a key. navigate
 * changes only top_, column_ and offset_, which the next draw reads. Events it refuses go to the
 * routine, whose answer decides whether the viewer stays open.
 */
#include "platform/ui/text_viewer.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "platform/ui/text_layout.h"

namespace trq::platform {

TextViewer::TextViewer(std::string_view cp850_text, const ViewerOptions& options)
    : options_(options), lines_(layout_text(cp850_text, options.line_width, options.tab_width)) {
    top_ = std::clamp(options.start_line, 1, count());
}

// With 30 lines and 20 rows the last top is 11; a text shorter than the window gives 1.
int TextViewer::last_top() const { return std::max(1, count() - std::max(options_.window.height(), 1) + 1); }

void TextViewer::draw(Console& con) const {
    const Window& w = options_.window;
    const auto width = static_cast<std::size_t>(std::max(w.width(), 0));
    for (int r = 0; r < w.height(); ++r) {
        int line = top_ + r;
        std::string text;
        if (line <= count()) {
            const std::string& l = lines_[static_cast<std::size_t>(line - 1)];
            if (static_cast<std::size_t>(offset_) < l.size()) text = l.substr(static_cast<std::size_t>(offset_));
        }
        con.say(w.top + r, w.left, pad_right(text, width), con.attr(ColorSlot::Standard));
    }
    con.move_cursor(w.top, w.left + column_ - offset_);
}

// True when the event was a movement the viewer handles itself.
bool TextViewer::navigate(const Event& e) {
    const int h = std::max(options_.window.height(), 1);
    switch (e.key) {
        case Key::Up: top_ = std::max(1, top_ - 1); break;
        case Key::Down:
            if (top_ < last_top()) ++top_;
            break;
        case Key::PgUp: top_ = std::max(1, top_ - h); break;
        // start_line may have put top_ past last_top(), so the outer max keeps PgDn from moving
        // back up.
        case Key::PgDn: top_ = std::max(top_, std::min(top_ + h, last_top())); break;
        case Key::Home:
            top_ = 1;
            column_ = 0;
            break;
        case Key::End: top_ = last_top(); break;
        case Key::Left: column_ = std::max(0, column_ - 1); break;
        case Key::Right: column_ = std::min(std::max(options_.line_width - 1, 0), column_ + 1); break;
        default: return false;
    }
    const int ww = std::max(options_.window.width(), 1);
    if (column_ < offset_) offset_ = column_;
    // In a window 10 wide, column 10 moves offset_ from 0 to 1, which keeps the cursor on the last
    // window column.
    if (column_ >= offset_ + ww) offset_ = column_ - ww + 1;
    return true;
}

ViewerEnd TextViewer::run(Console& con, const ViewerRoutine& routine) {
    auto call = [&](ViewerMode mode) { return routine ? routine(mode, top_, column_) : ViewerAnswer::Default; };
    draw(con);
    if (call(ViewerMode::Init) == ViewerAnswer::Leave) return ViewerEnd{top_, column_};
    for (;;) {
        draw(con);
        if (call(ViewerMode::Idle) == ViewerAnswer::Leave) break;
        Event e = con.wait_key();
        if (navigate(e)) continue;
        ViewerAnswer a = call(ViewerMode::KeyException);
        // A routine can hold the viewer open on Esc by answering Ignore; without a routine the
        // answer is Default.
        if (a == ViewerAnswer::Leave || (a == ViewerAnswer::Default && e.key == Key::Esc)) break;
    }
    return ViewerEnd{top_, column_};
}

}  // namespace trq::platform
