// Export and import of the two worksheet tables (PLAN_GER.DBF, PLAN_ESP.DBF) to and from
// the directory a backup letter stands for (UNIDADES.TXT): the file work without the
// screens. An import replaces the pair only whole: both sources are checked, copied under
// temporary names and verified, the current pair is kept as PLAN_GER.BAK/PLAN_ESP.BAK,
// and any failure on the way puts the old pair back.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "shared/work_tables.h"

namespace trq {

/// What is wrong with a file that should be a worksheet table of `layout` (CP850), or
/// nothing when it is one: a DBF header that agrees with itself and with the file, the
/// exact field list (names, types, widths, decimals, in order), and a deletion flag of
/// blank or "*" on every record.
[[nodiscard]] std::optional<std::string> worksheet_table_problem(const std::filesystem::path& file,
                                                                 std::span<const FieldLayout> layout);

/// The two tables, in the order they are copied.
enum class WorksheetFile { General, Records };   // PLAN_GER, PLAN_ESP
[[nodiscard]] std::string_view table_name(WorksheetFile f);

/// Copies one table of the program directory to the root of `target_dir` (replacing a
/// copy there atomically), keeping its file date, and checks the copy (size, content,
/// date). The error of the first step that failed.
std::error_code export_table(const std::filesystem::path& program_dir, const std::filesystem::path& target_dir,
                             WorksheetFile f);

/// The steps of an import, for the test seam.
enum class ImportStep { CopyGeneral, CopyRecords, KeepGeneral, KeepRecords, PlaceGeneral, PlaceRecords };

struct ImportOutcome {
    bool replaced = false;
    /// Why the import did not happen (CP850); empty when `replaced`.
    std::string problem;
    /// True when the old pair could not be put back after a failure (the .BAK files
    /// then hold it); the notice says so.
    bool restore_failed = false;
};

/// Test seam: called before each step; an error makes that step fail.
using ImportFault = std::function<std::error_code(ImportStep)>;

/// The journal an import keeps in the program directory while the pair is being swapped.
inline constexpr std::string_view kImportJournal = "PLAN_IMP.JNL";

/// At start-up: after an import stopped while the pair was being swapped (its journal is
/// there), puts the old pair back and removes the import's copies and the journal.
void settle_import(const std::filesystem::path& program_dir);

/// Replaces the program's pair by the pair in `source_dir`, as described above. Pre: the
/// tables are closed. Temporary copies are removed whatever happens.
ImportOutcome import_tables(const std::filesystem::path& program_dir, const std::filesystem::path& source_dir,
                            const ImportFault& fault = {});

}  // namespace trq
