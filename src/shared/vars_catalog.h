// Public variables of the index catalogue: the display names of the series, their coverage
// months, the current index choice, the captions of the index menu and the help context
// that every screen sets before it works.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shared/catalog.h"
#include "shared/text_vars.h"

namespace trq {

struct CatalogVars {
    CatalogVars() { set_start_up_names(); }

    // Display names of the official series (codes 1-9; A, B, D-J, L-N, P) and of the four
    // exclusive tables (Q-T). Texts of fixed width keep their trailing blanks.
    std::string MINDICEN1, MINDICEN2, MINDICEN3, MINDICEN4, MINDICEN5, MINDICEN6, MINDICEN7, MINDICEN8, MINDICEN9;
    std::string MINDICE11, MINDICE12, MINDICE13, MINDICE14, MINDICE15, MINDICE16, MINDICE17, MINDICE18, MINDICE19,
        MINDICE20, MINDICE21, MINDICE22, MINDICE23;
    std::string NOM_IND1, NOM_IND2, NOM_IND3, NOM_IND4;

    // The current index choice.
    int OP2 = 1;                 // menu position 1-28; 0 when the menu was abandoned
    std::string MINDC;           // index code
    std::string MINDICE;         // display name
    std::string MDATA4;          // first covered day, dd.mm.yyyy
    std::string MDATA3;          // last covered day, dd.mm.yyyy

    int OP3 = 1;                 // highlighted item of the Planilha sub-menu
    std::string XX;              // savings purge caption of the index menu
    std::string XY;              // mixed-index purge caption of the index menu
    std::string TX_SELIC = " ";  // Selic mode: "S" simple, "C" compound

    // Help context: help text file, the line its text starts at (a number as text), title.
    std::string ARQ_AJUDA, LIN_AJUDA, TIT_AJUDA;

    /// Coverage months "mm.yyyy" of a code: `MT`x first, `MD`x last. C reads the pair of
    /// 0 and K is the Selic window (`MTK`, `MDK`); std::invalid_argument for any code
    /// without a pair.
    [[nodiscard]] std::string& MT(char code) { return first_[slot(code)]; }
    [[nodiscard]] const std::string& MT(char code) const { return first_[slot(code)]; }
    [[nodiscard]] std::string& MD(char code) { return last_[slot(code)]; }
    [[nodiscard]] const std::string& MD(char code) const { return last_[slot(code)]; }

    /// The display name of a series: its variable, or the fixed name of positions 10 and 13.
    [[nodiscard]] std::string display_name(const CatalogEntry& e) const;
    /// The display-name variable of an entry; std::invalid_argument for a fixed name.
    [[nodiscard]] std::string& name_variable(const CatalogEntry& e);
    /// Every display-name variable back to its start-up value.
    void set_start_up_names();

    /// Text value of one of these variables by name (any case), `MT`x/`MD`x included.
    [[nodiscard]] std::optional<std::string> find_text(std::string_view name) const;
    static TextVarList<CatalogVars> text_vars();

private:
    [[nodiscard]] static std::size_t slot(char code);

    std::array<std::string, kCoverageCodes.size()> first_{};
    std::array<std::string, kCoverageCodes.size()> last_{};
};

}  // namespace trq
