/*
 * Recomputes stored worksheet records one at a time and rewrites them, and draws the rows, bar and
 * notices that go with such a run. State passes through the public variables of Program and
 * through the current records of two tables, so the header must be current and loaded before
 * records are recomputed. recompute_record loads a record, draws its line, turns away one without
 * usable data, settles the interest starts and hands over to compute_and_store, which writes only
 * once calculation and check have both accepted. The Outcome tells refused records from skipped
 * ones, the two counts the closing notice adds up.
 */
#include "maintenance/pass.h"

#include <string_view>
#include <utility>

#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/dbf/field_slot.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/catalog.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_routines.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/ind_venc.h"
#include "worksheet/ui/wizard.h"

namespace trq::maintenance {

using namespace platform::literals;
using platform::Date;
using platform::Key;

bool seek_header(Program& p) {
    platform::Table& t = p.db.area(area::PLAN2);
    t.set_order(1);
    return t.seek(worksheet_key(p.pub.MPLANILHA));
}

void load_header(Program& p) { worksheet::load_header_fields(p); }

// Labels go first and values over them, so the order of the calls matters. On row 3 the label text
// carries nine blanks after "Planilha n°:", and the number lands in them at column 15, which
// leaves eight columns before the next label at 23. The two short labels of row 5 are cut to five
// characters so that, with the colon, they end before the values at columns 41 and 52.
void identification_block(Program& p, bool capitals) {
    const auto& v = p.pub;
    const auto& lab = v.VARIA;
    auto shown = [capitals](const std::string& s) { return capitals ? platform::upper(s) : s; };
    p.con.say(3, 2, std::string("Planilha n°:         "_cp) + platform::rtrim(lab[2]) + ":");
    p.con.say(3, 15, v.MPLANILHA);
    p.con.say(4, 2, std::string(21, ' ') + platform::rtrim(lab[3]) + ":");
    p.con.say(5, 2, platform::rtrim(lab[4]) + ":" + std::string(21, ' '));
    p.con.say(5, 35, platform::rtrim(lab[5]).substr(0, 5) + ":");
    p.con.say(5, 45, platform::rtrim(lab[6]).substr(0, 5) + ":");
    p.con.say(3, 35, shown(v.MAUTOR));
    p.con.say(4, 35, shown(v.MREU));
    p.con.say(5, 13, shown(v.MCOMARCA));
    p.con.say(5, 41, v.MVARA);
    p.con.say(5, 52, v.MAUTOS);
}

void double_line(Program& p, int row) { p.con.say(row, 0, std::string(80, '\xCD')); }

void index_position(Program& p) {
    auto& v = p.pub;
    // An empty code counts as '0', which is not looked up and so ends at position 10, like a code
    // the catalog does not hold.
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    const CatalogEntry* e = code == '0' ? nullptr : catalog_by_code(code);
    v.OP2 = e != nullptr ? e->position : 10;
}

void title_row(Program& p, const std::string& title) {
    const std::string color = "w+/r" + p.pub.BRILHO;
    p.con.say(1, 0, std::string(80, ' '), color);
    p.con.say(1, platform::centre_column(title), title, color);
    COR_MENU(p);
}

bool comp_on(const Publics& v) { return v.MDEV_COMP.starts_with("S") && v.MTAX_COMP > 0.0; }

bool mora_start_on(const Publics& v, bool mixed) {
    // Only the first character decides, and an empty kind counts as N.
    const char k = v.MDEV_MORA.empty() ? 'N' : v.MDEV_MORA[0];
    return k == 'S' || k == 'E' || k == 'G' || (mixed && k == 'M');
}

void selic_step(Program& p, std::string& accumulated_for) {
    auto& v = p.pub;
    if (!v.MDEV_MORA.starts_with("E")) return;
    // The cut comes before the month is taken, so the month compared and accumulated is the one
    // the calculation will use. An empty accumulated_for, as at the start of a run, differs from
    // any real month and so forces the first accumulation.
    clamp_update_date_to_selic(p);
    const Date d = Date::parse(v.MDATA2);
    const std::string month = d.empty() ? std::string() : d.yyyymm();
    if (month.empty() || month == accumulated_for) return;
    accumulate_selic(p, v.MDATA2, false);
    accumulated_for = month;
}

KeptStarts load_record(Program& p) {
    auto& v = p.pub;
    const platform::Table& t = p.db.area(area::PLAN1);
    static platform::FieldSlot fls{fld::FLS}, due{fld::DT_VENCTO}, value{fld::VLR_VENCTO}, comp{fld::INI_COMP}, mora{fld::INI_MORA},
        hist{fld::HISTORICO}, symbol{fld::SIMB_VC};
    v.MFLS = static_cast<int>(t.get_number(fls.field(t)));
    v.MDT_VENCTO.assign(t.view(due.field(t)));
    v.MVLR_VENCTO = t.get_number(value.field(t));
    v.MINI_COMP.assign(t.view(comp.field(t)));
    v.MINI_MORA.assign(t.view(mora.field(t)));
    v.MHIST.assign(t.view(hist.field(t)).substr(0, 9));
    v.MSIMB_VC.assign(t.view(symbol.field(t)));
    v.DESVIO = 0;
    worksheet::zero_results(v);
    const Date update = Date::parse(v.MDATA2);
    KeptStarts kept;
    // Each start has two values: the one to write back and the one to count from. With due date
    // 10/03/2020, update date 31/12/2023 and a stored start of 15/06/2024, the kept start stays
    // 15/06/2024 while the variable becomes 10/03/2020. A start that is no date becomes the due
    // date before it is kept, so both values are then the due date.
    for (auto [start, keep] : {std::pair{&v.MINI_COMP, &kept.comp}, {&v.MINI_MORA, &kept.mora}}) {
        const Date d = Date::parse(*start);
        if (d.empty()) *start = v.MDT_VENCTO;
        *keep = *start;
        if (d > update) *start = v.MDT_VENCTO;
    }
    return kept;
}

bool can_compute(const Publics& v) { return !Date::parse(v.MDT_VENCTO).empty() && v.MVLR_VENCTO != 0.0; }

// The date is tested first for the message, so a record with both a bad due date and a zero value
// is reported for its date.
bool computable(Program& p) {
    auto& v = p.pub;
    if (can_compute(v)) return true;
    v.TEXTO = " Planilha " + v.MPLANILHA + ", Registro " + std::to_string(v.MFLS) + ": ";
    v.TEXTO += Date::parse(v.MDT_VENCTO).empty() ? std::string("vencimento inválido"_cp) : std::string("valor 0,00");
    v.TEXTO += " ! ";
    v.TEXTO2 = std::string(" O Registro não foi atualizado; corrija-o em Editar. "_cp);
    MENS9(p);
    return false;
}

// Dashes stand for a start whose charge is off, even though the variable may still hold a date.
void grid_line(Program& p, bool mixed) {
    const auto& v = p.pub;
    const int row = worksheet::grid_row(v);
    p.con.clear(row, 0, row, 79);
    p.con.say(row, 1, platform::picture_text(v.MFLS, "99999"));
    p.con.say(row, 8, v.MDT_VENCTO);
    p.con.say(row, 20, v.MSIMB_VC);
    p.con.say(row, 26, platform::picture_text(v.MVLR_VENCTO, "999,999,999,999.99"));
    constexpr std::string_view no_start = "----------";
    p.con.say(row, 46, comp_on(v) ? std::string_view(v.MINI_COMP) : no_start);
    p.con.say(row, 58, mora_start_on(v, mixed) ? std::string_view(v.MINI_MORA) : no_start);
    p.con.say(row, 70, v.MHIST);
}

Outcome compute_and_store(Program& p, bool whole, bool header_dates, const std::function<void()>& between) {
    auto& v = p.pub;
    if (IND_VENC(p) != worksheet::RecordStatus::Done) {
        // Its notice cleared rows 2-22: the grid heading comes back for the next record.
        worksheet::grid_heading(p);
        return Outcome::Refused;
    }
    // This hook may change the variables that put_record writes without affecting the results
    // already computed; recompute_record uses it to put the kept starts back.
    if (between) between();
    // The answer is preset to "S", so the record goes on unless ESTOURO leaves something else
    // there.
    v.MRESP = "S";
    ESTOURO(p);
    if (v.MRESP != "S") return Outcome::Refused;
    platform::Table& t = p.db.area(area::PLAN1);
    if (auto wide = worksheet::put_record(t, v, whole ? worksheet::RecordPart::Whole : worksheet::RecordPart::Results)) {
        v.TEXTO = std::string(" Registro não regravado: o resultado de "_cp) + std::string(*wide) + " excede o campo ! ";
        AVISO3(p);
        return Outcome::Refused;
    }
    // The header dates move only after the record itself is written, so a refused record leaves
    // them as they were. They go to whichever header is current, so it must be that of this
    // worksheet.
    if (header_dates) {
        static platform::FieldSlot data{fld::DATA}, data2{fld::DATA2};
        platform::Table& h = p.db.area(area::PLAN2);
        h.put_text(data.field(h), p.env.clock.today().text());
        h.put_text(data2.field(h), v.MDATA2);
    }
    return Outcome::Stored;
}

Outcome recompute_record(Program& p, const RecordRules& rules) {
    auto& v = p.pub;
    const KeptStarts kept = load_record(p);
    // Drawn before the checks and before the day is cut, so a skipped record still shows on the
    // grid, with its due date as stored.
    grid_line(p, rules.mixed_start);
    if (!computable(p)) return Outcome::Skipped;
    worksheet::cut_day(p);
    const Date update = Date::parse(v.MDATA2);
    // As the wizard: a charge that is not due computes from no start date (its months stay
    // 0); the start stored is then the due date.
    if (!comp_on(v)) v.MINI_COMP.clear();
    // Only kind N clears the start. Kind M keeps its start here even when mixed_start is off.
    if (v.MDEV_MORA.starts_with("N")) v.MINI_MORA.clear();
    // The starts are dates already (load_record put the due date in place of any other
    // text), so their re-entry loops would ask nothing; one still after the update date
    // (a record due after it) is the due date as cut.
    if (comp_on(v) && Date::parse(v.MINI_COMP) > update) v.MINI_COMP = v.MDT_VENCTO;
    if (mora_start_on(v, rules.mixed_start) && Date::parse(v.MINI_MORA) > update) v.MINI_MORA = v.MDT_VENCTO;
    // Computed, the record is written with the starts it keeps, not the ones this run
    // counted from: a start typed after this update date counts from itself again in a
    // run to a later date, and the start of a charge that is off is there when it is on.
    return compute_and_store(p, false, rules.header_dates, [&v, &kept] {
        v.MINI_COMP = kept.comp;
        v.MINI_MORA = kept.mora;
    });
}

void inconsistent_notice(Program& p) {
    auto& v = p.pub;
    v.TEXTO = " Atenção: Esta Planilha ficou inconsistente."_cp;
    v.TEXTO2 = " Para corrigir, atualize todos Registros desta Planilha novamente.";
    MENS4(p);
}

bool escape_pressed_last(const Program& p) { return p.con.last_key().key == Key::Esc; }

// The last key is checked on each call, while the keyboard is read only when 50 ms have passed
// since the previous read. One watch must therefore live through the whole loop, or the interval
// would start afresh each time.
bool EscapeWatch::requested(Program& p) {
    if (escape_pressed_last(p)) return true;
    const auto now = p.env.clock.monotonic();
    if (now < next_) return false;
    next_ = now + std::chrono::milliseconds(50);
    return p.con.inkey(0.0).key == Key::Esc;
}

void progress_bar(Program& p, int done, double full, long long& drawn) {
    // An empty run has nothing to divide by and draws no bar.
    if (full <= 0.0) return;
    // The fraction is dropped: 37 of 200 gives 14.8 and draws 14 blanks. With 1000 records the
    // first blank appears at the 13th, as 12 give only 0.96. The caller keeps `drawn` between
    // calls, starting from 0 for a new bar.
    auto n = static_cast<long long>(80.0 * done / full);
    if (n > 80) n = 80;
    if (n <= drawn) return;
    drawn = n;
    p.con.say(22, 0, std::string(static_cast<std::size_t>(n), ' '), bright(p, "w/r"));
    COR_MENU(p);
    p.con.refresh();   // shown as it grows, also when the end clears it at once
}

void not_recalculated_notice(Program& p, int refused, int skipped) {
    auto& v = p.pub;
    const int n = refused + skipped;
    if (n == 0) return;
    v.TEXTO = " " + std::to_string(n) +
              (n == 1 ? std::string(" Registro não foi recalculado e mantém"_cp)
                      : std::string(" Registros não foram recalculados e mantêm"_cp)) +
              " os valores anteriores ! ";
    v.TEXTO2 = std::string(" Confira os avisos mostrados durante a rotina. ");
    MENS4(p);
}

}  // namespace trq::maintenance
