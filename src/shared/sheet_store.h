// The checks that keep a new worksheet from taking in records left without a header (a
// lost PLAN_GER, a store stopped by an older version): such records are told at
// start-up, and their number is never proposed or accepted for a new worksheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"

namespace trq {

/// Whether PLAN_ESP (open in its area, order 1 DADOS2) holds live records of `number`.
/// The position and controlling order of the area stay as they were.
[[nodiscard]] bool sheet_has_records(Program& p, std::string_view number);

/// The worksheet numbers of PLAN_ESP's live records that have no live header in PLAN_GER
/// (both open in their areas), in the order first met.
[[nodiscard]] std::vector<std::string> records_without_header(Program& p);

/// When there are such records: a notice naming their worksheet numbers (the records are
/// kept as they are).
void tell_records_without_header(Program& p);

}  // namespace trq
