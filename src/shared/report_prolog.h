// The two RTF prologs every report starts with: Windows-1252, Portuguese (Brazil),
// fonts 0 Times New Roman, 1 Arial, 3 Tahoma, 4 Courier New, the 16 colours, the page
// header with the page fields and the page footer with the user's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"

namespace trq {

/// Portrait prolog: 78 lines at column 0, rows `MLINHA` to `MLINHA` + 77, `MLINHA` left
/// at the last. The paper follows `LI_NHAS` ("74" A4, "26" A4 turned sideways, "80" A4
/// narrow margins, "81" Letter narrow margins, any other Letter); the page header shows
/// the worksheet (`OP` 1, `OP34` below 4), the index series (`OP` 2, `OP6` 2) or the
/// program's name. Every paragraph takes an exact line height with which `page_lines`
/// lines (0: the normal print's count for the paper) fit the page; the body that follows
/// stands in an open group, which the report's closing "}}" closes with the document.
/// The page footer's two fields keep empty results. Sets `N` to 0.
/// Pre: output routed into the report file.
void CONF(Program& p, int page_lines = 0);

/// Landscape prolog of the summary print: 27 lines at rows `MLINHA` to `MLINHA` + 26
/// (lines 2-5 at column `N`, the others at 0), `MLINHA` left at the last. A4 when `OP41`
/// is 2, Letter otherwise. Ends inside an open Courier New group. The exact line height
/// fits `page_lines` lines to the page (0: `LIM_LIN` + 4).
void CONF2(Program& p, int page_lines = 0);

/// The lines of each prolog for the current variables, as CONF and CONF2 write them.
[[nodiscard]] std::vector<std::string> conf_lines(const Publics& v, int page_lines = 0);
[[nodiscard]] std::vector<std::string> conf2_lines(const Publics& v, int page_lines = 0);

/// The exact line height, in twips, with which `page_lines` lines and one spare fit a
/// page body of `body_height` twips (between 3 and 12 points).
[[nodiscard]] int prolog_line_twips(int body_height, int page_lines);

/// The lines a portrait page of the paper code is given when its report names none: the
/// normal print's count and three more for its head and rules.
[[nodiscard]] int default_page_lines(std::string_view li_nhas);

}  // namespace trq
