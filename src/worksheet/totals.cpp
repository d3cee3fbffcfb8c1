/*
 * Recounts the worksheets: for each header it adds up the worksheet's records, checks the six sums
 * against the limits and writes count, totals and currency symbol back. The sums travel through
 * the public variables, where both the check and the header write read them, so they must be
 * stored there before either runs. MRESP carries the verdict of the check from one step to the
 * next. Sums that do not fit are stored as zeros and announced, and the recount goes on.
 */
#include "worksheet/totals.h"

#include <array>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;

namespace worksheet {

namespace {
constexpr double kTotalLimit = 999999999999.0;
constexpr double kNegativeLimit = 99999999999.0;
}  // namespace

// The sum is rounded before it is compared, since the rounded number is what gets stored:
// 999999999999.004 becomes 999999999999.00 and fits, 999999999999.01 does not.
bool total_fits(double sum) {
    const double stored = platform::round_to(sum, 2);
    if (stored > kTotalLimit) return false;
    // The negative limit is one digit shorter: 100000000000 fits, -100000000000 does not.
    return !(stored < 0.0 && -stored > kNegativeLimit);
}

WorksheetTotals sum_records(platform::Table& records, std::string_view planilha) {
    WorksheetTotals t;
    const auto f_plan = records.field(fld::PLANILHA);
    const std::array<platform::FieldId, 6> values{records.field(fld::VLR_CORR),  records.field(fld::VLR_COMP),
                                                  records.field(fld::VLR_MORA),  records.field(fld::VLR_MULTA),
                                                  records.field(fld::VLR_HONO),  records.field(fld::VLR_PAGTO)};
    const auto f_simb = records.field(fld::SIMB_PG);
    const std::string number = platform::pad_right(planilha, 7);
    records.seek(worksheet_key(planilha), true);
    // Stops at the first record of another worksheet, so the table must be in an order that keeps
    // a worksheet's records together; LEVANT4 sets it beforehand.
    for (; !records.eof() && records.view(f_plan) == number; records.skip()) {
        ++t.records;
        t.corr += records.get_number(values[0]);
        t.comp += records.get_number(values[1]);
        t.mora += records.get_number(values[2]);
        t.multa += records.get_number(values[3]);
        t.hono += records.get_number(values[4]);
        t.pagto += records.get_number(values[5]);
        // The symbol of the last record read wins.
        t.simb_pg = records.get_text(f_simb);
    }
    return t;
}

}  // namespace worksheet

void ESTOURO2(Program& p) {
    const auto& v = p.pub;
    // Only ever sets "N", so the caller must put "S" in MRESP first. It shows no notice itself.
    for (double sum : {v.MTOT_CORR, v.MTOT_COMP, v.MTOT_MORA, v.MTOT_MULTA, v.MTOT_HONO, v.MTOT_PAGTO})
        if (!worksheet::total_fits(sum)) p.pub.MRESP = "N";
}

namespace {

void keep_sums(Publics& v, const worksheet::WorksheetTotals& t) {
    v.CONTADOR = t.records;
    v.MTOT_CORR = t.corr;
    v.MTOT_COMP = t.comp;
    v.MTOT_MORA = t.mora;
    v.MTOT_MULTA = t.multa;
    v.MTOT_HONO = t.hono;
    v.MTOT_PAGTO = t.pagto;
    v.MSIMB_PG = t.simb_pg;
}

// The header's count, totals and symbol; with `fits` false the totals are cleared.
void write_header(platform::Table& h, const Publics& v, int records, bool fits) {
    // Rounding happens here, once per total; the sums in the public variables stay unrounded.
    auto total = [fits](double sum) { return fits ? platform::round_to(sum, 2) : 0.0; };
    // A count above the maximum is stored as the maximum. LEVANT4 treats that case as not fitting,
    // so the totals beside it are zeros.
    h.put_number(fld::REGISTROS, records > worksheet::kMaxRecordsInHeader ? worksheet::kMaxRecordsInHeader : records);
    h.put_number(fld::TOT_CORR, total(v.MTOT_CORR));
    h.put_number(fld::TOT_COMP, total(v.MTOT_COMP));
    h.put_number(fld::TOT_MORA, total(v.MTOT_MORA));
    h.put_number(fld::TOT_MULTA, total(v.MTOT_MULTA));
    h.put_number(fld::TOT_HONO, total(v.MTOT_HONO));
    h.put_number(fld::TOT_PAGTO, total(v.MTOT_PAGTO));
    h.put_text(fld::SIMB_PG, v.MSIMB_PG);
}

void tell_overflow(Program& p) {
    p.pub.TEXTO = p.expand(" Os totais da Planilha &MPLANILHA excedem o limite dos campos ! ");
    AVISO(p);
}

}  // namespace

void LEVANT4(Program& p) {
    auto& v = p.pub;
    v.TEXTO = " Aguarde o levantamento das Planilhas ! ";
    AVISO(p);
    platform::Table& records = p.db.area(area::PLAN1);
    platform::Table& headers = p.db.area(area::PLAN2);
    records.set_order(1);
    headers.set_order(1);
    // Every header recounted is one operation (a header already right is not written).
    platform::Transaction recount(p.db);
    for (headers.go_top(); !headers.eof(); headers.skip()) {
        // Set before the check because the overflow notice expands &MPLANILHA to name the
        // worksheet.
        v.MPLANILHA = headers.get_text(fld::PLANILHA);
        const worksheet::WorksheetTotals t = worksheet::sum_records(records, v.MPLANILHA);
        keep_sums(v, t);
        // Reset for every header; otherwise one overflow would clear the totals of all the
        // worksheets after it.
        v.MRESP = "S";
        ESTOURO2(p);
        const bool fits = platform::equals_lit(v.MRESP, "S") && t.records <= worksheet::kMaxRecordsInHeader;
        write_header(headers, v, t.records, fits);
        if (!fits) tell_overflow(p);
    }
    recount.commit();
    p.db.select(area::PLAN2);
}

}  // namespace trq
