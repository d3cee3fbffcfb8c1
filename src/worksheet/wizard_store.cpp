/*
 * Stores the worksheet held in the program's public variables: a header in PLAN2 and its records
 * in PLAN1. store_record first tests all the numbers against the widths of their fields, then
 * appends the header if MRESP5 is "S", then the record, and commits. The number lists are built by
 * small functions so that the test and the writing use the same fields and values. put_record can
 * also rewrite just the calculated part of a record that already exists.
 */
#include <optional>
#include <utility>
#include <vector>

#include "platform/dbf/field.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_store.h"
#include "worksheet/wizard.h"
#include "worksheet/wizard_rules.h"

namespace trq {

using namespace platform::literals;
using platform::Date;

namespace worksheet {

// The due date that is stored is the typed one moved by DESVIO days: 01.03.2024 with a DESVIO of 2
// gives 03.03.2024.
std::string real_due(const Publics& v) { return Date::parse(v.MDT_VENCTO).plus_days(v.DESVIO).text(); }

std::string month_end_text(const std::string& date) {
    const Date d = Date::parse(date);
    return d.empty() ? std::string() : month_end(d).text();
}

namespace {

using Numbers = std::vector<std::pair<std::string_view, double>>;

// REGISTROS starts at 1 because store_record appends the first record right after the header.
Numbers header_numbers(const Publics& v) {
    return {{fld::TAX_COMP, v.MTAX_COMP}, {fld::TAX_MORA, v.MTAX_MORA}, {fld::MULTA_PERC, v.MMULTA_PERC},
            {fld::HON_PERC, v.MHON_PERC}, {fld::REGISTROS, 1.0}};
}

// The results of the calculation, and the record's own number and value.
Numbers result_numbers(const Publics& v) {
    return {{fld::MESES_ATRA, static_cast<double>(v.MMESES_ATRA)},
            {fld::COEF_VC, v.MCOEF_VC},
            {fld::COEF_PG, v.MCOEF_PG},
            {fld::VLR_CORR, v.MVLR_CORR},
            {fld::MESES_COMP, static_cast<double>(v.MMESES_COMP)},
            {fld::JRS_COMP, v.MJRS_COMP},
            {fld::VLR_COMP, v.MVLR_COMP},
            {fld::MESES_MORA, static_cast<double>(v.MMESES_MORA)},
            {fld::JRS_MORA, v.MJRS_MORA},
            {fld::VLR_MORA, v.MVLR_MORA},
            {fld::VLR_MULTA, v.MVLR_MULTA},
            {fld::VLR_HONO, v.MVLR_HONO},
            {fld::VLR_PAGTO, v.MVLR_PAGTO}};
}
// Kept apart from the results because put_record writes these two for a whole record only.
Numbers own_numbers(const Publics& v) {
    return {{fld::FLS, static_cast<double>(v.MFLS)}, {fld::VLR_VENCTO, v.MVLR_VENCTO}};
}

// The first number that its field cannot take (a start date of interest decades before
// the due date gives more months than the three places of MESES_COMP hold).
std::optional<std::string_view> too_wide(const platform::Table& t, const Numbers& numbers) {
    for (const auto& [field, n] : numbers) {
        const platform::FieldDef& f = t.fields()[t.field(field).index];
        // A trial encoding with the field's own width and decimals; nothing is written. In a field
        // of three places without decimals, 999 months fit and 1000 do not.
        if (!platform::encode_number(n, f.width, f.decimals)) return field;
    }
    return std::nullopt;
}

}  // namespace

// Only the day part decides whether a start is blank. A blank start becomes the due date unless
// the flag begins with "S", in which case it is stored as it stands; a typed start is kept
// whatever the flag.
std::string start_date(const std::string& flag, const std::string& start, const std::string& due) {
    const bool blank_day = start.size() < 2 || start.substr(0, 2) == "  " || start.substr(0, 2) == "00";
    return (flag.substr(0, 1) != "S" && blank_day) ? due : start;
}

// Index code C keeps "OTN/BT" and, in characters 7 to 10, the purge months in force
// when the worksheet was made ("S"/"N": 1/89, 3/90, 4/90 and 5/90, 2/91), which the
// worksheet summary reads back; character 11 is blank.
std::string stored_index_name(const Publics& v) {
    // For code C with the first two flags "S" and the others "N", the result is "OTN/BTSSNN" and a
    // blank. An empty flag counts as "N".
    if (v.MINDC != "C") return v.MINDICE;
    auto mark = [](const std::string& flag) { return flag.substr(0, 1) == "S" ? 'S' : 'N'; };
    return std::string("OTN/BT") + mark(v.EXP2_0189) + mark(v.EXP2_0390) + mark(v.EXP2_0490) + mark(v.EXP2_0291) + ' ';
}

// The record's own numbers are tested first, so when several are too wide, the page number or the
// due value is named before a result.
std::optional<std::string_view> record_too_wide(const platform::Table& t, const Publics& v) {
    if (auto wide = too_wide(t, own_numbers(v))) return wide;
    return too_wide(t, result_numbers(v));
}

std::optional<std::string_view> put_record(platform::Table& t, const Publics& v, RecordPart part) {
    // The test comes before the first put, so a returned field name means that the record was not
    // touched. The table must already stand on the record to be written.
    if (auto wide = part == RecordPart::Whole ? record_too_wide(t, v) : too_wide(t, result_numbers(v))) return wide;
    const std::string due = real_due(v);
    if (part == RecordPart::Whole) {
        for (auto [field, text] : {std::pair{fld::PLANILHA, v.MPLANILHA}, {fld::DT_VENCTO, due},
                                   {fld::SIMB_VC, v.MSIMB_VC}, {fld::HISTORICO, v.MHIST}})
            t.put_text(field, text);
        for (const auto& [field, n] : own_numbers(v)) t.put_number(field, n);
    }
    // Written for both parts, since the interest starts fall back on the due date. The first entry
    // spells out std::pair because the list takes its element type from it.
    for (auto [field, text] : {std::pair{fld::INI_COMP, start_date(v.MDEV_COMP, v.MINI_COMP, due)},
                               {fld::INI_MORA, start_date(v.MDEV_MORA, v.MINI_MORA, due)},
                               {fld::DT_ATUALIZ, v.MDT_ATUALIZ}, {fld::SIMB_PG, v.MSIMB_PG}})
        t.put_text(field, text);
    for (const auto& [field, n] : result_numbers(v)) t.put_number(field, n);
    return std::nullopt;
}

namespace {

void append_header(Program& p) {
    const auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN2);
    // The new blank record becomes the current one, and the puts below fill it.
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
    // The result can be ignored: store_record has already tested the same values against this
    // table.
    put_record(t, p.pub, RecordPart::Whole);
}

}  // namespace

bool store_record(Program& p) {
    auto& v = p.pub;
    // Every number is checked before anything is appended: a record is stored whole or
    // not at all, and a header never without its first record.
    std::optional<std::string_view> wide = record_too_wide(p.db.area(area::PLAN1), v);
    // The header's numbers matter only while the header is still to be written.
    if (!wide && v.MRESP5 == "S") wide = too_wide(p.db.area(area::PLAN2), header_numbers(v));
    if (wide) {
        // On failure MRESP5 and MFLS keep their values, so another attempt after a correction
        // still writes the header and uses the same record number.
        v.TEXTO = std::string(" Registro não gravado: o resultado de "_cp) + std::string(*wide) + " excede o campo ! ";
        v.TEXTO2 = std::string(" Confira as datas e o valor deste Registro. ");
        MENS4(p);
        return false;
    }
    if (v.MRESP5 == "S") {
        append_header(p);
        // Later calls then add records without a second header.
        v.MRESP5 = std::string(1, 'N');  // (assigning the literal trips a false GCC 12 warning)
    }
    append_record(p);
    // Raised only after the append, because the record stores the current value in FLS: the record
    // stored with 1 leaves 2 for the next.
    ++v.MFLS;
    // One commit after both appends covers the header and its first record together.
    p.db.commit_all();
    p.db.select(area::PLAN1);
    return true;
}

}  // namespace worksheet

std::string NOVDIA(std::string& date) {
    date = Date::parse(date).plus_days(1).text();
    return date;
}

}  // namespace trq
