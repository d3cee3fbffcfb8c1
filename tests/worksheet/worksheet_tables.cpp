/*
 * Builds PLAN1 and PLAN2 inside the test fixture and leaves them open, filled and ordered. The
 * records go in first, then the headers, and each table gets its rows before its orders.
 * open_numbered makes up a run of header rows and passes them to open_worksheets, which does the
 * writing.
 */
#include "worksheet_tables.h"

#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/work_tables.h"

namespace trq::worksheet::testing {

void open_worksheets(trq::testing::ProgramFixture& f, const std::vector<HeaderRow>& headers,
                     const std::vector<RecordRow>& records) {
    platform::Table& esp = f.create_table(area::PLAN1, "PLAN_ESP.DBF", "PLAN1", kPlanEspLayout);
    for (const RecordRow& r : records) {
        esp.append_blank();
        esp.put_text(fld::PLANILHA, r.planilha);
        esp.put_number(fld::FLS, r.fls);
        esp.put_number(fld::VLR_CORR, r.corr);
        esp.put_number(fld::VLR_COMP, r.comp);
        esp.put_number(fld::VLR_MORA, r.mora);
        esp.put_number(fld::VLR_MULTA, r.multa);
        esp.put_number(fld::VLR_HONO, r.hono);
        esp.put_number(fld::VLR_PAGTO, r.pagto);
        esp.put_text(fld::SIMB_PG, r.simb_pg);
        if (r.deleted) esp.mark_deleted();
    }
    esp.add_order(order_spec(index_file("DADOS2")));
    esp.add_order(order_spec(index_file("DADOS3")));
    esp.set_order(1);
    platform::Table& ger = f.create_table(area::PLAN2, "PLAN_GER.DBF", "PLAN2", kPlanGerLayout);
    for (const HeaderRow& h : headers) {
        ger.append_blank();
        ger.put_text(fld::PLANILHA, h.planilha);
        ger.put_text(fld::AUTOR, h.autor);
        ger.put_text(fld::REU, h.reu);
        ger.put_text(fld::INDICE, h.indice);
        // Stays 1 however many records the caller passes for this header, so it is no count of the
        // rows in PLAN1.
        ger.put_number(fld::REGISTROS, 1);
    }
    ger.add_order(order_spec(index_file("DADOS4")));
    ger.set_order(1);
    ger.go_top();
}

void open_numbered(trq::testing::ProgramFixture& f, int n) {
    std::vector<HeaderRow> headers;
    for (int i = 1; i <= n; ++i) headers.push_back({platform::zero_pad(i, 4) + "-25"});
    // With n = 0 this record still exists, without a header; its other fields keep the RecordRow
    // defaults.
    open_worksheets(f, headers, {{"0001-25"}});
}

}  // namespace trq::worksheet::testing
