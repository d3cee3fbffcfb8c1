/*
 * Checks the index catalogue against rows written out by hand, along with the lookups that lead to
 * an entry by menu position, by index code, or from a stored code back to a position. The same
 * rows drive the checks of the public variables, because an entry names the variable holding its
 * display name and the coverage pair it reads. The other tests take up what single rows cannot
 * show: codes without a position, the sequence of menu letters, a coverage pair that belongs to no
 * entry, and the composition lines.
 */
#include "shared/catalog.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/publics.h"

namespace trq {
namespace {

// Display names and composition lines are held in CP850 while this source is UTF-8, so an accented
// text such as "média" would differ in its bytes without the conversion.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// The catalogue row by row: menu position and letter, index code, columns, display-name
// variable with its start-up text (trailing blanks counted) and the coverage pair read.
struct Case {
    int position;
    const char* key;
    char code;
    const char* index_column;
    const char* variation_column;
    const char* name_variable;   // "" for the two fixed names
    const char* name;            // start-up value, or the fixed name
    char coverage;
};

// Position, menu key and code run apart and must not be derived from one another: position 10 has
// key J and code 0, position 11 key K and code A. The codes pass over K and O, the keys over W.
// Position 13 has code C but reads coverage pair 0, the pair of position 10.
const Case kRows[] = {
    {1, "A", '1', "BTN_TR", "MENS_TR", "MINDICEN1", "BTN/TR     ", '1'},
    {2, "B", '2', "INDICE2", "MENS_IGP", "MINDICEN2", "IGP-DI/FGV ", '2'},
    {3, "C", '3', "INDICE3", "MENS_IGPM", "MINDICEN3", "IGP-M/FGV  ", '3'},
    {4, "D", '4', "INDICE4", "MENS_INPC", "MINDICEN4", "INPC/IBGE  ", '4'},
    {5, "E", '5', "INDICE5", "MENS_IPCA", "MINDICEN5", "IPCA/IBGE  ", '5'},
    {6, "F", '6', "IPC_FGV", "MENS_IPC", "MINDICEN6", "IPC/FGV    ", '6'},
    {7, "G", '7', "INCC", "MENS_INCC", "MINDICEN7", "INCC/FGV   ", '7'},
    {8, "H", '8', "IPC_FIPE", "MENS_IPCFI", "MINDICEN8", "IPC/FIPE   ", '8'},
    {9, "I", '9', "ICV_DIEESE", "MENS_ICV", "MINDICEN9", "ICV/DIEESE ", '9'},
    {10, "J", '0', "BTN_TRIPCR", "M_BTN_IPCR", "", "OTN/BTN/IPCr/+média IGP/INPC", '0'},
    {11, "K", 'A', "IND_TRAB", "VAR_TRAB", "MINDICE11", "TRABALHISTA", 'A'},
    {12, "L", 'B', "IND_SM", "VAR_SM", "MINDICE12", "SAL. MINIMO", 'B'},
    {13, "M", 'C', "BTN_TRIPC2", "M_BTN_IPC2", "", "OTN/BTN/IPCr/+média IGP/INPC(*)", '0'},
    {14, "N", 'D', "IND_J_FED", "VAR_J_FED", "MINDICE13", "MISTO/SELIC", 'D'},
    {15, "O", 'E', "IND_J_FED2", "VAR_J_FED2", "MINDICE14", "MISTO/IPCA-E", 'E'},
    {16, "P", 'F', "IND_J_FED3", "VAR_J_FED3", "MINDICE15", "MISTO/INPC ", 'F'},
    {17, "Q", 'G', "IND_J_FED4", "VAR_J_FED4", "MINDICE16", "PREVIDENC.  ", 'G'},
    {18, "R", 'H', "CONVERSAO", "", "MINDICE17", "SEM CORRECAO", 'H'},
    {19, "S", 'I', "IND_POUP", "VAR_POUP", "MINDICE18", "POUPANCA    ", 'I'},
    {20, "T", 'J', "IND_TAASP", "VAR_TAASP", "MINDICE19", "TAASP       ", 'J'},
    {21, "U", 'L', "IND_TJLP", "VAR_TJLP", "MINDICE20", "TJLP        ", 'L'},
    {22, "V", 'M', "IND_CDI", "VAR_CDI", "MINDICE21", "CDI         ", 'M'},
    {23, "X", 'N', "IND_TBF", "VAR_TBF", "MINDICE22", "TBF         ", 'N'},
    {24, "Y", 'P', "IND_APADEC", "VAR_APADEC", "MINDICE23", "MED-IGP/INPC", 'P'},
    {25, "F2", 'Q', "IND_01", "VAR_01", "NOM_IND1", "IND.EXCL.1  ", 'Q'},
    {26, "F3", 'R', "IND_02", "VAR_02", "NOM_IND2", "IND.EXCL.2  ", 'R'},
    {27, "F4", 'S', "IND_03", "VAR_03", "NOM_IND3", "IND.EXCL.3  ", 'S'},
    {28, "F5", 'T', "IND_04", "VAR_04", "NOM_IND4", "IND.EXCL.4  ", 'T'},
};

TEST(IndexCatalogue, EveryPositionCodeColumnsNameAndCoverage) {
    // Comparing the sizes first catches an entry added to the catalogue without a row here, which
    // the loop would never visit.
    ASSERT_EQ(std::size(kRows), static_cast<std::size_t>(kCatalogSize));
    for (const auto& c : kRows) {
        SCOPED_TRACE("posição " + std::to_string(c.position));
        const CatalogEntry* e = catalog_at(c.position);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->position, c.position);
        EXPECT_EQ(e->key, c.key);
        EXPECT_EQ(e->code, c.code);
        EXPECT_EQ(e->index_column, c.index_column);
        EXPECT_EQ(e->variation_column, c.variation_column);
        EXPECT_EQ(e->exclusive, c.position >= 25);
        EXPECT_EQ(e->name_variable, c.name_variable);
        EXPECT_EQ(e->coverage, c.coverage);
        // code -> entry and the mapping back from a stored code to the same position
        EXPECT_EQ(catalog_by_code(c.code), e);
        EXPECT_EQ(position_of_code(std::string(1, c.code)), c.position);

        // The start-up name, reachable by the variable's name and through the entry.
        Publics pub;
        EXPECT_EQ(pub.display_name(*e), cp(c.name));
        // Positions 10 and 13 have fixed names and no variable, so there is nothing to look up by
        // name.
        if (*c.name_variable) {
            EXPECT_EQ(pub.text_of(c.name_variable), cp(c.name));
        }

        // The coverage pair by code and by its variable names.
        pub.MT(c.code) = "03.1990";
        pub.MD(c.code) = "11.2025";
        // The pair was written through the entry's own code and is read back through its coverage
        // letter. For position 13 that means writing by C and reading MT0 and MD0. The lower-case
        // "md" shows that the case of a variable's name does not matter.
        const std::string pair(1, c.coverage);
        EXPECT_EQ(pub.text_of("MT" + pair), "03.1990");
        EXPECT_EQ(pub.text_of("md" + pair), "11.2025");
        EXPECT_EQ(pub.MT(c.coverage), "03.1990");
    }
}

TEST(IndexCatalogue, MappingBackOfCodesWithoutPosition) {
    struct Back { const char* code; int position; };
    const Back cases[] = {
        {"0", 10}, {"K", 10}, {"O", 10}, {"W", 10}, {"Z", 10}, {"a", 10},   // numeric value 0
        {"", 10},  {" ", 10}, {"*", 10},
        {"1", 1},  {"9", 9},  {"C", 13}, {"T", 28}, {"AB", 11},            // only the first character
    };
    // Only the first character counts: "AB" is read as A and gives 11. Whatever is neither a known
    // code nor a digit from 1 to 9 ends at position 10, so a blank or damaged code still selects
    // an entry, unlike catalog_by_code, which gives null.
    for (const auto& c : cases) EXPECT_EQ(position_of_code(c.code), c.position) << '"' << c.code << '"';
    for (char code : {'K', 'O', 'U', 'a', '\0'}) EXPECT_EQ(catalog_by_code(code), nullptr) << code;
    for (int position : {0, -1, 29}) EXPECT_EQ(catalog_at(position), nullptr) << position;
}

TEST(IndexCatalogue, MenuLettersSkipWAndAreUnique) {
    // The exclusive indices have the two-character keys F2 to F5 and are left out by the size
    // test; 24 letters remain of the 28 entries.
    std::string letters;
    for (const CatalogEntry& e : catalog())
        if (e.key.size() == 1) letters += e.key;
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVXY");
}

TEST(IndexCatalogue, CoveragePairsByNameAndTheSelicWindow) {
    Publics pub;
    pub.MT('0') = "07.1995";
    // K is a coverage pair without a catalogue entry, so it can be reached by its letter and as
    // MTK or MDK, but not through a position.
    pub.MT('K') = "01.1996";
    pub.MD('K') = "02.2026";
    EXPECT_EQ(pub.MT('C'), "07.1995") << "code C reads the pair of 0";
    EXPECT_EQ(pub.text_of("MTK"), "01.1996");
    EXPECT_EQ(pub.text_of("MDK"), "02.2026");
    EXPECT_EQ(pub.text_of("MTC"), std::nullopt) << "there is no MTC";
    EXPECT_EQ(pub.text_of("MTO"), std::nullopt);
    EXPECT_EQ(pub.text_of("MT"), std::nullopt);
    // Access by letter throws for an unknown pair, whereas text_of answers nullopt for the same
    // letter.
    EXPECT_THROW((void)pub.MT('O'), std::invalid_argument);
    EXPECT_EQ(platform::expand_placeholders("de &MT0 a &MDK", [&](std::string_view n) { return pub.text_of(n); }),
              "de 07.1995 a 02.2026");
}

TEST(IndexCatalogue, CompositionLinesFollowPurgesAndSelicMode) {
    struct Comp { int position; const char* tx_selic; const char* line; };
    const Comp cases[] = {
        {1, "C", "Indexado pela TR a partir de 03/1991, sem expurgos "},
        {3, "C", "Indexado pelo IGP-DI/FGV até 06/1989 e IGP-M/FGV a partir de 07/1989"},
        {13, "C", "Indexado p/ média do IGP/INPC, a partir de 07/1995,  permite expurgos do IPC"},
        {14, "S", "Indexado pela SELIC-Jrs. Simples a partir de 01/96, com expurgos do IPC"},
        {14, "C", "Indexado pela SELIC-Jrs. Compostos a partir de 01/96, com expurgos do IPC"},
        {14, " ", "Indexado pela SELIC-Jrs. Compostos a partir de 01/96, com expurgos do IPC"},
        {18, "C", "Efetua as conversões monetárias sem correção monetária"},
        {19, "C", "Indice de Atualização da Poupanca, com juros, (fonte: ABECIP)  com Expurgos"},
        {25, "C", ""},
    };
    // Both purge texts go into every call, and the entry decides which appears: position 19 takes
    // the first, 13 the second, 1 neither. Each text begins with a blank of its own, hence the two
    // blanks before it in the expected lines. For position 14, "S" selects simple interest, while
    // "C" and a blank both give compound.
    for (const auto& c : cases)
        EXPECT_EQ(composition_line(*catalog_at(c.position), " com Expurgos", " permite expurgos do IPC", c.tx_selic),
                  cp(c.line))
            << c.position << " " << c.tx_selic;
}

}  // namespace
}  // namespace trq
