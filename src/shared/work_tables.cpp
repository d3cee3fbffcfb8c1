#include "shared/work_tables.h"

#include "platform/dbf/error.h"
#include "platform/dbf/field.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

using platform::substr1;

namespace {

// A number field as the index keys read it: a value that is not a number (a damaged
// record) reads the classic way, from its leading digits, so the record still gets a key.
double key_number(const platform::Table& t, std::string_view field) {
    const std::string bytes = t.get_text(field);
    if (auto v = platform::decode_number(bytes)) return *v;
    return platform::leading_value(bytes);
}

}  // namespace

std::vector<platform::FieldDecl> field_specs(std::span<const FieldLayout> layout) {
    std::vector<platform::FieldDecl> specs;
    specs.reserve(layout.size());
    for (const auto& f : layout) specs.push_back({std::string(f.name), f.type, f.width, f.decimals});
    return specs;
}

std::string worksheet_key(std::string_view planilha) {
    const std::string p = platform::pad_right(planilha, 7);
    return substr1(p, 6, 2) + "-" + substr1(p, 1, 4);
}

std::string record_key(std::string_view planilha, double fls) {
    return worksheet_key(planilha) + platform::zero_pad(static_cast<long long>(platform::round_to(fls, 0)), 5);
}

std::string dated_key(std::string_view planilha, std::string_view date_text) {
    return platform::pad_right(planilha, 7) + platform::Date::parse(date_text).yyyymmdd();
}

std::string key_ANOMES(const platform::Table& t) { return t.get_text(fld::ANO_C) + t.get_text(fld::MES_C); }

std::string key_DADOS2(const platform::Table& t) {
    return record_key(t.get_text(fld::PLANILHA), key_number(t, fld::FLS));
}

std::string key_DADOS3(const platform::Table& t) {
    return dated_key(t.get_text(fld::PLANILHA), t.get_text(fld::DT_VENCTO));
}

std::string key_DADOS4(const platform::Table& t) { return worksheet_key(t.get_text(fld::PLANILHA)); }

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
