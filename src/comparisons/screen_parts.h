// What the comparison screens share: the six-item menu that moves the months, a text laid
// out by rows and columns once and written both as the viewed text and as the report,
// and the view of a written text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "indices/ui/table_print_detail.h"
#include "platform/text/date.h"
#include "platform/ui/text_viewer.h"
#include "shared/program.h"

namespace trq {
class ReportBody;
class ReportWriter;
}

namespace trq::comparisons {

using platform::Month;

/// A month moved as the menus move it: day 15 of it, 30 days on or back.
[[nodiscard]] Month moved(Month m, int days);

/// The menu after a view: A start + 1, B start - 1, C end + 1, D end - 1, E Imprimir,
/// F Sair; 0 after Esc. A click outside the items is ignored.
enum class MonthMove { None, StartUp, StartDown, EndUp, EndDown, Print, Leave };
[[nodiscard]] MonthMove month_menu(Program& p);

/// One line of a laid-out text: the rows advanced before it and its texts by column (CP850).
struct Piece {
    int col;
    std::string text;
};
struct DocLine {
    int down = 1;
    std::vector<Piece> pieces;
};
using Doc = std::vector<DocLine>;

/// The text through the printer route, from row `row` on; returns the last row written.
long write_text(ReportWriter& w, const Doc& doc, long row);
/// The same as report lines: each text as RTF, one line per row, "\par" at column
/// `par_col` (or right after a longer line); returns the last row written.
long write_rtf(ReportWriter& w, const Doc& doc, long row, int par_col);

/// Today "dd.mm.yyyy" and now "hh:mm:ss" by the program's clock.
using indices::detail::time_text;
using indices::detail::today_text;

/// The lines into a calculator report's body, each at the next row.
void write_body(ReportBody& b, const Doc& doc);

/// The text file `file` (program-directory name) in the viewer of rows 2-21, columns
/// 0-77, with the scrolling hint on the message row.
void view_text_file(Program& p, std::string_view file, const platform::ViewerRoutine& viewer);

/// A row blanked in `colors` (the brightness suffix added) with a text centred on it.
void title_bar(Program& p, int row, std::string_view title, std::string_view colors = "w+/r");

/// A text centred on a row (column 40 less half its length, trailing blanks dropped).
void centred(Program& p, int row, std::string_view text);

}  // namespace trq::comparisons
