// The program's entry routine and the helpers of its start-up: the operating-system tag,
// the program-directory rule, the date notice, the worksheet counts, the index-table
// update screen and the console title.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/date.h"
#include "shared/program.h"
#include "startup/program_exit.h"
#include "startup/routines.h"

namespace trq {

/// The whole run: the start-up, then the main menu loop until the program ends. Returns
/// how it ended; nothing is left to do but leave the process. A start-up refusal (wrong
/// directory, read-only index table, another copy running) ends it without writing the
/// settings file and without creating or opening any table.
RunEnd MAIN(Program& p);
/// The same with the routines of the other subsystems taken from `routines`.
RunEnd MAIN(Program& p, const Routines& routines);

/// `NC` from the operating system's description (see platform_os_tag).
void INF1(Program& p);
/// The tag of a Windows-style description `cos`: the first position of the text at which
/// one of the known patterns begins decides ("Windows XP 5.1.2600" gives "XP", from the
/// letters XP before the version); "?" when no position matches; `current` unchanged
/// when the text is empty or blank.
[[nodiscard]] std::string os_tag(std::string_view cos, std::string_view current = "*");
/// On this platform: "Linux" for a description that names Linux, otherwise os_tag.
[[nodiscard]] std::string platform_os_tag(std::string_view description, std::string_view current = "*");

/// What the program-directory rule looks at.
struct DirectoryFacts {
    std::string name;           // the directory's own name (last component)
    bool program_here = false;  // the running executable lies in it
    bool network = false;       // it lies on a network filesystem
};
enum class DirectoryRule {
    Silent,     // its name begins with TRQ (any case)
    Local,      // the program is in it: notice "será aberto no diretório"
    Network,    // the program is in it, on the network: notice "será aberto na rede"
    Refused,    // the program is elsewhere: refusal
};
[[nodiscard]] DirectoryRule directory_rule(const DirectoryFacts& facts);
[[nodiscard]] DirectoryFacts directory_facts(const Program& p);
/// The rule applied: a timed notice for Local and Network, the refusal and the end of
/// the program (ProgramFinished, RunEnd::Refused) for Refused.
void INF_DRV(Program& p);

/// " Data do Micro: Segunda, 21 de Dezembro de 2026 ! " for 21.12.2026.
[[nodiscard]] std::string date_notice_text(const platform::Date& d);
/// `DAT_HOJE` := today, and the date notice (AVISO).
void DATA3(Program& p);

/// `CONT_REG` and `CONT_PLA` from work area 2 in order 1; `MPLANILHA` := the last
/// worksheet's number ("0000-00" without records); commits the tables.
void PESQPLA(Program& p);

/// `DIVULGA` from a publication calendar for the last month `month` (1-12) of the mixed
/// series: the date of slot month + 1; empty when the slot is missing or not a date.
[[nodiscard]] std::string publication_date(std::string_view calendar, int month);

/// The index-table update screen; on Sim the update page opens and the program ends
/// through FECHA (with `OP6` := 8); on Não or Esc it returns.
void TAB_ATUALIZ(Program& p);

/// The console window's title.
void SETCONSOLETITLE(Program& p, std::string_view title);

/// The orderly shutdown: the closing screen, the settings file written with the
/// clean-exit mark, the tables committed and closed; ends the program (ProgramFinished,
/// RunEnd::Orderly).
[[noreturn]] void FECHA(Program& p);

}  // namespace trq
