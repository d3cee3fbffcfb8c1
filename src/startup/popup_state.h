// Detail of the hot-key pop-ups: what a pop-up changes on the console besides the cells
// it saves itself (colour, cursor shape and place, insert mode), given back when it closes
// so the screen it interrupted carries on as it was.
#pragma once

#include <string>

#include "platform/console/console.h"

namespace trq::detail {

class ConsoleStateKeeper {
public:
    explicit ConsoleStateKeeper(platform::Console& con)
        : con_(con), color_(con.color()), cursor_(con.cursor()), insert_(con.insert()), row_(con.cursor_row()),
          col_(con.cursor_col()) {}
    ~ConsoleStateKeeper() {
        con_.set_color(color_);
        con_.set_cursor(cursor_);
        con_.set_insert(insert_);
        con_.move_cursor(row_, col_);
    }
    ConsoleStateKeeper(const ConsoleStateKeeper&) = delete;
    ConsoleStateKeeper& operator=(const ConsoleStateKeeper&) = delete;

private:
    platform::Console& con_;
    std::string color_;
    platform::CursorShape cursor_;
    bool insert_;
    int row_, col_;
};

}  // namespace trq::detail
