// The program's own temporary files that a stopped write left in its directory (a table
// or index file being replaced, the settings file, a journal), removed at start-up. Only
// names the program itself makes are touched.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trq {

/// Whether a file name is one of the program's temporaries: "." + own file + "." + six
/// letters or digits + ".tmp", or (as an older version named them) own table or index
/// file + "." + six letters or digits. Own files: the five tables, the index files, the
/// settings file, the journals and the notes of a deletion or a rewrite under way.
[[nodiscard]] bool is_own_temporary(const std::string& name);

/// Removes the program's temporaries from `dir`; returns the names removed.
std::vector<std::string> remove_leftovers(const std::filesystem::path& dir);

}  // namespace trq
