/*
 * Holds the constant table of index series and answers lookups in it by code, by menu position and
 * by coverage pair. A stored code becomes a menu position through position_of_code, and catalog_at
 * turns a position back into its row. coverage_slot works on the separate string kCoverageCodes,
 * not on the table. composition_line builds the text of a row from its fixed head and the captions
 * the caller passes in. The table never changes, so the pointers and views handed out stay valid
 * while the program runs.
 */
#include "shared/catalog.h"

#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq {

using namespace platform::literals;

namespace {

// Menu order. Positions 10 and 13 have fixed names and share the coverage of code 0;
// the exclusive series Q to T have no composition line.
constexpr std::array<CatalogEntry, kCatalogSize> kCatalog{{
    {1, "A", '1', "BTN_TR", "MENS_TR", false, "MINDICEN1", "BTN/TR     ", "", '1',
     "Indexado pela TR a partir de 03/1991, sem expurgos ", CompositionTail::None, ""},
    {2, "B", '2', "INDICE2", "MENS_IGP", false, "MINDICEN2", "IGP-DI/FGV ", "", '2',
     "Indexado pelo IGP/FGV", CompositionTail::None, ""},
    {3, "C", '3', "INDICE3", "MENS_IGPM", false, "MINDICEN3", "IGP-M/FGV  ", "", '3',
     "Indexado pelo IGP-DI/FGV até 06/1989 e IGP-M/FGV a partir de 07/1989"_cp, CompositionTail::None, ""},
    {4, "D", '4', "INDICE4", "MENS_INPC", false, "MINDICEN4", "INPC/IBGE  ", "", '4',
     "Indexado pelo INPC/IBGE", CompositionTail::None, ""},
    {5, "E", '5', "INDICE5", "MENS_IPCA", false, "MINDICEN5", "IPCA/IBGE  ", "", '5',
     "Indexado pelo IPCA/IBGE", CompositionTail::None, ""},
    {6, "F", '6', "IPC_FGV", "MENS_IPC", false, "MINDICEN6", "IPC/FGV    ", "", '6',
     "Indexado pelo IPC/FGV", CompositionTail::None, ""},
    {7, "G", '7', "INCC", "MENS_INCC", false, "MINDICEN7", "INCC/FGV   ", "", '7',
     "Indexado pelo INCC/FGV", CompositionTail::None, ""},
    {8, "H", '8', "IPC_FIPE", "MENS_IPCFI", false, "MINDICEN8", "IPC/FIPE   ", "", '8',
     "Indexado pelo IPC/FIPE", CompositionTail::None, ""},
    {9, "I", '9', "ICV_DIEESE", "MENS_ICV", false, "MINDICEN9", "ICV/DIEESE ", "", '9',
     "Indexado pelo ICV/DIEESE", CompositionTail::None, ""},
    {10, "J", '0', "BTN_TRIPCR", "M_BTN_IPCR", false, "", "OTN/BTN/IPCr/+média IGP/INPC"_cp, "MISTO/MEDIA", '0',
     "Indexado pela média do IGP/INPC a partir de 07/1995, sem expurgos do IPC"_cp, CompositionTail::None, ""},
    {11, "K", 'A', "IND_TRAB", "VAR_TRAB", false, "MINDICE11", "TRABALHISTA", "", 'A',
     "Indexado pela TR a partir de 03/1991", CompositionTail::None, ""},
    {12, "L", 'B', "IND_SM", "VAR_SM", false, "MINDICE12", "SAL. MINIMO", "", 'B',
     "Indexado pelo SALARIO MINIMO", CompositionTail::None, ""},
    {13, "M", 'C', "BTN_TRIPC2", "M_BTN_IPC2", false, "", "OTN/BTN/IPCr/+média IGP/INPC(*)"_cp, "MISTO C/EXP", '0',
     "Indexado p/ média do IGP/INPC, a partir de 07/1995, "_cp, CompositionTail::PurgeXY, ""},
    {14, "N", 'D', "IND_J_FED", "VAR_J_FED", false, "MINDICE13", "MISTO/SELIC", "", 'D',
     "Indexado pela SELIC-", CompositionTail::SelicMode, " a partir de 01/96, com expurgos do IPC"},
    {15, "O", 'E', "IND_J_FED2", "VAR_J_FED2", false, "MINDICE14", "MISTO/IPCA-E", "", 'E',
     "Indexado pela UFIR de 01/92 a 12/1999 e, após, IPCA-E, com expurgos do IPC"_cp, CompositionTail::None, ""},
    {16, "P", 'F', "IND_J_FED3", "VAR_J_FED3", false, "MINDICE15", "MISTO/INPC ", "", 'F',
     "Indexado pelo INPC   a partir de mar/91, com expurgos do IPC", CompositionTail::None, ""},
    {17, "Q", 'G', "IND_J_FED4", "VAR_J_FED4", false, "MINDICE16", "PREVIDENC.  ", "", 'G',
     "Indexado pelo IGP-DI a partir de mai/96, com expurgos do IPC", CompositionTail::None, ""},
    {18, "R", 'H', "CONVERSAO", "", false, "MINDICE17", "SEM CORRECAO", "", 'H',
     "Efetua as conversões monetárias sem correção monetária"_cp, CompositionTail::None, ""},
    {19, "S", 'I', "IND_POUP", "VAR_POUP", false, "MINDICE18", "POUPANCA    ", "", 'I',
     "Indice de Atualização da Poupanca, com juros, (fonte: ABECIP) "_cp, CompositionTail::PurgeXX, ""},
    {20, "T", 'J', "IND_TAASP", "VAR_TAASP", false, "MINDICE19", "TAASP       ", "", 'J',
     "Tabela TAASP/DEPRE atualizado, atualmente, pelo INPC", CompositionTail::None, ""},
    {21, "U", 'L', "IND_TJLP", "VAR_TJLP", false, "MINDICE20", "TJLP        ", "", 'L',
     "Tabela TJLP - Taxa de Juros a Longo Prazo", CompositionTail::None, ""},
    {22, "V", 'M', "IND_CDI", "VAR_CDI", false, "MINDICE21", "CDI         ", "", 'M',
     "Tabela CDI - Certificado de Depósito Interbancário"_cp, CompositionTail::None, ""},
    {23, "X", 'N', "IND_TBF", "VAR_TBF", false, "MINDICE22", "TBF         ", "", 'N',
     "Tabela TBF - Taxa Básica Financeira"_cp, CompositionTail::None, ""},
    {24, "Y", 'P', "IND_APADEC", "VAR_APADEC", false, "MINDICE23", "MED-IGP/INPC", "", 'P',
     "ORTN, OTN, IPC, INPC, IPCr, média IGP-DI / INPC"_cp, CompositionTail::None, ""},
    {25, "F2", 'Q', "IND_01", "VAR_01", true, "NOM_IND1", "IND.EXCL.1  ", "", 'Q',
     "", CompositionTail::None, ""},
    {26, "F3", 'R', "IND_02", "VAR_02", true, "NOM_IND2", "IND.EXCL.2  ", "", 'R',
     "", CompositionTail::None, ""},
    {27, "F4", 'S', "IND_03", "VAR_03", true, "NOM_IND3", "IND.EXCL.3  ", "", 'S',
     "", CompositionTail::None, ""},
    {28, "F5", 'T', "IND_04", "VAR_04", true, "NOM_IND4", "IND.EXCL.4  ", "", 'T',
     "", CompositionTail::None, ""},
}};

}  // namespace

// PESQIND walks this span to choose its columns. It cuts the first four characters off the index
// column of an exclusive row, "IND_01" giving "01", to build the field name "DES_01", so those
// rows must keep that name pattern.
std::span<const CatalogEntry, kCatalogSize> catalog() { return kCatalog; }

// Codes are unique in the table, so the first match is the only one. Callers must test for null,
// which K and O give.
const CatalogEntry* catalog_by_code(char code) {
    for (const auto& e : kCatalog)
        if (e.code == code) return &e;
    return nullptr;
}

const CatalogEntry* catalog_at(int position) {
    if (position < 1 || position > kCatalogSize) return nullptr;
    // Relies on row n - 1 holding position n: position 14 reads element 13, code D. A row inserted
    // or moved without renumbering would make this return the wrong series.
    return &kCatalog[static_cast<std::size_t>(position - 1)];
}

// Always yields a position catalog_at accepts, because whatever is not recognised falls back to
// 10, the row of code 0.
int position_of_code(std::string_view code) {
    if (code.empty()) return 10;
    const char c = code.front();
    // The digit 0 is left out on purpose: its value would be 0, which is no menu position, and it
    // reaches the final return instead.
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') {
        // The position comes from the row, not from letter arithmetic, since the alphabet has gaps
        // here: J is 20 but L is 21. K and O find no row and drop to 10.
        if (const CatalogEntry* e = catalog_by_code(c)) return e->position;
    }
    return 10;
}

std::optional<std::size_t> coverage_slot(char code) {
    // C has no letter of its own in kCoverageCodes, so it must be turned into 0 before the search;
    // both then give slot 9. Without this step C would have no coverage at all.
    if (code == 'C') code = '0';
    std::size_t i = kCoverageCodes.find(code);
    if (code == '\0' || i == std::string_view::npos) return std::nullopt;
    // The slot is a place in kCoverageCodes and not a menu position: D is at slot 12 but at
    // position 14, and K has slot 27 without being in the table. Reordering that string changes
    // every slot after the change.
    return i;
}

// The head is copied first, so the table row stays as it is. An exclusive row has an empty head
// and no tail, which gives an empty line.
std::string composition_line(const CatalogEntry& e, std::string_view xx, std::string_view xy, std::string_view tx_selic) {
    std::string line(e.composition);
    switch (e.tail) {
    case CompositionTail::None: break;
    // The caption is joined with no separator; the heads of the rows with a purge tail end in a
    // blank for this reason.
    case CompositionTail::PurgeXY: line += xy; break;
    case CompositionTail::PurgeXX: line += xx; break;
    case CompositionTail::SelicMode:
        // Any mode other than "S" reads as compound. With "S", code D gives "Indexado pela
        // SELIC-Jrs. Simples a partir de 01/96, com expurgos do IPC".
        line += platform::equals_lit(tx_selic, "S") ? "Jrs. Simples" : "Jrs. Compostos";
        // Only this tail uses composition_end, so text put there on a row with another tail would
        // not appear.
        line += e.composition_end;
        break;
    }
    return line;
}

}  // namespace trq
