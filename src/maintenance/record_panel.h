// The detail panels of the consultation screens and their pieces: the list cell, the
// identification and conditions of a worksheet, the stored results of a record (DADOS8C)
// and the sums of one worksheet (SOMA). The texts are pure functions of the stored
// fields, so they are tested without a screen.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

namespace platform {
class Table;
}

namespace maintenance {

/// A worksheet header as the panels show it; blank and zero when there is none.
struct PanelHeader {
    std::string planilha, autor, reu, comarca, vara, autos, data, data2, indice, indc;
    std::string dev_comp, esp_comp, dev_mora, esp_mora, multa_deve, hon_deve, simb_pg;
    double tax_comp = 0, tax_mora = 0, multa_perc = 0, hon_perc = 0, registros = 0;
    double tot_corr = 0, tot_comp = 0, tot_mora = 0, tot_multa = 0, tot_hono = 0;
};

/// The current header of a PLAN_GER table (blank on the phantom record).
[[nodiscard]] PanelHeader read_header(const platform::Table& headers);

/// A currency symbol right-aligned in 4: 3 characters get one leading blank, 2 get two;
/// 1 or 4 characters stay as stored.
[[nodiscard]] std::string aligned_symbol(std::string_view symbol);

/// The index line of row 8 for the stored `INDICE` (the Selic mode `TX_SELIC` for the
/// mixed Selic index); without the Selic row when `with_selic` is false.
[[nodiscard]] std::string index_line(std::string_view indice, std::string_view tx_selic, bool with_selic = true);

/// The two coefficients as rows 17 and 18 show them (due month, update month) from column
/// `col`: index code B as a minimum wage with 2 decimals, A with 3 integer places and 8
/// decimals, every other code with 6 and 4, from column 25. When either does not fit its
/// code's form, both show with 7 integer places and 4 decimals (the table's indices have at
/// most 7) from column 26, a blank after the label and before column 41.
struct CoefficientTexts {
    int col = 25;
    std::string due, update;
};
[[nodiscard]] CoefficientTexts coefficient_texts(std::string_view indc, double coef_vc, double coef_pg);

/// Row 21: "Fator atualiz:" and the factor, or for code H "Conversor:"; the column of
/// the value in `col`. Empty when a coefficient is 0.
struct FactorLine {
    std::string label;
    int col = 0;
    std::string value;
};
[[nodiscard]] FactorLine factor_line(std::string_view indc, double coef_vc, double coef_pg);

/// The history as row 14 shows it: 9 characters in capitals, trailing blanks as "-".
[[nodiscard]] std::string history_text(std::string_view historico);

/// Accented small letters to capitals (the 15 of Portuguese), the rest unchanged.
[[nodiscard]] std::string capital_accents(std::string_view cp850);

/// Money as the panels show it: 12 integer digits with thousands points, 2 decimals.
[[nodiscard]] std::string money_text(double x);

/// The conditions rows 9 to 12 (rates, fine, fees) at column 11 of both panels; the
/// records screen adds the start dates of the interest.
void draw_conditions(Program& p, const PanelHeader& h, bool record_panel, std::string_view ini_comp,
                     std::string_view ini_mora);

/// The identification rows 4 to 6 and the index line of row 8.
void draw_identification(Program& p, const PanelHeader& h, bool with_selic);

/// The six value rows 13 to 18 from column 41: labels with the aligned symbol, values at 59.
void draw_values(Program& p, std::string_view simb_pg, double corr, double comp, double mora, double multa,
                 double hono);

/// The identification of header `h` into MAUTOR, MREU, MCOMARCA, MVARA, MAUTOS, MINDICE,
/// MINDC, MDATA and MDATA2.
void copy_header(Publics& v, const PanelHeader& h);

/// The row-23 counter at column 65: record number / record count, 5 wide each, "w/b".
void draw_counter(Program& p, int xn, int yn);

}  // namespace maintenance

/// The list cell of the current record of PLAN_ESP at `row` in the current colour, the
/// band of row 22, and the panel of the record with its worksheet's header (found by a
/// soft seek: the next worksheet's header when its own is missing). Sets MPLANILHA, XN,
/// YN and the copies of the fields; PLAN_ESP stays selected.
void DADOS8C(Program& p, int row);

/// The sums of worksheet MPLANILHA (corrected value, interest, fine, fees), shown over the
/// panel until a key; MPOSI := its position key, the record table on its first record.
void SOMA(Program& p);

/// MM1 trimmed; MM2 := MM1 with its accented small letters in capitals. Returns MM2.
std::string TR_MIN(Program& p);

}  // namespace trq
