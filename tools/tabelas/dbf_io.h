// The index table as a DBF file: written whole into a new file that replaces the old one
// only when complete, and read back for the checks. Also the empty event table.
#pragma once

#include <filesystem>
#include <span>

#include "indices/index_table.h"
#include "platform/dbf/header.h"
#include "platform/text/date.h"

namespace trq::tabelas {

/// The fields of `TABELASB` as the table engine creates them, from table_fields().
[[nodiscard]] std::vector<platform::FieldDecl> index_table_fields();

/// Writes `rows` as `file` (fields exactly per table_fields(), one record per month, the
/// header dated `stamp`). The table is written beside the target and renamed over it, so
/// an interrupted write leaves the old file. TableError when a value does not fit.
void write_index_table(const std::filesystem::path& file, const indices::IndexTable& rows,
                       const platform::Date& stamp);

/// Reads an index table file in its physical order; each value as its field holds it.
[[nodiscard]] indices::IndexTable read_index_table(const std::filesystem::path& file);

/// Creates an empty table of `fields` as `file` when there is none (an existing table is
/// the user's and stays). Returns whether it created one.
bool create_empty_table(const std::filesystem::path& file, std::span<const platform::FieldDecl> fields,
                        const platform::Date& stamp);

}  // namespace trq::tabelas
