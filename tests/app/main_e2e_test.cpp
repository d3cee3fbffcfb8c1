// The program opens on the terminal, shows its title row and leaves on Esc.
#include <gtest/gtest.h>

#include "support/pty_session.h"

namespace trq::testing {
namespace {

TEST(ProgramEndToEnd, OpensWithItsTitleRowAndLeavesOnEsc) {
    PtySession::Options o;
    o.argv = {TRQ_PROGRAM};
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_text(24, "<Esc> Sai")) << s.screen_text();
    EXPECT_NE(s.row_text(1).find("TRQ - Cálculos Judiciais e Financeiros"), std::string::npos) << s.screen_text();
    EXPECT_EQ(s.colors(1, 0).bg, 9);   // "w+/r" with the bright suffix: bright red (ANSI 9)
    EXPECT_EQ(s.colors(1, 40).fg, 15);
    EXPECT_EQ(s.modes().title, "TRQ - Cálculos Judiciais e Financeiros");
    s.send("x");
    s.send(keys::F1);
    EXPECT_FALSE(s.wait_exit(300ms)) << "only Esc leaves";
    s.send(keys::Esc);
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 0);
    EXPECT_FALSE(s.modes().alt_screen);
}

TEST(ProgramEndToEnd, WithoutATerminalItSaysSo) {
    // Standard input is not a terminal: a message on standard error and a failure status.
    std::string cmd = std::string(TRQ_PROGRAM) + " </dev/null 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    int status = pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("terminal"), std::string::npos) << out;
}

}  // namespace
}  // namespace trq::testing
