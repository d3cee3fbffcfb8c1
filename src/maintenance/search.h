// The search of worksheets by a part of a party's name: PROCURAR asks for the text,
// lists the worksheets whose plaintiff or defendant contains it (accents and case left
// aside) and makes the chosen one current; USERFUNC is the key callback of its list.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/pick_list.h"
#include "shared/program.h"

namespace trq {

namespace maintenance {

/// Whether `name` contains `wanted`, both compared without accents and in capitals.
/// `wanted` is already trimmed and stripped of accents.
[[nodiscard]] bool name_contains(std::string_view name, std::string_view wanted);

/// The 78-character list line of a header: number, plaintiff and defendant (24 each,
/// trimmed and filled with points), index name (11, "MISTO/MEDIA" for "OTN/BT...") and
/// the record count in 4.
[[nodiscard]] std::string search_line(std::string_view planilha, std::string_view autor, std::string_view reu,
                                      std::string_view indice, double registros);

/// The list heading of row 2, the party labels without their points.
[[nodiscard]] std::string search_heading(std::string_view plaintiff_label, std::string_view defendant_label);

}  // namespace maintenance

/// Planilha > Localizar. Without headers: "  Não há Planilhas cadastradas !  " and SEGUIR
/// "N". Esc at the question, no match, or the list left without a choice: the header
/// current before stays current and MPOSI unchanged. A line chosen: its header current,
/// MPOSI its position key, MPLANILHA its number.
void PROCURAR(Program& p);

/// The list's callback: the item number on row 20 while idle, the notices at the ends,
/// Esc abandons, Enter or a click selects (a click on the Esc label abandons),
/// a character jumps. `left_by_click` is set when the click on the Esc label abandoned.
platform::PickAnswer USERFUNC(Program& p, platform::PickState state, int item, int row,
                              bool* left_by_click = nullptr);

}  // namespace trq
