// The opening screen and the pieces of it that other screens draw again: the embossed
// two-tone frames, the user's label and name at the right of a status row, the hot-key
// line.
#pragma once

#include "shared/program.h"

namespace trq {

/// The opening screen from `DT_PROG`, `VARIA[7]`, `MINDICENN` and `BRILHO`: the status
/// rows 0 and 23, the raised panel with the block letters TRQ and the lower panel.
void TELA_ENT(Program& p);

/// A single-line frame that looks raised: top and right edges in "w+/w", left and
/// bottom in "n/w"; `sunken` swaps the two tones.
void embossed_frame(Program& p, int top, int left, int bottom, int right, bool sunken = false);

/// On `row`, from column 68 minus the length of the trimmed `MINDICENN`: the trimmed
/// `VARIA[7]`, ": ", the trimmed `MINDICENN` and a blank, in the current colour.
void show_user_name(Program& p, int row);

/// Row 19 of the opening picture in "n+/w", centred: the help-key line.
void show_hot_key_line(Program& p);

}  // namespace trq
