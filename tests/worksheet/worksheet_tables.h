// Small worksheet tables for the picker and totals tests: PLAN_GER and PLAN_ESP created
// from their layouts in the fixture's directory, open in work areas 3 and 2 with their
// orders, filled from short descriptions.
#pragma once

#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace trq::worksheet::testing {

struct HeaderRow {
    std::string planilha;     // "0012-25"
    std::string autor = "Autor";
    std::string reu = "Reu";
    std::string indice = "BTN/TR";
};

struct RecordRow {
    std::string planilha;
    int fls = 1;
    double corr = 0.0, comp = 0.0, mora = 0.0, multa = 0.0, hono = 0.0, pagto = 0.0;
    std::string simb_pg = "R$  ";
    bool deleted = false;     // marked deleted in this run
};

/// Both tables, empty, open in areas 2 (orders DADOS2, DADOS3) and 3 (order DADOS4).
void open_worksheets(trq::testing::ProgramFixture& f, const std::vector<HeaderRow>& headers,
                     const std::vector<RecordRow>& records);

/// Headers "0001-25" ... numbered 1 to n, without records, plus one record of the first.
void open_numbered(trq::testing::ProgramFixture& f, int n);

}  // namespace trq::worksheet::testing
