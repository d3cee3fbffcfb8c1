// A worksheet entered through the wizard and then brought up to the same update date by
// the run: every stored field is the same, so the run recomputes as the wizard computed.
#include <gtest/gtest.h>

#include "desk.h"
#include "maintenance/atualiz.h"
#include "shared/work_tables.h"
#include "worksheet/ui/wizard.h"

namespace trq::maintenance::testing {
namespace {

std::vector<Fields> all_records(Desk& d) {
    std::vector<Fields> out;
    platform::Table& t = d.f.db.area(area::PLAN1);
    for (std::uint32_t n = 1; n <= t.record_count(); ++n) {
        t.go_to(n);
        Fields r;
        for (const auto& fd : t.fields()) r[fd.name] = t.get_text(fd.name);
        out.push_back(r);
    }
    return out;
}

TEST(CrossCheck, TheRunRecomputesWhatTheWizardStored) {
    Desk d;
    Steps k;
    // Compensatory 1 % compound, moratory 2 % simple, fine 2 %, fees 10 %; the update date
    // proposed, the last day of the test clock's month.
    add(k, "\n~\n\n\n\n\nAS1\nCS2\nSS2\nS10\n\n~");
    add(k, "\n31012024" "500\n" "\n" "\n" "Principal" "\n~" "s~");
    add(k, "\n15032020" "1000\n" "\n" "\n" "Parcela 1" "\n~" "s~");
    add(k, "\n10112026" "-200\n" "\n" "\n" "Pagamento" "\n~" "n~n");
    d.script(k);
    d.run(JUROS);
    const std::vector<Fields> before = all_records(d);
    ASSERT_EQ(before.size(), 3u) << d.screen();
    const Fields head = d.stored_header(d.f.pub.MPLANILHA);
    EXPECT_EQ(platform::rtrim(head.at("DATA2")), "31.12.2026");
    for (const char* f : {"DEV_COMP", "DEV_MORA", "MULTA_DEVE", "HON_DEVE"}) EXPECT_EQ(head.at(f), "S") << f;
    EXPECT_EQ(before[0].at("DT_VENCTO"), "31.01.2024");
    EXPECT_EQ(before[2].at("HISTORICO").substr(0, 9), "Pagamento");
    for (const char* f : {"VLR_COMP", "VLR_MORA", "VLR_MULTA", "VLR_HONO"})
        EXPECT_NE(std::stod(before[0].at(f)), 0.0) << "every charge computed: " << f;

    // Stale results, so that the run has everything to write again.
    platform::Table& t = d.f.db.area(area::PLAN1);
    for (std::uint32_t n = 1; n <= 3; ++n) {
        t.go_to(n);
        for (auto f : {fld::VLR_CORR, fld::VLR_COMP, fld::VLR_MORA, fld::VLR_MULTA, fld::VLR_HONO, fld::VLR_PAGTO,
                       fld::COEF_VC, fld::COEF_PG, fld::JRS_COMP, fld::JRS_MORA})
            t.put_number(f, 0.0);
        t.put_text(fld::DT_ATUALIZ, "01.01.2000");
        t.put_text(fld::SIMB_PG, "");
    }
    d.f.pub.OP32 = 2;
    d.run(ATUALIZ1);
    const std::vector<Fields> after = all_records(d);
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        for (const auto& [name, value] : before[i]) EXPECT_EQ(after[i].at(name), value) << "record " << i + 1 << " " << name;
    EXPECT_EQ(d.stored_header(d.f.pub.MPLANILHA), head);
}

}  // namespace
}  // namespace trq::maintenance::testing
