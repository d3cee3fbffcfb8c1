// Light-bar menus: prompts placed at a row and column, the highlighted one in the
// enhanced colour with its message centred on the message row, chosen by arrows,
// Home/End, the first letter, Enter or a left click; Esc leaves without a choice.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace trq::platform {

/// What a left click that hits no item does.
enum class ClickOutside {
    Cancel,              // the menu ends with 0; the caller reads the click position
    Ignore,              // the menu stays open
    ChooseHighlighted,   // the highlighted item is chosen
};

struct MenuOptions {
    ClickOutside click_outside = ClickOutside::Ignore;
    /// When set, decides per click position instead of click_outside.
    std::function<ClickOutside(int row, int col)> click_rule;
    /// Row of the item messages. The row is blanked and the message centred only in
    /// menus where some item has a message; otherwise it is left alone.
    int message_row = 24;
};

struct MenuResult {
    int choice = 0;        // 1-based item chosen; 0 after Esc or a cancelling click
    int highlighted = 0;   // item highlighted when the menu ended (0: no items)
};

class LightBarMenu {
public:
    /// Adds an item; its text is shown as given (CP850), its message while highlighted.
    void add(int row, int col, std::string_view text, std::string_view message = {});
    [[nodiscard]] int size() const { return static_cast<int>(items_.size()); }

    /// Shows the items and waits. `start` is the item highlighted first (0 or out of
    /// range: the first). Arrows wrap (Up/Left previous, Down/Right next); a letter
    /// chooses at once the first item whose text, without leading blanks, begins with
    /// it (any case). Hot keys run while it waits. The item highlighted at the end
    /// stays in the enhanced colour.
    MenuResult run(Console& con, int start, const MenuOptions& options = {}) const;

private:
    struct Item {
        int row = 0, col = 0;
        std::string text;
        std::string message;
    };
    // The outcome of one event: the item to highlight, and whether the menu ends.
    struct Step {
        int next = 0;
        bool ends = false;
        int choice = 0;
    };
    [[nodiscard]] Step step(const Event& e, int cur) const;
    [[nodiscard]] Step click(const Event& e, int cur, const MenuOptions& options) const;
    void draw(Console& con, int index, bool highlighted, const MenuOptions& options) const;
    [[nodiscard]] int item_at(int row, int col) const;
    [[nodiscard]] int item_by_letter(unsigned char ch) const;
    [[nodiscard]] bool has_messages() const;

    std::vector<Item> items_;
};

}  // namespace trq::platform
