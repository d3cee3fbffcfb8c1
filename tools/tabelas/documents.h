// The documents delivered in ajuda/ that the menus open through the desktop: the
// composition and coverage of the index series (indices.rtf), the publication calendar
// (divulga.htm), the history of the Brazilian currencies (moedas.rtf), and the manual
// and the exclusive tables' instructions written as pages of their own (data/documentos).
#pragma once

#include <filesystem>
#include <map>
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

/// The delivered documents by their names in ajuda/: the three above and every ".htm" of
/// `data/documentos` as written. DataError when a page is not UTF-8.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> delivered_documents(
    const std::filesystem::path& data, const std::map<platform::Month, platform::Date>& releases,
    const std::vector<Coverage>& list);

}  // namespace trq::tabelas
