// The options dialog of the current-account report: the introduction, then one screen
// that asks every option of the print, each proposed from the worksheet's conditions,
// until the user confirms them (or leaves with Esc). Nothing is written back.
#pragma once

#include <string>

#include "account/ledger.h"
#include "shared/program.h"

namespace trq::account {

/// The menu positions of the dialog, kept from one pass to the next.
struct MenuPositions {
    int opcorr = 1, opjrscomp = 1, opjrsmora = 1, opcapitaliza = 1, opmulta = 1, ophono = 1, op39 = 1;
};

/// What the dialog starts from besides the options: the first due date, the stored
/// index name as the screen shows it, the stored moratory kind (Gauss shows a note).
struct DialogStart {
    std::string mprimeiro;
    std::string mesp;
    bool gauss = false;
    char code = '1';   // index code: H asks no correction
};

/// Runs the dialog on `o` (preset from the worksheet); true when the user confirmed,
/// false after Esc (`S` := 1). Sets the help context and `SEGUIR`.
bool options_dialog(Program& p, Options& o, const DialogStart& start);

/// `MESP`: the index name the dialog shows for a stored `INDICE`.
[[nodiscard]] std::string dialog_index_name(const std::string& indice);

/// The date of the first capitalisation that row 20 announces: day 01 of the month of
/// `start` plus 15 + 30 x `periodo` days.
[[nodiscard]] std::string first_capitalisation(const std::string& start, int periodo);

}  // namespace trq::account
