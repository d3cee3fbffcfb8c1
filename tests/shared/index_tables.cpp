/*
 * Builds the index tables that tests read as DBF files in the fixture's directory. Each public
 * opener passes its own column list, file name, alias and work area to one helper, which creates
 * the file, opens it, appends the months and only then adds and selects the month order. The table
 * stays in the fixture's database, and callers get a reference to it.
 */
#include "index_tables.h"

#include "platform/dbf/tables.h"

namespace trq::testing {

namespace {

using platform::FieldDecl;

// The index and variation columns of the index table, by index code, and the Selic columns.
std::vector<FieldDecl> tabelasb_fields() {
    std::vector<FieldDecl> f{{"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0}};
    const std::pair<const char*, const char*> series[] = {
        {"BTN_TR", "MENS_TR"},         {"INDICE2", "MENS_IGP"},       {"INDICE3", "MENS_IGPM"},
        {"INDICE4", "MENS_INPC"},      {"INDICE5", "MENS_IPCA"},      {"IPC_FGV", "MENS_IPC"},
        {"INCC", "MENS_INCC"},         {"IPC_FIPE", "MENS_IPCFI"},    {"ICV_DIEESE", "MENS_ICV"},
        {"BTN_TRIPCR", "M_BTN_IPCR"},  {"IND_TRAB", "VAR_TRAB"},      {"IND_SM", "VAR_SM"},
        {"BTN_TRIPC2", "M_BTN_IPC2"},  {"IND_J_FED", "VAR_J_FED"},    {"IND_J_FED2", "VAR_J_FED2"},
        {"IND_J_FED3", "VAR_J_FED3"},  {"IND_J_FED4", "VAR_J_FED4"},  {"CONVERSAO", nullptr},
        {"IND_POUP", "VAR_POUP"},      {"IND_TAASP", "VAR_TAASP"},    {"IND_TJLP", "VAR_TJLP"},
        {"IND_CDI", "VAR_CDI"},        {"IND_TBF", "VAR_TBF"},        {"IND_APADEC", "VAR_APADEC"},
    };
    // A null variation name adds no second column, so CONVERSAO gets its index column alone.
    for (const auto& [index, variation] : series) {
        f.push_back({index, 'N', 19, 8});
        if (variation) f.push_back({variation, 'N', 9, 4});
    }
    f.push_back({"VAR_SELIC", 'N', 9, 4});
    f.push_back({"SELIC", 'N', 12, 6});
    return f;
}

// The exclusive-table layout: 14 fields in this order.
std::vector<FieldDecl> tab_excl_fields() {
    std::vector<FieldDecl> f{{"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0}};
    for (const char* n : {"01", "02", "03", "04"}) {
        f.push_back({std::string("VAR_") + n, 'N', 8, 4});
        f.push_back({std::string("IND_") + n, 'N', 15, 4});
        f.push_back({std::string("DES_") + n, 'C', 11, 0});
    }
    return f;
}

// The year comes first in the six-character key, so text order is date order: December 1999 gives
// 199912 and sorts before 200001. With the month first, 121999 would sort after 012000.
platform::OrderDef month_order(const char* name) {
    return {name, "ANO_C+MES_C", 6, [](const platform::Table& t) { return t.get_text("ANO_C") + t.get_text("MES_C"); }};
}

platform::Table& open_filled(ProgramFixture& f, int area, const char* file, const char* alias,
                             const std::vector<FieldDecl>& fields, const char* order, const std::vector<MonthRow>& rows) {
    const auto path = f.dir / file;
    platform::Table::create(path, fields, f.clock);
    platform::Table& t = f.db.open(area, path, alias);
    for (const auto& r : rows) append_month(t, r);
    t.add_order(month_order(order));
    // The order just added is number 1, as the table is new; going to the top under it lands on
    // the earliest month, even when the rows were given in another order.
    t.set_order(1);
    t.go_top();
    return t;
}

}  // namespace

void append_month(platform::Table& t, const MonthRow& row) {
    // The new record must be current before the puts, which write into it; columns the row does
    // not name stay blank.
    t.append_blank();
    t.put_text("MES_C", row.mes);
    t.put_text("ANO_C", row.ano);
    for (const auto& [field, value] : row.numbers) t.put_number(field, value);
    for (const auto& [field, value] : row.texts) t.put_text(field, value);
}

platform::Table& open_tabelasb(ProgramFixture& f, const std::vector<MonthRow>& rows) {
    return open_filled(f, 1, "TABELASB.DBF", "TABELAS", tabelasb_fields(), "ANOMES_C", rows);
}

platform::Table& open_tab_excl(ProgramFixture& f, const std::vector<MonthRow>& rows) {
    return open_filled(f, 5, "TAB_EXCL.DBF", "EXCL", tab_excl_fields(), "ANOMES_B", rows);
}

}  // namespace trq::testing
