/*
 * Drives the parsers of the plain-text data files with small inline texts, then loads whole
 * directories. The good texts pin what each parser returns; the bad ones pin the message of the
 * DataError it throws, with file name and line where these are expected. Levels read by
 * parse_series go on to monthly_variations, which turns them into percentages. The directory tests
 * first write their files into a temporary directory and hand load_data only its path.
 */
#include "tools/tabelas/data_files.h"

#include <gtest/gtest.h>

#include "tests/tools/tabelas/fixture.h"

namespace trq::tabelas {
namespace {

// An accepted text gives an empty string, in which no expected message can be found, so its case
// fails. The fixed name x.txt is the one the expected messages begin with.
std::string failure_of(std::string_view text) {
    try {
        (void)parse_series(text, "x.txt");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(ParseSeries, ReadsMonthsValuesAndComments) {
    const SeriesFile s = parse_series(
        "# IPCA\n#\n# tipo: variação\n1994-06 47.43  # nota\n\n1994-07 6.84\n1994-08 -0.5\n", "ipca.txt");
    EXPECT_EQ(s.kind, Kind::Variation);
    ASSERT_EQ(s.values.size(), 3u);
    EXPECT_EQ(s.values.at(Month(1994, 6)), 47.43);
    EXPECT_EQ(s.values.at(Month(1994, 8)), -0.5);
    EXPECT_TRUE(s.variations.empty());
}

TEST(ParseSeries, RefusesWhatItCannotReadNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1994-05 1.0\n", "x.txt:1: falta o cabeçalho"},
        {"# tipo: variação\n1994-13 1.0\n", "x.txt:2: mês inválido \"1994-13\""},
        {"# tipo: variação\n05/1994 1.0\n", "mês inválido"},
        {"# tipo: variação\n1994-05 1,5\n", "x.txt:2: número inválido \"1,5\""},
        {"# tipo: variação\n1994-05 1\n1994-05 2\n", "x.txt:3: mês fora de ordem ou repetido"},
        {"# tipo: variação\n1994-06 1\n1994-05 2\n", "fora de ordem"},
        {"# tipo: variação\n1994-05 1 2\n", "esperado \"aaaa-mm valor\""},
        {"# tipo: variação\n1994-05 var 2\n", "esperado"},   // "var" lines belong to level files
        {"# tipo: nível\n1994-05 0\n", "não é positivo"},
        {"# tipo: variação\n1994-05 -100\n", "-100 % ou menos"},
        {"# tipo: variação\n1994-05 inf\n", "número inválido"},
        {"# tipo: percentual\n1994-05 1\n", "falta o cabeçalho"},
        {"# só comentários\n", "falta o cabeçalho"},
    };
    for (const Case& c : cases) {
        const std::string got = failure_of(c.text);
        EXPECT_NE(got.find(c.message), std::string::npos) << c.text << " -> " << got;
    }
}

TEST(MonthlyVariations, LevelsGiveTheVariationAcrossEachReform) {
    // Hand-worked: (L(m+1) x divisor / L(m) - 1) x 100 to 4 places.
    const SeriesFile s = parse_series("# tipo: nível\n1967-01 23230.00\n1967-02 23.78\n1967-03 24.28\n"
                                      "1967-05 25.00\n1967-06 26.00\n1967-06 var 1.5\n",
                                      "ortn.txt");
    const auto v = monthly_variations(s);
    struct Case {
        Month m;
        double want;
    };
    const Case cases[] = {
        {Month(1967, 1), 2.3676},   // 23.78 x 1000 / 23230 = 1.0236762...
        {Month(1967, 2), 2.1026},   // 24.28 / 23.78 = 1.0210260...
        {Month(1967, 5), 4.0},      // 26 / 25
        {Month(1967, 6), 1.5},      // given by its "var" line
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(v.contains(c.m)) << c.m.mm_yyyy();
        EXPECT_EQ(v.at(c.m), c.want) << c.m.mm_yyyy();
    }
    EXPECT_FALSE(v.contains(Month(1967, 3)));   // 04/1967 is missing: no variation for 03/1967
    // Five levels give three variations, since only 01/1967, 02/1967 and 05/1967 have a level in
    // the next month; the "var" line adds the fourth.
    EXPECT_EQ(v.size(), 4u);
}

TEST(ParseAnchors, ColumnsMonthsValuesAndLoneOnes) {
    // The word "isolado" after the value is what sets lone; another word there, as in the bad
    // cases below, is refused.
    const auto a = parse_anchors("# x\nINDICE2 1944-02 100  # IGP-DI\nJAM_3 1989-03 0.075396 isolado\n", "a.txt");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].column, indices::Col::INDICE2);
    EXPECT_EQ(a[0].month, Month(1944, 2));
    EXPECT_EQ(a[0].value, 100.0);
    EXPECT_FALSE(a[0].lone);
    EXPECT_TRUE(a[1].lone);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case bad[] = {
        {"MENS_TR 1991-03 1\n", "não é coluna de índice"},   // a variation column
        {"IND_SM 1994-07 64.79\n", "não é coluna de índice"},   // the wage is a level, not a chain
        {"INDICE2 1944-02 100 sozinho\n", "esperado"},
        {"INDICE2 1944-02 0\n", "não é positiva"},
        {"INDICE2 1944-02 1\nINDICE2 1944-02 2\n", "a.txt:2: âncora repetida"},
    };
    for (const Case& c : bad) {
        try {
            (void)parse_anchors(c.text, "a.txt");
            // Reached only when the text was accepted.
            ADD_FAILURE() << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(LoadData, KnowsEachFileByNameAndKind) {
    testing::TempDir dir;
    fixture::write_files(dir, fixture::real_window());
    const DataSet d = load_data(dir.path());
    // figures is indexed by the number of the enumerator, hence the casts.
    EXPECT_EQ(d.figures[static_cast<std::size_t>(indices::Primary::Tr)].at(Month(1994, 6)), 46.8754);
    EXPECT_EQ(d.figures[static_cast<std::size_t>(indices::Primary::Ufir)].at(Month(1994, 6)), 44.6501);
    EXPECT_TRUE(d.figures[static_cast<std::size_t>(indices::Primary::Incc)].empty());
    EXPECT_EQ(d.wage.at(Month(1994, 7)), 64.79);
    EXPECT_EQ(d.anchors.size(), 19u);
    // Release dates are keyed by the reference month, not by the month of publication: the figures
    // of 08/1994 came out in September.
    EXPECT_EQ(d.releases.at(Month(1994, 8)), platform::Date::from_ymd(1994, 9, 9));
    EXPECT_EQ(file_of(indices::Primary::IpcaE), "ipca_e.txt");
    EXPECT_EQ(file_of(indices::Primary::Mean), "");
}

TEST(LoadData, RefusesUnknownFilesAndTheWrongKind) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"ipca_15.txt", fixture::variations("2000-05 0.09\n"), "ipca_15.txt: arquivo de dados desconhecido"},
        {"ufir.txt", fixture::variations("1994-05 1\n"), "ufir.txt: o tipo do arquivo deve ser \"nível\""},
        {"tr.txt", fixture::levels("1994-05 1\n"), "deve ser \"variação\""},
        {"salario_minimo.txt", fixture::variations("1994-05 1\n"), "arquivo de níveis"},
        {"calendario_ibge.txt", "1994-07 10/08/1994\n", "data inválida"},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps an earlier bad file from raising the error instead.
        testing::TempDir dir;
        testing::write_file(dir / c.name, c.text);
        try {
            (void)load_data(dir.path());
            ADD_FAILURE() << c.name;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace trq::tabelas
