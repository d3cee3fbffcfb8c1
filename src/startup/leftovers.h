// The program's own temporary files that a stopped write left in its directory (a table
// or index file being replaced, the settings file, the import's journal), removed at
// start-up. Only names the program itself makes are touched; the tables' journal TRQ.JNL
// is no temporary (it stays from run to run).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trq {

/// Whether a file name is one of the program's temporaries: "." + own file + "." + six
/// letters or digits + ".tmp", or (as an older version named them) own table or index
/// file + "." + six letters or digits. Own files: the five tables, the index files, the
/// settings file and the import's journal and copies.
[[nodiscard]] bool is_own_temporary(const std::string& name);

/// Whether a file name is a temporary of the whole-file writer: "." + any name + "." +
/// six letters or digits + ".tmp" (in the program's temp folder every file is its own:
/// reports, the calculators' last queries, the run logs).
[[nodiscard]] bool is_writer_temporary(const std::string& name);

/// Removes the program's temporaries from `dir` and the writer's from its temp folder;
/// returns the names removed (those of the temp folder after "temp/").
std::vector<std::string> remove_leftovers(const std::filesystem::path& dir);

}  // namespace trq
