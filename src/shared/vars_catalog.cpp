/*
 * Gives access to the catalogue variables by name and by catalogue entry. kTextVars ties each
 * listed name to its member and serves both the text lookup and the display names, while the
 * coverage months live in two parallel arrays indexed by coverage_slot. The constructor calls
 * set_start_up_names, so the display names are filled as soon as the object exists.
 */
#include "shared/vars_catalog.h"

#include <stdexcept>

#include "platform/text/strings.h"

namespace trq {

namespace {

using V = CatalogVars;

// The size must equal the number of pairs: a larger one would add entries with an empty name and a
// null member pointer. The integers OP2 and OP3 have no place here.
constexpr std::array<std::pair<std::string_view, std::string V::*>, 36> kTextVars{{
    {"MINDICEN1", &V::MINDICEN1}, {"MINDICEN2", &V::MINDICEN2}, {"MINDICEN3", &V::MINDICEN3},
    {"MINDICEN4", &V::MINDICEN4}, {"MINDICEN5", &V::MINDICEN5}, {"MINDICEN6", &V::MINDICEN6},
    {"MINDICEN7", &V::MINDICEN7}, {"MINDICEN8", &V::MINDICEN8}, {"MINDICEN9", &V::MINDICEN9},
    {"MINDICE11", &V::MINDICE11}, {"MINDICE12", &V::MINDICE12}, {"MINDICE13", &V::MINDICE13},
    {"MINDICE14", &V::MINDICE14}, {"MINDICE15", &V::MINDICE15}, {"MINDICE16", &V::MINDICE16},
    {"MINDICE17", &V::MINDICE17}, {"MINDICE18", &V::MINDICE18}, {"MINDICE19", &V::MINDICE19},
    {"MINDICE20", &V::MINDICE20}, {"MINDICE21", &V::MINDICE21}, {"MINDICE22", &V::MINDICE22},
    {"MINDICE23", &V::MINDICE23},
    {"NOM_IND1", &V::NOM_IND1},   {"NOM_IND2", &V::NOM_IND2},   {"NOM_IND3", &V::NOM_IND3},
    {"NOM_IND4", &V::NOM_IND4},
    {"MINDC", &V::MINDC},         {"MINDICE", &V::MINDICE},     {"MDATA4", &V::MDATA4},
    {"MDATA3", &V::MDATA3},       {"XX", &V::XX},               {"XY", &V::XY},
    {"TX_SELIC", &V::TX_SELIC},   {"ARQ_AJUDA", &V::ARQ_AJUDA}, {"LIN_AJUDA", &V::LIN_AJUDA},
    {"TIT_AJUDA", &V::TIT_AJUDA},
}};

// The member holding an entry's display name.
std::string V::* name_member(const CatalogEntry& e) {
    for (const auto& [var, member] : kTextVars)
        if (!e.name_variable.empty() && var == e.name_variable) return member;
    // Reached for an entry without a variable and also for one whose variable is not in kTextVars.
    throw std::invalid_argument("série de nome fixo: posição " + std::to_string(e.position));
}

// "MT" or "MD" followed by a code that owns a pair (not C, which only borrows 0's).
std::optional<std::pair<bool, std::size_t>> coverage_name(std::string_view name) {
    if (name.size() != 3) return std::nullopt;
    const std::string head = platform::upper(name.substr(0, 2));
    if (head != "MT" && head != "MD") return std::nullopt;
    const char code = platform::upper(name.substr(2, 1)).front();
    // MT('C') works in code, but the names MTC and MDC are not found as texts.
    if (code == 'C') return std::nullopt;
    auto s = coverage_slot(code);
    if (!s) return std::nullopt;
    // The flag is true for the first month and false for the last: "mtk" gives true and the slot
    // of K.
    return std::pair{head == "MT", *s};
}

}  // namespace

TextVarList<CatalogVars> CatalogVars::text_vars() { return kTextVars; }

std::size_t CatalogVars::slot(char code) {
    auto s = coverage_slot(code);
    if (!s) throw std::invalid_argument(std::string("código de índice sem meses de cobertura: ") + code);
    return *s;
}

std::string CatalogVars::display_name(const CatalogEntry& e) const {
    // Must come before name_member, which throws for a fixed name.
    if (e.name_variable.empty()) return std::string(e.start_name);
    return this->*name_member(e);
}

std::string& CatalogVars::name_variable(const CatalogEntry& e) { return this->*name_member(e); }

void CatalogVars::set_start_up_names() {
    // Overwrites names changed since the start; coverage months and the current choice stay as
    // they are.
    for (const CatalogEntry& e : catalog())
        if (!e.name_variable.empty()) name_variable(e) = std::string(e.start_name);
}

std::optional<std::string> CatalogVars::find_text(std::string_view name) const {
    // Listed members take precedence; only a name not found among them is tried as a coverage
    // month.
    if (auto v = find_text_var<CatalogVars>(*this, kTextVars, name)) return v;
    if (auto c = coverage_name(name)) return c->first ? first_[c->second] : last_[c->second];
    return std::nullopt;
}

}  // namespace trq
