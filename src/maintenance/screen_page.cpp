/*
 * Keeps a window of at most kRows records over an ordered table and moves it for the browse keys.
 * TableOrder turns steps into record numbers, and ScreenPage holds the top record, the highlighted
 * row and the current record. Each move changes top_ or row_ and then calls settle(), which
 * derives the rest. Browse::Records and the other browse kind differ in paging and in when they
 * report the start.
 */
#include "maintenance/screen_page.h"

#include <algorithm>

#include "platform/dbf/table.h"

namespace trq::maintenance {

using platform::Key;

std::optional<RecordId> TableOrder::first() {
    t_.go_top();
    if (t_.eof()) return std::nullopt;
    return t_.recno();
}

std::optional<RecordId> TableOrder::last() {
    t_.go_bottom();
    if (t_.eof()) return std::nullopt;
    return t_.recno();
}

// Moves up to |n| records, backwards when n is negative, and counts the steps made. Asking for 5
// from the second last record gives moved 1 and the last record. A step past either end is not
// counted, and the final go_to brings the table back from there.
Walk TableOrder::walk(RecordId from, int n) {
    t_.go_to(from);
    Walk w{from, 0};
    const int step = n < 0 ? -1 : 1;
    while (w.moved < std::abs(n)) {
        t_.skip(step);
        if (step > 0 ? t_.eof() : t_.bof()) break;
        w.id = t_.recno();
        ++w.moved;
    }
    t_.go_to(w.id);
    return w;
}

// Restores the invariant 0 <= row_ < shown_ <= kRows: a page with 3 records left pulls row 7 back
// to row 2. top_ must be a real record.
void ScreenPage::settle() {
    const Walk bottom = order_.walk(top_, kRows - 1);
    shown_ = bottom.moved + 1;
    row_ = std::clamp(row_, 0, shown_ - 1);
    current_ = order_.walk(top_, row_).id;
}

bool ScreenPage::open_on(std::optional<RecordId> sought) {
    passed_top_ = false;
    const std::optional<RecordId> start = sought ? sought : order_.first();
    empty_ = !start;
    if (empty_) return false;
    // Up to 10 records are kept above the sought one: the 50th gets the 40th on top and row 10,
    // the 4th gets the first on top and row 3.
    const Walk back = order_.walk(*start, -10);
    top_ = back.id;
    row_ = back.moved;
    settle();
    return true;
}

// With nothing found the last record stands in; false means that the order has no records at all.
bool ScreenPage::return_to(std::optional<RecordId> found) {
    if (!found) {
        found = order_.last();
        if (!found) {
            empty_ = true;
            return false;
        }
    }
    return open_on(found);
}

void ScreenPage::start_at(RecordId r) {
    passed_top_ = false;
    top_ = r;
    row_ = 0;
    settle();
}

PageEdge ScreenPage::down() {
    passed_top_ = false;
    const Walk next = order_.walk(current_, 1);
    if (next.moved == 0) return PageEdge::End;
    if (row_ < kRows - 1) ++row_;
    else top_ = order_.walk(top_, 1).id;
    settle();
    return PageEdge::None;
}

PageEdge ScreenPage::up() {
    const Walk prev = order_.walk(current_, -1);
    if (prev.moved == 0) {
        // Records report the start at once; the other kind stays silent on the first Up at the top
        // and reports it on the next.
        const bool tell = kind_ == Browse::Records || passed_top_;
        passed_top_ = true;
        return tell ? PageEdge::Start : PageEdge::None;
    }
    passed_top_ = false;
    if (row_ > 0) --row_;
    else top_ = prev.id;
    settle();
    return PageEdge::None;
}

PageEdge ScreenPage::page_down() {
    passed_top_ = false;
    if (kind_ == Browse::Records) {
        const Walk on = order_.walk(current_, kRows - 1);
        top_ = on.id;
        if (on.moved < kRows - 1) {
            // The walk fell short, so top_ is the last record and shown_ becomes 1; settle()
            // clamps this row to 0.
            row_ = kRows - 1;
            settle();
            return PageEdge::End;
        }
    } else {
        if (shown_ < kRows) return PageEdge::End;
        // Moving by kRows - 1 keeps the old bottom record as the new top one.
        top_ = order_.walk(top_, kRows - 1).id;
    }
    settle();
    return PageEdge::None;
}

PageEdge ScreenPage::page_up() {
    if (kind_ == Browse::Records) {
        passed_top_ = false;
        const Walk back = order_.walk(current_, -(kRows - 1));
        if (back.moved < kRows - 1) {
            top_ = back.id;
            row_ = 0;
            settle();
            return PageEdge::Start;
        }
        top_ = back.id;
        settle();
        return PageEdge::None;
    }
    if (passed_top_) return PageEdge::Start;
    // Needs a page that is not empty, as do home() and end(): the optional is read without a test.
    const RecordId first = *order_.first();
    if (order_.walk(first, kRows - 2).moved < kRows - 2) {
        top_ = first;   // 17 headers or fewer: the first page
    } else {
        const Walk back = order_.walk(top_, -(kRows - 1));
        top_ = back.id;
        // A walk cut short reached the first header, so the next PgUp reports the start.
        passed_top_ = back.moved < kRows - 1;
    }
    settle();
    return PageEdge::None;
}

void ScreenPage::home() {
    passed_top_ = false;
    top_ = *order_.first();
    row_ = 0;
    settle();
}

void ScreenPage::end() {
    passed_top_ = false;
    const Walk back = order_.walk(*order_.last(), -(kRows - 1));
    top_ = back.id;
    // Records highlight the last one; the other kind keeps its row, clamped by settle().
    if (kind_ == Browse::Records) row_ = back.moved;
    settle();
}

// A click in the list moves one step towards the clicked row, however far away it is. On row 24
// the columns between zones, such as 20, give no key.
Key click_action(int row, int col, int highlight_row) {
    if (row >= 3 && row <= 23) {
        if (col <= 8) return row < highlight_row ? Key::Up : row > highlight_row ? Key::Down : Key::Enter;
        return col >= 16 ? Key::Enter : Key::None;
    }
    if (row != 24) return Key::None;
    struct Zone {
        int from, to;
        Key key;
    };
    static constexpr Zone kZones[] = {{0, 15, Key::Enter},  {25, 27, Key::Up},   {28, 30, Key::Down},
                                      {31, 33, Key::Right}, {34, 36, Key::Left}, {38, 41, Key::PgUp},
                                      {44, 47, Key::PgDn},  {50, 52, Key::Home}, {56, 59, Key::End},
                                      {64, 79, Key::Esc}};
    for (const Zone& z : kZones)
        if (col >= z.from && col <= z.to) return z.key;
    return Key::None;
}

}  // namespace trq::maintenance
