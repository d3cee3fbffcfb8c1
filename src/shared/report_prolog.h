// The two RTF prologs every report starts with: Windows-1252, Portuguese (Brazil),
// fonts 0 Times New Roman, 1 Arial, 3 Tahoma, 4 Courier New, the 16 colours, the page
// header with the page fields and the page footer with the user's name.
#pragma once

#include <string>
#include <vector>

#include "shared/program.h"

namespace trq {

/// Portrait prolog: 78 lines at column 0, rows `MLINHA` to `MLINHA` + 77, `MLINHA` left
/// at the last. The paper follows `LI_NHAS` ("74" A4, "26" A4 turned sideways, "80" A4
/// narrow margins, "81" Letter narrow margins, any other Letter); the page header shows
/// the worksheet (`OP` 1, `OP34` below 4), the index series (`OP` 2, `OP6` 2) or the
/// program's name. Sets `N` to 0. Pre: output routed into the report file.
void CONF(Program& p);

/// Landscape prolog of the summary print: 27 lines at rows `MLINHA` to `MLINHA` + 26
/// (lines 2-5 at column `N`, the others at 0), `MLINHA` left at the last. A4 when `OP41`
/// is 2, Letter otherwise. Ends inside an open Courier New group.
void CONF2(Program& p);

/// The lines of each prolog for the current variables, as CONF and CONF2 write them.
[[nodiscard]] std::vector<std::string> conf_lines(const Publics& v);
[[nodiscard]] std::vector<std::string> conf2_lines(const Publics& v);

}  // namespace trq
