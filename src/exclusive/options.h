// The official series an exclusive table can take a month from: the options of the era
// menus with the name each stores and the column its variation comes from, the era that
// is in force on a date, and the remembered choice of each era as a composition walks on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "indices/index_table.h"
#include "platform/text/date.h"

namespace trq::exclusive {

using indices::Col;
using platform::Date;
using platform::Month;

enum class Option : std::uint8_t {
    SalMin, IgpDi, Tr, Btn, Otn, Ortn, Icv, IpcFipe, Incc, Poup, Inpc, Ipca, Cdi, Igpm, IpcaE, Ufir,
    IgpDiInpc, Ipcr, Urv, Irsm, Tjlp, Tbf, Selic,
    IpcIbge,        // eras 10 to 12: the TAASP variation
    IpcIbgeFixed,   // era 14: the fixed 26,06 % of June 1987
    Own,            // "Meu Indice": a name and a variation typed by the user
    Leave,          // "Sair"
};

struct OptionInfo {
    Option id;
    std::string_view label;    // as the menu shows it after the letter
    std::string_view stored;   // the name `DES_0n` receives (Own and Leave: none)
    std::optional<Col> variation;   // the month's variation in the index table
    std::optional<Col> coverage;    // the series' own index: its months with a value
};

[[nodiscard]] const OptionInfo& info(Option o);

/// The fixed variation of the IPC of June 1987 (era 14).
inline constexpr double kJune1987Ipc = 26.06;

/// Name comparisons of the exclusive tables are prefix matches: "TRX" is "TR".
[[nodiscard]] bool is_name(std::string_view name, std::string_view listed);

/// The index-table column that gives a composition its first coefficient, looked up by
/// the stored name (TR, BTN, OTN, ORTN share `BTN_TR`; IPCr, URV, IRSM `IND_J_FED4`);
/// every other name, own names and "IPC/IBGE" included, takes `INDICE2`.
[[nodiscard]] Col first_coefficient_column(std::string_view name);

inline constexpr int kEraCount = 21;

/// The era in force on a date (1 from 01.01.2000 down to 21 from 01.01.1944; a date
/// before 1944 counts as era 21).
[[nodiscard]] int era_of(const Date& d);
/// First day of an era.
[[nodiscard]] Date era_start(int era);
/// The options of an era's menu, "Meu Indice" and "Sair" last.
[[nodiscard]] std::span<const Option> era_items(int era);
/// Letter of an item (1-based position); era 14 has no K.
[[nodiscard]] char item_letter(int era, int position);
/// " A SAL.MIN.    ": blank, letter, blank, label padded to 12.
[[nodiscard]] std::string item_text(int era, int position);

/// What a month takes from an option: the stored name and the variation of the month (as
/// `VAR_0n` holds it, 4 decimals). `row` is the index table's month (nothing: every field
/// reads 0). Era 12's OTN is stored as "IPC/IBGE". Pre: not Own, not Leave.
struct Taken {
    std::string name;
    double variation = 0.0;
};
[[nodiscard]] Taken take(Option o, int era, const indices::MonthRow* row);

/// Whether the series of an option has published the variation of month m: m comes before
/// the last month with a value of the series' own index. Own names and the fixed June 1987
/// figure always have one. `last` is that last month (nothing: the series has none).
[[nodiscard]] bool published(Option o, Month m, std::optional<Month> last);

/// The remembered choice of each era menu (item positions, 1 = A), `PERIODO_01`..`21`.
using Choices = std::array<int, kEraCount>;
[[nodiscard]] Choices initial_choices();   // every era on item B
/// On the first month of era k (1..20) its choice becomes that of era k + 1, moved so
/// that "Meu Indice" stays "Meu Indice" (and INCC/FGV stays INCC/FGV entering era 20).
void enter_era(Choices& c, int era);

}  // namespace trq::exclusive
