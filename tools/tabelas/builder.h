// The delivered index table built from the data set: one row per month from the first
// month with a figure to the open month, every column derived by the index-table
// calculation core, then the start-up rebuilds of the index options.
#pragma once

#include "indices/index_table.h"
#include "indices/options.h"
#include "tools/tabelas/data_files.h"

namespace trq::tabelas {

/// The index options of a first start, before the settings file exists: the Selic
/// compounded; the five savings purges on; the mixed-index purges of 03/1990, 04/1990,
/// 05/1990 and 02/1991 on, those of 06/1987 and 02/1989 off; the TR kept in the mixed
/// index. A table built with them is left as it is by the first start-up.
[[nodiscard]] indices::IndexOptions first_start_options();

/// The first month a table may have: 11/1942, the first month of the cruzeiro, the
/// oldest currency the program converts (it knows no réis).
[[nodiscard]] Month earliest_month();

/// The months of the table: from the first month any series has a figure (not before
/// earliest_month()) to the open month, the month after the last month with a figure,
/// which holds only the indices at its start.
struct Span {
    Month first;
    Month open;
};
[[nodiscard]] Span table_span(const DataSet& data);

/// Builds the table month by month. For each month m:
///  - the anchors of m are placed (an anchor the chain already reaches is refused);
///  - the variation columns of m are composed from the primary figures of m (the
///    IGP-DI/INPC mean where both exist), each composite code by its composition period;
///  - month m+1 is derived from m with the reforms of the delivered table (02/1967
///    included): a series with a figure carries its index, a series without one gets 0;
///    the FGTS factors follow the code-1 variation; the wage of m+1 is its level and
///    `VAR_SM` of m its variation across the reform, if any;
///  - a lone anchor is not carried.
/// Then `IND_J_FED` is rebuilt from 01/1996 in the Selic mode of `options`, as the Selic
/// mode screen leaves it, and the start-up rebuilds run with `options`, so the first start
/// finds nothing to change. DataError when the data contradict themselves.
[[nodiscard]] indices::IndexTable build_table(const DataSet& data, const indices::IndexOptions& options);

}  // namespace trq::tabelas
