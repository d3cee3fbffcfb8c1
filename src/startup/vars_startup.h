// Public variables of the start-up and the main menu.
#pragma once

namespace trq {

struct StartupVars {};

}  // namespace trq
