// The scrolling pick list: items in a window, one highlighted, moved by the arrows,
// PgUp/PgDn and Home/End; every other key goes to a user callback that tells the
// list what to do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/ui/window.h"

namespace trq::platform {

/// Why the callback is called.
enum class PickState {
    Idle = 0,           // before the list waits for the next key
    AboveFirst = 1,     // Up or PgUp on the first item
    BelowLast = 2,      // Down or PgDn on the last item
    KeyException = 3,   // a key the list does not handle (read it from the console's last key)
};

/// What the list does next.
enum class PickAnswer {
    Abandon = 0,   // end without a choice
    Select = 1,    // end choosing the highlighted item
    GoOn = 2,      // keep waiting
    Jump = 3,      // highlight the next item whose first character is the key's (any case)
};

/// Called with the state, the highlighted item (1-based) and its row in the window (0-based).
using PickCallback = std::function<PickAnswer(PickState state, int item, int row)>;

struct PickResult {
    int choice = 0;        // 1-based item chosen, 0 when abandoned
    int highlighted = 0;   // item highlighted at the end
};

class PickList {
public:
    PickList(const Window& window, std::vector<std::string> items);

    /// Shows the items (standard colour, the highlighted one enhanced) from item
    /// `start` (0 or out of range: the first) and runs until the callback selects or
    /// abandons. The callback is called in the idle state once before every wait. A
    /// left click on an item highlights it and then goes to the callback as a key
    /// exception. Without a callback: Enter and a click select, Esc abandons, a
    /// character jumps. Hot keys run while it waits. An empty list returns at once.
    PickResult run(Console& con, int start, const PickCallback& callback = {});

private:
    [[nodiscard]] int count() const { return static_cast<int>(items_.size()); }
    void draw(Console& con) const;
    [[nodiscard]] PickState navigate(const Event& e);
    void jump(unsigned char ch);
    void keep_visible();
    [[nodiscard]] static PickAnswer default_answer(PickState state, const Event& e);

    Window window_;
    std::vector<std::string> items_;
    int cur_ = 1;   // highlighted item, 1-based
    int top_ = 1;   // item on the window's first row
};

}  // namespace trq::platform
