/*
 * Loads a worksheet's header record into the public variables and words its interest rates and
 * index name for the reports. The lookup comes first, since the rates, options and index code it
 * stores are what callers hand to the wording functions. Those functions keep no state and return
 * text that is ready for the RTF report. The index name also depends on the earliest due date,
 * which the caller must have found from the records.
 */
#include "reports/worksheet_header.h"

#include <cmath>

#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq::reports {

// Copies from the record `ger` stands on, so the seek must have succeeded.
void read_header_fields(Publics& v, const platform::Table& ger) {
    v.MAUTOR = ger.get_text(fld::AUTOR);
    v.MREU = ger.get_text(fld::REU);
    v.MCOMARCA = ger.get_text(fld::COMARCA);
    v.MVARA = ger.get_text(fld::VARA);
    v.MAUTOS = ger.get_text(fld::AUTOS);
    v.MDATA = ger.get_text(fld::DATA);
    v.MDATA2 = ger.get_text(fld::DATA2);
    v.MINDICE = ger.get_text(fld::INDICE);
    v.MINDC = ger.get_text(fld::INDC);
    v.MDEV_COMP = ger.get_text(fld::DEV_COMP);
    v.MESP_COMP = ger.get_text(fld::ESP_COMP);
    v.MTAX_COMP = ger.get_number(fld::TAX_COMP);
    v.MDEV_MORA = ger.get_text(fld::DEV_MORA);
    v.MESP_MORA = ger.get_text(fld::ESP_MORA);
    v.MTAX_MORA = ger.get_number(fld::TAX_MORA);
    v.MMULTA_DEVE = ger.get_text(fld::MULTA_DEVE);
    v.MMULTA_PERC = ger.get_number(fld::MULTA_PERC);
    v.MHON_DEVE = ger.get_text(fld::HON_DEVE);
    v.MHON_PERC = ger.get_number(fld::HON_PERC);
    v.MREGISTROS = static_cast<int>(ger.get_number(fld::REGISTROS));
}

bool find_worksheet_header(Program& p) {
    platform::Table& ger = p.db.area(area::PLAN2);
    // The key is sought in order 1, so that order is set first. When nothing is found the public
    // variables keep their former values.
    ger.set_order(1);
    if (!ger.seek(worksheet_key(p.pub.MPLANILHA))) return false;
    read_header_fields(p.pub, ger);
    return true;
}

// At 1% a month, simple gives 12.00 and compound (1.01^12 - 1) x 100 = 12.68.
double annual_rate(double monthly, bool simple) {
    return simple ? platform::round_to(monthly * 12.0, 2)
                  : platform::round_to((std::pow(1.0 + monthly / 100.0, 12.0) - 1.0) * 100.0, 2);
}

std::string rate_words(double monthly, bool simple) {
    // The text closes its own bold and paragraph, so a caller adds no `\par`.
    return " TAXA " + rate_with_comma(platform::fixed_text(monthly, 8, 4)) + R"(% AO M\'caS )" +
           annual_rate_remark(platform::decimal_text(annual_rate(monthly, simple), 2)) + R"( \b0\par)";
}

std::string index_display_name(IndexNameOf print, char code, std::string_view mindice, const platform::Date& earliest,
                               std::string_view tx_selic) {
    using platform::equals_lit;
    // Strictly later: an earliest due date of 30 June 1995 keeps the long name, 1 July 1995 gets
    // the mean alone.
    const bool mean_only = earliest > platform::Date::from_ymd(1995, 6, 30);
    const std::string_view mean = R"(M\'e9dia IGP/INPC)";
    switch (code) {
        case '0': return std::string(mean_only ? mean : R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC)");
        case 'P':
            if (mean_only) return std::string(mean);
            return print == IndexNameOf::NormalPrint ? R"(ORTN/OTN/IPC/INPC/IPCr/+m\'e9dia IGP/INPC)"
                                                     : R"(OTN/IPC/INPC/IPCr/+m\'e9dia IGP/INPC)";
        case 'C':
            // Tested before `mean_only`, which cannot be true for so early a date.
            if (earliest < platform::Date::from_ymd(1991, 3, 1)) return "OTN/BTN/IPCr/(IGP/INPC) (*IPC)";
            return std::string(mean_only ? mean : "OTN/BTN/IPCr/(IGP/INPC)");
        default: break;
    }
    // These names replace the stored one with a fuller or corrected wording and already carry
    // their RTF codes, so they skip `rtf_text`.
    if (equals_lit(mindice, "PREVIDENC")) return R"(PREVIDENCI\'c1RIO)";
    if (equals_lit(mindice, "MISTO/IPC")) return "MISTO/IPCA-E";
    if (equals_lit(mindice, "SEM CORRE")) return "SEM CORRECAO";
    if (equals_lit(mindice, "MISTO/SEL"))
        return equals_lit(tx_selic, "S") ? "MISTO/SELIC-JUROS SIMPLES" : "MISTO/SELIC-JUROS COMPOSTOS";
    return rtf_text(mindice);   // a stored name reaches the report escaped
}

}  // namespace trq::reports
