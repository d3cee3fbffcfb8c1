/*
 * Keeps a text screen as a grid of cells in memory and draws on it by plain copies, with no
 * terminal involved. The rectangle operations first cut their corners to the grid, after which
 * their loops index cells without further checks; frame and restore test cell by cell instead.
 * Coordinates partly or wholly off the screen are therefore accepted and just draw less.
 */
#include "platform/console/screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace trq::platform {

namespace {

struct Clip {
    int top, left, bottom, right;
    [[nodiscard]] bool empty() const { return top > bottom || left > right; }
};

// Corners are inclusive, so a rectangle wholly off the screen comes out inverted: rows 30 to 35
// become top 30, bottom 24, which empty() reports.
Clip clip(int top, int left, int bottom, int right) {
    return {std::max(top, 0), std::max(left, 0), std::min(bottom, kRows - 1), std::min(right, kCols - 1)};
}

}  // namespace

void Screen::write(int row, int col, std::string_view text, Attr attr) {
    if (row < 0 || row >= kRows) return;
    // The part of the text that lands on the row: from column 0 on, up to the right edge.
    const long long first = col < 0 ? -static_cast<long long>(col) : 0;
    // Both bounds are offsets into the text. Ten bytes at column -3 give first 3 and last 10, so
    // seven land from column 0; six bytes at column 78 give last 2. The wider type keeps extreme
    // columns from overflowing.
    const long long last = std::min<long long>(static_cast<long long>(text.size()), static_cast<long long>(kCols) - col);
    if (first >= last) return;
    Cell* out = &at(row, 0) + (col + first);
    const char* in = text.data() + first;
    for (long long i = 0, n = last - first; i < n; ++i) {
        out[i].ch = static_cast<unsigned char>(in[i]);
        out[i].attr = attr;
    }
}

void Screen::fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr) {
    Clip c = clip(top, left, bottom, right);
    if (c.empty()) return;
    // A row of the cell's bytes laid out once, then copied to each row of the rectangle.
    static_assert(sizeof(Cell) == sizeof(std::uint16_t) && std::is_trivially_copyable_v<Cell>);
    const Cell cell{ch, attr};
    std::uint16_t pattern = 0;
    // Copying the cell's own bytes keeps character and attribute in their memory order on either
    // endianness.
    std::memcpy(&pattern, &cell, sizeof cell);
    std::array<std::uint16_t, kCols> row;
    row.fill(pattern);
    const auto width = static_cast<std::size_t>(c.right - c.left + 1);
    for (int r = c.top; r <= c.bottom; ++r) {
        // A whole row, the common case, as a copy of known size (no string-move start-up).
        if (width == kCols) std::memcpy(static_cast<void*>(&at(r, 0)), row.data(), sizeof row);
        else std::memcpy(static_cast<void*>(&at(r, c.left)), row.data(), width * sizeof(Cell));
    }
}

void Screen::recolor(int top, int left, int bottom, int right, Attr attr) {
    Clip c = clip(top, left, bottom, right);
    for (int r = c.top; r <= c.bottom; ++r)
        for (int k = c.left; k <= c.right; ++k) at(r, k).attr = attr;
}

// Clips first, so rows outside the rectangle or the screen never move in. A shift of the full
// height or more leaves nothing to keep and becomes a plain fill.
void Screen::scroll(int top, int left, int bottom, int right, int n, Attr blank) {
    Clip c = clip(top, left, bottom, right);
    if (c.empty()) return;
    int height = c.bottom - c.top + 1;
    if (n == 0 || n >= height || -n >= height) {
        fill(c.top, c.left, c.bottom, c.right, ' ', blank);
        return;
    }
    const int width = c.right - c.left + 1;
    if (n > 0) {
        // Top down, so a row is read before it is overwritten. Rows 5 to 10 with n = 2: rows 5 to
        // 8 take 7 to 10, then 9 and 10 are blanked.
        for (int r = c.top; r <= c.bottom - n; ++r) std::copy_n(&at(r + n, c.left), width, &at(r, c.left));
        fill(c.bottom - n + 1, c.left, c.bottom, c.right, ' ', blank);
    } else {
        // Bottom up for the same reason. Rows 5 to 10 with n = -2: rows 10 to 7 take 8 to 5, then
        // 5 and 6 are blanked.
        for (int r = c.bottom; r >= c.top - n; --r) std::copy_n(&at(r + n, c.left), width, &at(r, c.left));
        fill(c.top, c.left, c.top - n - 1, c.right, ' ', blank);
    }
}

void Screen::frame(int top, int left, int bottom, int right, const FrameChars& f, Attr attr) {
    auto put = [&](int r, int c, unsigned char ch) {
        // Tested per cell rather than clipped: a side that is off the screen disappears instead of
        // being drawn along the screen's edge.
        if (inside(r, c)) at(r, c) = Cell{ch, attr};
    };
    for (int c = left + 1; c < right; ++c) {
        put(top, c, f.top);
        put(bottom, c, f.bottom);
    }
    for (int r = top + 1; r < bottom; ++r) {
        put(r, left, f.left);
        put(r, right, f.right);
    }
    put(top, left, f.tl);
    put(top, right, f.tr);
    put(bottom, left, f.bl);
    put(bottom, right, f.br);
}

SavedRect Screen::save(int top, int left, int bottom, int right) const {
    Clip c = clip(top, left, bottom, right);
    // The clipped corners are stored, not the requested ones, so they match the cells row by row.
    SavedRect s{c.top, c.left, c.bottom, c.right, {}};
    if (c.empty()) return s;
    s.cells.reserve(static_cast<std::size_t>((c.bottom - c.top + 1) * (c.right - c.left + 1)));
    for (int r = c.top; r <= c.bottom; ++r)
        for (int k = c.left; k <= c.right; ++k) s.cells.push_back(at(r, k));
    return s;
}

void Screen::restore(const SavedRect& s) {
    // A rectangle is a value and may have been built by hand: cells that fall outside
    // the screen, or that it lacks, are skipped.
    std::size_t i = 0;
    // The index advances over skipped cells too, which keeps the remaining ones at their own
    // positions.
    for (int r = s.top; r <= s.bottom; ++r)
        for (int k = s.left; k <= s.right; ++k, ++i)
            if (i < s.cells.size() && inside(r, k)) at(r, k) = s.cells[i];
}

std::string Screen::row_bytes(int row) const {
    std::string s;
    s.reserve(kCols);
    for (int c = 0; c < kCols; ++c) s += static_cast<char>(at(row, c).ch);
    return s;
}

}  // namespace trq::platform
