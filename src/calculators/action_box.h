// What every financial calculator shares with its neighbours: the action box that
// follows a result (Nova Consulta, Imprimir, Sair and their variants) and the steps
// of a calculator's report (file name, writable test, route in, prolog, body,
// closing, route back, opening).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/program.h"
#include "shared/report_file.h"

namespace trq {

/// One item of an action box: its text (CP850, 16 characters) and its message.
struct ActionItem {
    std::string text;
    std::string message;
};

/// A single-line box with shadow and its items, one per row from `first_row` at
/// `col`; a click on the items' rows and columns chooses, one elsewhere shows the
/// items again (the first highlighted) and the box waits anew.
struct ActionBox {
    int top = 16, left = 31, bottom = 20, right = 48;
    int first_row = 17, col = 32;
    std::vector<ActionItem> items;
};

/// Nova Consulta, Imprimir, Sair at rows 17-19 of the box 16,31-20,48.
[[nodiscard]] ActionBox query_action_box();
/// The ledgers' box: " Mostar na Tela " in the place of Nova Consulta.
[[nodiscard]] ActionBox ledger_action_box();
/// Two items (Nova Consulta, Sair) at rows 18-19 of the box 17,31-20,48.
[[nodiscard]] ActionBox two_item_action_box();

/// Draws the box, shows " Selecione uma das Opções ! " and waits for a choice: arrows
/// and Enter, the first letter of an item, or a left click on it. Esc counts as the
/// last item (Sair). Returns the 1-based item.
int run_action_box(Program& p, const ActionBox& box);

/// The choices of the three-item boxes.
enum ActionChoice : int { kActionFirst = 1, kActionPrint = 2, kActionLeave = 3 };

/// The rows of a report body: each line at a later row and a column, texts on the
/// same row at further columns (blanks fill the gap, counted in bytes).
class ReportBody {
public:
    explicit ReportBody(Program& p, ReportWriter& w) : p_(p), w_(w) {}
    /// `text` at column `col`, `down` rows below the current one.
    void line(int col, std::string_view text, int down = 1);
    /// `text` on the current row at column `col`.
    void at(int col, std::string_view text);
    /// `text` right after what the current row holds.
    void add(std::string_view text);

private:
    Program& p_;
    ReportWriter& w_;
};

/// How a calculator's report is named and framed.
struct ReportSteps {
    std::string prefix;              // "jrsA": temp\jrsA0001.rtf, ...
    std::string extension = "rtf";
    bool writable_test = true;       // TESTE2 before anything is written
    bool rtf = true;                 // CONF prolog first and "}}" last
    bool open = true;                // handed to the shell when written whole
};

/// The report steps: `ARQ`/`ARQ2` by the first free number, the writable test (when
/// refused nothing is written and false returns), the route into the file, the prolog,
/// `body`, the closing "}}" one row below the last line, the route back, and the
/// opening through the shell. True when the file was written whole.
bool write_calculator_report(Program& p, const ReportSteps& steps, const std::function<void(ReportBody&)>& body);

/// The same steps into a file of a fixed name (`ARQ`/`ARQ2` as given).
bool write_calculator_report(Program& p, const ReportName& name, const ReportSteps& steps,
                             const std::function<void(ReportBody&)>& body);

}  // namespace trq
