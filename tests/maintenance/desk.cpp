/*
 * Writes test headers and records straight into the open work tables, runs a maintenance routine
 * over them and reads back as text what it stored. A test fills the tables first, then loads the
 * key script, then calls run, then looks at the stored fields. Writers and readers use the
 * program's own open areas, PLAN2 for headers and PLAN1 for records, so a read also changes the
 * order and current record there. A row that is not found comes back as an empty map, which the
 * tests take as absent.
 */
#include "desk.h"

#include <gtest/gtest.h>

#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/work_tables.h"

namespace trq::maintenance::testing {

void Desk::header(const Head& h) {
    platform::Table& t = f.db.area(area::PLAN2);
    t.append_blank();
    for (auto [field, text] : {std::pair{fld::PLANILHA, h.number}, {fld::INDC, h.code}, {fld::INDICE, h.indice},
                               {fld::DEV_COMP, h.comp}, {fld::ESP_COMP, h.esp_comp}, {fld::DEV_MORA, h.mora},
                               {fld::ESP_MORA, h.esp_mora}, {fld::MULTA_DEVE, h.multa}, {fld::HON_DEVE, h.hon},
                               {fld::DATA2, h.data2}, {fld::DATA, std::string("01.01.2020")},
                               {fld::AUTOR, std::string("Fulano de Tal")}, {fld::REU, std::string("Beltrano")},
                               {fld::COMARCA, std::string("Curitiba")}, {fld::VARA, std::string("2a")},
                               {fld::AUTOS, std::string("123/2020")}, {fld::SIMB_PG, std::string("R$")}})
        t.put_text(field, text);
    t.put_number(fld::TAX_COMP, h.tax_comp);
    t.put_number(fld::TAX_MORA, h.tax_mora);
    t.put_number(fld::MULTA_PERC, h.multa_perc);
    t.put_number(fld::HON_PERC, h.hon_perc);
    // The count and the total match no real records on purpose: the edit tests look for 7 and
    // 12345.67 again to show that a routine left them alone.
    t.put_number(fld::REGISTROS, 7);
    t.put_number(fld::TOT_PAGTO, 12345.67);
    t.commit();
}

void Desk::record(const Rec& r) {
    platform::Table& t = f.db.area(area::PLAN1);
    t.append_blank();
    for (auto [field, text] : {std::pair{fld::PLANILHA, r.number}, {fld::DT_VENCTO, r.due},
                               {fld::SIMB_VC, std::string("R$")}, {fld::INI_COMP, r.comp.empty() ? r.due : r.comp},
                               {fld::INI_MORA, r.mora.empty() ? r.due : r.mora}, {fld::HISTORICO, r.hist},
                               {fld::DT_ATUALIZ, std::string("01.01.2000")}, {fld::SIMB_PG, std::string("Cr$")}})
        t.put_text(field, text);
    t.put_number(fld::FLS, r.fls);
    t.put_number(fld::VLR_VENCTO, r.value);
    t.put_number(fld::VLR_PAGTO, 1.0);
    t.commit();
}

namespace {

Fields all_fields(const platform::Table& t) {
    Fields out;
    // Copied with the padding of the field, so callers trim unless the blanks themselves matter.
    for (const auto& fd : t.fields()) out[fd.name] = std::string(t.view(t.field(fd.name)));
    return out;
}

}  // namespace

Fields Desk::stored(const std::string& number, int fls) {
    platform::Table& t = f.db.area(area::PLAN1);
    t.set_order(1);
    if (!t.seek(record_key(number, fls))) return {};
    return all_fields(t);
}

Fields Desk::stored_header(const std::string& number) {
    platform::Table& t = f.db.area(area::PLAN2);
    t.set_order(1);
    if (!t.seek(worksheet_key(number))) return {};
    return all_fields(t);
}

std::string Desk::screen() const {
    std::string dump;
    for (int r = 0; r < 25; ++r) dump += row(r) + "\n";
    return dump;
}

void Desk::run(void (*routine)(Program&)) {
    // ADD_FAILURE does not stop the test, so the checks after run still report what was stored up
    // to the exception.
    try {
        routine(prg);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << screen();
    }
}

}  // namespace trq::maintenance::testing
