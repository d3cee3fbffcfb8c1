// The one-month edit of an exclusive table and the re-chaining of the table after it.
#pragma once

#include <cstdint>
#include <string>

#include "shared/program.h"

namespace trq::exclusive {

/// MLDALT90: month `DATA_CAD` of table n (stored name `matual`, coefficient `MIND`)
/// taken again from an era option or an own name and variation. The month's variation
/// and name and the next month's coefficient are written together, or nothing at all
/// (a refused edit leaves the table as it was). Does not commit.
struct EditEnd {
    std::uint32_t recno;   // where the table was left: the next month's record when written
    bool close_screen;     // ESTOURO3 refused the coefficient
};
EditEnd MLDALT90(Program& p, int n, const std::string& matual);

/// RECALCULA: table n chained again over its own months, from its first coefficient to
/// its open month; a month where the table is empty is passed over like a missing one.
/// A coefficient outside the field's limits stops it with ESTOURO3's notices (`SAI`
/// true: true is returned). Does not commit.
bool RECALCULA(Program& p, int n);

}  // namespace trq::exclusive
