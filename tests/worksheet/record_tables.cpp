/*
 * Builds the same artificial index data in memory and as DBF files with their orders, so that
 * tests can compare or drive code reading either. open_tables ties the steps together: it
 * generates the months, accumulates the Selic, writes the official and exclusive files and then
 * selects another area. Both files go through the same two helpers, one creating and opening the
 * table, the other indexing it once its rows are written. The worked record is separate and
 * touches only the public variables.
 */
#include "record_tables.h"

#include <string>

#include "indices/selic.h"
#include "platform/dbf/tables.h"
#include "shared/work_tables.h"
#include "platform/text/number.h"
#include "support/index_fields.h"

namespace trq::worksheet::testing {

using indices::Col;
using indices::Month;

indices::IndexTable test_table() {
    indices::IndexTable t;
    for (int i = 0; i < 62 * 12; ++i) {
        indices::MonthRow r(Month(1966, 1).plus(i));
        // For 03/2019 i is 638, giving 8.975, and for 05/2021 it is 664, giving 9.3: the two
        // coefficients ind_venc_test expects.
        r.set(Col::BTN_TR, 1.0 + 0.0125 * i);
        r.set(Col::INDICE2, 40.0 - 0.05 * i);
        r.set(Col::IND_J_FED, 1.0 + 0.02 * i);
        r.set(Col::VAR_J_FED, 1.0 + r.month.month() / 100.0);
        r.set(Col::VAR_SELIC, 1.0 + r.month.month() / 100.0);
        t.push_back(r);
    }
    return t;
}

namespace {

platform::Table& open_in(trq::testing::ProgramFixture& f, int number, const char* file, const char* alias,
                         const std::vector<platform::FieldDecl>& fields) {
    const auto path = f.dir / file;
    platform::Table::create(path, fields, f.clock);
    return f.db.open(number, path, alias);
}

void index_it(platform::Table& t, std::string_view order) {
    t.add_order(order_spec(index_file(order)));
    t.set_order(1);
    t.go_top();
}

}  // namespace

void open_official(trq::testing::ProgramFixture& f, const indices::IndexTable& rows) {
    const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
    platform::Table& t = open_in(f, area::TABELAS, "TABELASB.DBF", "TABELAS", fields);
    for (const auto& r : rows) {
        t.append_blank();
        t.put_text(fld::MES_C, r.mes_c());
        t.put_text(fld::ANO_C, r.ano_c());
        // Columns at zero are not written and stay as append_blank left them.
        for (std::size_t c = 0; c < indices::kNumericColumns; ++c)
            if (r[static_cast<Col>(c)] != 0.0)
                t.put_number(indices::field(static_cast<Col>(c)).name, r[static_cast<Col>(c)]);
    }
    index_it(t, "ANOMES_C");
}

void open_exclusive(trq::testing::ProgramFixture& f, const std::vector<ExclusiveMonth>& rows) {
    platform::Table& t = open_in(f, area::EXCL, "TAB_EXCL.DBF", "EXCL", field_specs(kTabExclLayout));
    for (const auto& r : rows) {
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(r.month.month(), 2));
        t.put_text(fld::ANO_C, platform::zero_pad(r.month.year(), 4));
        t.put_number(fld::IND_01, r.ind_01);
        t.put_number(fld::IND_03, r.ind_03);
    }
    index_it(t, "ANOMES_B");
}

void open_tables(trq::testing::ProgramFixture& f, const std::vector<ExclusiveMonth>& exclusive) {
    indices::IndexTable t = test_table();
    // Must come before open_official, which copies the values to the file. The 4.12 that
    // ind_venc_test expects for 02/2021 is 1.03 + 1.04 + 1.05 for March to May plus 1 for June.
    indices::accumulate_selic(t, Month(2021, 6));
    open_official(f, t);
    open_exclusive(f, exclusive);
    f.db.select(area::PLAN1);
}

void fill_worked_record(Publics& v, const char* code) {
    v.MINDC = code;
    v.MDT_VENCTO = "15.03.2019";
    v.DESVIO = 0;
    v.MDATA2 = "20.05.2021";
    v.MVLR_VENCTO = 1000.0;
    v.MINI_COMP = "15.03.2019";
    // One month after the due date, so the two interest counts differ: up to 15.05.2021 there are
    // 26 months of compensatory and 25 of moratory interest.
    v.MINI_MORA = "15.04.2019";
    v.MDEV_COMP = "S";
    v.MTAX_COMP = 1.0;
    v.MESP_COMP = "C";
    v.MDEV_MORA = "S";
    v.MTAX_MORA = 1.0;
    v.MESP_MORA = "S";
    v.MMULTA_DEVE = "S";
    v.MMULTA_PERC = 2.0;
    v.MHON_DEVE = "S";
    v.MHON_PERC = 10.0;
    v.TX_SELIC = "S";
    v.N1 = 2;
}

}  // namespace trq::worksheet::testing
