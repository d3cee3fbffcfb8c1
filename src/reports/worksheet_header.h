// A worksheet's header as the prints read it: the identification, the conditions and the
// record count copied from PLAN_GER into the public variables.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "platform/text/date.h"
#include "shared/program.h"

namespace trq::reports {

/// The fields of the header `ger` stands on into `MAUTOR` .. `MREGISTROS`, as stored
/// (texts keep their blanks: the reports cut trailing ones when they print them).
void read_header_fields(Publics& v, const platform::Table& ger);

/// Seeks worksheet `MPLANILHA` in PLAN_GER (work area 3, order 1) and reads its fields;
/// false when it is not stored.
bool find_worksheet_header(Program& p);

/// The annual rate the heads show beside a monthly one: x 12 when simple, compounded
/// otherwise, to 2 decimals.
[[nodiscard]] double annual_rate(double monthly, bool simple);

/// " TAXA <monthly>% AO MÊS (=<annual>% ao ano) \b0\par": the monthly rate in its 8.4
/// field with a comma, as the heads write an interest line's end.
[[nodiscard]] std::string rate_words(double monthly, bool simple);

/// The two prints name the old mixed series of code P apart.
enum class IndexNameOf { NormalPrint, SummaryPrint };

/// The series' name as the head of a print shows it (RTF escapes included): the mixed
/// series (codes 0, P, C) by the worksheet's earliest due date, a few names of `mindice`
/// in their written form, any other name as it stands, escaped.
[[nodiscard]] std::string index_display_name(IndexNameOf print, char code, std::string_view mindice,
                                             const platform::Date& earliest, std::string_view tx_selic);

}  // namespace trq::reports
