// The calculation of the monthly entry `MLDALT`: the variations typed for month m and the
// minimum wage typed for m+1 become rows m and m+1, with the zero-variation rules, the
// IGP-DI/INPC mean of the mixed series, the series that follow the TR and the INPC, the
// FGTS factors, and the last question that may zero the repeated indices.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "indices/chain.h"
#include "indices/index_table.h"
#include "indices/options.h"

namespace trq::indices {

/// What the user types: the fourteen variations of month m (percent) and the wage of m+1.
struct TypedEntry {
    double tr = 0, igp_di = 0, igp_m = 0, inpc = 0, ipca = 0, ipc_fgv = 0, incc = 0;
    double ipc_fipe = 0, icv = 0, selic = 0, ipca_e = 0, tjlp = 0, cdi = 0, tbf = 0;
    double wage_next = 0;
};

/// The form's first values: the stored variations of row m (the Selic from `VAR_J_FED`, the
/// IPCA-E from `VAR_J_FED2`) and the stored wage of m+1, 0 when the table lacks m+1.
[[nodiscard]] TypedEntry stored_entry(const IndexTable& rows, std::size_t m);

/// The entry takes month m+1 only from 01/2000 on: older months belong to the delivered
/// table, whose composite series the entry cannot rebuild.
[[nodiscard]] bool entry_accepts(Month next);

/// A typed variation of -100 % or less would carry every index to zero or below, and a
/// negative wage is no wage: the Portuguese notice (CP850) for the first such value, or
/// nothing when the entry can be derived.
[[nodiscard]] std::optional<std::string> entry_error(const TypedEntry& typed);

/// How a zero variation of a series is settled: by the series' own later months (a
/// question when it has none), or by the index of m+1 of the series it follows.
enum class ZeroTest { Coverage, Companion };
/// The box of the question, and whether its text writes "Índice" (else "Indice").
enum class Question { None, Confirma, Confirm4 };

struct EntrySeries {
    char code;
    ZeroTest test;
    std::string_view name_var;   // public variable with the display name
    Question question;
    bool accented;
};
/// The seventeen series of the zero-variation rules, in the order the entry settles them.
inline constexpr std::size_t kEntrySeries = 17;
[[nodiscard]] std::span<const EntrySeries, kEntrySeries> entry_series();

enum class Outcome {
    Chained,   // a variation and an index of m: the index of m+1 is carried
    NoBase,    // a variation without an index of m: the notice, no index for m+1
    Repeats,   // zero variation; later months exist (or the followed series has m+1): repeats
    Ask,       // zero variation and nothing later: the question decides (Sim repeats)
    NoValue,   // zero variation without an index, or refused: no index for m+1
};

struct EntryAnswers {
    std::array<bool, kEntrySeries> repeat{};   // Sim at the question of each series
    bool keep_repeats = true;                  // Não at the last question zeroes them
};

struct EntryResult {
    NextMonth rows;                                // rows m and m+1 to store
    std::array<Outcome, kEntrySeries> outcome{};   // by entry_series()
    int repeated_zeros = 0;   // typed series with a zero variation whose index of m+1 is kept
};

/// The entry of month m. The variation of each series is the typed figure its composition
/// period names (code G takes the IGP-DI to 12/2003 and the INPC from 01/2004; code E the
/// stored UFIR variation before 01/2000); a series whose primary is not typed keeps its
/// stored variation. The savings and TAASP series and the FGTS factors get an index for
/// m+1 only when the TR (the INPC for TAASP) has one; the FGTS factors also need a TR of
/// 0 or more. A series without a figure is stored with a zero variation, so a later
/// re-chain or start-up rebuild gives the same table. Pre: m < rows.size().
[[nodiscard]] EntryResult derive_entry(const IndexTable& rows, std::size_t m, const TypedEntry& typed,
                                       const EntryAnswers& answers, const IndexOptions& options);

}  // namespace trq::indices
