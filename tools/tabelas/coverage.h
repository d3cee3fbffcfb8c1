// The months each series of the index catalogue covers in a table: what the program's
// coverage scan shows (F6, the index-selection menu), listed for the README.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "indices/index_table.h"

namespace trq::tabelas {

struct Coverage {
    char code;
    std::string key;    // the letter in the index-selection menu
    std::string name;   // display name at start-up (UTF-8, trailing blanks removed)
    std::string purged_name;   // the name while a purge of the series is on, when its name
                               // follows the purge option (the savings: "POUP. c/EXP."); else empty
    std::string column;                           // the code's index column
    std::optional<platform::Month> first, last;   // first and last month with an index in the
                                                  // column of its coverage pair (C: code 0's)
};

/// One entry per official series of the catalogue (codes Q-T live in the exclusive
/// tables and are left out), in menu order; code C shares the coverage of code 0.
[[nodiscard]] std::vector<Coverage> coverage(const indices::IndexTable& rows);

/// The README lines of the coverage: "| J | MISTO/MEDIA | 0 | `BTN_TRIPCR` | 10.1964 | 08.2026 |",
/// "—" for a series without a month; a series with a purged name shows both, that one
/// first ("POUP. c/EXP. ou POUPANCA").
[[nodiscard]] std::string coverage_markdown(const std::vector<Coverage>& list);

}  // namespace trq::tabelas
