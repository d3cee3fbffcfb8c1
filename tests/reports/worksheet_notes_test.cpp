// The currency table and the composition of an exclusive index, as their rows reach the
// report file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "reports/worksheet_notes.h"
#include "shared/work_tables.h"
#include "support/temp_dir.h"
#include "worksheet_fixture.h"

namespace trq::reports::testing {
namespace {

// Runs a block into a file of its own and gives its rows (row 0, left empty, dropped).
template <class Block>
std::vector<std::string> rows_of(trq::testing::ProgramFixture& f, Block block) {
    const std::string name = "notes.txt";
    f.env.printer.route(name);
    f.env.printer.set_counters(0, 0);
    f.pub.MLINHA = 0;
    block();
    f.env.printer.route("prn");
    const std::string text = trq::testing::read_file(f.dir / name);
    std::vector<std::string> rows;
    for (std::size_t at = 0, next; at <= text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        if (next == std::string::npos) next = text.size();
        rows.push_back(text.substr(at, next - at));
    }
    rows.erase(rows.begin());
    return rows;
}

const std::string kRule = R"(---------------------------------------------------------------------- \par)";
const std::string kHead = R"(\b Moeda      S\'edmbolo      Per\'edodo de vig\'eancia        Equival\'eancia \b0 \par)";
const std::string kNovo = R"(Cruzeiro Novo-NCr$-de 13/02/1967 a 14/05/1970-NCr$ 1,00 = Cr$ 1.000,00\par)";
const std::string kCr70 = R"(Cruzeiro     -Cr$ -de 15/05/1970 a 27/02/1986-Cr$  1,00 = NCr$    1,00\par)";
const std::string kCz = R"(Cruzado      -Cz$ -de 28/02/1986 a 15/01/1989-Cz$  1,00 = Cr$ 1.000,00\par)";
const std::string kNCz = R"(Cruzado Novo -NCz$-de 16/01/1989 a 15/03/1990-NCz$ 1,00 = Cz$ 1.000,00\par)";
const std::string kCr90 = R"(Cruzeiro     -Cr$ -de 16/03/1990 a 31/07/1993-Cr$  1,00 = NCz$    1,00\par)";
const std::string kCR = R"(Cruzeiro Real-CR$ -de 01/08/1993 a 30/06/1994-CR$  1,00 = Cr$ 1.000,00\par)";
const std::string kReal = R"(Real         -R$  -a partir de 01/07/1994    -R$   1,00 = CR$ 2.750,00\par)";

// The currencies that start strictly between the earliest due date and the update date;
// the head only for a worksheet starting before 1994; the closing rule always.
TEST(CurrencyTable, RowsOfTheCurrenciesInside) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> rows;
        int lines;   // added to CONT2
    } const cases[] = {
        {"10.05.1988", "31.12.1995", {kRule, kHead, kRule, kNCz, kCr90, kCR, kReal, kRule}, 5},
        {"01.01.1960", "30.11.2026", {kRule, kHead, kRule, kNovo, kCr70, kCz, kNCz, kCr90, kCR, kReal, kRule}, 8},
        {"01.03.1994", "30.11.2026", {kReal, kRule}, 1},
        {"01.07.1994", "30.11.2026", {kRule}, 0},   // the Real starts on the due date itself
        {"01.01.1995", "31.12.1995", {kRule}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        trq::testing::ProgramFixture f;
        f.pub.OP41 = 2;
        f.pub.MINI_CONV = c.from;
        f.pub.MDATA2 = c.to;
        f.pub.CONT2 = 10;
        EXPECT_EQ(rows_of(f, [&] { MOEDASB(f.prg); }), c.rows);
        EXPECT_EQ(f.pub.CONT2, 10 + c.lines);
    }
}

// With page breaks, a full page breaks before the table.
TEST(CurrencyTable, BreaksAFullPageFirst) {
    trq::testing::ProgramFixture f;
    f.pub.OP41 = 3;
    f.pub.OP34 = 1;
    f.pub.MLIMITE = 72;
    f.pub.CONT2 = 70;
    f.pub.CONT5 = 3;
    f.pub.MINI_CONV = "01.03.1994";
    f.pub.MDATA2 = "30.11.2026";
    const auto rows = rows_of(f, [&] { MOEDASB(f.prg); });
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::string(69, '-') + "\r" + R"(\page)");
    // The rule under the new page's date line ends its paragraph, so the table does not
    // run on in it.
    const std::string rule_par = std::string(69, '-') + std::string(11, ' ') + R"(\par)";
    EXPECT_NE(std::find(rows.begin(), rows.end(), rule_par), rows.end());
    EXPECT_EQ(rows[rows.size() - 2], kReal);
    EXPECT_EQ(rows.back(), kRule);
}

// TAB_EXCL in area 5 with the months from `first` on and the names of table 1.
void exclusive_table(trq::testing::ProgramFixture& f, int first_month, const std::vector<std::string>& names) {
    const auto path = f.dir / "TAB_EXCL.DBF";
    platform::Table::create(path, field_specs(kTabExclLayout), f.clock);
    platform::Table& t = f.db.open(area::EXCL, path, "EXCL");
    for (std::size_t i = 0; i < names.size(); ++i) {
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(first_month + static_cast<int>(i), 2));
        t.put_text(fld::ANO_C, "2024");
        t.put_text(fld::DES_01, names[i]);
    }
    t.add_order(order_spec(index_file("ANOMES_B")));
    t.set_order(1);
    f.db.commit_all();
}

// One row per run of months with the same series from the earliest due date's month; a
// month without a name of its own belongs to the run before it.
TEST(ExclusiveComposition, RunsOfMonths) {
    const std::string head = R"(Composi\'e7\'e3o do \'cdndice Pr\'f3prio a partir de 15.02.2024\par)";
    struct Case {
        const char* name;
        const char* code;
        int first_month;
        std::vector<std::string> rows;
    } const cases[] = {
        {"exclusive table 1",
         "Q",
         1,
         {head, R"(em 02/2024            IPCA\par)", R"(de 03/2024 a 05/2024  INPC\par)",
          R"(de 06/2024 a 07/2024  IGP-M\par)"}},
        {"first month missing", "Q", 3, {head}},
        {"not an exclusive index", "I", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trq::testing::ProgramFixture f;
        HeaderSpec h{.indice = "Índice Próprio", .indc = c.code};
        open_worksheet_tables(f, {h}, {{.fls = 1, .dt_vencto = "10.05.2024"}, {.fls = 2, .dt_vencto = "15.02.2024"}});
        load_header(f, h);
        exclusive_table(f, c.first_month, {"IPCA", "IPCA", "INPC", " ", "INPC", "IGP-M", ""});
        f.pub.OP41 = 2;
        EXPECT_EQ(rows_of(f, [&] { COMP_IND(f.prg); }), c.rows);
    }
}

}  // namespace
}  // namespace trq::reports::testing
