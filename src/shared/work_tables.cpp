#include "shared/work_tables.h"

#include <algorithm>
#include <cstring>

#include "platform/dbf/error.h"
#include "platform/dbf/field.h"
#include "platform/dbf/field_slot.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

using platform::FieldSlot;
using platform::substr1;

namespace {

// The key functions run for every record at every index build and every change of a
// keyed field: they read the fields in place, each field found once per table opened.
std::string_view field_view(const platform::Table& t, FieldSlot& f) { return t.view(f.field(t)); }

// A number field as the index keys read it: a value that is not a number (a damaged
// record) reads the classic way, from its leading digits, so the record still gets a key.
double key_number(const platform::Table& t, FieldSlot& field) {
    const std::string_view bytes = field_view(t, field);
    if (double v = 0.0; platform::decode_number_into(bytes, v)) return v;
    return platform::leading_value(bytes);
}

// The worksheet number blank-padded or cut to its 7 places.
void planilha_places(std::string_view planilha, char* out) {
    const std::size_t n = std::min<std::size_t>(planilha.size(), 7);
    std::memcpy(out, planilha.data(), n);
    std::memset(out + n, ' ', 7 - n);
}

}  // namespace

std::vector<platform::FieldDecl> field_specs(std::span<const FieldLayout> layout) {
    std::vector<platform::FieldDecl> specs;
    specs.reserve(layout.size());
    for (const auto& f : layout) specs.push_back({std::string(f.name), f.type, f.width, f.decimals});
    return specs;
}

std::string worksheet_key(std::string_view planilha) {
    char p[7];
    planilha_places(planilha, p);
    const char k[7] = {p[5], p[6], '-', p[0], p[1], p[2], p[3]};
    return std::string(k, sizeof k);
}

std::string record_key(std::string_view planilha, double fls) {
    const std::string number = platform::zero_pad(static_cast<long long>(platform::round_to(fls, 0)), 5);
    std::string k = worksheet_key(planilha);
    k.append(number);
    return k;
}

std::string dated_key(std::string_view planilha, std::string_view date_text) {
    char k[15];
    planilha_places(planilha, k);
    const std::string day = platform::Date::parse(date_text).yyyymmdd();   // 8 bytes for a date read
    if (day.size() != 8) return std::string(k, 7) + day;
    std::memcpy(k + 7, day.data(), 8);
    return std::string(k, sizeof k);
}

std::string key_ANOMES(const platform::Table& t) {
    static FieldSlot year{fld::ANO_C}, month{fld::MES_C};
    std::string k(field_view(t, year));
    k += field_view(t, month);
    return k;
}

std::string key_DADOS2(const platform::Table& t) {
    static FieldSlot planilha{fld::PLANILHA}, fls{fld::FLS};
    return record_key(field_view(t, planilha), key_number(t, fls));
}

std::string key_DADOS3(const platform::Table& t) {
    static FieldSlot planilha{fld::PLANILHA}, due{fld::DT_VENCTO};
    return dated_key(field_view(t, planilha), field_view(t, due));
}

std::string key_DADOS4(const platform::Table& t) {
    static FieldSlot planilha{fld::PLANILHA};
    return worksheet_key(field_view(t, planilha));
}

const IndexFile& index_file(std::string_view name) {
    for (const auto& ix : kIndexFiles)
        if (platform::iequals(ix.name, name)) return ix;
    using namespace platform::literals;
    throw platform::TableError(platform::TableFault::NoOrder, "", 0, "",
                               std::string(name) + std::string(": índice desconhecido"_cp));
}

platform::OrderDef order_spec(const IndexFile& ix, std::string_view file_name) {
    return {std::string(file_name.empty() ? ix.name : file_name), std::string(ix.expression), ix.key_length, ix.key};
}

std::filesystem::path table_file(const std::filesystem::path& dir, std::string_view table) {
    return platform::resolve_program_path(dir, std::string(table) + ".DBF");
}

std::string_view exclusive_column(std::string_view code) {
    if (code.size() != 1) return {};
    switch (code[0]) {
        case 'Q': return fld::IND_01;
        case 'R': return fld::IND_02;
        case 'S': return fld::IND_03;
        case 'T': return fld::IND_04;
        default: return {};
    }
}

}  // namespace trq
