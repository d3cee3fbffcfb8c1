// The drawing of the index-table browse: the headings of each group of columns and one
// month's row.
#pragma once

#include <string_view>

#include "shared/program.h"

namespace trq::indices::detail {

inline constexpr int kFirstGroup = 1, kLastGroup = 11;
inline constexpr int kTopRow = 4, kBottomRow = 22;

/// How the month heading is written: " Mês/Ano" from column 0 when the browse opens or
/// comes back from an entry, "MES/ANO" from column 1 after a change of group.
enum class MonthHeading { Opening, GroupChange };

/// Row 3 for the group `COLUNA`. Group 11 names its composition by the way it was reached.
void draw_headings(Program& p, MonthHeading month, bool reached_with_left = false);

/// The current record of work area 1 on `row` in the colour `colour`, then row 23.
void draw_month_row(Program& p, int row, std::string_view colour);

}  // namespace trq::indices::detail
