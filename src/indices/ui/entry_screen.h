// The screen of the monthly entry: the frame with its columns, one row per typed series
// (its name, the typed variation of month m, its index of m and of m+1) and the row of
// the minimum wage; the form that reads the typed figures.
#pragma once

#include "indices/entry.h"
#include "indices/index_table.h"
#include "shared/program.h"

namespace trq::indices::detail {

/// Draws the whole screen for month m (`row`) with the wage of m+1 as stored; the
/// indices of m+1 are left blank until they are derived.
void draw_entry_screen(Program& p, const MonthRow& row, const TypedEntry& typed);

/// Reads the fourteen variations and the wage, all fields together in the order of the
/// rows; false after Esc (then `typed` is as it was).
bool read_entry(Program& p, TypedEntry& typed);

/// Shows the index of m+1 of a series on its row; nothing for a series without a row.
void show_next_index(Program& p, char code, const MonthRow& next);

/// mm/yyyy, as the titles of the screen write a month.
[[nodiscard]] std::string slashed(Month m);

}  // namespace trq::indices::detail
