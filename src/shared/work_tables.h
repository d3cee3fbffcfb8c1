// The program's five work tables: the work areas every routine selects them by, the
// field layouts of the four tables the program creates or fills, and the keys of all
// six index files. The index table TABELASB is delivered with the program; only its
// key is described here (its columns belong to the index-table model).
//
// Dates are 10-character texts "dd.mm.yyyy", months the two texts MES_C "mm" and
// ANO_C "yyyy"; texts are CP850; there are no memo fields.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/tables.h"

namespace trq {

/// Work areas, named as their aliases. The numbers never change during a run.
namespace area {
inline constexpr int TABELAS = 1;   // TABELASB: the official index table (ANOMES_C)
inline constexpr int PLAN1 = 2;     // PLAN_ESP: worksheet records (DADOS2, DADOS3)
inline constexpr int PLAN2 = 3;     // PLAN_GER: worksheet headers (DADOS4)
inline constexpr int DADOS = 4;     // DADOSB: events of the current-account report (PANVEN2)
inline constexpr int EXCL = 5;      // TAB_EXCL: the four exclusive index tables (ANOMES_B)
}  // namespace area

static_assert(platform::kWorkAreas[area::TABELAS - 1].alias == "TABELAS");
static_assert(platform::kWorkAreas[area::PLAN1 - 1].table == "PLAN_ESP");
static_assert(platform::kWorkAreas[area::PLAN2 - 1].table == "PLAN_GER");
static_assert(platform::kWorkAreas[area::DADOS - 1].table == "DADOSB");
static_assert(platform::kWorkAreas[area::EXCL - 1].table == "TAB_EXCL");

/// Field names of the work tables (and of the legacy worksheet table), checked at compile
/// time where a string literal would fail only at run time.
namespace fld {
// Worksheet header and record.
inline constexpr std::string_view PLANILHA = "PLANILHA", AUTOR = "AUTOR", REU = "REU", VARA = "VARA",
                                  COMARCA = "COMARCA", AUTOS = "AUTOS", DATA = "DATA", INDICE = "INDICE",
                                  INDC = "INDC", DEV_COMP = "DEV_COMP", TAX_COMP = "TAX_COMP",
                                  ESP_COMP = "ESP_COMP", TAX_MORA = "TAX_MORA", DEV_MORA = "DEV_MORA",
                                  ESP_MORA = "ESP_MORA", MULTA_DEVE = "MULTA_DEVE", MULTA_PERC = "MULTA_PERC",
                                  HON_DEVE = "HON_DEVE", HON_PERC = "HON_PERC", DATA2 = "DATA2",
                                  REGISTROS = "REGISTROS", TOT_CORR = "TOT_CORR", TOT_COMP = "TOT_COMP",
                                  TOT_MORA = "TOT_MORA", TOT_MULTA = "TOT_MULTA", TOT_HONO = "TOT_HONO",
                                  TOT_PAGTO = "TOT_PAGTO", SIMB_PG = "SIMB_PG", RES_C = "RES_C", RES_N = "RES_N";
inline constexpr std::string_view FLS = "FLS", DT_VENCTO = "DT_VENCTO", SIMB_VC = "SIMB_VC",
                                  VLR_VENCTO = "VLR_VENCTO", INI_COMP = "INI_COMP", INI_MORA = "INI_MORA",
                                  HISTORICO = "HISTORICO", DT_ATUALIZ = "DT_ATUALIZ", MESES_ATRA = "MESES_ATRA",
                                  COEF_VC = "COEF_VC", COEF_PG = "COEF_PG", VLR_CORR = "VLR_CORR",
                                  MESES_COMP = "MESES_COMP", JRS_COMP = "JRS_COMP", VLR_COMP = "VLR_COMP",
                                  MESES_MORA = "MESES_MORA", JRS_MORA = "JRS_MORA", VLR_MORA = "VLR_MORA",
                                  VLR_MULTA = "VLR_MULTA", VLR_HONO = "VLR_HONO", VLR_PAGTO = "VLR_PAGTO";
// Event list.
inline constexpr std::string_view HIST = "HIST";
// Index tables (TABELASB and TAB_EXCL).
inline constexpr std::string_view MES_C = "MES_C", ANO_C = "ANO_C";
inline constexpr std::string_view VAR_01 = "VAR_01", IND_01 = "IND_01", DES_01 = "DES_01", VAR_02 = "VAR_02",
                                  IND_02 = "IND_02", DES_02 = "DES_02", VAR_03 = "VAR_03", IND_03 = "IND_03",
                                  DES_03 = "DES_03", VAR_04 = "VAR_04", IND_04 = "IND_04", DES_04 = "DES_04";
// Legacy worksheet table: the index code, INDC of the header.
inline constexpr std::string_view I = "I";
}  // namespace fld

/// A field of a layout: 'C' text of `width` bytes, or 'N' number of `width` and `decimals`.
struct FieldLayout {
    std::string_view name;
    char type;
    int width;
    int decimals;
};

/// PLAN_GER: one header per worksheet.
inline constexpr std::array<FieldLayout, 30> kPlanGerLayout{{
    {fld::PLANILHA, 'C', 7, 0},   {fld::AUTOR, 'C', 35, 0},      {fld::REU, 'C', 35, 0},
    {fld::VARA, 'C', 3, 0},       {fld::COMARCA, 'C', 20, 0},    {fld::AUTOS, 'C', 19, 0},
    {fld::DATA, 'C', 10, 0},      {fld::INDICE, 'C', 11, 0},     {fld::INDC, 'C', 1, 0},
    {fld::DEV_COMP, 'C', 1, 0},   {fld::TAX_COMP, 'N', 8, 4},    {fld::ESP_COMP, 'C', 1, 0},
    {fld::TAX_MORA, 'N', 8, 4},   {fld::DEV_MORA, 'C', 1, 0},    {fld::ESP_MORA, 'C', 1, 0},
    {fld::MULTA_DEVE, 'C', 1, 0}, {fld::MULTA_PERC, 'N', 6, 2},  {fld::HON_DEVE, 'C', 1, 0},
    {fld::HON_PERC, 'N', 6, 2},   {fld::DATA2, 'C', 10, 0},      {fld::REGISTROS, 'N', 4, 0},
    {fld::TOT_CORR, 'N', 15, 2},  {fld::TOT_COMP, 'N', 15, 2},   {fld::TOT_MORA, 'N', 15, 2},
    {fld::TOT_MULTA, 'N', 15, 2}, {fld::TOT_HONO, 'N', 15, 2},   {fld::TOT_PAGTO, 'N', 15, 2},
    {fld::SIMB_PG, 'C', 4, 0},    {fld::RES_C, 'C', 10, 0},      {fld::RES_N, 'N', 15, 2},
}};

/// PLAN_ESP: one record per amount due or payment.
inline constexpr std::array<FieldLayout, 25> kPlanEspLayout{{
    {fld::PLANILHA, 'C', 7, 0},   {fld::FLS, 'N', 5, 0},         {fld::DT_VENCTO, 'C', 10, 0},
    {fld::SIMB_VC, 'C', 4, 0},    {fld::VLR_VENCTO, 'N', 15, 2}, {fld::INI_COMP, 'C', 10, 0},
    {fld::INI_MORA, 'C', 10, 0},  {fld::HISTORICO, 'C', 15, 0},  {fld::DT_ATUALIZ, 'C', 10, 0},
    {fld::MESES_ATRA, 'N', 3, 0}, {fld::COEF_VC, 'N', 16, 8},    {fld::COEF_PG, 'N', 16, 8},
    {fld::VLR_CORR, 'N', 15, 2},  {fld::MESES_COMP, 'N', 3, 0},  {fld::JRS_COMP, 'N', 10, 4},
    {fld::VLR_COMP, 'N', 15, 2},  {fld::MESES_MORA, 'N', 3, 0},  {fld::JRS_MORA, 'N', 10, 4},
    {fld::VLR_MORA, 'N', 15, 2},  {fld::VLR_MULTA, 'N', 15, 2},  {fld::VLR_HONO, 'N', 15, 2},
    {fld::SIMB_PG, 'C', 4, 0},    {fld::VLR_PAGTO, 'N', 15, 2},  {fld::RES_C, 'C', 10, 0},
    {fld::RES_N, 'N', 15, 2},
}};

/// TAB_EXCL: one record per month for all four exclusive tables.
inline constexpr std::array<FieldLayout, 14> kTabExclLayout{{
    {fld::MES_C, 'C', 2, 0},   {fld::ANO_C, 'C', 4, 0},
    {fld::VAR_01, 'N', 8, 4},  {fld::IND_01, 'N', 15, 4}, {fld::DES_01, 'C', 11, 0},
    {fld::VAR_02, 'N', 8, 4},  {fld::IND_02, 'N', 15, 4}, {fld::DES_02, 'C', 11, 0},
    {fld::VAR_03, 'N', 8, 4},  {fld::IND_03, 'N', 15, 4}, {fld::DES_03, 'C', 11, 0},
    {fld::VAR_04, 'N', 8, 4},  {fld::IND_04, 'N', 15, 4}, {fld::DES_04, 'C', 11, 0},
}};

/// DADOSB: the event list, created empty when it is missing. HIST holds a record's
/// whole history text (15); VLR_VENCTO and FLS are as wide as in PLAN_ESP.
inline constexpr std::array<FieldLayout, 5> kDadosbLayout{{
    {fld::PLANILHA, 'C', 7, 0},
    {fld::DT_VENCTO, 'C', 10, 0},
    {fld::HIST, 'C', 15, 0},
    {fld::VLR_VENCTO, 'N', 15, 2},
    {fld::FLS, 'N', 5, 0},
}};

/// A layout as the table engine creates tables from it.
[[nodiscard]] std::vector<platform::FieldDecl> field_specs(std::span<const FieldLayout> layout);

// --- keys

/// `ANO_C` + `MES_C` (ANOMES_C, ANOMES_B).
[[nodiscard]] std::string key_ANOMES(const platform::Table& t);
/// Year "-" sequence of `PLANILHA`, then `FLS` in 5 digits (DADOS2).
[[nodiscard]] std::string key_DADOS2(const platform::Table& t);
/// `PLANILHA` as stored, then `DT_VENCTO` as yyyymmdd (DADOS3, PANVEN2).
[[nodiscard]] std::string key_DADOS3(const platform::Table& t);
/// Year "-" sequence of `PLANILHA` (DADOS4, the form of MPOSI).
[[nodiscard]] std::string key_DADOS4(const platform::Table& t);

/// The same keys from values, for seeks: "0012-24" gives "24-0012"; with record 3,
/// "24-001200003"; with the date "05.03.2023", "0012-2420230305". A date text that is
/// not a valid date is the empty date, 8 blanks.
[[nodiscard]] std::string worksheet_key(std::string_view planilha);

/// The coefficient column (`IND_01` .. `IND_04`) in TAB_EXCL of an exclusive index code
/// Q, R, S or T; empty for any other code.
[[nodiscard]] std::string_view exclusive_column(std::string_view code);
[[nodiscard]] std::string record_key(std::string_view planilha, double fls);
[[nodiscard]] std::string dated_key(std::string_view planilha, std::string_view date_text);

using KeyOf = std::string (*)(const platform::Table&);

/// An index file: one order of one work table.
struct IndexFile {
    std::string_view name;         // file name without ".NTX"
    int area;
    std::string_view number;       // shown by the index-build progress bar ("Índice 2")
    std::string_view expression;   // the key as xBase text, stored in the file
    std::size_t key_length;
    KeyOf key;
};

/// Every index file, in the order they are built; a table's orders in their order.
inline constexpr std::array<IndexFile, 6> kIndexFiles{{
    {"ANOMES_C", area::TABELAS, "1", "ANO_C+MES_C", 6, key_ANOMES},
    {"DADOS2", area::PLAN1, "2", "SUBSTR(PLANILHA,6,2)+\"-\"+SUBSTR(PLANILHA,1,4)+STRZERO(FLS,5)", 12, key_DADOS2},
    {"DADOS3", area::PLAN1, "4", "PLANILHA+DTOS(CTOD(DT_VENCTO))", 15, key_DADOS3},
    {"DADOS4", area::PLAN2, "5", "SUBSTR(PLANILHA,6,2)+\"-\"+SUBSTR(PLANILHA,1,4)", 7, key_DADOS4},
    {"PANVEN2", area::DADOS, "6", "PLANILHA+DTOS(CTOD(DT_VENCTO))", 15, key_DADOS3},
    {"ANOMES_B", area::EXCL, "7", "ANO_C+MES_C", 6, key_ANOMES},
}};

/// The index file of that name (TableError NoOrder for an unknown one).
[[nodiscard]] const IndexFile& index_file(std::string_view name);
/// The order the engine builds for an index file (under another file name when given).
[[nodiscard]] platform::OrderDef order_spec(const IndexFile& ix, std::string_view file_name = {});

/// A table file ("PLAN_ESP" gives PLAN_ESP.DBF) in the program directory, found whatever
/// the letter case of an existing file.
[[nodiscard]] std::filesystem::path table_file(const std::filesystem::path& dir, std::string_view table);

}  // namespace trq
