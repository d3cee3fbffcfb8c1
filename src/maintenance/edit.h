// The worksheet edit's pieces that the frame and the record pass share.
#pragma once

#include <cstdint>
#include <optional>

#include "maintenance/pass.h"
#include "shared/program.h"
#include "platform/dbf/tables.h"

namespace trq::maintenance {

/// How one record of mode C ended.
enum class Edited {
    Stored,    // rewritten whole
    Refused,   // the calculation refused it: stored values kept
    End,       // the user's own 0, refused date or abandon: the edit ends here
};

/// Mode C on the current record of PLAN_ESP (loaded, its line on the grid): each field
/// asked with the stored value first, the record computed at MDATA2 and rewritten whole.
Edited edit_record(Program& p, bool first_question);

/// Mode E on the current record: shown, computed without storing, and marked deleted on
/// Sim. Nothing when answered Não; false after Esc (the pass stops).
bool offer_deletion(Program& p);

/// The record pass of modes B, C, E and the mode without questions; `only` the physical
/// record of the single-record mode. One operation: it commits `edit` (the transaction of
/// the edit that changed the header too) or its own.
void record_pass(Program& p, char mode, std::optional<std::uint32_t> only, platform::Transaction* edit = nullptr);

}  // namespace trq::maintenance
