// The validator finds each kind of fault in an otherwise sound table.
#include "tools/tabelas/validator.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/tools/tabelas/fixture.h"
#include "tools/tabelas/builder.h"

namespace trq::tabelas {
namespace {

using indices::Col;
using indices::IndexTable;

// validate_table checks the rows against the anchors, so a case may spoil either one.
struct Built {
    IndexTable rows;
    std::vector<Anchor> anchors;
};

// Each call builds the table anew and returns it by value, so what one case spoils does not reach
// the next.
Built sound() {
    testing::TempDir dir;
    fixture::write_files(dir, fixture::real_window());
    const DataSet data = load_data(dir.path());
    return {build_table(data, first_start_options()), data.anchors};
}

// The result of find_month is dereferenced unchecked, so the month has to be in the table: 05/1994
// to 09/1994 for the rows of sound().
indices::MonthRow& at(IndexTable& t, int y, int m) { return t.at(*indices::find_month(t, Month(y, m))); }

// A substring anywhere in the list is enough: one spoiled value may bring several problems, and a
// case pins only the text that identifies its own.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(ValidateTable, EachFaultIsFound) {
    struct Case {
        const char* fault;
        std::function<void(Built&)> spoil;
        const char* message;
    };
    // For 08/1994 INDICE2 is 1000000 × 1.4273 × 1.4743 / 2750 × 1.2471 = 954.2666, so 954.2667 is
    // the smallest step off. The wage goes from 178172.50 to 64.79, and 178172.50 / 2750 = 64.79,
    // a variation of 0 across the reform; the plain ratio gives the -99.9636 of the spoiled case.
    const Case cases[] = {
        {"an index off by one unit of its last decimal",
         [](Built& b) { at(b.rows, 1994, 8).set(Col::INDICE2, 954.2667); }, "08.1994 INDICE2: 954.26670000 em vez de"},
        {"a reform division missed",
         [](Built& b) { at(b.rows, 1994, 7).set(Col::INDICE4, 2115829.6822); }, "07.1994 INDICE4:"},
        {"a series without its anchor",
         [](Built& b) { std::erase_if(b.anchors, [](const Anchor& a) { return a.column == Col::INDICE5; }); },
         "06.1994 INDICE5: índice sem âncora"},
        {"an anchor of another value",
         [](Built& b) { at(b.rows, 1994, 5).set(Col::INDICE3, 999999.0); }, "difere da âncora"},
        {"a second run after a gap",
         [](Built& b) {
             // The added anchor repeats the value the table already has for 08/1994, so the second
             // run is wrong for following a gap, not for its figure.
             at(b.rows, 1994, 7).set(Col::INDICE2, 0.0);
             b.anchors.push_back({Col::INDICE2, Month(1994, 8), 954.2666, false});
         },
         "08.1994 INDICE2: segunda série"},
        {"a run cut although the month has a variation",
         [](Built& b) { at(b.rows, 1994, 9).set(Col::INDICE4, 0.0); }, "09.1994 INDICE4: índice zerado"},
        {"a lone anchor carried",
         [](Built& b) { at(b.rows, 1994, 6).set(Col::JAM_6, 4.0); }, "a âncora isolada do mês anterior"},
        {"an FGTS factor off its chain",
         [](Built& b) { at(b.rows, 1994, 8).set(Col::JAM_3, 0.001978); }, "08.1994 JAM_3:"},
        {"a conversion index changed",
         [](Built& b) { at(b.rows, 1994, 6).set(Col::CONVERSAO, 0.000001); }, "CONVERSAO: difere"},
        {"a wage variation without the reform",
         [](Built& b) { at(b.rows, 1994, 6).set(Col::VAR_SM, -99.9636); }, "VAR_SM: não é a variação"},
        {"a copy of the TR that differs",
         [](Built& b) { at(b.rows, 1994, 7).set(Col::COR_POUP, 5.0); }, "COR_POUP: difere de MENS_TR"},
        {"a variation in the open month",
         [](Built& b) { at(b.rows, 1994, 9).set(Col::MENS_IGP, 1.0); }, "o mês aberto não tem variação"},
        {"an index wider than the worksheet coefficients",
         [](Built& b) {
             // Scaling all the rows keeps the ratios between months, and the added anchor matches
             // the new start: 1000000 × 10000 = 1e10.
             for (auto& r : b.rows) r.set(Col::INDICE2, r[Col::INDICE2] * 10000.0);
             b.anchors.push_back({Col::INDICE2, Month(1994, 5), 1e10, false});
         },
         "INDICE2: não cabe no campo"},
        {"a column the start-up would rebuild (the TR copied into code C to 06/1994)",
         [](Built& b) { at(b.rows, 1994, 6).set(Col::M_BTN_IPC2, 40.0); },
         "06.1994 M_BTN_IPC2: a abertura do programa mudaria o valor para 46.87540000"},
        {"a month missing",
         [](Built& b) { b.rows.erase(b.rows.begin() + 2); }, "08.1994: mês fora de sequência depois de 06.1994"},
    };
    for (const Case& c : cases) {
        Built b = sound();
        // Without this check a message found later could come from the fixture and not from the
        // spoiled value. A failure here ends the whole test, the remaining cases included.
        ASSERT_TRUE(validate_table(b.rows, b.anchors, first_start_options()).empty());
        c.spoil(b);
        const auto problems = validate_table(b.rows, b.anchors, first_start_options());
        EXPECT_TRUE(mentions(problems, c.message))
            << c.fault << ": " << (problems.empty() ? "nothing found" : problems.front());
    }
}

TEST(ValidateTable, PurgeValuesFollowTheOptions) {
    // 04/1990: the savings purge on gives 45.524, off 0.5; the mixed purge on 44.80, off 0.
    IndexTable t;
    // The rows run from 03 to 06/1990, so t[1] is April; another first month would move it.
    for (Month m(1990, 3); m < Month(1990, 7); m = m.plus(1)) t.emplace_back(m);
    auto& apr = t[1];
    apr.set(Col::IND_POUP, 100.0);
    apr.set(Col::BTN_TRIPC2, 100.0);
    apr.set(Col::VAR_POUP, 0.5);
    apr.set(Col::M_BTN_IPC2, 0.0);
    // With no anchors other problems may be listed too; the test looks only for the two purge
    // messages.
    Built b{t, {}};
    const auto problems = validate_table(b.rows, b.anchors, first_start_options());
    EXPECT_TRUE(mentions(problems, "04.1990 VAR_POUP: 0.50000000 em vez de 45.52400000"));
    EXPECT_TRUE(mentions(problems, "04.1990 M_BTN_IPC2: 0.00000000 em vez de 44.80000000"));
}

// The table of sound() starts in 05/1994, so it has neither the 1944 start nor the rows of 03/1989
// and 05/1990; a factor whose month is absent is reported as missing.
TEST(ValidateDelivered, StartsBy1944AndHoldsTheFgtsBaseFactors) {
    const auto problems = validate_delivered(sound().rows);
    EXPECT_TRUE(mentions(problems, "01.1944 ou antes"));
    EXPECT_TRUE(mentions(problems, "03.1989 JAM_3: falta o fator de base do FGTS 0.075396"));
    EXPECT_TRUE(mentions(problems, "05.1990 JAM_6: falta o fator de base do FGTS 7.989195"));
}

}  // namespace
}  // namespace trq::tabelas

namespace trq::tabelas {
namespace {

// The bound itself is accepted: -10.0 passes and -10.01 is refused. The TR and the Selic are not
// held to it.
TEST(ValidateFigures, APriceIndexBelowMinusTenPercentIsRefused) {
    using indices::Primary;
    struct Case {
        Primary series;
        double variation;
        bool refused;
    };
    const Case cases[] = {
        {Primary::Incc, -36.0, true},    {Primary::Incc, -0.36, false},  {Primary::IgpDi, -10.0, false},
        {Primary::IgpDi, -10.01, true},  {Primary::Inpc, -10.5, true},   {Primary::IpcFipe, -12.0, true},
        {Primary::Ipcr, -11.0, true},    {Primary::Tr, -36.0, false},    {Primary::Selic, -15.0, false},
    };
    for (const Case& c : cases) {
        DataSet data;
        data.figures[static_cast<std::size_t>(c.series)][Month(1947, 4)] = c.variation;
        // This second month is within the bound, so a count of exactly one shows that it adds no
        // problem of its own.
        data.figures[static_cast<std::size_t>(c.series)][Month(1947, 5)] = 4.51;
        const auto problems = validate_figures(data);
        EXPECT_EQ(problems.size(), c.refused ? 1U : 0U) << static_cast<int>(c.series) << " " << c.variation;
        if (c.refused && !problems.empty()) {
            EXPECT_TRUE(mentions(problems, "04.1947")) << problems.front();
        }
    }
}

// This reads the directory named by TRQ_DATA_DIR, not the fixture, so a price index below the
// bound in those files fails here.
TEST(ValidateFigures, TheDeliveredDataPasses) {
    const DataSet data = load_data(TRQ_DATA_DIR);
    EXPECT_TRUE(validate_figures(data).empty());
}

}  // namespace
}  // namespace trq::tabelas
