// The routines of other subsystems that the main menu and the start-up call, in one
// table. An entry without a routine is a function this version does not have yet: a menu
// item that reaches it shows a timed notice and goes back to the menu, and a start-up
// step skips it. Wiring a routine is replacing its nullptr below by the routine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "account/impr3d.h"
#include "calculators/calculators.h"
#include "comparisons/comparisons.h"
#include "exclusive/ui/exclusive_routines.h"
#include "indices/ui/index_routines.h"
#include "indices/ui/table_print.h"
#include "maintenance/atualiz.h"
#include "maintenance/deletion.h"
#include "maintenance/record_screen.h"
#include "maintenance/search.h"
#include "maintenance/worksheet_screen.h"
#include "reports/normal_print.h"
#include "reports/summaries.h"
#include "reports/summary_print.h"
#include "shared/program.h"
#include "startup/clock_key.h"
#include "startup/hot_keys.h"
#include "startup/picker_entry.h"
#include "worksheet/consistency.h"
#include "worksheet/totals.h"
#include "worksheet/ui/wizard.h"

namespace trq {

enum class Later : std::uint8_t {
    // Worksheets: entry, picker, edits, recalculation, deletion, consultation, prints.
    JUROS, LEVANT3, LEVANT4, ATUALIZ, ATUALIZ1, ATUALIZ2, CONSIST, EXCLUSAO, LIMPARQ, PROCURAR,
    TRQMENU, TRQMENU1, IMPR1D, IMPRD, IMPR3D, GERALD,
    // Index table and exclusive tables.
    INDICES, TABAUT3, CONVERS, EXPURGOS, EXPURGO2, CORRIGE, CORRIGE2, CORRIGE3, CORRIGE4, CORRIGE6,
    CORRIGE7, ROTINA, TABELAS, ATU_TAB,
    // Calculators, comparisons and losses.
    PRICE_CL, PRICE_CC, SAC_CL, SAC_CC, COEF, CAP_FUT, CAP_MEN, CAP_MEN2, GAUSS, LEVANT2, JUROS1,
    PERDAS, JAM,
    Count
};

inline constexpr std::size_t kLaterCount = static_cast<std::size_t>(Later::Count);

struct LaterEntry {
    Later id;
    std::string_view name;
    void (*routine)(Program&);
};

/// Every entry in the order of Later; nullptr: not in this version.
inline constexpr std::array<LaterEntry, kLaterCount> kLaterRoutines{{
    {Later::JUROS, "JUROS", JUROS_EXCL},           {Later::LEVANT3, "LEVANT3", pick_worksheet},
    {Later::LEVANT4, "LEVANT4", LEVANT4}, {Later::ATUALIZ, "ATUALIZ", ATUALIZ},
    {Later::ATUALIZ1, "ATUALIZ1", ATUALIZ1}, {Later::ATUALIZ2, "ATUALIZ2", ATUALIZ2},
    {Later::CONSIST, "CONSIST", CONSIST},     {Later::EXCLUSAO, "EXCLUSAO", EXCLUSAO},
    {Later::LIMPARQ, "LIMPARQ", LIMPARQ},     {Later::PROCURAR, "PROCURAR", PROCURAR},
    {Later::TRQMENU, "TRQMENU", [](Program& p) { with_clock_key(p, TRQMENU); }},
    {Later::TRQMENU1, "TRQMENU1", [](Program& p) { with_clock_key(p, TRQMENU1); }},
    {Later::IMPR1D, "IMPR1D", IMPR1D},       {Later::IMPRD, "IMPRD", IMPRD},
    {Later::IMPR3D, "IMPR3D", IMPR3D},        {Later::GERALD, "GERALD", GERALD},
    {Later::INDICES, "INDICES", browse_indices}, {Later::TABAUT3, "TABAUT3", TABAUT3},
    {Later::CONVERS, "CONVERS", CONVERS},     {Later::EXPURGOS, "EXPURGOS", EXPURGOS},
    {Later::EXPURGO2, "EXPURGO2", EXPURGO2},  {Later::CORRIGE, "CORRIGE", CORRIGE},
    {Later::CORRIGE2, "CORRIGE2", CORRIGE2},  {Later::CORRIGE3, "CORRIGE3", CORRIGE3},
    {Later::CORRIGE4, "CORRIGE4", CORRIGE4},  {Later::CORRIGE6, "CORRIGE6", CORRIGE6},
    {Later::CORRIGE7, "CORRIGE7", CORRIGE7},  {Later::ROTINA, "ROTINA", ROTINA},
    {Later::TABELAS, "TABELAS", browse_exclusive}, {Later::ATU_TAB, "ATU_TAB", ATU_TAB},
    {Later::PRICE_CL, "PRICE_CL", PRICE_CL},   {Later::PRICE_CC, "PRICE_CC", PRICE_CC},
    {Later::SAC_CL, "SAC_CL", SAC_CL},       {Later::SAC_CC, "SAC_CC", SAC_CC},
    {Later::COEF, "COEF", COEF},           {Later::CAP_FUT, "CAP_FUT", CAP_FUT},
    {Later::CAP_MEN, "CAP_MEN", CAP_MEN},     {Later::CAP_MEN2, "CAP_MEN2", CAP_MEN2},
    {Later::GAUSS, "GAUSS", GAUSS},
    {Later::LEVANT2, "LEVANT2", [](Program& p) { LEVANT2(p, jr_udf_routine(p)); }},
    {Later::JUROS1, "JUROS1", [](Program& p) { JUROS1(p, jr_udf_routine(p)); }},
    {Later::PERDAS, "PERDAS", PERDAS},     {Later::JAM, "JAM", JAM},
}};

/// The routines one run calls: the table above, with any entry replaced (tests put
/// recording routines in place).
class Routines {
public:
    using Routine = std::function<void(Program&)>;

    Routines();
    void set(Later id, Routine routine);
    [[nodiscard]] bool has(Later id) const;
    [[nodiscard]] static std::string_view name(Later id);

    /// Runs the routine. Without one: the notice " Função não disponível nesta versão ! "
    /// and false, so the caller goes back to the menu.
    bool run(Program& p, Later id) const;
    /// Runs the routine when there is one; nothing at all otherwise (start-up rebuilds).
    void run_if_present(Program& p, Later id) const;

private:
    std::array<Routine, kLaterCount> routines_;
};

}  // namespace trq
