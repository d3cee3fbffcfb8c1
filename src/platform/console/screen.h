// The 25 x 80 screen model: a grid of CP850 bytes with their attributes, and saved
// rectangles as plain values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/color.h"

namespace trq::platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
    unsigned char ch = ' ';
    Attr attr = make_attr(7, 0);
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// A saved rectangle of cells, corners included, as a value.
struct SavedRect {
    int top = 0, left = 0, bottom = -1, right = -1;
    std::vector<Cell> cells;
    friend bool operator==(const SavedRect&, const SavedRect&) = default;
};

enum class CursorShape { Off, Normal, Block };

/// Box drawing characters of CP850: corners, sides.
struct FrameChars {
    unsigned char tl, top, tr, right, br, bottom, bl, left;
};
inline constexpr FrameChars kSingleFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3};
inline constexpr FrameChars kDoubleFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA};

class Screen {
public:
    [[nodiscard]] const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
    [[nodiscard]] Cell& at(int row, int col) { return cells_[index(row, col)]; }
    [[nodiscard]] static bool inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

    /// Writes CP850 bytes from (row, col) in one attribute, clipped at the right edge.
    void write(int row, int col, std::string_view text, Attr attr);
    /// Fills a rectangle (corners included, clipped to the screen).
    void fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr);
    /// New attribute for every cell of a rectangle, characters kept.
    void recolor(int top, int left, int bottom, int right, Attr attr);
    /// Moves the rows of a rectangle up (n > 0) or down (n < 0), blanking what is freed;
    /// n = 0 blanks the whole rectangle.
    void scroll(int top, int left, int bottom, int right, int n, Attr blank);
    void frame(int top, int left, int bottom, int right, const FrameChars& chars, Attr attr);
    [[nodiscard]] SavedRect save(int top, int left, int bottom, int right) const;
    void restore(const SavedRect& r);
    /// Bytes of a row (80 CP850 bytes).
    [[nodiscard]] std::string row_bytes(int row) const;

    friend bool operator==(const Screen&, const Screen&) = default;

private:
    static std::size_t index(int row, int col) { return static_cast<std::size_t>(row * kCols + col); }
    std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace trq::platform
