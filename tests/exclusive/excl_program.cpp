/*
 * Builds a small but complete Program for the tests: a computed index table is written to real DBF
 * files, keys are queued on the memory console, a routine runs, and TAB_EXCL is read back. The
 * keys must be queued before run, which expects the routine to consume exactly that script. The
 * readers work on the same open work area as the routine, not on a copy, so they see its writes at
 * once but also move its record pointer. Only file_bytes goes through the file on disk.
 */
#include "excl_program.h"

#include "platform/text/number.h"
#include "shared/work_tables.h"
#include "support/index_fields.h"

namespace trq::testing {

using indices::Col;

namespace {

// The fixture's own chain: 4 decimals, the reforms divided on leaving the month.
double fixture_next(double c, Month m, double v) {
    double n = platform::round_to(c * (1.0 + v / 100.0), 4);
    // The product is rounded before the division and the quotient again after it: 2.756.875 / 2750
    // = 1002,5.
    if (m == Month(1994, 6)) n = platform::round_to(n / 2750.0, 4);
    if (m == Month(1993, 7) || m == Month(1988, 12) || m == Month(1986, 2)) n = platform::round_to(n / 1000.0, 4);
    return n;
}

// The file is created on disk first, since open expects it there. The constructor calls this from
// its body, when dir, clock and db already exist.
platform::Table& open_in(ExclProgram& f, int number, const char* file, const char* alias,
                         const std::vector<platform::FieldDecl>& fields) {
    const auto path = f.dir / file;
    platform::Table::create(path, fields, f.clock);
    return f.db.open(number, path, alias);
}

// Leaves the table on its first order and at the top, so a routine starts from the earliest key
// rather than from the last record appended.
void index_it(platform::Table& t, std::string_view order) {
    t.add_order(order_spec(index_file(order)));
    t.set_order(1);
    t.go_top();
}

}  // namespace

indices::IndexTable official_fixture(Month igp_last) {
    indices::IndexTable t;
    double igp = 2'750'000.0;   // at 06/1994
    const Month first(1986, 1), tr_last(2026, 11);
    for (Month m = first; m <= Month(2026, 12); m = m.plus(1)) {
        const int i = m.since(first);
        indices::MonthRow r(m);
        const double v = platform::round_to(0.1 + 0.05 * (i % 7), 4);
        // The variation stops one month before igp_last while INDICE2 below includes it. That
        // makes igp_last the month with a coefficient but no published variation, where a walk
        // ends.
        if (m < igp_last) r.set(Col::MENS_IGP, v);
        if (m < Month(1994, 6)) {
            r.set(Col::INDICE2, 1000.0 + i);
        } else if (m <= igp_last) {
            // The value is stored before it is chained, because igp is the coefficient of m itself
            // and v only takes effect on the following month: 2.750.000 at 06/1994, 1002,5 at
            // 07/1994, 1005,5075 at 08/1994.
            r.set(Col::INDICE2, igp);
            igp = fixture_next(igp, m, v);
        }
        if (m <= tr_last) {
            // From 2024 the variation is zero while BTN_TR goes on having values, so tests can
            // tell a true zero from a month without a figure.
            r.set(Col::MENS_TR, m < Month(2024, 1) ? 0.05 : 0.0);
            r.set(Col::BTN_TR, 1.0 + 0.001 * i);
            r.set(Col::VAR_SM, 0.1);
            r.set(Col::VAR_TAASP, 1.5);
            r.set(Col::JAM_3, 2.0);
            r.set(Col::JAM_6, 2.0);
            if (m >= Month(1995, 1)) {
                r.set(Col::VAR_TBF, 0.5);
                r.set(Col::IND_TBF, 1.0 + 0.001 * i);
            }
        }
        // Outside the tr_last condition: 12/2026 has a wage but no VAR_SM.
        r.set(Col::IND_SM, 1000.0 + i);
        t.push_back(r);
    }
    return t;
}

ExclProgram::ExclProgram(const indices::IndexTable& official, const std::vector<ExclRow>& rows) {
    const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
    platform::Table& o = open_in(*this, area::TABELAS, "TABELASB.DBF", "TABELAS", fields);
    for (const auto& r : official) {
        o.append_blank();
        o.put_text(fld::MES_C, r.mes_c());
        o.put_text(fld::ANO_C, r.ano_c());
        // Zeros are not written, so a column the fixture never set stays as append_blank left it.
        for (std::size_t c = 0; c < indices::kNumericColumns; ++c)
            if (r[static_cast<Col>(c)] != 0.0) o.put_number(indices::field(static_cast<Col>(c)).name, r[static_cast<Col>(c)]);
    }
    index_it(o, "ANOMES_C");
    platform::Table& x = open_in(*this, area::EXCL, "TAB_EXCL.DBF", "EXCL", field_specs(kTabExclLayout));
    for (const auto& r : rows) {
        x.append_blank();
        x.put_text(fld::MES_C, platform::zero_pad(r.month.month(), 2));
        x.put_text(fld::ANO_C, platform::zero_pad(r.month.year(), 4));
        for (int n = 0; n < 4; ++n) {
            const std::string s = "0" + std::to_string(n + 1);
            x.put_number("VAR_" + s, r.t[static_cast<std::size_t>(n)].var);
            x.put_number("IND_" + s, r.t[static_cast<std::size_t>(n)].ind);
            x.put_text("DES_" + s, r.t[static_cast<std::size_t>(n)].des);
        }
        // The record is only marked and still takes its place in the file; removing it is left to
        // the routine under test.
        if (r.deleted) x.mark_deleted();
    }
    index_it(x, "ANOMES_B");
    x.commit();
    platform::Table& ger = open_in(*this, area::PLAN2, "PLAN_GER.DBF", "PLAN2", field_specs(kPlanGerLayout));
    index_it(ger, "DADOS4");
    platform::Table& esp = open_in(*this, area::PLAN1, "PLAN_ESP.DBF", "PLAN1", field_specs(kPlanEspLayout));
    esp.add_order(order_spec(index_file("DADOS2")));
    esp.add_order(order_spec(index_file("DADOS3")));
    esp.set_order(1);
    // The routines start with TAB_EXCL as the selected area.
    db.select(area::EXCL);
}

// An exception becomes a test failure with the 25 screen rows printed. It returns before the check
// on leftover keys, which would only add a second failure with the same cause.
void ExclProgram::run(void (*routine)(Program&)) {
    try {
        routine(prg);
    } catch (const std::exception& e) {
        std::string screen;
        for (int r = 0; r < 25; ++r) screen += platform::row_text(con.screen(), r) + "\n";
        ADD_FAILURE() << e.what() << "\n" << screen;
        return;
    }
    EXPECT_EQ(inner.steps_left(), 0u) << "the routine ended where the script says";
}

void ExclProgram::type(std::string_view utf8) {
    // "MEU\r1\r" becomes MEU, Enter, 1, Enter and an empty last piece. Text after the last '\r' is
    // typed without an Enter, so a test can go on with Esc in the same field.
    for (std::size_t from = 0;;) {
        const std::size_t cr = utf8.find('\r', from);
        inner.type(utf8.substr(from, cr == std::string_view::npos ? std::string_view::npos : cr - from));
        if (cr == std::string_view::npos) return;
        inner.script(key(platform::Key::Enter));
        from = cr + 1;
    }
}

void ExclProgram::enters(int n) {
    for (int i = 0; i < n; ++i) inner.script(key(platform::Key::Enter));
}

void ExclProgram::add_header(std::string_view planilha, char code) {
    platform::Table& ger = db.area(area::PLAN2);
    ger.append_blank();
    ger.put_text(fld::PLANILHA, planilha);
    ger.put_text(fld::INDC, std::string(1, code));
}

std::vector<ExclRow> ExclProgram::rows() {
    platform::Table& x = db.area(area::EXCL);
    // A routine may have left another order selected; the tests expect the records by month.
    x.set_order(1);
    std::vector<ExclRow> out;
    for (x.go_top(); !x.eof(); x.skip()) {
        // Each record must hold a valid year and month, because the parsed value is dereferenced
        // unchecked.
        ExclRow r{*Month::parse_yyyymm(x.get_text(fld::ANO_C) + x.get_text(fld::MES_C)), {}, false};
        for (int n = 0; n < 4; ++n) {
            const std::string s = "0" + std::to_string(n + 1);
            // Names come back padded to the field's width. Trimming lets them be compared with
            // plain text, and turns a blank field into the empty name of a default Cell.
            std::string des = x.get_text("DES_" + s);
            while (!des.empty() && des.back() == ' ') des.pop_back();
            r.t[static_cast<std::size_t>(n)] = {x.get_number("VAR_" + s), x.get_number("IND_" + s), des};
        }
        out.push_back(r);
    }
    return out;
}

// n counts from 1 to 4. A missing month and a blank cell give the same result, so use has_month
// where the difference matters.
Cell ExclProgram::cell(int n, Month m) {
    for (const auto& r : rows())
        if (r.month == m) return r.t[static_cast<std::size_t>(n - 1)];
    return {};
}

bool ExclProgram::has_month(Month m) {
    for (const auto& r : rows())
        if (r.month == m) return true;
    return false;
}

std::string ExclProgram::file_bytes() {
    // Pending changes must reach the disk before the file is read.
    db.area(area::EXCL).commit();
    return read_file(dir / "TAB_EXCL.DBF");
}

}  // namespace trq::testing
