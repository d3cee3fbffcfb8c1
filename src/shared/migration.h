// The one-time copy of a legacy worksheet table PLANILHA.DBF (header data repeated on
// every record) into the worksheet headers PLAN_GER and records PLAN_ESP.
//
// Every append is checked, and what was written is counted by reading the new tables
// back from disk; an attempt whose counts disagree is undone (both tables emptied) and
// repeated, three attempts in all. After the third the legacy table gets a free name
// beginning PLAN_ANT (PLAN_ANT.DBF, PLAN_ANT-1.DBF, ...), so no later start tries again.
// Success is announced only when both passes of one attempt were read back whole. Every
// outcome is appended to the journal copia.log.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "platform/text/clock.h"
#include "shared/program.h"

namespace trq {

/// Runs the migration when the legacy table has records and both new tables are empty;
/// uses work areas 1-3 and closes all tables when it ends.
void COPIADBF(Program& p);

/// Test seams of the migration.
struct MigrationHooks {
    /// Runs before every append with the name of the table appended to ("PLAN_GER" or
    /// "PLAN_ESP"); throwing a platform::TableError makes that append fail.
    std::function<void(std::string_view table)> before_append;
};
void copy_legacy_worksheets(Program& p, const MigrationHooks& hooks);

/// The journal of the migration in the program directory.
inline constexpr std::string_view kJournalName = "copia.log";

/// Appends one line to the journal: the text, two blanks, the date "dd.mm.yyyy", two
/// blanks, the time "hh:mm:ss", CR LF. Earlier lines stay as they are (an end-of-file
/// mark 0x1A after them is dropped); the line is synced to disk.
std::error_code append_journal(const std::filesystem::path& dir, const platform::Clock& clock, std::string_view text);

}  // namespace trq
