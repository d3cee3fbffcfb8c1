// The column rebuilds of the start-up and the option screens, and the Selic accumulation,
// as routines over work area 1: each reads only the columns its rebuild works on.
#include <algorithm>
#include <array>

#include "indices/rebuilds.h"
#include "indices/selic.h"
#include "indices/ui/detail.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;
using indices::Col;
using indices::IndexOptions;
using indices::IndexTable;
using indices::SelicMode;
using indices::detail::change_index_table;
using indices::detail::timed_notice;

namespace {

// Each list names the columns that one rebuild works on, those it reads as well as those it fills.
// A rebuild that comes to need another column must have it added to its list.
constexpr std::array kSelicColumns{Col::VAR_J_FED, Col::IND_J_FED};
constexpr std::array kSavingsColumns{Col::VAR_POUP, Col::IND_POUP};
constexpr std::array kMixedPurgeColumns{Col::M_BTN_IPC2};
constexpr std::array kTrOrInpcColumns{Col::M_BTN_IPC2, Col::VAR_APADEC, Col::M_BTN_IPCR};
constexpr std::array kMixedChainColumns{Col::M_BTN_IPC2, Col::BTN_TRIPC2};
constexpr std::array kAccumulationColumns{Col::VAR_SELIC, Col::SELIC};

bool on(const std::string& flag) { return platform::equals_lit(flag, "S"); }

// The month of a target date "dd.mm.yyyy", or of a month "mm.yyyy".
std::optional<platform::Month> target_month(std::string_view target) {
    const std::string t = platform::trim(target);
    // The full date is tried first: "15.03.2001" gives 03/2001 here, while "03.2001" is no date
    // and goes on to the month form. A text that is neither gives no month.
    if (platform::is_valid_date_text(t)) return platform::Month::of(platform::Date::parse(t));
    return platform::Month::parse_mm_yyyy(t);
}

// What the walk of an accumulation leaves in its public variables.
void take_walk(Publics& v, const IndexTable& rows, int valued) {
    // Take a walk that values 02 to 04 with variations of 1.45 in 03 and 1.30 in 04. `SELIC` is
    // then 1 in 04, 2.30 in 03 and 3.75 in 02, so `CONT_SEL` is 3, `ACUM` 3.75 and `MVAR_SELIC`
    // 1.45.
    v.CONT_SEL = valued;
    // Both are reset first, so a walk that values no month leaves zeros and not the results of an
    // earlier target.
    v.ACUM = 0.0;
    v.MVAR_SELIC = 0.0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k][Col::SELIC] == 0.0) continue;
        v.ACUM = rows[k][Col::SELIC];   // the first valued month holds the largest sum
        // A month's sum takes in the variation of the month after it, so the last one added is in
        // the next row. With a single valued month the sum is the bare 1, nothing was added and
        // `MVAR_SELIC` stays 0.
        if (valued > 1 && k + 1 < rows.size()) v.MVAR_SELIC = rows[k + 1][Col::VAR_SELIC];
        break;
    }
}

}  // namespace

// The result is a copy of the flags at the time of the call; a flag changed afterwards needs a new
// call.
indices::IndexOptions index_options(const Publics& v) {
    IndexOptions o;
    o.selic = on(v.TX_SELIC) ? SelicMode::Simple : SelicMode::Compound;
    o.EXP_0687 = on(v.EXP_0687);
    o.EXP_0189 = on(v.EXP_0189);
    o.EXP_0490 = on(v.EXP_0490);
    o.EXP_0590 = on(v.EXP_0590);
    o.EXP_0291 = on(v.EXP_0291);
    o.EXP2_0687 = on(v.EXP2_0687);
    o.EXP2_0189 = on(v.EXP2_0189);
    o.EXP2_0289 = on(v.EXP2_0289);
    o.EXP2_0390 = on(v.EXP2_0390);
    o.EXP2_0490 = on(v.EXP2_0490);
    o.EXP2_0590 = on(v.EXP2_0590);
    o.EXP2_0291 = on(v.EXP2_0291);
    o.TRXINPC = on(v.TRXINPC);
    return o;
}

void clamp_update_date_to_selic(Program& p) {
    auto& v = p.pub;
    const auto limit = platform::Month::parse_mm_yyyy(v.MD('K'));
    // Both texts are checked before the date is parsed, so an empty or unfinished `MDATA2` is left
    // as it is.
    if (!limit || !platform::is_valid_date_text(v.MDATA2)) return;
    // With the limit month 06.2024, an `MDATA2` of 15.08.2024 becomes 30.06.2024, while 15.06.2024
    // stays.
    v.MDATA2 = indices::clamp_update_date(platform::Date::parse(v.MDATA2), limit).text();
}

void accumulate_selic(Program& p, std::string_view target, bool notice) {
    auto& v = p.pub;
    if (notice) timed_notice(p, " Ajustando a Tabela Selic para o vencimento " + std::string(target) + " ");
    const auto month = target_month(target);
    // A target that is no month empties the key, so `MPOS` does not keep the one of the previous
    // target.
    v.MPOS = month ? month->yyyymm() : std::string();
    // The column is rewritten even without a valid month: the zeros remove the sums of the
    // previous target, which would otherwise enter the next calculation.
    change_index_table(p, kAccumulationColumns, [&](IndexTable& rows) {
        int valued = 0;
        if (month)
            valued = indices::accumulate_selic(rows, *month);
        else
            for (auto& r : rows) r.set(Col::SELIC, 0.0);
        take_walk(v, rows, valued);
    });
    // Called for its effect alone, to leave work area 1 selected; the table it returns is not
    // needed.
    indices::detail::index_area(p);
}

void CORRIGE(Program& p) {
    const IndexOptions o = index_options(p.pub);
    change_index_table(p, kSelicColumns, [&](IndexTable& rows) {
        // The test needs the rows, so it stands inside the callback. Returning here leaves them
        // unchanged, and the notice appears only when a conversion follows.
        if (!indices::selic_needs_simple(rows, o)) return;
        timed_notice(p, " Convertendo a Taxa Selic para Juros Simples ! ");
        indices::rebuild_selic(rows, SelicMode::Simple);
    });
}

void CORRIGE2(Program& p) {
    const IndexOptions o = index_options(p.pub);
    change_index_table(p, kSavingsColumns, [&](IndexTable& rows) { indices::rebuild_savings(rows, o); });
}

// Changes only `M_BTN_IPC2`; the chained column `BTN_TRIPC2` follows it once CORRIGE7 has run.
void CORRIGE3(Program& p) {
    const IndexOptions o = index_options(p.pub);
    change_index_table(p, kMixedPurgeColumns, [&](IndexTable& rows) { indices::apply_mixed_purges(rows, o); });
}

void CORRIGE6(Program& p) {
    const IndexOptions o = index_options(p.pub);
    change_index_table(p, kTrOrInpcColumns, [&](IndexTable& rows) { indices::copy_tr_or_inpc(rows, o); });
}

// Takes no options, because the purges and the choice between TR and INPC are already in
// `M_BTN_IPC2`. It therefore has to run after CORRIGE3 and CORRIGE6.
void CORRIGE7(Program& p) {
    change_index_table(p, kMixedChainColumns, [&](IndexTable& rows) { indices::chain_mixed(rows); });
}

// Unlike CORRIGE, it rebuilds without looking at the mode or at the state of the column, so the
// caller must know that simple mode is in force.
void CONVERTE(Program& p) {
    timed_notice(p, " Convertendo a Taxa Selic para Juros Simples ! ");
    change_index_table(p, kSelicColumns,
                       [&](IndexTable& rows) { indices::rebuild_selic(rows, SelicMode::Simple); });
    p.con.clear(4, 0, 22, 79);
    const std::string color = "w+/b" + p.pub.BRILHO;
    p.con.set_color(color);
    p.con.clear(13, 11, 16, 70);
    p.con.frame(13, 11, 16, 70, platform::kDoubleFrame);
    p.con.say(14, 12, " TABELA DE INDICES CONVERTIDA PARA TAXA DE JUROS SIMPLES");
    p.con.say(15, 12, "    a partir de janeiro de 1996 (início da Taxa Selic)."_cp);
    TEMPO20(p);
    // Replaces the panel's colour, which would otherwise stay current for whatever is drawn next.
    COR_MENU(p);
}

}  // namespace trq
