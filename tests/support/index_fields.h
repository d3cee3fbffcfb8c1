// The fields of the index table (TABELASB) as the table engine creates them, for tests
// that lay the table out themselves.
#pragma once

#include <string>
#include <vector>

#include "indices/index_table.h"
#include "platform/dbf/table.h"

namespace trq::testing {

[[nodiscard]] inline std::vector<platform::FieldDecl> index_table_fields() {
    std::vector<platform::FieldDecl> out;
    for (const auto& c : indices::table_fields()) out.push_back({std::string(c.name), c.type, c.width, c.decimals});
    return out;
}

}  // namespace trq::testing
