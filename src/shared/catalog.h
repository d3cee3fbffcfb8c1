// The index catalogue: for every index code its columns, display name, coverage pair,
// position and letter in the index-selection menu and the composition line shown there.
// Pure lookups only; the public variables it names live in vars_catalog.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trq {

/// What a composition line carries after its fixed head.
enum class CompositionTail {
    None,
    PurgeXY,     // the mixed-index purge caption `XY`
    SelicMode,   // "Jrs. Simples" / "Jrs. Compostos" by `TX_SELIC`, then composition_end
    PurgeXX,     // the savings purge caption `XX`
};

struct CatalogEntry {
    int position;                        // menu position, the value of `OP2` (1-28)
    std::string_view key;                // the item's letter in the menu ("A".."Y", "F2".."F5")
    char code;                           // the index code worksheets store
    std::string_view index_column;       // in TABELASB, or in TAB_EXCL when exclusive
    std::string_view variation_column;   // empty: the series has none (code H)
    bool exclusive;                      // Q to T: the columns are in TAB_EXCL
    std::string_view name_variable;      // public variable with the display name; empty: fixed name
    std::string_view start_name;         // start-up value of that variable, or the fixed name (CP850)
    std::string_view menu_name;          // name on the menu item when fixed (positions 10, 13)
    char coverage;                       // code of the `MT`/`MD` pair holding its coverage
    std::string_view composition;        // message-row text while highlighted (CP850), head
    CompositionTail tail;
    std::string_view composition_end;    // text after the Selic mode
};

inline constexpr int kCatalogSize = 28;

/// The 28 series in menu order.
[[nodiscard]] std::span<const CatalogEntry, kCatalogSize> catalog();

/// The entry of an index code; nothing for K, O and any other unknown code.
[[nodiscard]] const CatalogEntry* catalog_by_code(char code);
/// The entry of a menu position; nothing outside 1 to 28.
[[nodiscard]] const CatalogEntry* catalog_at(int position);

/// Menu position of a stored code: the lettered codes A-T their positions (A 11 .. T 28),
/// a digit 1 to 9 its own value, anything else whose numeric value is 0 (the code 0, K,
/// O, any other letter, an empty text) 10. Only the first character counts.
[[nodiscard]] int position_of_code(std::string_view code);

/// Codes that own a coverage pair `MT`x/`MD`x, in a fixed order; K is the Selic window
/// (`MTK`, `MDK`), which has no index code. C has none: it shares the pair of 0.
inline constexpr std::string_view kCoverageCodes = "1234567890ABDEFGHIJLMNPQRSTK";

/// Index into kCoverageCodes of the pair a code reads (C reads 0's); nothing for a code
/// without one.
[[nodiscard]] std::optional<std::size_t> coverage_slot(char code);

/// The composition line of an entry with the current purge captions and Selic mode.
[[nodiscard]] std::string composition_line(const CatalogEntry& e, std::string_view xx, std::string_view xy,
                                           std::string_view tx_selic);

}  // namespace trq
