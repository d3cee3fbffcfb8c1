/*
 * Carries one record calculation between the public variables and the calculation's own
 * structures, in both directions. One routine turns flag letters and date texts into a
 * RecordInput; its counterpart writes a RecordResult back and leaves in MCALCULO whether the
 * calculation finished. The limit check reads MCALCULO first, so it has to run after the results
 * are stored. It can lower MRESP to "N" but never raises it.
 */
#include "worksheet/record_routines.h"

#include <string>

#include "platform/text/date.h"
#include "shared/dialogs.h"
#include "worksheet/limits.h"

namespace trq {

using platform::Date;

namespace worksheet {

namespace {

// An empty text gives a blank, which matches no flag letter, so an unset flag falls to the default
// of its reader: simple accrual, no moratory interest, no fine.
char first(const std::string& s) { return s.empty() ? ' ' : s[0]; }

Accrual accrual(const std::string& s) { return first(s) == 'C' ? Accrual::Compound : Accrual::Simple; }

Moratory moratory_kind(const std::string& s) {
    switch (first(s)) {
    case 'S': return Moratory::Own;
    case 'E': return Moratory::Selic;
    case 'M': return Moratory::Mixed;
    case 'G': return Moratory::Gauss;
    default: return Moratory::None;
    }
}

Fine fine_kind(const std::string& s) {
    switch (first(s)) {
    case 'S': return Fine::Percent;
    case 'E': return Fine::Daily;
    default: return Fine::None;
    }
}

}  // namespace

RecordInput record_input(const Publics& v) {
    RecordInput in;
    in.index_code = first(v.MINDC);
    in.due = Date::parse(v.MDT_VENCTO);
    in.cut_days = v.DESVIO;
    in.update = Date::parse(v.MDATA2);
    in.value = v.MVLR_VENCTO;
    in.comp_start = Date::parse(v.MINI_COMP);
    in.mora_start = Date::parse(v.MINI_MORA);
    in.comp_due = first(v.MDEV_COMP) == 'S';
    in.comp_rate = v.MTAX_COMP;
    in.comp_accrual = accrual(v.MESP_COMP);
    in.moratory = moratory_kind(v.MDEV_MORA);
    in.mora_rate = v.MTAX_MORA;
    in.mora_accrual = accrual(v.MESP_MORA);
    in.fine = fine_kind(v.MMULTA_DEVE);
    in.fine_percent = v.MMULTA_PERC;
    in.fees_due = first(v.MHON_DEVE) == 'S';
    in.fees_percent = v.MHON_PERC;
    // The default runs the other way from accrual(): a blank TX_SELIC means compound, while a
    // blank MESP_COMP means simple.
    in.selic = first(v.TX_SELIC) == 'S' ? indices::SelicMode::Simple : indices::SelicMode::Compound;
    return in;
}

void store_result(Publics& v, const RecordInput& in, const RecordResult& r) {
    if (!r.updated_to.empty()) v.MDT_ATUALIZ = r.updated_to.text();
    v.MMESES_ATRA = r.months_late;
    v.MCOEF_VC = r.coef_due;
    v.MCOEF_PG = r.coef_update;
    v.MFATOR = r.factor;
    v.MVLR_CORR = r.corrected;
    v.MMESES_COMP = r.comp_months;
    v.MMESES_MORA = r.mora_months;
    v.MMESES_05 = r.mora_half_months;
    v.MJRS_COMP = r.comp_percent;
    v.MJRS_MORA = r.mora_percent;
    v.MVLR_COMP = r.comp_amount;
    v.MVLR_MORA = r.mora_amount;
    v.MVLR_MULTA = r.fine_amount;
    v.MVLR_HONO = r.fees_amount;
    v.MVLR_PAGTO = r.total;
    v.MCALCULO = r.ok() ? "S" : "N";
    if (r.ok()) {
        // The currency of the date updated to, through the variables of MOEDA.
        v.MVENCTO = v.MDT_ATUALIZ;
        // Without a currency, MMOEDA and SIMBOLO keep their old values, and those are what
        // MMOEDA_PG and MSIMB_PG receive.
        if (r.currency) {
            v.MMOEDA = r.currency->name;
            v.SIMBOLO = r.currency->symbol;
        }
        v.MMOEDA_PG = v.MMOEDA;
        v.MSIMB_PG = v.SIMBOLO;
    }
    // MTAX_MORA is also an input of record_input, so for the other kinds the worksheet's rate
    // stays in place for the next record.
    if (in.moratory == Moratory::Selic && r.ok()) v.MTAX_MORA = r.mora_rate;
    if (in.fine == Fine::Daily && r.ok()) {
        v.DIVISOR = r.divisor;
        v.MDIAS = r.fine_days;
        v.PERC = r.fine_rate;
    }
    // A zero annual rate counts as no Gauss result: the three variables then keep what they held.
    if (r.gauss_annual != 0.0) {
        v.MTXJUROS = r.gauss_annual;
        v.MP = r.gauss_payment;
        v.MPND = r.gauss_weight;
    }
}

// Texts such as MDT_ATUALIZ and MCALCULO stay as they are, and so do the working values DIVISOR,
// MDIAS and PERC.
void zero_results(Publics& v) {
    v.MCOEF_VC = v.MCOEF_PG = v.MFATOR = v.MVLR_CORR = 0.0;
    v.MJRS_COMP = v.MJRS_MORA = v.MVLR_COMP = v.MVLR_MORA = v.MVLR_MULTA = v.MVLR_HONO = v.MVLR_PAGTO = 0.0;
    v.MMESES_ATRA = v.MMESES_COMP = v.MMESES_MORA = v.MMESES_05 = 0;
}

}  // namespace worksheet

void ESTOURO(Program& p) {
    auto& v = p.pub;
    if (v.MCALCULO == "N") {
        v.MRESP = "N";
        return;
    }
    const worksheet::LimitCheck check = worksheet::check_limits(v.MJRS_COMP, v.MJRS_MORA, v.MVLR_PAGTO);
    for (const auto* found : {&check.interest, &check.total}) {   // the refusals where they lie, not copied
        // Both limits can be exceeded in one record; the interest notices then come before those
        // of the total.
        if (!*found) continue;
        const worksheet::LimitRefusal& refusal = **found;
        v.MENS = refusal.message;
        MENSAGEM(p);
        v.TEXTO = p.expand(refusal.notice);
        AVISO3(p);
        v.TEXTO = refusal.second;
        AVISO3(p);
        v.MRESP = "N";
    }
}

double REFORMA(Program& p) {
    // Reads MDT_VENCTO as it stands, without the DESVIO days.
    if (auto d = worksheet::reform_divisor(Date::parse(p.pub.MDT_VENCTO))) p.pub.DIVISOR = *d;
    return p.pub.DIVISOR;
}

}  // namespace trq
