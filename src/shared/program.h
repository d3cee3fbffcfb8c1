// The one object every routine takes: the screen, the work areas, the public variables
// and the environment. Nothing of the program's state lives anywhere else.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/env.h"
#include "shared/publics.h"

namespace trq {

namespace platform {
class Console;
class Tables;
}  // namespace platform

struct Program {
    platform::Console& con;
    platform::Tables& db;
    Publics& pub;
    platform::Env& env;

    /// A message text with its `&name` placeholders replaced by the public variables.
    [[nodiscard]] std::string expand(std::string_view text) const;
};

}  // namespace trq
