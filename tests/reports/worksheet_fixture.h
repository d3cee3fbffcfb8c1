// Stored worksheets for the report tests: PLAN_GER and PLAN_ESP created from their
// layouts in the fixture's directory and opened in work areas 3 and 2 with their orders,
// each header and record written with the values a test gives (the reports print stored
// values and compute nothing of their own, so the expected figures stay in the tests).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text/date.h"
#include "support/program_fixture.h"

namespace trq::reports::testing {

/// One PLAN_GER record. Texts are UTF-8 here and stored as CP850.
struct HeaderSpec {
    std::string planilha = "0001-26";
    std::string autor = "José da Silva";
    std::string reu = "Banco Alfa S.A.";
    std::string comarca = "", vara = "", autos = "";
    std::string data = "21.12.2026";       // creation date
    std::string data2 = "30.11.2026";      // update date
    std::string indice = "IPCA-E";
    std::string indc = "I";                // index code
    std::string dev_comp = "N", esp_comp = "S";
    double tax_comp = 0.0;
    std::string dev_mora = "N", esp_mora = "S";
    double tax_mora = 0.0;
    std::string multa_deve = "N";
    double multa_perc = 0.0;
    std::string hon_deve = "N";
    double hon_perc = 0.0;
    std::string simb_pg = "R$";
    // Stored totals; `registros` < 0 means "the number of records given".
    int registros = -1;
    double tot_corr = 0.0, tot_comp = 0.0, tot_mora = 0.0, tot_multa = 0.0, tot_hono = 0.0, tot_pagto = 0.0;
};

/// One PLAN_ESP record, with the values the calculation stored.
struct RecordSpec {
    std::string planilha = "0001-26";
    int fls = 1;
    std::string historico = "";
    std::string dt_vencto = "01.01.2025";
    std::string simb_vc = "R$", simb_pg = "R$";
    double vlr_vencto = 0.0;
    std::string ini_comp = "", ini_mora = "";   // empty: the due date
    std::string dt_atualiz = "30.11.2026";
    int meses_atra = 0;
    double coef_vc = 0.0, coef_pg = 0.0, vlr_corr = 0.0;
    int meses_comp = 0;
    double jrs_comp = 0.0, vlr_comp = 0.0;
    int meses_mora = 0;
    double jrs_mora = 0.0, vlr_mora = 0.0, vlr_multa = 0.0, vlr_hono = 0.0, vlr_pagto = 0.0;
    bool deleted = false;
};

/// Both tables, created anew in the fixture's directory and open in areas 2 (PLAN_ESP,
/// orders DADOS2 and DADOS3, order 1 set) and 3 (PLAN_GER, order DADOS4 set), standing
/// on their first records. Header `registros` < 0 becomes the count of its records.
void open_worksheet_tables(trq::testing::ProgramFixture& f, const std::vector<HeaderSpec>& headers,
                           const std::vector<RecordSpec>& records);

/// The header fields copied into the public variables as the prints read them (MPLANILHA,
/// MAUTOR, ..., MINDC, MREGISTROS), for routines a test calls on their own.
void load_header(trq::testing::ProgramFixture& f, const HeaderSpec& h);

/// TABELASB in area 1 with IGP-DI (code 2) from `first` to 11/2026: `rate` % a month on an
/// index of 100 at `first`, and VAR_SELIC `selic` % a month when given; an empty TAB_EXCL
/// in area 5; both committed.
void open_igp_tables(trq::testing::ProgramFixture& f, platform::Month first, double rate,
                     std::optional<double> selic = std::nullopt);

/// One month of a series in TABELASB: its index and variation (percent).
struct IndexMonthSpec {
    platform::Month month;
    double index = 0.0, variation = 0.0;
};

/// TABELASB in area 1 with `months` in the columns `index_column` and `variation_column`,
/// and an empty TAB_EXCL in area 5; both committed.
void open_index_tables(trq::testing::ProgramFixture& f, std::string_view index_column, std::string_view variation_column,
                       const std::vector<IndexMonthSpec>& months);

}  // namespace trq::reports::testing
