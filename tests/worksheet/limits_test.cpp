/*
 * Checks that accumulated interest and updated totals are refused just past their limits, and that
 * each refusal carries the right texts. check_limits judges interest and total separately and
 * returns an optional refusal for each; a calculation passes when both are empty. The first test
 * walks the boundaries, the second the wording.
 */
#include "worksheet/limits.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"

namespace trq::worksheet {
namespace {

TEST(Limits, OneCentOrOneTenThousandthEachSideOfEveryLimit) {
    // JRS_COMP / JRS_MORA N 10.4 (limit 99 999 %), VLR_PAGTO N 15.2 (999 999 999 999.00,
    // a negative total -99 999 999 999.00).
    struct Case { double comp, mora, total; bool interest, over; };
    // A value equal to its limit passes. Values are judged as the field would store them, so
    // 99999.00004 counts as 99999.0000. The negative total has a tighter limit because the minus
    // sign takes one of the twelve places before the decimal point.
    const Case cases[] = {
        {99999.0, 0.0, 0.0, false, false},
        {99999.0001, 0.0, 0.0, true, false},
        {-99999.0001, 0.0, 0.0, true, false},
        {0.0, 99999.0, 0.0, false, false},
        {0.0, 99999.0001, 0.0, true, false},
        {0.0, 0.0, 999999999999.00, false, false},
        {0.0, 0.0, 999999999999.01, false, true},
        {0.0, 0.0, -99999999999.00, false, false},
        {0.0, 0.0, -99999999999.01, false, true},
        {0.0, 0.0, -999999999999.00, false, true},
        // a sum of cents lands a few ten-thousandths off at this size; the field stores it to the cent
        {0.0, 0.0, 999999999998.99 + 0.01, false, false},
        {99999.00004, 0.0, 0.0, false, false},   // stored as 99999.0000
    };
    for (const auto& c : cases) {
        const LimitCheck r = check_limits(c.comp, c.mora, c.total);
        EXPECT_EQ(r.interest.has_value(), c.interest) << c.comp << " " << c.mora;
        EXPECT_EQ(r.total.has_value(), c.over) << c.total;
        EXPECT_EQ(r.passes(), !c.interest && !c.over);
    }
}

TEST(Limits, TheTextsOfEachRefusal) {
    // Both interests are over the limit here, and the compensatory one is named.
    const LimitCheck comp = check_limits(100000.5, 200000.0, 1e12);
    ASSERT_TRUE(comp.interest);
    EXPECT_EQ(comp.interest->message, " Limite dos Juros Acumulados = 99.999,00% ");
    EXPECT_EQ(comp.interest->notice, platform::cp850(" Os Juros Compensatórios acumulados 100000.50% superam 99.999,00% "));
    EXPECT_EQ(comp.interest->second, platform::cp850(" Não foi possível atualizar o cálculo... "));
    ASSERT_TRUE(comp.total);
    EXPECT_EQ(comp.total->message, " Limite do Valor Atualizado = 999.999.999.999,00 ");
    // &MSIMB_VC is still unexpanded in the notice at this point.
    EXPECT_EQ(comp.total->notice, " O valor atualizado supera &MSIMB_VC 999.999.999.999,00 ");
    EXPECT_EQ(comp.total->second, platform::cp850(" Não foi possível gravar este cálculo... "));

    // With no compensatory interest the notice names the moratory one, rounded to two decimals:
    // 123456.789 becomes 123456.79. A total of -1e11 is one unit past the negative limit and
    // selects the payment wording.
    const LimitCheck mora = check_limits(0.0, 123456.789, -1e11);
    ASSERT_TRUE(mora.interest);
    EXPECT_EQ(mora.interest->notice, platform::cp850(" Os Juros Moratórios acumulados 123456.79% superam 99.999,00% "));
    ASSERT_TRUE(mora.total);
    EXPECT_EQ(mora.total->message, " Limite do Pagamento Atualizado = -99.999.999.999,00 ");
    EXPECT_EQ(mora.total->notice, " O pagamento atualizado supera &MSIMB_VC -99.999.999.999,00 ");
}

}  // namespace
}  // namespace trq::worksheet
