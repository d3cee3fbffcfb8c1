/*
 * Fills the worksheet and index tables that the report tests print from, using plain specs written
 * in UTF-8. open_worksheet_tables stores the records first, counting them by worksheet, and then
 * the headers, which take their record count from that tally. load_header puts the same header
 * values into the public variables instead, without touching a table. The two index openers build
 * a monthly table, from listed months or from a constant rate, and share one closing step that
 * adds the order and an empty companion table. Tables are filled before their orders are added,
 * and committed at the end.
 */
#include "worksheet_fixture.h"

#include <map>
#include <span>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/work_tables.h"
#include "support/index_fields.h"

namespace trq::reports::testing {

namespace {

// Converts to code page 850, where an accented letter takes one byte instead of the two it has in
// UTF-8. Field text has to go through here for accents to be stored the way the program reads
// them.
void put(platform::Table& t, std::string_view field, std::string_view utf8) {
    t.put_text(field, platform::cp850(utf8));
}

// append_blank comes first because the put calls write to the current record.
void append_record(platform::Table& t, const RecordSpec& r) {
    t.append_blank();
    put(t, fld::PLANILHA, r.planilha);
    t.put_number(fld::FLS, r.fls);
    put(t, fld::HISTORICO, r.historico);
    put(t, fld::DT_VENCTO, r.dt_vencto);
    put(t, fld::SIMB_VC, r.simb_vc);
    put(t, fld::SIMB_PG, r.simb_pg);
    t.put_number(fld::VLR_VENCTO, r.vlr_vencto);
    // An empty interest start means the due date, here and for the moratory start below, so a test
    // names one only when it differs.
    put(t, fld::INI_COMP, r.ini_comp.empty() ? r.dt_vencto : r.ini_comp);
    put(t, fld::INI_MORA, r.ini_mora.empty() ? r.dt_vencto : r.ini_mora);
    put(t, fld::DT_ATUALIZ, r.dt_atualiz);
    t.put_number(fld::MESES_ATRA, r.meses_atra);
    t.put_number(fld::COEF_VC, r.coef_vc);
    t.put_number(fld::COEF_PG, r.coef_pg);
    t.put_number(fld::VLR_CORR, r.vlr_corr);
    t.put_number(fld::MESES_COMP, r.meses_comp);
    t.put_number(fld::JRS_COMP, r.jrs_comp);
    t.put_number(fld::VLR_COMP, r.vlr_comp);
    t.put_number(fld::MESES_MORA, r.meses_mora);
    t.put_number(fld::JRS_MORA, r.jrs_mora);
    t.put_number(fld::VLR_MORA, r.vlr_mora);
    t.put_number(fld::VLR_MULTA, r.vlr_multa);
    t.put_number(fld::VLR_HONO, r.vlr_hono);
    t.put_number(fld::VLR_PAGTO, r.vlr_pagto);
    if (r.deleted) t.mark_deleted();
}

void append_header(platform::Table& t, const HeaderSpec& h, int record_count) {
    t.append_blank();
    put(t, fld::PLANILHA, h.planilha);
    put(t, fld::AUTOR, h.autor);
    put(t, fld::REU, h.reu);
    put(t, fld::COMARCA, h.comarca);
    put(t, fld::VARA, h.vara);
    put(t, fld::AUTOS, h.autos);
    put(t, fld::DATA, h.data);
    put(t, fld::DATA2, h.data2);
    put(t, fld::INDICE, h.indice);
    put(t, fld::INDC, h.indc);
    put(t, fld::DEV_COMP, h.dev_comp);
    put(t, fld::ESP_COMP, h.esp_comp);
    t.put_number(fld::TAX_COMP, h.tax_comp);
    put(t, fld::DEV_MORA, h.dev_mora);
    put(t, fld::ESP_MORA, h.esp_mora);
    t.put_number(fld::TAX_MORA, h.tax_mora);
    put(t, fld::MULTA_DEVE, h.multa_deve);
    t.put_number(fld::MULTA_PERC, h.multa_perc);
    put(t, fld::HON_DEVE, h.hon_deve);
    t.put_number(fld::HON_PERC, h.hon_perc);
    put(t, fld::SIMB_PG, h.simb_pg);
    // A negative registros asks for the counted number of records. Zero or more is stored as
    // given, which lets a test store a count that disagrees with the table.
    t.put_number(fld::REGISTROS, h.registros < 0 ? record_count : h.registros);
    t.put_number(fld::TOT_CORR, h.tot_corr);
    t.put_number(fld::TOT_COMP, h.tot_comp);
    t.put_number(fld::TOT_MORA, h.tot_mora);
    t.put_number(fld::TOT_MULTA, h.tot_multa);
    t.put_number(fld::TOT_HONO, h.tot_hono);
    t.put_number(fld::TOT_PAGTO, h.tot_pagto);
}

}  // namespace

void open_worksheet_tables(trq::testing::ProgramFixture& f, const std::vector<HeaderSpec>& headers,
                           const std::vector<RecordSpec>& records) {
    std::map<std::string, int> counts;
    platform::Table& esp = f.create_table(area::PLAN1, "PLAN_ESP.DBF", "PLAN1", kPlanEspLayout);
    for (const RecordSpec& r : records) {
        append_record(esp, r);
        // Deleted records are still written to the table but do not count towards the header's
        // REGISTROS.
        if (!r.deleted) ++counts[r.planilha];
    }
    esp.add_order(order_spec(index_file("DADOS2")));
    esp.add_order(order_spec(index_file("DADOS3")));
    // Makes the first order added, DADOS2, the active one; go_top then starts from its first
    // record.
    esp.set_order(1);
    esp.go_top();
    platform::Table& ger = f.create_table(area::PLAN2, "PLAN_GER.DBF", "PLAN2", kPlanGerLayout);
    // A worksheet without records gets 0 here, since the map creates a missing entry with that
    // value.
    for (const HeaderSpec& h : headers) append_header(ger, h, counts[h.planilha]);
    ger.add_order(order_spec(index_file("DADOS4")));
    ger.set_order(1);
    ger.go_top();
    f.db.commit_all();
}

void load_header(trq::testing::ProgramFixture& f, const HeaderSpec& h) {
    auto& v = f.pub;
    v.MPLANILHA = h.planilha;
    v.MAUTOR = platform::cp850(h.autor);
    v.MREU = platform::cp850(h.reu);
    v.MCOMARCA = platform::cp850(h.comarca);
    v.MVARA = h.vara;
    v.MAUTOS = h.autos;
    v.MDATA = h.data;
    v.MDATA2 = h.data2;
    v.MINDICE = platform::cp850(h.indice);
    v.MINDC = h.indc;
    v.MDEV_COMP = h.dev_comp;
    v.MESP_COMP = h.esp_comp;
    v.MTAX_COMP = h.tax_comp;
    v.MDEV_MORA = h.dev_mora;
    v.MESP_MORA = h.esp_mora;
    v.MTAX_MORA = h.tax_mora;
    v.MMULTA_DEVE = h.multa_deve;
    v.MMULTA_PERC = h.multa_perc;
    v.MHON_DEVE = h.hon_deve;
    v.MHON_PERC = h.hon_perc;
    // No records are at hand to count, so a negative registros becomes 0, unlike in append_header.
    v.MREGISTROS = h.registros < 0 ? 0 : h.registros;
}

namespace {

// The official table t ordered by month, and an empty exclusive table beside it, stored.
void index_tables_opened(trq::testing::ProgramFixture& f, platform::Table& t) {
    // Both openers come here after their last month is stored, so the order is built over the full
    // table.
    t.add_order(order_spec(index_file("ANOMES_C")));
    t.set_order(1);
    const auto excl = f.dir / "TAB_EXCL.DBF";
    platform::Table::create(excl, field_specs(kTabExclLayout), f.clock);
    f.db.open(area::EXCL, excl, "EXCL").add_order(order_spec(index_file("ANOMES_B")));
    f.db.commit_all();
}

}  // namespace

// The caller names the two columns to fill. The months are stored in the order given, and the
// order added at the end sorts them.
void open_index_tables(trq::testing::ProgramFixture& f, std::string_view index_column, std::string_view variation_column,
                       const std::vector<IndexMonthSpec>& months) {
    const auto path = f.dir / "TABELASB.DBF";
    platform::Table::create(path, trq::testing::index_table_fields(), f.clock);
    platform::Table& t = f.db.open(area::TABELAS, path, "TABELAS");
    for (const IndexMonthSpec& m : months) {
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(m.month.month(), 2));
        t.put_text(fld::ANO_C, std::to_string(m.month.year()));
        t.put_number(index_column, m.index);
        t.put_number(variation_column, m.variation);
    }
    index_tables_opened(f, t);
}

// Builds an index that grows by rate percent a month, from first up to and including November
// 2026. A first month after that leaves the table empty.
void open_igp_tables(trq::testing::ProgramFixture& f, platform::Month first, double rate, std::optional<double> selic) {
    const auto path = f.dir / "TABELASB.DBF";
    platform::Table::create(path, trq::testing::index_table_fields(), f.clock);
    platform::Table& t = f.db.open(area::TABELAS, path, "TABELAS");
    double index = 100.0;
    const double factor = 1.0 + rate / 100.0;
    for (platform::Month m = first; m <= platform::Month(2026, 11); m = m.plus(1)) {
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
        t.put_text(fld::ANO_C, std::to_string(m.year()));
        t.put_number(indices::field(indices::Col::INDICE2).name, index);
        t.put_number(indices::field(indices::Col::MENS_IGP).name, rate);
        // Without a selic value the column keeps what append_blank put there; a selic of 0 is
        // still written.
        if (selic) t.put_number(indices::field(indices::Col::VAR_SELIC).name, *selic);
        // A month's row holds the index before its own rate is applied, and the rounded value is
        // carried on. At 1 % the rows read 100, 101, 102,01, 103,0301 and then 104,0604 instead of
        // 104,060401, so expected values must round at each step as well.
        index = platform::round_to(index * factor, 4);
    }
    index_tables_opened(f, t);
}

}  // namespace trq::reports::testing
