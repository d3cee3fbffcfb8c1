// The dialog layer every screen talks through: the message row, timed notices, notices
// with a Continuar button, yes/no questions, box shadows, the menu colours and the fixed
// delays. Texts come from the dialog variables the caller fills; results go back there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"

namespace trq {

/// A colour string with the screen-intensity suffix `BRILHO` appended ("w+/b" + "+*").
[[nodiscard]] std::string bright(const Program& p, std::string_view colors);

/// Message row: menu colours, row 24 blanked and `MENS` centred on it.
void MENSAGEM(Program& p);
/// `MENS` := text, then MENSAGEM.
void MENSAGEM(Program& p, std::string_view text);
/// Menu colours: `CORMENU` from `BRILHO`, and the screen colour set to it.
void COR_MENU(Program& p);

/// Timed one-line notice of `TEXTO` at rows 16-20 (3 s while `APRES` is "S", else 1.5 s);
/// a key or click ends it early and is consumed; the type-ahead is then emptied.
void AVISO(Program& p);
/// `TEXTO` := text, then AVISO.
void AVISO(Program& p, std::string_view text);
/// As AVISO at the caller's `LES`, for 1 s, without emptying the type-ahead.
void AVISO3(Program& p);
/// Timed two-line notice of `TEXTO` and `TEXTO2` in a double frame at rows 15-20.
void MENS9(Program& p);

/// The Continuar button at row 24, column 67, with `message` centred on the message row:
/// Enter, C, Esc or a left click anywhere end it; `SEGUIR` gets 0 after Esc, 1 otherwise.
void CONTINUAR(Program& p, std::string_view message = "Clique em Continuar ou Pressione <Enter> ...");

/// Notices with a Continuar button; `SEGUIR` gets 0 after Esc, 1 otherwise.
void MENS4(Program& p);   // TEXTO, TEXTO2
void MENS6(Program& p);   // TEXTO1-TEXTO3
void MENS7(Program& p);   // TEXTO0-TEXTO3, sized by TEXTO1-TEXTO3

/// `text` as the lines of a notice box: broken at blanks into lines of at most 72
/// characters, each with a blank on either side; at most `rows` of them, the last cut with
/// "..." when the text does not fit.
[[nodiscard]] std::vector<std::string> notice_rows(std::string_view text, std::size_t rows);
/// A failure told whole: `cause` on as many rows as it needs (up to three), then `outcome`
/// on the last row (MENS4, MENS6 or MENS7).
void tell_cause(Program& p, std::string_view cause, std::string_view outcome);
/// A failure told under its headline: `headline` on the first row, then `cause` on one row,
/// or two where one does not hold it (MENS4 or MENS6).
void tell_failure(Program& p, std::string_view headline, std::string_view cause);

/// Yes/no questions: 1 Sim, 2 Não, 0 Esc, also left in `CONFIRMA`.
int CONFIRMA(Program& p, std::string_view question);
int CONFIRM3(Program& p, std::string_view question);
int CONFIRM4(Program& p, std::string_view question);
int CONFIRM8(Program& p, std::string_view question);

/// Shadow of a box, the two columns to its left and the row below it darkened; false
/// (nothing drawn) when the box's left column is below 2 or its bottom row above 22.
bool SOMBRA(Program& p, int top, int left, int bottom, int right);
/// Shadows of the notice (five rows) and question (six rows) boxes at `LES`, `CES`.
void SOMBRA4(Program& p);
void SOMBRA5(Program& p);

/// Fixed delays: TEMPO01 never ends early (keys stay typed ahead); the others end on a
/// key or left click, which is consumed.
void TEMPO01(Program& p);
void TEMPO03(Program& p);
void TEMPO05(Program& p);
void TEMPO10(Program& p);
void TEMPO20(Program& p);
void TEMPO40(Program& p);

}  // namespace trq
