// Stored worksheets rewritten in both of their tables (the recalculation runs, the edit of
// the general conditions): each worksheet's header in PLAN_GER and its records in
// PLAN_ESP reach their files together. Before the two commits a note (PLAN_ATU.JNL, whole
// or not at all) holds every changed row as it was and as it is to be; it goes once both
// tables are committed. A start that finds it puts the new version in place of each row
// still in its old one (a row that is neither was changed since, and is left alone).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "shared/program.h"

namespace trq {

/// The note's name in the program directory.
inline constexpr std::string_view kRewriteJournal = "PLAN_ATU.JNL";

class SheetRewrite {
public:
    /// Before the first change of worksheet `number`: its header and records as they are
    /// (both tables open in their areas; their positions and orders stay as they were).
    void begin(Program& p, std::string_view number);
    /// Commits PLAN_ESP and PLAN_GER through the note, then every other open table, and
    /// forgets the rows. TableError Io when the note cannot be written (nothing of the
    /// worksheets was committed then).
    void commit(Program& p);
    /// Rows taken and not yet committed.
    [[nodiscard]] std::size_t size() const { return rows_.size(); }

private:
    struct Row {
        int area;
        std::uint32_t recno;
        std::string before;
    };
    std::vector<Row> rows_;
};

/// Every field of the current record side by side, as the file holds them.
[[nodiscard]] std::string record_image(const platform::Table& t);
/// Bytes as hexadecimal digits (a note's line), and back.
[[nodiscard]] std::string to_hex(std::string_view bytes);
[[nodiscard]] std::string from_hex(std::string_view digits);

/// At start-up, before the tables are opened for work (and before the pack): a rewrite a
/// stopped run left under way is completed, and its note removed. Opens and closes
/// PLAN_ESP and PLAN_GER itself; a TableError from them propagates.
void settle_sheet_rewrite(Program& p);

}  // namespace trq
