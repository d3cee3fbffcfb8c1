// TAB_EXCL in work area 5 as the exclusive-table routines reach it: the three fields of
// one table, the record of a month (appended when missing), a table emptied on every
// record, and the official index table read once into memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exclusive/extension.h"
#include "indices/index_table.h"
#include "platform/dbf/table.h"
#include "shared/program.h"

namespace trq::exclusive {

/// `VAR_0n`, `IND_0n`, `DES_0n` of table n (1..4).
struct TableFields {
    platform::FieldId var, ind, des;
};
[[nodiscard]] TableFields table_fields(const platform::Table& t, int n);

/// "TABELA 01".."TABELA 04" and "IND.EXCL.1  ".."IND.EXCL.4  ".
[[nodiscard]] std::string table_label(int n);
[[nodiscard]] std::string start_up_name(int n);

/// The month of the current record; nothing when `MES_C`/`ANO_C` is not a month.
[[nodiscard]] std::optional<platform::Month> record_month(const platform::Table& t);

/// Area 5 in its month order.
[[nodiscard]] platform::Table& excl_table(Program& p);
/// Goes to the record of month m; false (at the end) when there is none.
bool seek_month(platform::Table& t, platform::Month m);
/// Goes to the record of month m, appending it (with `MES_C`, `ANO_C`) when missing; the
/// month is written on the record in both cases.
void month_record(platform::Table& t, platform::Month m);

/// Whether table n holds anything in some record (a variation, a coefficient or a name).
[[nodiscard]] int records_of(platform::Table& t, int n);
/// Table n emptied on every record (variation and coefficient 0, name blank).
void empty_table(platform::Table& t, int n);

/// Every visible record of table n in month order: its month and cell.
struct MonthCell {
    platform::Month month;
    TableCell cell;
};
[[nodiscard]] std::vector<MonthCell> read_table(platform::Table& t, int n);

/// The official index table of area 1, every column, in memory.
[[nodiscard]] indices::IndexTable read_official(Program& p);

/// ESTOURO3: a coefficient over the limit of `IND_0n` shows " Limite do Índice Excedido
/// (9.999.999.999,9999) " on the message row and in a timed notice, then " Possivelmente
/// os Índices cadastrados não estão corretos ! ", and gives true (the caller then writes
/// no coefficient). `MIND` takes the coefficient.
bool ESTOURO3(Program& p, double coef);
/// The message row and the two notices of ESTOURO3.
void limit_notices(Program& p);

}  // namespace trq::exclusive
