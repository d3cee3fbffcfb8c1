// The worksheet picker as the menu calls it: F2 opens the clock page while the list waits.
#pragma once

#include "shared/program.h"

namespace trq {

/// LEVANT3 with F2 bound to HORA_DIA for as long as it runs (an F2 bound before is left
/// alone).
void pick_worksheet(Program& p);

}  // namespace trq
