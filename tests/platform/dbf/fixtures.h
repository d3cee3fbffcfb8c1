// Layouts and index keys of the program's work tables, used as fixtures, and small
// helpers for byte-level checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "support/temp_dir.h"

namespace trq::platform::testing {

using trq::testing::read_file;
using trq::testing::TempDir;
using trq::testing::write_file;

/// Worksheet records (25 fields).
inline std::vector<FieldDecl> plan_esp_fields() {
    // Order and widths are part of the fixture: other tests expect FLS at index 1 and a record of
    // 267 bytes, so a change here must be carried into those numbers.
    return {{"PLANILHA", 'C', 7, 0},   {"FLS", 'N', 5, 0},         {"DT_VENCTO", 'C', 10, 0},
            {"SIMB_VC", 'C', 4, 0},    {"VLR_VENCTO", 'N', 15, 2}, {"INI_COMP", 'C', 10, 0},
            {"INI_MORA", 'C', 10, 0},  {"HISTORICO", 'C', 15, 0},  {"DT_ATUALIZ", 'C', 10, 0},
            {"MESES_ATRA", 'N', 3, 0}, {"COEF_VC", 'N', 16, 8},    {"COEF_PG", 'N', 16, 8},
            {"VLR_CORR", 'N', 15, 2},  {"MESES_COMP", 'N', 3, 0},  {"JRS_COMP", 'N', 10, 4},
            {"VLR_COMP", 'N', 15, 2},  {"MESES_MORA", 'N', 3, 0},  {"JRS_MORA", 'N', 10, 4},
            {"VLR_MORA", 'N', 15, 2},  {"VLR_MULTA", 'N', 15, 2},  {"VLR_HONO", 'N', 15, 2},
            {"SIMB_PG", 'C', 4, 0},    {"VLR_PAGTO", 'N', 15, 2},  {"RES_C", 'C', 10, 0},
            {"RES_N", 'N', 15, 2}};
}

/// Event list of the current-account report.
inline std::vector<FieldDecl> dadosb_fields() {
    // FLS comes last here, at index 4, but second in the worksheet layout; the field slot tests
    // depend on that difference.
    return {{"PLANILHA", 'C', 7, 0}, {"DT_VENCTO", 'C', 10, 0}, {"HIST", 'C', 40, 0},
            {"VLR_VENCTO", 'N', 15, 2}, {"FLS", 'N', 5, 0}};
}

/// Exclusive index tables (14 fields).
inline std::vector<FieldDecl> tab_excl_fields() {
    // Two fixed fields and four groups of three make the 14.
    std::vector<FieldDecl> f{{"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0}};
    for (const char* n : {"01", "02", "03", "04"}) {
        f.push_back({std::string("VAR_") + n, 'N', 8, 4});
        f.push_back({std::string("IND_") + n, 'N', 15, 4});
        f.push_back({std::string("DES_") + n, 'C', 11, 0});
    }
    return f;
}

/// yyyymmdd of a "dd.mm.yyyy" text field.
inline std::string ymd_of(const Table& t, const char* field) {
    // substr1 counts from 1: "15.03.2024" gives "2024", "03" and "15", joined as "20240315", which
    // sorts by date as plain text.
    const std::string d = t.get_text(field);
    return substr1(d, 7, 4) + substr1(d, 4, 2) + substr1(d, 1, 2);
}

/// Year, "-", sequence, then FLS as five digits: "24-001200003".
inline OrderDef dados2() {
    // The text is the key expression and the lambda computes the same key in C++, so both must
    // change together. With "0012/24" and FLS 3 the parts are "24", "-", "0012" and "00003", which
    // add up to the declared length of 12.
    return {"DADOS2", "SUBSTR(PLANILHA,6,2)+\"-\"+SUBSTR(PLANILHA,1,4)+STRZERO(FLS,5)", 12, [](const Table& t) {
                const std::string p = t.get_text("PLANILHA");
                return substr1(p, 6, 2) + "-" + substr1(p, 1, 4) + zero_pad(static_cast<long long>(t.get_number("FLS")), 5);
            }};
}

/// PLANILHA as stored, then the due date as yyyymmdd.
inline OrderDef by_sheet_and_date(const char* name) {
    // The length is 7 bytes of PLANILHA plus 8 of date. get_text keeps the padding blanks, so a
    // short PLANILHA does not shift the date within the key.
    return {name, "PLANILHA+SUBSTR(DT_VENCTO,7,4)+SUBSTR(DT_VENCTO,4,2)+SUBSTR(DT_VENCTO,1,2)", 15,
            [](const Table& t) { return t.get_text("PLANILHA") + ymd_of(t, "DT_VENCTO"); }};
}
inline OrderDef dados3() { return by_sheet_and_date("DADOS3"); }
inline OrderDef panven2() { return by_sheet_and_date("PANVEN2"); }

inline OrderDef anomes_b() {
    // Year before month, 4 + 2 bytes, so the keys sort by time although the table stores the month
    // first.
    return {"ANOMES_B", "ANO_C+MES_C", 6, [](const Table& t) { return t.get_text("ANO_C") + t.get_text("MES_C"); }};
}

inline std::uint32_t u32_le(const std::string& b, std::size_t at) {
    // char may be signed, so going through unsigned char stops a byte such as 0x83 from extending
    // its sign over the higher bytes. The caller must make sure that at + 3 is inside the string,
    // because operator[] does not check.
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}
inline std::uint32_t u16_le(const std::string& b, std::size_t at) {
    // The low byte comes first: 0x41 0x03 reads as 0x0341, which is 833.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
inline unsigned byte_at(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

}  // namespace trq::platform::testing
