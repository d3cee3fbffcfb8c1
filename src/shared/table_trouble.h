// Why a work table cannot be used, told to the user before the program ends: another
// copy holds it, it cannot be written (no permission, read-only filesystem), it is
// missing, it could not be created, or the engine refused it for another reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "shared/program.h"

namespace trq {

enum class TableTrouble {
    HeldByAnother,   // another program (another copy of this one) holds the file
    ReadOnly,        // no permission to write it, or its filesystem is read-only
    Missing,         // no such file
    Other,           // damaged, disk full, ...: the engine's own message says what
};

[[nodiscard]] TableTrouble classify(const platform::TableError& e);

/// A text as one line of a notice: a blank on each side, cut to fit the screen's boxes.
[[nodiscard]] std::string notice_line(std::string_view text);

/// The file name as a notice shows it ("PLAN_ESP.DBF").
[[nodiscard]] std::string file_label(const std::filesystem::path& file);

/// Tells why the table of work `area_number` in `file` cannot be used (the texts by
/// cause and by table), then " Este programa será fechado... " and the message row
/// "Programa concluído !"; ends the program at once (ProgramEnd, without the shutdown).
[[noreturn]] void end_for_table(Program& p, int area_number, const std::filesystem::path& file,
                                const platform::TableError& e);

/// A table that could not be created: a notice naming the file and the reason, then
/// the end as above.
[[noreturn]] void end_not_created(Program& p, const std::filesystem::path& file, const platform::TableError& e);

/// What to do about a table that did not get its part of a journal set aside (a notice line).
[[nodiscard]] std::string_view aside_advice();

/// A journal set aside by the start's recovery (it met a table in another state than the
/// one it was written for, or named no table of the program): what was not put in place,
/// and what to do. Nothing when the recovery set nothing aside.
void tell_journal_set_aside(Program& p, const platform::RecoveryReport& r);

/// The instruction screen for a missing index table or worksheet-header table (the last
/// index-table update was incomplete), then " Programa Fechado ! " and the end at once.
[[noreturn]] void end_with_update_instructions(Program& p);

}  // namespace trq
