// The savings losses of one period from its two balances, and the statement's figures.
// Expected figures: tests/comparisons/expected_values.py.
#include "comparisons/savings_losses.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"

namespace trq::comparisons {
namespace {

// Checks the savings loss of a single period, from the typed day and balances to the notices and
// the printed statement. check_period classifies the pair of balances and computes the loss; its
// result then feeds period_notices for the messages and savings_statement for the text. The
// initial balance is passed by reference because check_period may rewrite it in another currency,
// so it must be read again after the call. The period number selects the months, and the day
// decides the currency in periods 1 and 2.
TEST(SavingsLosses, TheAnniversaryDayIsClampedTo1To28) {
    EXPECT_EQ(anniversary(31), "28");
    EXPECT_EQ(anniversary(0), "01");
    EXPECT_EQ(anniversary(5), "05");
    EXPECT_EQ(anniversary(28), "28");
}

TEST(SavingsLosses, APlausiblePairIsComputedWithNothingRounded) {
    double s = 1000.0;
    // The credited 20 % is split by taking out the 0.5 % interest: 1.2 / 1.005 = 1.19403. What was
    // due is 1.2606 x 1.005 = 1.266903, so 1266.903 less the final 1200 leaves a loss of 66.903.
    const PeriodResult r = check_period(0, 10, s, 1200.0);
    ASSERT_EQ(r.outcome, PeriodOutcome::Computed);
    EXPECT_NEAR(r.credited_correction, 19.402985074626866, 1e-12);
    EXPECT_NEAR(r.credited_remuneration, 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(r.credited_amount, 200.0);
    EXPECT_NEAR(r.due_remuneration, 26.6903, 1e-12);
    EXPECT_NEAR(r.due_balance, 1266.903, 1e-9);
    EXPECT_NEAR(r.loss, 66.903, 1e-9);
    EXPECT_TRUE(period_notices(0, 10, r).empty());
}

// A loss is computed only for a final balance strictly between the initial one and the balance
// due, 1266.903 here. Either limit itself is inconsistent. So is a single zero balance, which is
// not reported as below or above the other; two zeros mean an unused period, without notice.
TEST(SavingsLosses, EachOutcomeOfAPeriodAndItsNotice) {
    struct Case {
        double s, f;
        PeriodOutcome outcome;
        const char* notice;
    } cases[] = {
        {1000.0, 1266.903, PeriodOutcome::Inconsistent, " Erro: Cadastre corretamente o saldo de 10.06.1987 e de 10.07.1987 "},
        {1000.0, 1000.0, PeriodOutcome::Inconsistent, " Erro: Cadastre corretamente o saldo de 10.06.1987 e de 10.07.1987 "},
        {1000.0, 1300.0, PeriodOutcome::AboveLimit, " Erro: Saldo 10.07.1987 maior que o saldo 10.06.1987 mais expurgo ! "},
        {1000.0, 900.0, PeriodOutcome::BelowInitial, " Erro: Saldo 10.07.1987 menor que saldo 10.06.1987 "},
        {1000.0, 0.0, PeriodOutcome::Inconsistent, " Erro: Cadastre corretamente o saldo de 10.06.1987 e de 10.07.1987 "},
        {0.0, 100.0, PeriodOutcome::Inconsistent, " Erro: Cadastre corretamente o saldo de 10.06.1987 e de 10.07.1987 "},
        {0.0, 0.0, PeriodOutcome::Unused, nullptr},
    };
    for (const Case& c : cases) {
        // Works on a copy, since check_period needs a balance it can change and the case is const.
        double s = c.s;
        const PeriodResult r = check_period(0, 10, s, c.f);
        EXPECT_EQ(r.outcome, c.outcome) << c.s << " " << c.f;
        const auto notices = period_notices(0, 10, r);
        if (c.notice) EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        else EXPECT_TRUE(notices.empty());
    }
}

TEST(SavingsLosses, January1989UpToThe15thTakesTheInitialBalanceInCruzados) {
    double s = 1000.0;   // typed in cruzados novos: rescaled
    const PeriodResult r = check_period(1, 10, s, 1300.0);
    EXPECT_DOUBLE_EQ(s, 1000000.0);
    EXPECT_TRUE(r.rescaled);
    ASSERT_EQ(r.outcome, PeriodOutcome::Computed);
    // The final balance is in cruzados novos, so the 1,000,000 cruzados count as 1000 and 300 were
    // credited. Due is 1000 x 1.4272 x 1.005 = 1434.336.
    EXPECT_NEAR(r.credited_amount, 300.0, 1e-9);
    EXPECT_NEAR(r.due_balance, 1434.336, 1e-9);
    EXPECT_NEAR(r.loss, 134.336, 1e-9);
    // A rescaled balance gives two notices although the period is computed, so notices alone do
    // not mean that the calculation failed.
    const auto notices = period_notices(1, 10, r);
    ASSERT_EQ(notices.size(), 2U);
    EXPECT_EQ(notices[0], " Erro: Saldo de 10.01.1989 deve ser informado em Cz$ (Cruzados) ! ");
    EXPECT_EQ(platform::cp850_to_utf8(notices[1]), " O saldo de 10.01.1989 será alterado, automaticamente ! ");

    // A balance already in cruzados is left as typed. It counts as 1000, and 2000 exceeds the
    // 1434.336 due.
    double big = 1000000.0;
    const PeriodResult above = check_period(1, 10, big, 2000.0);
    EXPECT_DOUBLE_EQ(big, 1000000.0);
    EXPECT_EQ(above.outcome, PeriodOutcome::AboveLimit);
    EXPECT_EQ(period_notices(1, 10, above),
              std::vector<std::string>{" Erro: Saldo 10.02.1989 maior que o saldo 10.01.1989 mais expurgo ! "});

    double ncz = 1000.0;   // from the 16th both balances are in cruzados novos
    const PeriodResult day20 = check_period(1, 20, ncz, 1300.0);
    EXPECT_DOUBLE_EQ(ncz, 1000.0);
    EXPECT_FALSE(day20.rescaled);
    EXPECT_NEAR(day20.loss, 134.336, 1e-9);
    // Each label is padded to five characters, which keeps the amounts aligned.
    EXPECT_EQ(initial_currency(1, 10), "  Cz$");
    EXPECT_EQ(initial_currency(1, 20), " NCz$");
    EXPECT_EQ(initial_currency(2, 10), " NCz$");
    EXPECT_EQ(initial_currency(2, 16), "  Cr$");
}

std::string statement_text(int day, std::size_t period, double s, double f) {
    std::array<double, kSavingsPeriods> ini{}, fin{};
    std::array<PeriodResult, kSavingsPeriods> res{};
    ini[period] = s;
    fin[period] = f;
    // The balances must be stored first, and the array element itself is passed, so that a
    // rescaled initial balance reaches the statement.
    res[period] = check_period(period, day, ini[period], fin[period]);
    std::string out;
    for (const DocLine& l : savings_statement(day, ini, fin, res)) {
        std::string row;
        for (const Piece& p : l.pieces) {
            // Fills up to the piece's column, which makes the runs of spaces in the expected texts
            // part of the check.
            if (row.size() < static_cast<std::size_t>(p.col)) row.resize(static_cast<std::size_t>(p.col), ' ');
            row += p.text;
        }
        out += row + "\n";
    }
    return out;
}

TEST(SavingsLosses, TheStatementShowsThePeriodsComputed) {
    // Amounts are rounded only for printing: the loss of 66.903 appears as 66,90.
    const std::string t = statement_text(10, 0, 1000.0, 1200.0);
    EXPECT_NE(t.find(R"(Saldo l\'edquido da conta em 10.06.1987....................... Cz$          1.000,00)"),
              std::string::npos);
    EXPECT_NE(t.find(R"(Remunera\'e7\'e3o creditada:    19.40 %      0.50 %     20.00 %   Cz$            200,00)"),
              std::string::npos) << t;
    EXPECT_NE(t.find(R"(Remunera\'e7\'e3o devida...:    26.06 %      0.50 %     26.69 %   Cz$            266,90)"),
              std::string::npos) << t;
    EXPECT_NE(t.find("Perda em 10.07.1987 (rem. devida - rem. creditada)......... Cz$             66,90"), std::string::npos) << t;
    const std::string day20 = statement_text(20, 1, 1000.0, 1300.0);
    EXPECT_NE(day20.find(R"(conta em 20.01.1989...................... NCz$)"), std::string::npos);
    EXPECT_NE(day20.find("Perda em 20.02.1989 (rem. devida - rem. creditada)........ NCz$            134,34"), std::string::npos);
    // A period with both balances at zero prints no balance line.
    EXPECT_EQ(statement_text(10, 0, 0.0, 0.0).find("Saldo l"), std::string::npos);
}

}  // namespace
}  // namespace trq::comparisons
