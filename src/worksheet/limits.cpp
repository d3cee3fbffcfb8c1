/*
 * Compares a record's interest percents and total with what their fields can hold, and builds the
 * texts for a refusal. Values are rounded as stored before the comparison, so decimals the field
 * drops cannot cause a refusal. Interest and total are tested separately, and one result can carry
 * both refusals.
 */
#include "worksheet/limits.h"

#include <cmath>

#include "platform/text/cp850.h"
#include "platform/text/number.h"

namespace trq::worksheet {

using namespace platform::literals;
using platform::round_to;

namespace {

constexpr double kPercentLimit = 99999.0;
constexpr double kTotalLimit = 999999999999.0;
constexpr double kPaymentLimit = 99999999999.0;

// `kind` must already be in CP850, since it is joined unconverted to the rest.
LimitRefusal interest_refusal(std::string_view kind, double percent) {
    return {std::string(" Limite dos Juros Acumulados = 99.999,00% "),
            std::string(kind) + platform::decimal_text(percent, 2) + "% superam 99.999,00% ",
            std::string(" Não foi possível atualizar o cálculo... "_cp)};
}

}  // namespace

LimitCheck check_limits(double comp_percent, double mora_percent, double total) {
    LimitCheck c;
    // 99999.00004 rounds to 99999.0000 and passes; 99999.0001 is refused.
    if (std::fabs(round_to(comp_percent, 4)) > kPercentLimit)
        c.interest = interest_refusal(" Os Juros Compensatórios acumulados "_cp, comp_percent);
    else if (std::fabs(round_to(mora_percent, 4)) > kPercentLimit)
        c.interest = interest_refusal(" Os Juros Moratórios acumulados "_cp, mora_percent);

    const double stored = round_to(total, 2);
    // The limit depends on the sign: 100000000000.00 passes, while -100000000000.00 is refused.
    if (stored > kTotalLimit)
        c.total = LimitRefusal{" Limite do Valor Atualizado = 999.999.999.999,00 ",
                               " O valor atualizado supera &MSIMB_VC 999.999.999.999,00 ",
                               std::string(" Não foi possível gravar este cálculo... "_cp)};
    else if (stored < 0.0 && -stored > kPaymentLimit)
        c.total = LimitRefusal{" Limite do Pagamento Atualizado = -99.999.999.999,00 ",
                               " O pagamento atualizado supera &MSIMB_VC -99.999.999.999,00 ",
                               std::string(" Não foi possível gravar este cálculo... "_cp)};
    return c;
}

}  // namespace trq::worksheet
