// The text conversions as the routines call them: accents stripped or turned into RTF
// escapes on the public MM1/MM2 pair, and the decimal comma of the rates in the reports.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

/// `MM1` loses its trailing blanks; `MM2` := `MM1` with the 32 accented letters replaced
/// by their plain letters (every other byte unchanged). Returns `MM2`.
std::string TIRA_AC(Program& p);

/// As TIRA_AC, each accented letter becoming its RTF escape ("Usuário" gives
/// "Usu\'e1rio"); `\`, `{`, `}` are escaped too and every other byte from 0x80 up becomes
/// its Windows-1252 escape (or '?'), so the text is safe in any report. Returns `MM2`.
std::string ACENTOS(Program& p);

/// A rate written with its field's width and decimals, with a decimal comma; an 8-byte
/// text whose last two digits are zero loses them ("  1.5000" gives "  1,50"); trailing
/// blanks go, leading ones stay. The result is the report's `TXT2`.
[[nodiscard]] std::string TROCA_PT(Program& p, std::string_view txt);

/// The annual-rate remark "(=12,68% ao ano)" of a rate written as text. The result is the
/// report's `TXT20`.
[[nodiscard]] std::string TROCA_PT0(Program& p, std::string_view txt0);

}  // namespace trq
