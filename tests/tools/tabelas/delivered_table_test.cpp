// The table the build laid out in the installation directory, read back from its file:
// the validator passes, known official figures are where they belong, an independent
// reader (python3-dbfread) reads every column, and the README lists its coverage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "indices/rebuilds.h"
#include "platform/text/number.h"
#include "support/temp_dir.h"
#include "tools/tabelas/builder.h"
#include "tools/tabelas/coverage.h"
#include "tools/tabelas/dbf_io.h"
#include "tools/tabelas/validator.h"

namespace trq::tabelas {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using indices::IndexTable;

const fs::path kInstall = TRQ_INSTALL_DIR;
const fs::path kData = TRQ_DATA_DIR;
const fs::path kReadme = TRQ_README;

class DeliveredTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rows_ = std::make_unique<IndexTable>(read_index_table(kInstall / "TABELASB.DBF"));
        data_ = std::make_unique<DataSet>(load_data(kData));
    }
    static void TearDownTestSuite() {
        rows_.reset();
        data_.reset();
    }
    static const indices::MonthRow& at(int y, int m) { return rows_->at(*indices::find_month(*rows_, Month(y, m))); }

    static std::unique_ptr<IndexTable> rows_;
    static std::unique_ptr<DataSet> data_;
};

std::unique_ptr<IndexTable> DeliveredTable::rows_;
std::unique_ptr<DataSet> DeliveredTable::data_;

TEST_F(DeliveredTable, PassesTheValidator) {
    auto problems = validate_table(*rows_, data_->anchors, first_start_options());
    for (auto& p : validate_delivered(*rows_)) problems.push_back(p);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(DeliveredTable, IsTheTableTheDataGive) {
    EXPECT_EQ(*rows_, build_table(*data_, first_start_options()));
}

TEST_F(DeliveredTable, RunsFrom1942ToTheOpenMonthAfterTheLastFigure) {
    EXPECT_EQ(rows_->front().month, Month(1942, 11));
    const Span span = table_span(*data_);
    EXPECT_EQ(rows_->back().month, span.open);
    EXPECT_EQ(rows_->size(), static_cast<std::size_t>(span.open.since(Month(1942, 11)) + 1));
}

TEST_F(DeliveredTable, HoldsKnownOfficialFigures) {
    struct Case {
        int year;
        int month;
        Col col;
        double want;
        const char* what;
    };
    const Case cases[] = {
        {1994, 7, Col::MENS_IPCA, 6.84, "IPCA 07/1994 (IBGE)"},
        {2020, 12, Col::MENS_IGPM, 0.96, "IGP-M 12/2020 (FGV)"},
        {2020, 12, Col::MENS_IPCA, 1.35, "IPCA 12/2020"},
        {2021, 12, Col::MENS_INPC, 0.73, "INPC 12/2021"},
        {1991, 3, Col::MENS_TR, 8.5, "TR 03/1991"},
        {1989, 1, Col::MENS_TR, 42.72, "code 1: the IPC of 01/1989 fixed by the STJ"},
        {1990, 3, Col::M_BTN_IPC2, 84.32, "code C: IPC of 03/1990 (purge on by default)"},
        {1987, 6, Col::M_BTN_IPC2, 18.02, "code C: OTN of 06/1987 (purge off by default)"},
        {1989, 1, Col::VAR_POUP, 43.4336, "savings purge of 01/1989"},
        {1990, 4, Col::VAR_POUP, 45.524, "savings purge of 04/1990"},
        {1991, 2, Col::VAR_POUP, 22.47935, "savings purge of 02/1991"},
        {1989, 3, Col::JAM_3, 0.075396, "FGTS base factor, 3 %"},
        {1990, 5, Col::JAM_6, 7.989195, "FGTS base factor, 6 %"},
        {2024, 1, Col::IND_SM, 1412.0, "minimum wage 2024"},
        {2026, 1, Col::IND_SM, 1621.0, "minimum wage 2026 (Decreto 12.797/2025)"},
        {1994, 7, Col::IND_SM, 64.79, "first minimum wage in reais"},
        {1967, 2, Col::CONVERSAO, 2750000.0, "conversion-only series from 02/1967"},
        {1967, 1, Col::CONVERSAO, 0.0, ""},
        {1994, 7, Col::CONVERSAO, 0.000001, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.year, c.month)[c.col], c.want) << c.what;
}

TEST_F(DeliveredTable, AccumulatedIpcaOfAYearIsTheRatioOfItsIndices) {
    // IBGE: IPCA 2020 4.52 %, 2021 10.06 %.
    struct Case {
        int year;
        double percent;
    };
    const Case cases[] = {{2020, 4.52}, {2021, 10.06}};
    for (const Case& c : cases) {
        const double ratio = at(c.year + 1, 1)[Col::INDICE5] / at(c.year, 1)[Col::INDICE5];
        EXPECT_EQ(platform::round_to((ratio - 1.0) * 100.0, 2), c.percent) << c.year;
    }
}

TEST_F(DeliveredTable, TheFirstStartUpChangesNothing) {
    IndexTable t = *rows_;
    const auto changes = indices::startup_rebuilds(t, first_start_options());
    EXPECT_FALSE(changes.selic || changes.savings || changes.mixed);
}

// python3-dbfread reads the file with every field of the layout, in order, and every
// record with the values the table holds (each printed with its field's decimals).
TEST_F(DeliveredTable, AnIndependentReaderReadsEveryColumn) {
    const std::string script =
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], encoding='cp850')\n"
        "for f in t.fields: print(f.name, f.type, f.length, f.decimal_count)\n"
        "dec = [f.decimal_count for f in t.fields]\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print(' '.join([v[0], v[1]] + ['%.*f' % (d, x) for d, x in zip(dec[2:], v[2:])]))\n";
    testing::TempDir dir;
    testing::write_file(dir / "read.py", script);
    const std::string cmd = "/usr/bin/python3 '" + (dir / "read.py").string() + "' '" +
                            (kInstall / "TABELASB.DBF").string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string out;
    char buf[65536];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    std::string want;
    for (const auto& f : indices::table_fields())
        want += std::string(f.name) + " " + f.type + " " + std::to_string(f.width) + " " +
                std::to_string(f.decimals) + "\n";
    ASSERT_EQ(out.substr(0, std::min(out.size(), want.size())), want) << out.substr(0, 2000);
    std::string records;
    for (const auto& r : *rows_) {
        records += r.mes_c() + " " + r.ano_c();
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
            const Col c = static_cast<Col>(i);
            records += " " + platform::decimal_text(r[c], indices::field(c).decimals);
        }
        records += "\n";
    }
    EXPECT_TRUE(out.substr(want.size()) == records) << "python3-dbfread leu outros valores";
}

TEST_F(DeliveredTable, TheReadmeListsItsCoverage) {
    const std::string readme = testing::read_file(kReadme);
    const std::string list = coverage_markdown(coverage(*rows_));
    EXPECT_NE(readme.find(list), std::string::npos) << "README.md deve conter:\n" << list;
}

}  // namespace
}  // namespace trq::tabelas
