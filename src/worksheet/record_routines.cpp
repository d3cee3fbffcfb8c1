#include "worksheet/record_routines.h"

#include <algorithm>
#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/index_source.h"
#include "worksheet/limits.h"

namespace trq {

using namespace platform::literals;
using platform::Date;

namespace worksheet {

namespace {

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

bool exclusive_code(char code) { return code >= 'Q' && code <= 'T'; }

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
        if (r.currency) {
            v.MMOEDA = r.currency->name;
            v.SIMBOLO = r.currency->symbol;
        }
        v.MMOEDA_PG = v.MMOEDA;
        v.MSIMB_PG = v.SIMBOLO;
    }
    if (in.moratory == Moratory::Selic && r.ok()) v.MTAX_MORA = r.mora_rate;
    if (in.fine == Fine::Daily && r.ok()) {
        v.DIVISOR = r.divisor;
        v.MDIAS = r.fine_days;
        v.PERC = r.fine_rate;
    }
    if (r.gauss_annual != 0.0) {
        v.MTXJUROS = r.gauss_annual;
        v.MP = r.gauss_payment;
        v.MPND = r.gauss_weight;
    }
}

}  // namespace worksheet

namespace {

void failure_screen(Program& p, worksheet::RecordStatus status) {
    p.pub.MENS.clear();
    MENSAGEM(p);
    p.pub.TEXTO = std::string(worksheet::status_notice(status));
    AVISO3(p);
    p.con.clear(2, 0, 22, 79);
    p.con.move_cursor(2, 0);
}

// The correction factor on the record's grid row and the date updated to above the grid.
void progress_screen(Program& p) {
    const auto& v = p.pub;
    if (v.MFATOR < 1000.0) p.con.say(15 + v.N1, 70, platform::picture_text(v.MFATOR, "999.99999"));
    p.con.clear(12, 0, 12, 79);
    // Drawn on every record: the line put together in place, for the date it always holds.
    constexpr std::string_view label = "Atualizado até: "_cp;
    const std::string colors = "r/w" + v.BRILHO;
    std::array<char, 32> line;
    if (label.size() + v.MDT_ATUALIZ.size() <= line.size()) {
        std::copy(label.begin(), label.end(), line.begin());
        std::copy(v.MDT_ATUALIZ.begin(), v.MDT_ATUALIZ.end(), line.begin() + static_cast<std::ptrdiff_t>(label.size()));
        p.con.say(12, 52, std::string_view(line.data(), label.size() + v.MDT_ATUALIZ.size()), colors);
    } else {
        p.con.say(12, 52, std::string(label) + v.MDT_ATUALIZ, colors);
    }
    COR_MENU(p);
}

}  // namespace

worksheet::RecordStatus IND_VENC(Program& p) {
    const worksheet::RecordInput in = worksheet::record_input(p.pub);
    const worksheet::WorkAreaIndexSource official(p.db, area::TABELAS);
    const worksheet::WorkAreaIndexSource exclusive(p.db, area::EXCL);
    const worksheet::RecordResult r = worksheet::calculate_record(in, official, exclusive);
    worksheet::store_result(p.pub, in, r);
    p.db.select(worksheet::exclusive_code(in.index_code) ? area::EXCL : area::TABELAS);
    if (!r.ok()) {
        failure_screen(p, r.status);
        return r.status;
    }
    progress_screen(p);
    return r.status;
}

void ESTOURO(Program& p) {
    auto& v = p.pub;
    if (v.MCALCULO == "N") {
        v.MRESP = "N";
        return;
    }
    const worksheet::LimitCheck check = worksheet::check_limits(v.MJRS_COMP, v.MJRS_MORA, v.MVLR_PAGTO);
    for (const auto* found : {&check.interest, &check.total}) {   // the refusals where they lie, not copied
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
    if (auto d = worksheet::reform_divisor(Date::parse(p.pub.MDT_VENCTO))) p.pub.DIVISOR = *d;
    return p.pub.DIVISOR;
}

}  // namespace trq
