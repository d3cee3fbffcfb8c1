// The environment texts of the program directory: `UNIDADE` (empty here, there are no
// drive letters), `DIR_INST` (the absolute directory without its leading "/") and
// `DIR_NAME` (the absolute directory), all in CP850 for the screen.
#pragma once

#include <string>

#include "shared/program.h"

namespace trq {

/// `UNIDADE`, `DIR_INST` and `DIR_NAME` from the program directory.
void take_directory_names(Program& p);

/// The directory as the notices show it where the texts say "&UNIDADE\&dir_inst":
/// the absolute path ("/" + `DIR_INST`), or drive + "\" + directory when `UNIDADE` is set.
[[nodiscard]] std::string installation_path_text(const Program& p);

/// The program directory's absolute path as a CP850 text (from the environment, so it
/// is right before `DIR_INST` is taken too).
[[nodiscard]] std::string program_dir_text(const Program& p);

/// Whether the program directory lies on a network filesystem (the network path of the
/// screens).
[[nodiscard]] bool on_network_path(const Program& p);

}  // namespace trq
