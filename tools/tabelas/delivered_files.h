// The text files delivered in ajuda/: the help texts, CP850 with each topic starting at
// the line the screens open it at, and the publication calendar of the index table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/date.h"

namespace trq::tabelas {

/// Width of a help line: the help viewer shows 77 characters and wraps longer lines,
/// which would move every later topic off its line.
inline constexpr std::size_t kHelpLineWidth = 77;

/// A help text from its UTF-8 source. A line "@N título" starts a topic at line N of the
/// file (N 1 or more, increasing): the title, a rule under it, then the topic's lines up
/// to the next "@". Blank lines fill the file up to each topic's line. DataError (naming
/// `file` and the source line) when a topic overruns the next one, a line is wider than
/// kHelpLineWidth or holds a character outside CP850.
[[nodiscard]] std::string render_help(std::string_view source, std::string_view file);

/// The publication calendar `div<yyyy>.txt`: 13 slots of 11 bytes, slot n the date
/// "dd.mm.yyyy" and a line feed, the day on which the figures of reference month n-1 of
/// `year` come out (slot 1: December of the year before; slot 13: December of `year`).
/// A slot whose day is not known is blank. Nothing when no slot is known.
[[nodiscard]] std::optional<std::string> publication_calendar(const std::map<platform::Month, platform::Date>& releases,
                                                              int year);

}  // namespace trq::tabelas
