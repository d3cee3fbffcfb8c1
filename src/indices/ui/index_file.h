// The index table file TABELASB between its work area and the calculation core: every
// month read into an IndexTable, and the months a routine changed written back through
// the table engine, all checked before the first byte changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "indices/index_table.h"
#include "platform/dbf/table.h"

namespace trq::indices {

/// Why a write was refused: the two lines of its notice (CP850).
struct Refusal {
    std::string line1, line2;
};

class IndexFile {
public:
    /// Reads every visible record in the controlling order (order 1, `ANOMES_C`, when the
    /// table has orders). A record whose `MES_C`/`ANO_C` is not a month, or repeats a
    /// month already read, is left out and never written. A numeric column the file
    /// lacks reads 0. With `columns`, only those are read (the others hold 0 and must not
    /// be changed: a routine that needs a column names it). The position of the table is
    /// restored.
    [[nodiscard]] static IndexFile read(platform::Table& t, std::span<const Col> columns = {});

    /// The months as read; routines change them in place (a month may be inserted, as
    /// the monthly entry appends m+1; none may be removed).
    IndexTable rows;

    /// Writes back what differs from the file: changed columns of changed months, and
    /// whole records for inserted months (appended; the order places them). Every value
    /// is checked against its field first, so either everything is written or nothing:
    /// a value too wide for its field, or a changed column the file lacks, gives the
    /// notice and leaves the table untouched. Does not commit. The position of the table
    /// is restored.
    [[nodiscard]] std::optional<Refusal> write(platform::Table& t);

    /// Months that `write` would change or append.
    [[nodiscard]] std::size_t pending_months() const;

private:
    struct Put {
        std::size_t row;             // in `rows`
        std::uint32_t recno;         // 0: a month to append
        Col col;
    };
    [[nodiscard]] std::vector<Put> plan() const;
    [[nodiscard]] std::optional<Refusal> check(const platform::Table& t, const std::vector<Put>& puts) const;

    std::array<std::optional<platform::FieldId>, kNumericColumns> fields_{};
    std::array<bool, kNumericColumns> read_{};   // the columns read
    IndexTable original_;                 // as read
    std::vector<std::uint32_t> recnos_;   // record of each month of original_
};

}  // namespace trq::indices
