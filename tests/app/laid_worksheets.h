// Three stored worksheets laid in the tables before the program starts (each record with
// its stored results, each header with its count and totals, an empty TAB_EXCL), and the tables read
// back by the independent reader (python3-dbfread through dump_tables.py).
#pragma once

#include <algorithm>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/text/clock.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "support/temp_dir.h"

namespace trq::testing::e2e {

namespace fs = std::filesystem;

struct Sheet {
    const char* planilha;
    const char* autor;   // UTF-8
    const char* reu;
    int records;
};

inline constexpr Sheet kSheets[] = {
    {"0001-25", "JOAO DA SILVA", "Banco Alfa S.A.", 2},
    {"0002-25", "Maria Souza", "Loja Beta Ltda", 2},
    {"0003-25", "Empresa Gama", "João Pereira", 3},
};

inline void put_utf8(platform::Table& t, std::string_view field, std::string_view utf8) {
    t.put_text(field, platform::cp850(utf8));
}

inline void lay_worksheets(const fs::path& dir, std::span<const Sheet> sheets = kSheets) {
    platform::SystemClock clock;
    platform::Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), clock);
    platform::Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), clock);
    platform::Table::create(dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), clock);
    platform::Table ger = platform::Table::open(dir / "PLAN_GER.DBF", clock);
    platform::Table esp = platform::Table::open(dir / "PLAN_ESP.DBF", clock);
    for (const Sheet& s : sheets) {
        ger.append_blank();
        put_utf8(ger, fld::PLANILHA, s.planilha);
        put_utf8(ger, fld::AUTOR, s.autor);
        put_utf8(ger, fld::REU, s.reu);
        put_utf8(ger, fld::DATA, "01.12.2025");
        put_utf8(ger, fld::DATA2, "30.11.2025");
        put_utf8(ger, fld::INDICE, "IPCA/IBGE");
        put_utf8(ger, fld::INDC, "5");
        for (auto f : {fld::DEV_COMP, fld::DEV_MORA, fld::MULTA_DEVE, fld::HON_DEVE}) put_utf8(ger, f, "N");
        ger.put_number(fld::REGISTROS, s.records);
        // The totals as the worksheet picker's recount makes them, so that it finds
        // nothing to write.
        const double sum = 1050.0 * s.records * (s.records + 1) / 2;
        for (auto f : {fld::TOT_CORR, fld::TOT_PAGTO}) ger.put_number(f, sum);
        for (auto f : {fld::TOT_COMP, fld::TOT_MORA, fld::TOT_MULTA, fld::TOT_HONO}) ger.put_number(f, 0.0);
        put_utf8(ger, fld::SIMB_PG, "  R$");
        for (int i = 1; i <= s.records; ++i) {
            esp.append_blank();
            put_utf8(esp, fld::PLANILHA, s.planilha);
            esp.put_number(fld::FLS, i);
            put_utf8(esp, fld::DT_VENCTO, "10.0" + std::to_string(i) + ".2025");
            put_utf8(esp, fld::SIMB_VC, "  R$");
            esp.put_number(fld::VLR_VENCTO, 1000.0 * i);
            put_utf8(esp, fld::INI_COMP, "10.0" + std::to_string(i) + ".2025");
            put_utf8(esp, fld::INI_MORA, "10.0" + std::to_string(i) + ".2025");
            put_utf8(esp, fld::HISTORICO, "Parcela " + std::to_string(i));
            put_utf8(esp, fld::DT_ATUALIZ, "30.11.2025");
            esp.put_number(fld::COEF_VC, 1.0);
            esp.put_number(fld::COEF_PG, 1.05);
            esp.put_number(fld::VLR_CORR, 1050.0 * i);
            esp.put_number(fld::VLR_PAGTO, 1050.0 * i);
            put_utf8(esp, fld::SIMB_PG, "  R$");
        }
    }
    ger.close();
    esp.close();
}

inline std::vector<std::string> lines_of(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// Every record of the tables named, as dump_tables.py prints them.
inline std::vector<std::string> dump(const fs::path& dir, std::initializer_list<const char*> tables) {
    std::string cmd = "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRQ_DUMP_TABLES "'";
    for (const char* t : tables) cmd += " '" + (dir / t).string() + "'";
    return lines_of(run_command(cmd + " 2>&1"));
}

inline std::vector<std::string> dump(const fs::path& dir, const char* table) { return dump(dir, {table}); }

/// The record lines with their mark and worksheet number, the rest of each line kept.
inline std::vector<std::string> with_mark(const std::vector<std::string>& lines, char mark) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (!l.empty() && l[0] == mark) out.push_back(l.substr(1));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace trq::testing::e2e
