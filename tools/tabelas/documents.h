// The documents delivered in ajuda/ that the menus open through the desktop: the
// composition and coverage of the index series (indices.rtf), the publication calendar
// (divulga.htm), the history of the Brazilian currencies (moedas.rtf), and the manual
// and the exclusive tables' instructions written as pages of their own (data/documentos);
// and the clock page of clock/.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/date.h"
#include "tools/tabelas/coverage.h"

namespace trq::tabelas {

/// indices.rtf: for each series of the catalogue, in menu order, who publishes it, what it
/// is or how the program composes it, and the months the delivered table holds for it
/// (`list`, as the F6 key shows them). An RTF file of Windows-1252 escapes, groups balanced.
[[nodiscard]] std::string indices_document(const std::vector<Coverage>& list);

/// divulga.htm: the day each reference month's figures came or come out (`releases`), the
/// months the delivered table holds for the IBGE series, and how the table is brought up
/// to date. UTF-8 HTML.
[[nodiscard]] std::string publication_page(const std::map<platform::Month, platform::Date>& releases,
                                           const std::vector<Coverage>& list);

/// moedas.rtf: every currency of the program's own table (shared/calendar.h), oldest
/// first, with its symbol, the days it was in force, what one unit was worth in the
/// currency before it and how many of it make one real.
[[nodiscard]] std::string currencies_document();

/// The clock page the browse screens open with F2, delivered as clock/clock.htm: the page
/// `data/clock/clock.htm` as written (a page of the program's own, with no outside
/// resources). Nothing when the data hold none; DataError when it is not UTF-8.
[[nodiscard]] std::optional<std::string> clock_page(const std::filesystem::path& data);

/// The delivered documents by their names in ajuda/: the three above and every ".htm" of
/// `data/documentos` as written. DataError when a page is not UTF-8.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> delivered_documents(
    const std::filesystem::path& data, const std::map<platform::Month, platform::Date>& releases,
    const std::vector<Coverage>& list);

}  // namespace trq::tabelas
