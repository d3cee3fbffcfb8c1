// The composite series of the index table by their composition periods: which primary
// series gives the variation of each code in each month, and the writing of a month's
// variation columns from the primary figures of that month.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "indices/chain.h"
#include "indices/index_table.h"
#include "indices/options.h"

namespace trq::indices {

/// The primary series behind the composite ones (variations of the month, in percent;
/// the level series ORTN, OTN, BTN, UFIR, URV as the ratio of two consecutive levels).
enum class Primary : std::uint8_t {
    Ortn, Otn, OtnProRata,   // the ORTN; the OTN (frozen 03/1986-02/1987); the OTN pro rata
    Ipc,                     // IPC/IBGE as published
    CourtIpc,                // the IPC the courts fixed: 42.72 for 01/1989, 10.14 for 02/1989
    Btn, Tr, IgpDi, IgpM, Inpc, Ipca, IpcFgv, Incc, IpcFipe, Icv, Ipcr, Ufir, Irsm, Urv,
    Selic, IpcaE, Tjlp, Cdi, Tbf,
    Savings,                 // the savings yield as published (code I before 02/1991)
    SavingsOnTr,             // the savings yield on the TR: savings_variation(TR)
    Mean,                    // (IGP-DI + INPC) / 2
    Count
};
inline constexpr std::size_t kPrimaryCount = static_cast<std::size_t>(Primary::Count);

/// The primary series that gives the variation of month m of a chained code. Periods
/// (each from the month named on; "up to" months included):
///  1, A  ORTN; OTN 03/1986; OTN pro rata 04/1986-02/1987; OTN to 12/1988; court IPC
///        01/1989; BTN 02/1989-02/1991; TR from 03/1991
///  0     as code 1 to 02/1991; TR to 06/1994; IPC-r 07/1994-06/1995; mean from 07/1995
///  C     as code 0; the IPC (court IPC for 02/1989) in the purge months whose flag is on;
///        the INPC instead of the TR 03/1991-06/1994 when `TRXINPC`
///  P     as code 1 to 01/1989; court IPC 02/1989 (STJ); IPC 03/1989-02/1991; INPC to
///        06/1994; IPC-r to 06/1995; mean from 07/1995
///  J     as P to 02/1989; BTN 03/1989-02/1990; IPC to 02/1991; INPC to 06/1994; IPC-r to
///        06/1995; INPC from 07/1995
///  D-G   ORTN; OTN 03/1986-12/1988; court IPC 01/1989; BTN 02/1989-02/1990; IPC
///        03/1990-05/1990; BTN 06/1990-01/1991; IPC 02/1991; then
///        D INPC to 12/1991, UFIR to 12/1995, Selic from 01/1996;
///        E INPC to 12/1991, UFIR to 12/1999, IPCA-E from 01/2000;
///        F INPC from 03/1991;
///        G INPC to 12/1992, IRSM to 02/1994, URV to 06/1994, IPC-r to 06/1995, INPC to
///        04/1996, IGP-DI 05/1996-12/2003, INPC from 01/2004
///  3     IGP-DI to 06/1989, IGP-M from 07/1989
///  I     savings yield to 01/1991, savings on the TR from 02/1991
///  2, 4-9, L, M, N  their own series.
/// Code A has no published composition of its own before 03/1991 and follows code 1.
/// Pre: a chained code.
[[nodiscard]] Primary primary_for(char code, Month m, const IndexOptions& options);

/// The figures of one month's primary series; a series without a figure is left empty.
class PrimaryFigures {
public:
    void set(Primary p, double variation) { v_[static_cast<std::size_t>(p)] = variation; }
    [[nodiscard]] std::optional<double> get(Primary p) const { return v_[static_cast<std::size_t>(p)]; }

private:
    std::array<std::optional<double>, kPrimaryCount> v_{};
};

/// Writes the variation columns of row m from the primary figures: every chained code
/// whose primary has a figure (the savings formula for `SavingsOnTr`; `Mean` only as
/// given, never computed here), `VAR_SELIC` from the Selic, and `COR_POUP` as a copy of
/// the code-1 variation. A code whose primary has no figure keeps its stored variation.
/// Returns the codes that got a figure; the FGTS flag is left to the caller.
Figures compose_month(MonthRow& row, const PrimaryFigures& figures, const IndexOptions& options);

}  // namespace trq::indices
