// Page breaks of the summary print: with 77 lines a page (A4 portrait) the first page
// holds the head (11 counted lines), the heading block (3) and 64 records; a continuation
// page holds 75, the count restarting at 3 and the break following the line that takes
// it to 78; the totals open a new page when the count passes 74.
#include <gtest/gtest.h>

#include <regex>

#include "summary_support.h"

namespace trq::reports::testing {
namespace {

std::vector<RecordSpec> plain_records(int count) {
    std::vector<RecordSpec> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({.planilha = "0003-26", .fls = i, .dt_vencto = "10.01.2025", .vlr_vencto = 10.0,
                       .coef_vc = 1.0, .coef_pg = 1.0, .vlr_corr = 10.0});
    return out;
}

bool is_record(const std::string& row) {
    static const std::regex record(R"( *\d+ +\d\d\.\d\d\.\d{4} .*)");
    return std::regex_match(row, record);
}

TEST(SummaryPages, BreaksEveryLimLinLinesWithRepeatedHeadings) {
    struct Case {
        int records;
        std::vector<int> per_page;   // record lines between the page breaks
        bool totals_on_new_page;   // a page break (of the body or of the totals) just before them
    };
    const Case cases[] = {
        {60, {60}, false},              // count 74 at the totals
        {61, {61, 0}, true},            // count 75 > 77 - 3: the totals open a page
        {64, {64, 0}, true},            // the 64th line takes the count to 78: a break, then the totals
        {65, {64, 1}, false},
        {139, {64, 75, 0}, true},       // 75 more: 3 + 75 = 78 again
        {210, {64, 75, 71}, false},     // count 74 at the totals: they stay
        {211, {64, 75, 72, 0}, true},   // count 75: the totals open a page of their own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records");
        SummaryRun run;
        run.print({.planilha = "0003-26"}, plain_records(c.records), 2, {platform::Event::character('n')});
        ASSERT_EQ(run.f.pub.SAI2, "N");
        EXPECT_EQ(run.f.pub.LIM_LIN, 77);
        const int larg = run.f.pub.LARG;
        EXPECT_EQ(larg, c.records < 100 ? 65 : 66) << "record numbers of 2 or 3 digits";
        const std::string rule(static_cast<std::size_t>(larg), '-');
        const auto rows = run.rows();
        std::vector<int> counts{0};
        std::size_t totals_rule = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (is_record(rows[i])) ++counts.back();
            if (rows[i] == "\\page") {
                counts.push_back(0);
                EXPECT_EQ(rows[i - 1], rule + "  \\par") << "the rule closing the page";
                EXPECT_EQ(rows[i + 1], rule + R"(  \b \par)");
                EXPECT_EQ(rows[i + 2].substr(0, 3), "FLS") << "the headings again";
                EXPECT_EQ(rows[i + 3], R"(\b0 )" + rule + "  \\par");
            }
            if (rows[i].rfind("TOTAIS", 0) == 0) totals_rule = i - 1;
        }
        EXPECT_EQ(counts, c.per_page);
        ASSERT_GT(totals_rule, 4u);
        EXPECT_EQ(rows[totals_rule], rule + R"(  \b \par)");
        EXPECT_EQ(rows[totals_rule - 4] == "\\page", c.totals_on_new_page) << rows[totals_rule - 1];
        EXPECT_EQ(is_record(rows[totals_rule - 1]), !c.totals_on_new_page);
        if (c.records == 211) expect_readable(run);
    }
}

// Letter portrait: 71 lines a page, so 58 records on the first one (14 + 58 = 72).
TEST(SummaryPages, LetterPortraitPageLength) {
    SummaryRun run;
    run.print({.planilha = "0003-26"}, plain_records(60), 1, {platform::Event::character('n')});
    EXPECT_EQ(run.f.pub.LIM_LIN, 71);
    EXPECT_EQ(run.f.pub.LI_NHAS, "81");
    const auto rows = run.rows();
    int before = 0;
    for (const std::string& row : rows) {
        if (row == "\\page") break;
        if (is_record(row)) ++before;
    }
    EXPECT_EQ(before, 58);
    expect_readable(run);
}

}  // namespace
}  // namespace trq::reports::testing
