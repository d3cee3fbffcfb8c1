// What the program asks of its surroundings: its directory, the clock, and (as they
// land) the operating-system probes, the shell launcher and the printer route.
#pragma once

#include <filesystem>

#include "platform/text/clock.h"

namespace trq::platform {

struct Env {
    /// The installation directory the program runs in; every table and file lives here.
    std::filesystem::path dir;
    Clock& clock;
};

}  // namespace trq::platform
