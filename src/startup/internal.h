// Pieces the start-up, the main menu and the shutdown share: the web addresses, the
// title row, the help context, the status row, delivered documents and the refusal end.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"
#include "startup/hot_keys.h"

namespace trq {

/// The index-table update page the update screen opens (the program's own page, shown on
/// the status rows, is kProgramWebAddress of hot_keys.h).
inline constexpr std::string_view kUpdatePage = "https://www.trq.example/atualizacao/";

/// Row 1 blanked in "w+/r" plus `BRILHO` with the title centred, then the menu colours.
void show_title(Program& p, std::string_view title);
/// The help context; an empty part stays as it was.
void set_help(Program& p, std::string_view file, std::string_view line, std::string_view title);
/// Row 23 in "w/b": blanked, `left_text` from column 1, the user's label and name at
/// the right.
void status_row(Program& p, std::string_view left_text);
/// A delivered document opened through the shell (`SAI2` := "N" first); a missing one
/// gets a notice unless `quiet_when_missing`.
void open_document(Program& p, std::string_view arq, std::string_view arq2, bool quiet_when_missing = false);
/// A path for a box `room` bytes wide: cut at its start behind "..." when too long.
[[nodiscard]] std::string fit_path(std::string text, std::size_t room);
/// "hh:mm:ss" of the clock's local time.
[[nodiscard]] std::string time_text(const Program& p);

/// Whether `SEGUIR` is "S".
[[nodiscard]] bool go_on(const Program& p);

/// The end of a refused start: the closing screen without writing the settings file
/// (no table is open), then ProgramFinished with RunEnd::Refused.
[[noreturn]] void end_refused(Program& p);

}  // namespace trq

namespace trq {

/// The publication check of the index table (start-up): `MANO_C` and `DIVULGA` from the
/// calendar of the mixed series' last year, then the update installer and the age of the
/// table. Skipped when there is no calendar.
void publication_check(Program& p);

}  // namespace trq
