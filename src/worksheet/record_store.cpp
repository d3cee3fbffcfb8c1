#include "worksheet/record_store.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/dbf/field.h"
#include "platform/dbf/field_slot.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/sheet_store.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Date;

namespace worksheet {

std::string real_due(const Publics& v) { return Date::parse(v.MDT_VENCTO).plus_days(v.DESVIO).text(); }

namespace {

using Numbers = std::vector<std::pair<std::string_view, double>>;

Numbers header_numbers(const Publics& v) {
    return {{fld::TAX_COMP, v.MTAX_COMP}, {fld::TAX_MORA, v.MTAX_MORA}, {fld::MULTA_PERC, v.MMULTA_PERC},
            {fld::HON_PERC, v.MHON_PERC}, {fld::REGISTROS, 1.0}};
}

using Slot = platform::FieldSlot;

// The results of the calculation, and the record's own number and value.
std::array<Slot, 13>& result_slots() {
    static std::array<Slot, 13> slots{{{fld::MESES_ATRA}, {fld::COEF_VC}, {fld::COEF_PG}, {fld::VLR_CORR},
                                       {fld::MESES_COMP}, {fld::JRS_COMP}, {fld::VLR_COMP}, {fld::MESES_MORA},
                                       {fld::JRS_MORA}, {fld::VLR_MORA}, {fld::VLR_MULTA}, {fld::VLR_HONO},
                                       {fld::VLR_PAGTO}}};
    return slots;
}
std::array<double, 13> result_values(const Publics& v) {
    return {static_cast<double>(v.MMESES_ATRA), v.MCOEF_VC, v.MCOEF_PG, v.MVLR_CORR,
            static_cast<double>(v.MMESES_COMP), v.MJRS_COMP, v.MVLR_COMP, static_cast<double>(v.MMESES_MORA),
            v.MJRS_MORA, v.MVLR_MORA, v.MVLR_MULTA, v.MVLR_HONO, v.MVLR_PAGTO};
}
std::array<Slot, 2>& own_slots() {
    static std::array<Slot, 2> slots{{{fld::FLS}, {fld::VLR_VENCTO}}};
    return slots;
}
std::array<double, 2> own_values(const Publics& v) { return {static_cast<double>(v.MFLS), v.MVLR_VENCTO}; }

// A number far enough inside its field that it fits whatever its rounding and sign: two
// integer places to spare (the common case, told without writing the number out).
bool clearly_fits(double x, const platform::FieldDef& f) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const int places = static_cast<int>(f.width) - (f.decimals > 0 ? static_cast<int>(f.decimals) + 1 : 0) - 1;
    return places >= 2 && places <= 16 && std::fabs(x) < kPowers[places - 1];
}

// The first number that its field cannot take (a start date of interest decades before
// the due date gives more months than the three places of MESES_COMP hold).
template <std::size_t N>
std::optional<std::string_view> too_wide(const platform::Table& t, std::array<Slot, N>& slots,
                                         const std::array<double, N>& values) {
    const auto fields = t.fields();
    char small[256];
    std::string large;   // a field wider than our own tables have
    for (std::size_t i = 0; i < N; ++i) {
        const platform::FieldDef& f = fields[slots[i].field(t).index];
        if (clearly_fits(values[i], f)) continue;
        char* bytes = small;
        if (f.width > sizeof small) bytes = (large.resize(f.width), large.data());
        if (!platform::encode_number_into(values[i], f.width, f.decimals, bytes)) return slots[i].name();
    }
    return std::nullopt;
}
std::optional<std::string_view> too_wide(const platform::Table& t, const Numbers& numbers) {
    for (const auto& [field, n] : numbers) {
        const platform::FieldDef& f = t.fields()[t.field(field).index];
        if (!platform::encode_number(n, f.width, f.decimals)) return field;
    }
    return std::nullopt;
}

}  // namespace

std::string start_date(const std::string& flag, const std::string& start, const std::string& due) {
    const bool blank_day = start.size() < 2 || start.substr(0, 2) == "  " || start.substr(0, 2) == "00";
    return (flag.substr(0, 1) != "S" && blank_day) ? due : start;
}

// Index code C keeps "OTN/BT" and, in characters 7 to 10, the purge months in force
// when the worksheet was made ("S"/"N": 1/89, 3/90, 4/90 and 5/90, 2/91), which the
// worksheet summary reads back; character 11 is blank.
std::string stored_index_name(const Publics& v) {
    if (v.MINDC != "C") return v.MINDICE;
    auto mark = [](const std::string& flag) { return flag.substr(0, 1) == "S" ? 'S' : 'N'; };
    return std::string("OTN/BT") + mark(v.EXP2_0189) + mark(v.EXP2_0390) + mark(v.EXP2_0490) + mark(v.EXP2_0291) + ' ';
}

std::optional<std::string_view> record_too_wide(const platform::Table& t, const Publics& v) {
    if (auto wide = too_wide(t, own_slots(), own_values(v))) return wide;
    return too_wide(t, result_slots(), result_values(v));
}

std::optional<std::string_view> put_record(platform::Table& t, const Publics& v, RecordPart part) {
    // The numbers first, all or none (the record's own number and value, then the results):
    // a record is never written in part.
    std::array<platform::FieldId, 15> fields;
    std::array<double, 15> values;
    std::array<const Slot*, 15> slots;
    std::size_t n = 0;
    auto add = [&](auto& some, const auto& their_values) {
        for (std::size_t i = 0; i < some.size(); ++i, ++n) {
            fields[n] = some[i].field(t);
            values[n] = their_values[i];
            slots[n] = &some[i];
        }
    };
    if (part == RecordPart::Whole) add(own_slots(), own_values(v));
    add(result_slots(), result_values(v));
    if (auto wide = t.put_numbers(std::span(fields.data(), n), std::span(values.data(), n))) return slots[*wide]->name();
    const std::string due = real_due(v);
    if (part == RecordPart::Whole) {
        static std::array<Slot, 4> own_texts{{{fld::PLANILHA}, {fld::DT_VENCTO}, {fld::SIMB_VC}, {fld::HISTORICO}}};
        const std::array<const std::string*, 4> texts{&v.MPLANILHA, &due, &v.MSIMB_VC, &v.MHIST};
        for (std::size_t i = 0; i < texts.size(); ++i) t.put_text(own_texts[i].field(t), *texts[i]);
    }
    static std::array<Slot, 4> result_texts{{{fld::INI_COMP}, {fld::INI_MORA}, {fld::DT_ATUALIZ}, {fld::SIMB_PG}}};
    const std::string comp = start_date(v.MDEV_COMP, v.MINI_COMP, due);
    const std::string mora = start_date(v.MDEV_MORA, v.MINI_MORA, due);
    const std::array<std::string_view, 4> texts{comp, mora, v.MDT_ATUALIZ, v.MSIMB_PG};
    for (std::size_t i = 0; i < texts.size(); ++i) t.put_text(result_texts[i].field(t), texts[i]);
    return std::nullopt;
}

void load_header_fields(Program& p) {
    auto& v = p.pub;
    const platform::Table& t = p.db.area(area::PLAN2);
    for (auto [field, var] : {std::pair{fld::AUTOR, &v.MAUTOR}, {fld::REU, &v.MREU}, {fld::VARA, &v.MVARA},
                              {fld::COMARCA, &v.MCOMARCA}, {fld::AUTOS, &v.MAUTOS}, {fld::DATA, &v.MDATA},
                              {fld::INDICE, &v.MINDICE}, {fld::INDC, &v.MINDC}, {fld::DEV_COMP, &v.MDEV_COMP},
                              {fld::ESP_COMP, &v.MESP_COMP}, {fld::DEV_MORA, &v.MDEV_MORA},
                              {fld::ESP_MORA, &v.MESP_MORA}, {fld::MULTA_DEVE, &v.MMULTA_DEVE},
                              {fld::HON_DEVE, &v.MHON_DEVE}, {fld::DATA2, &v.MDATA2}})
        *var = platform::rtrim(t.get_text(field));
    v.MTAX_COMP = t.get_number(fld::TAX_COMP);
    v.MTAX_MORA = t.get_number(fld::TAX_MORA);
    v.MMULTA_PERC = t.get_number(fld::MULTA_PERC);
    v.MHON_PERC = t.get_number(fld::HON_PERC);
}

namespace {

void append_header(Program& p) {
    const auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN2);
    t.append_blank();
    for (auto [field, text] : {std::pair{fld::PLANILHA, v.MPLANILHA}, {fld::AUTOR, v.MAUTOR}, {fld::REU, v.MREU},
                               {fld::VARA, v.MVARA}, {fld::COMARCA, v.MCOMARCA}, {fld::AUTOS, v.MAUTOS},
                               {fld::DATA, v.MDATA}, {fld::INDICE, stored_index_name(v)}, {fld::INDC, v.MINDC},
                               {fld::DEV_COMP, v.MDEV_COMP}, {fld::ESP_COMP, v.MESP_COMP},
                               {fld::DEV_MORA, v.MDEV_MORA}, {fld::ESP_MORA, v.MESP_MORA},
                               {fld::MULTA_DEVE, v.MMULTA_DEVE}, {fld::HON_DEVE, v.MHON_DEVE}, {fld::DATA2, v.MDATA2}})
        t.put_text(field, text);
    for (const auto& [field, n] : header_numbers(v)) t.put_number(field, n);
}

void append_record(Program& p) {
    platform::Table& t = p.db.area(area::PLAN1);
    t.append_blank();
    put_record(t, p.pub, RecordPart::Whole);
}

}  // namespace

bool store_record(Program& p) {
    auto& v = p.pub;
    // Every number is checked before anything is appended: a record is stored whole or
    // not at all, and a header never without its first record.
    std::optional<std::string_view> wide = record_too_wide(p.db.area(area::PLAN1), v);
    if (!wide && v.MRESP5 == "S") wide = too_wide(p.db.area(area::PLAN2), header_numbers(v));
    if (wide) {
        v.TEXTO = std::string(" Registro não gravado: o resultado de "_cp) + std::string(*wide) + " excede o campo ! ";
        v.TEXTO2 = std::string(" Confira as datas e o valor deste Registro. ");
        MENS4(p);
        return false;
    }
    // The first record goes with the worksheet's header: both or neither reach the files.
    const bool first = v.MRESP5 == "S";
    platform::Transaction store(p.db);
    if (first) append_header(p);
    append_record(p);
    store.commit();
    if (first) v.MRESP5 = std::string(1, 'N');  // (assigning the literal trips a false GCC 12 warning)
    ++v.MFLS;
    p.db.select(area::PLAN1);
    return true;
}

}  // namespace worksheet

}  // namespace trq
