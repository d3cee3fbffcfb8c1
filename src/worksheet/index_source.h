// Where the record calculation looks its months up: the official index table (work area
// 1, or a copy in memory) and the exclusive index tables (work area 5, codes Q to T).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "indices/index_table.h"
#include "platform/text/date.h"

namespace trq {
namespace platform {
class FieldSlot;
class Tables;
}  // namespace platform

namespace worksheet {

using platform::Month;

/// Months of an index table, by the month key.
class IndexSource {
public:
    virtual ~IndexSource() = default;

    /// The index (correction coefficient) of month m in the column of an index code;
    /// nothing when the month is not in the table, the table has no column for the code,
    /// or the column holds 0 (the series has no value that month).
    [[nodiscard]] virtual std::optional<double> coefficient(char code, Month m) const = 0;

    /// The monthly Selic variations `VAR_J_FED` (percent) summed from month `from` up to,
    /// not including, month `to`, month after month in key order; 0 when `from` is not in
    /// the table or is not before `to`. Only the official table has them.
    [[nodiscard]] virtual double selic_sum(Month from, Month to) const = 0;

    /// The accumulated Selic `SELIC` of month m (percent, rebuilt for the update month
    /// beforehand); nothing when the month is not in the table. Only the official table.
    [[nodiscard]] virtual std::optional<double> accumulated_selic(Month m) const = 0;
};

/// A source that has no month at all (an exclusive table that was never opened).
class NoIndexSource final : public IndexSource {
public:
    [[nodiscard]] std::optional<double> coefficient(char, Month) const override { return std::nullopt; }
    [[nodiscard]] double selic_sum(Month, Month) const override { return 0.0; }
    [[nodiscard]] std::optional<double> accumulated_selic(Month) const override { return std::nullopt; }
};

/// The official index table held in memory. The table must outlive the source.
class MemoryIndexSource final : public IndexSource {
public:
    explicit MemoryIndexSource(const indices::IndexTable& rows);

    [[nodiscard]] std::optional<double> coefficient(char code, Month m) const override;
    [[nodiscard]] double selic_sum(Month from, Month to) const override;
    [[nodiscard]] std::optional<double> accumulated_selic(Month m) const override;

private:
    [[nodiscard]] std::optional<std::size_t> position(Month m) const;

    const indices::IndexTable& rows_;
    // Index column of each code of the official table; kNone for Q-T and unknown codes.
    static constexpr std::uint8_t kNone = 0xFF;
    std::array<std::uint8_t, 128> column_{};
};

/// An index table open in a work area, sought by `ANO_C` + `MES_C` in order 1: area 1
/// (`TABELASB`) answers every code but Q-T and the Selic questions, area 5 (`TAB_EXCL`)
/// only the codes Q-T. A closed area, or a table without the code's column, finds
/// nothing. Seeks move the table's record pointer, as every reader of the table does.
class WorkAreaIndexSource final : public IndexSource {
public:
    WorkAreaIndexSource(platform::Tables& db, int area);

    [[nodiscard]] std::optional<double> coefficient(char code, Month m) const override;
    [[nodiscard]] double selic_sum(Month from, Month to) const override;
    [[nodiscard]] std::optional<double> accumulated_selic(Month m) const override;

private:
    // The value of a numeric field on the record of month m into `value`; false when the
    // table, the field or the month is not there. `slot` keeps the field found.
    [[nodiscard]] bool field_of(platform::FieldSlot& slot, Month m, double& value) const;

    platform::Tables& db_;
    int area_;
};

}  // namespace worksheet
}  // namespace trq
