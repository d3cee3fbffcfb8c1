// The program over the memory console with a recorder of every screen shown, and the
// worksheet tables of the report fixture, for the tests of the maintenance screens.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "indices/index_table.h"
#include "platform/dbf/tables.h"
#include "shared/work_tables.h"
#include "reports/worksheet_fixture.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "support/index_fields.h"

namespace trq::maintenance::testing {

using reports::testing::HeaderSpec;
using reports::testing::RecordSpec;

struct Rig : trq::testing::RecordedProgram {
    Rig() {
        f.pub.VARIA[2] = "Reqte.   ";
        f.pub.VARIA[3] = "Recldo.  ";
        f.pub.VARIA[4] = "Comarca";
        f.pub.VARIA[5] = "Vara";
        f.pub.VARIA[6] = "Autos";
        f.pub.BRILHO = "";
    }
    void tables(const std::vector<HeaderSpec>& headers, const std::vector<RecordSpec>& records) {
        reports::testing::open_worksheet_tables(f, headers, records);
    }
    /// An index table with its columns and no month, and an empty TAB_EXCL, in areas 1
    /// and 5 (the prints open them).
    void index_tables() {
        const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
        platform::Table::create(f.dir / "TABELASB.DBF", fields, f.clock);
        f.db.open(area::TABELAS, f.dir / "TABELASB.DBF", "TABELAS").add_order(order_spec(index_file("ANOMES_C")));
        platform::Table::create(f.dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), f.clock);
        f.db.open(area::EXCL, f.dir / "TAB_EXCL.DBF", "EXCL").add_order(order_spec(index_file("ANOMES_B")));
        f.db.select(area::PLAN1);
    }
    /// Worksheets 0001-25 and 0003-25 of 2 records each around 0002-25 of `middle`
    /// records; MPOSI on 0002-25.
    void three_worksheets(int middle);
    /// A key after whatever timed notices come before it.
    void key(platform::Event e) {
        f.keys({platform::Pause{std::chrono::milliseconds(10000)}, e});
    }
    void key(platform::Key k) { key(platform::Event::of(k)); }
    void keys(std::initializer_list<platform::Key> ks) {
        for (platform::Key k : ks) key(k);
    }
    void letter(char c) { key(platform::Event::character(static_cast<unsigned char>(c))); }
    /// Typed at once (into a field).
    void type(std::string_view utf8) { f.type(utf8); }
};

/// Records of `n` worksheets "000k-25", `per` records each (fls 1..per).
inline std::vector<RecordSpec> records_of(std::initializer_list<std::pair<const char*, int>> sheets) {
    std::vector<RecordSpec> out;
    for (const auto& [planilha, count] : sheets)
        for (int i = 1; i <= count; ++i) {
            RecordSpec r;
            r.planilha = planilha;
            r.fls = i;
            r.vlr_corr = 100.0 * i;
            out.push_back(r);
        }
    return out;
}

inline std::vector<HeaderSpec> headers_of(std::initializer_list<const char*> numbers) {
    std::vector<HeaderSpec> out;
    for (const char* n : numbers) {
        HeaderSpec h;
        h.planilha = n;
        out.push_back(h);
    }
    return out;
}

inline void Rig::three_worksheets(int middle) {
    tables(headers_of({"0001-25", "0002-25", "0003-25"}), records_of({{"0001-25", 2}, {"0002-25", middle}, {"0003-25", 2}}));
    f.pub.MPOSI = worksheet_key("0002-25");
}

/// The records of the table files as dbfread reads them: "L|0001-25|3" or "D|...".
inline std::multiset<std::string> marks(const std::filesystem::path& dir, const char* table) {
    const std::string out = trq::testing::run_command("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRQ_MAINTENANCE_TEST_DIR
                                                      "/read_marks.py' '" +
                                                      (dir / table).string() + "' 2>&1");
    std::multiset<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        lines.insert(out.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace trq::maintenance::testing
