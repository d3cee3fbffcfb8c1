// The last-query files of the calculators: numeric fields of 12 characters under
// `temp`, right-aligned, a point as decimal separator, a fixed number of decimals per
// field; a value too wide shows as 12 asterisks. Written whole with one 0x1A byte
// after the text; read back field by field, blanks and asterisks as 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "shared/program.h"

namespace trq {

/// One numeric field: its value and its decimals.
struct QueryField {
    double value = 0;
    int decimals = 0;
};

/// The text of a last-query file (without the 0x1A byte).
[[nodiscard]] std::string last_query_text(const std::vector<QueryField>& fields, std::string_view tail = {});

/// `temp\<name>`, as the program holds the name of a last-query file.
[[nodiscard]] std::string query_path(std::string_view name);

/// Writes `temp\<name>` whole (text, then 0x1A) and commits the open tables.
std::error_code write_last_query(Program& p, std::string_view name, const std::vector<QueryField>& fields,
                                 std::string_view tail = {});

/// The content of `temp\<name>`, nothing when it does not exist.
[[nodiscard]] std::optional<std::string> read_last_query(const Program& p, std::string_view name);

/// Field k (from 0): the number in the 12 characters from character 12k; leading
/// blanks skipped, asterisks or an empty text read 0.
[[nodiscard]] double query_field(std::string_view text, int k);

/// Whether every value fits its field (a result that does not is refused).
[[nodiscard]] bool query_fits(const std::vector<QueryField>& fields);

}  // namespace trq
