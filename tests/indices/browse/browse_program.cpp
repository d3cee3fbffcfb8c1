/*
 * Builds the working environment of the browse tests in a temporary folder and reads back what a
 * run left there. The index table is written to disk first, then opened in its work area beside
 * the exclusion and worksheet tables. Worksheets can be added and months listed only after
 * open_tables, since both look the tables up by area. Screen searches use the recorded screens,
 * and report reading follows the file name held in ARQ.
 */
#include "browse_program.h"

#include <cstdio>
#include <memory>

#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "support/index_fields.h"
#include "support/temp_dir.h"

namespace trq::testing {

namespace {

// The file must already exist. The first name in `orders` becomes the active order, so PLAN1 is
// walked by DADOS2 although DADOS3 is attached too.
platform::Table& open_area(BrowseProgram& f, int area, const std::string& table, const std::string& alias,
                           std::initializer_list<const char*> orders) {
    platform::Table& t = f.db.open(area, f.dir / (table + ".DBF"), alias);
    for (const char* o : orders) t.add_order(order_spec(index_file(o)));
    t.set_order(1);
    t.go_top();
    return t;
}

}  // namespace

BrowseProgram::BrowseProgram() {
    std::filesystem::create_directory(dir / "temp");
    pub.BRILHO = "";
    pub.DEN_ASS = "Assinante";
    pub.ASSINANTE = "Escrit\\'f3rio Modelo";
    pub.OP = 2;
    pub.OP6 = 2;
    pub.OP41 = 2;
    pub.LI_NHAS = "74";
}

platform::Table& BrowseProgram::open_tables(const indices::IndexTable& rows) {
    const auto fields = index_table_fields();
    platform::Table::create(dir / "TABELASB.DBF", fields, clock);
    {
        // The rows go in through a separate handle that is closed before the same file is opened
        // in its work area below.
        platform::Table t = platform::Table::open(dir / "TABELASB.DBF", clock);
        for (const auto& r : rows) {
            t.append_blank();
            t.put_text("MES_C", r.mes_c());
            t.put_text("ANO_C", r.ano_c());
            // The loop relies on Col running from 0 without gaps, so that a position can be cast
            // to its column.
            for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
                const auto col = static_cast<indices::Col>(i);
                t.put_number(indices::field(col).name, r[col]);
            }
        }
        t.close();
    }
    platform::Table::create(dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), clock);
    platform::Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), clock);
    platform::Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), clock);
    open_area(*this, area::EXCL, "TAB_EXCL", "EXCL", {"ANOMES_B"});
    open_area(*this, area::PLAN1, "PLAN_ESP", "PLAN1", {"DADOS2", "DADOS3"});
    open_area(*this, area::PLAN2, "PLAN_GER", "PLAN2", {"DADOS4"});
    // The index table is opened last, which leaves area 1 as the selected one for the browse.
    return open_area(*this, area::TABELAS, "TABELASB", "TABELAS", {"ANOMES_C"});
}

void BrowseProgram::add_worksheet(std::string_view planilha, char code, const std::vector<WorksheetRecord>& records) {
    platform::Table& heads = db.area(area::PLAN2);
    heads.append_blank();
    heads.put_text(fld::PLANILHA, planilha);
    heads.put_text(fld::INDC, std::string(1, code));
    // The accented letter must be stored as one CP850 byte; the plain ASCII text of REU needs no
    // conversion.
    heads.put_text(fld::AUTOR, platform::cp850("JOSÉ DA SILVA"));
    heads.put_text(fld::REU, "BANCO S.A.");
    heads.put_number(fld::REGISTROS, static_cast<double>(records.size()));
    platform::Table& t = db.area(area::PLAN1);
    double n = 0;
    for (const auto& r : records) {
        t.append_blank();
        t.put_text(fld::PLANILHA, planilha);
        // The number is raised before it is stored, so the sheets of a worksheet count from 1, and
        // from 1 again in the next call.
        t.put_number(fld::FLS, ++n);
        t.put_text(fld::DT_VENCTO, r.due);
        t.put_text(fld::DT_ATUALIZ, r.updated);
        t.put_number(fld::VLR_VENCTO, 100.0);
    }
}

std::vector<std::string> BrowseProgram::months_in_table() {
    platform::Table& t = db.area(area::TABELAS);
    // The record position is saved and put back, so listing the months does not move the table
    // under the test.
    const auto recno = t.recno();
    std::vector<std::string> out;
    for (t.go_top(); !t.eof(); t.skip(1)) out.push_back(t.get_text("MES_C") + "." + t.get_text("ANO_C"));
    t.go_to(recno);
    return out;
}

bool BrowseProgram::showed(std::string_view utf8) const {
    // The search covers past screens too, so a notice that has since gone is still found. Rows are
    // searched one at a time: a text split over two rows does not match.
    for (const auto& s : backend.presented)
        for (int r = 0; r < platform::kRows; ++r)
            if (platform::row_text(s, r).find(utf8) != std::string::npos) return true;
    return false;
}

std::filesystem::path BrowseProgram::report_path() const { return platform::resolve_program_path(dir.path(), pub.ARQ); }

std::string BrowseProgram::report_bytes() const { return read_file(report_path()); }

std::vector<std::string> BrowseProgram::report_lines() const {
    return trq::testing::crlf_rows(report_bytes());
}

indices::IndexTable month_range(platform::Month first, int count) {
    indices::IndexTable t;
    // Months carry over the year, and a count of zero gives an empty table.
    for (int i = 0; i < count; ++i) t.emplace_back(first.plus(i));
    return t;
}

}  // namespace trq::testing
