// A current-account print on the memory console: a stored worksheet, an index table of
// code 5 (IPCA) with the variations a test gives, the event table, the keys of the
// dialog; then the report file, its rows and its run log.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "account/impr3d.h"
#include "indices/index_table.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "../reports/worksheet_fixture.h"
#include "support/index_fields.h"

namespace trq::account::testing {

using namespace std::chrono_literals;
using namespace platform::literals;
using platform::Event;
using platform::Key;
using reports::testing::HeaderSpec;
using reports::testing::RecordSpec;

struct AccountRig : trq::testing::RecordedProgram {
    /// `variations`: "yyyy-mm" -> MENS_IPCA (and VAR_SELIC) of the months from 01/2015 to 12/2026.
    AccountRig(const HeaderSpec& h, const std::vector<RecordSpec>& records,
               const std::map<std::string, double>& variations = {}, double otherwise = 0.5) {
        std::filesystem::create_directories(f.dir / "temp");
        reports::testing::open_worksheet_tables(f, {h}, records);
        open_index_table(variations, otherwise);
        platform::Table& ev = f.create_table(area::DADOS, "DADOSB.DBF", "DADOS", kDadosbLayout);
        ev.add_order(order_spec(index_file("PANVEN2")));
        ev.set_order(1);
        auto& v = f.pub;
        v.OP41 = 2;
        v.LI_NHAS = "74";
        v.MPLANILHA = h.planilha;
        v.TIT = " Planilha: Impressão em forma de Conta-Corrente, formato A4"_cp;
        v.DEN_REU = "Devedor";
        v.DEN_ASS = "Assinante";
        v.ASSINANTE = R"(Escrit\'f3rio Modelo)";
        v.MT('D') = "01.1995";
        v.MD('D') = "11.2026";
    }

    void open_index_table(const std::map<std::string, double>& variations, double otherwise) {
        const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
        platform::Table::create(f.dir / "TABELASB.DBF", fields, f.clock);
        platform::Table& t = f.db.open(area::TABELAS, f.dir / "TABELASB.DBF", "TABELAS");
        for (platform::Month m(2015, 1); m <= platform::Month(2026, 12); m = m.plus(1)) {
            char key[8];
            std::snprintf(key, sizeof key, "%04d-%02d", m.year(), m.month());
            const auto it = variations.find(key);
            const double var = it == variations.end() ? otherwise : it->second;
            t.append_blank();
            t.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
            t.put_text(fld::ANO_C, platform::zero_pad(m.year(), 4));
            t.put_number("MENS_IPCA", var);
            t.put_number("VAR_SELIC", var);
        }
        t.add_order(order_spec(index_file("ANOMES_C")));
        t.set_order(1);
    }

    // A key after whatever timed notices come before it.
    void key(Event e) { f.keys({platform::Pause{10000ms}, e}); }
    void key(Key k) { key(Event::of(k)); }
    void enter(int n = 1) {
        for (int i = 0; i < n; ++i) key(Key::Enter);
    }
    /// A field's digits typed over what it holds from its first place (a date's dots are
    /// the picture's); a field typed to its last place moves on by itself.
    void type(std::string_view text) {
        f.keys({platform::Pause{10000ms}});
        for (char c : text)
            if (c != '.') f.keys({Event::character(static_cast<unsigned char>(c))});
    }

    /// The print as the menu runs it: the report name, the writable test, IMPR3D when
    /// the test passed.
    void run() {
        set_report_name(prg, worksheet_report_name('C', f.pub.MPLANILHA));
        f.pub.SAI2 = "N";
        TESTE2(prg);
        if (f.pub.SAI2 != "N") return;
        f.keys({platform::Pause{10000ms}});
        IMPR3D(prg);
        f.env.printer.route("prn");
    }

    [[nodiscard]] std::filesystem::path report() const {
        return f.dir / "temp" / ("C" + f.pub.MPLANILHA + ".RTF");
    }
    [[nodiscard]] std::filesystem::path log() const { return f.dir / "temp" / ("C" + f.pub.MPLANILHA + ".LOG"); }
    [[nodiscard]] static std::string bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The report's rows, split at CR LF (a bare CR stays inside its row).
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> out;
        const std::string b = bytes(report());
        std::size_t at = 0;
        for (std::size_t k; (k = b.find("\r\n", at)) != std::string::npos; at = k + 2) out.push_back(b.substr(at, k - at));
        out.push_back(b.substr(at));
        return out;
    }
    /// The rows that begin with `start`.
    [[nodiscard]] std::vector<std::string> rows_starting(std::string_view start) const {
        std::vector<std::string> out;
        for (const auto& r : rows())
            if (r.starts_with(start)) out.push_back(r);
        return out;
    }
    [[nodiscard]] std::string screen_row(int r) const { return platform::row_text(f.backend.presented(), r); }
};

/// The text of a row at a file column, as long as `len` (blanks kept).
inline std::string col(const std::string& row, std::size_t c, std::size_t len) {
    return c >= row.size() ? std::string() : row.substr(c, len);
}

}  // namespace trq::account::testing
