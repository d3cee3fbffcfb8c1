// The pieces the options dialog is drawn with: its pop-up menus, its help panels, the
// summary rows the answered questions move to, and the date re-entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"

namespace trq::account::detail {

struct PopupItem {
    int row, col;
    std::string_view text;      // CP850
    std::string_view message;   // CP850; empty: none
};

struct Popup {
    int top, left, bottom, right;
    std::vector<PopupItem> items;
    std::string_view title = {};   // written on the top border at `title_col`
    int title_col = 0;
};

/// Shows the menu over the saved screen, starting on item `start`; the item chosen
/// (1-based), or 0 when none was (Esc).
int popup(Program& p, const Popup& m, int start);

/// A help panel: the shadowed box of rows 14 to 22 and its lines at column 3.
struct PanelLine {
    int row;
    std::string text;   // CP850
};
void help_panel(Program& p, const std::vector<PanelLine>& lines);

/// The double-line rule across a row.
void double_rule(Program& p, int row);

/// The answered row copied three rows up, the rows under it cleared and the rule drawn.
void to_summary(Program& p, int row);

/// True when the last key the user pressed was Esc.
[[nodiscard]] bool escaped(const Program& p);

/// A date field at (row, col) for `date`, read as typed; false after Esc.
bool read_date(Program& p, int row, int col, std::string& date);

/// The re-entry of an invalid date: up to two more reads at the same place, each after
/// the notice " Data Invalida !  "; the first valid date stands. False when none was
/// valid (the caller puts its fallback).
bool reenter_date(Program& p, int row, int col, std::string& date);

}  // namespace trq::account::detail
