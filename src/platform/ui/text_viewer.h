// The read-only text viewer: a text in a window from a given line, scrolled by the
// arrows, PgUp/PgDn and Home/End, with a user routine called at initialisation,
// before every wait, and for every key the viewer does not handle itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/ui/window.h"

namespace trq::platform {

enum class ViewerMode {
    Idle = 0,           // before the viewer waits for the next key
    KeyException = 1,   // a key or mouse event the viewer does not handle (the console's last key)
    Init = 3,           // once, after the text is first shown
};

enum class ViewerAnswer {
    Default = 0,   // the viewer's own handling: Esc leaves, anything else is ignored
    Ignore = 1,    // drop the key
    Leave = 2,     // close the viewer
};

/// Called with the mode, the line on the window's first row (1-based) and the
/// cursor column (0-based).
using ViewerRoutine = std::function<ViewerAnswer(ViewerMode mode, int line, int column)>;

struct ViewerOptions {
    Window window{2, 0, 21, 77};
    int line_width = 77;
    int tab_width = 4;
    int start_line = 1;   // shown on the window's first row (below 1: the first line)
};

struct ViewerEnd {
    int line = 1;     // line on the first row when the viewer closed
    int column = 0;
};

class TextViewer {
public:
    TextViewer(std::string_view cp850_text, const ViewerOptions& options);

    /// Shows the text and runs until Esc (or the routine) closes it. Every event the
    /// console delivers reaches the routine, so under the all-events mask it sees the
    /// mouse moves too. Hot keys run while it waits.
    ViewerEnd run(Console& con, const ViewerRoutine& routine = {});
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    [[nodiscard]] int count() const { return static_cast<int>(lines_.size()); }
    [[nodiscard]] int last_top() const;
    void draw(Console& con) const;
    [[nodiscard]] bool navigate(const Event& e);

    ViewerOptions options_;
    std::vector<std::string> lines_;
    int top_ = 1;      // line on the first row
    int column_ = 0;   // cursor column in the text
    int offset_ = 0;   // text column on the window's first column
};

}  // namespace trq::platform
