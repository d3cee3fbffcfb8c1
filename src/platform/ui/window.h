// A rectangle of the screen that a widget works in, corners included.
#pragma once

namespace trq::platform {

struct Window {
    int top = 0, left = 0, bottom = 0, right = 0;
    [[nodiscard]] int height() const { return bottom - top + 1; }
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

}  // namespace trq::platform
