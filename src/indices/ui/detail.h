// Helpers the index-table routines share: the work area of the index table, a change of
// the table read, made and written back whole or not at all, and the notices.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "indices/index_table.h"
#include "indices/options.h"
#include "indices/ui/index_file.h"
#include "platform/dbf/table.h"
#include "platform/ui/form.h"
#include "shared/program.h"

namespace trq::indices::detail {

/// Selects work area 1 and returns its table (`TABELASB`).
platform::Table& index_area(Program& p);

/// The notice of a refused write (two lines, Continuar button).
void show_refusal(Program& p, const Refusal& r);

/// Reads the index table, lets `change` work on its months and writes back what changed,
/// committing the table. A refused write shows its notice and leaves the table as it was.
/// `columns`: those the change needs (all when empty).
enum class TableChange { Unchanged, Written, Refused };
TableChange change_index_table(Program& p, std::span<const Col> columns, const std::function<void(IndexTable&)>& change);

/// A timed one-line notice (`TEXTO`, AVISO).
void timed_notice(Program& p, std::string_view text);

/// "S" when on, "N" when off.
[[nodiscard]] std::string flag_text(bool on);
/// A flag typed into a one-letter answer field: "S", "N" or a blank.
[[nodiscard]] bool yes_no_answer(const platform::FieldValue& v);

/// A text centred on a row in the current colour.
void say_centred(Program& p, int row, std::string_view text);

}  // namespace trq::indices::detail
