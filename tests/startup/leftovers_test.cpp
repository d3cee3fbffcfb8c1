// The start-up removes the temporaries the program's own writes leave when they are
// stopped, and nothing else.
#include "startup/leftovers.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace trq::testing {
namespace {

TEST(Leftovers, OnlyTheProgramsOwnTemporariesGo) {
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".PLAN_ESP.DBF.a1B2c3.tmp", true},   // a table being replaced
        {".DADOS2.NTX.Zz09aa.tmp", true},     // an index file
        {".TRQ5.CFG.k3j4l5.tmp", true},       // the settings file
        {".PLAN_IMP.JNL.abc123.tmp", true},   // the import's journal
        {"PLAN_ESP.DBF.XyZ123", true},        // as an older version named them
        {"panven2.ntx.aaaaaa", true},         // any letter case
        {"PLAN_ESP.DBF", false},
        {"PLAN_ESP.BAK", false},
        {"TRQ.JNL", false},                   // a journal is applied, never thrown away
        {"PLAN_IMP.JNL", false},
        {".TRQ.JNL.abcdef.tmp", false},       // never written through a temporary
        {"TRQ5.CFG.bak", false},              // a damaged settings file kept for the user
        {"TRQ5.CFG.abcdef", false},
        {"CLIENTE.DBF.a1b2c3", false},        // not one of the program's files
        {".relatorio.rtf.a1b2c3.tmp", false},
        {".PLAN_ESP.DBF.a1b2.tmp", false},    // not the six characters of ours
        {"PLAN_ESP.DBF.a1b2c3d", false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(is_own_temporary(c.name), c.ours) << c.name;
        write_file(dir / c.name, "x");
    }
    const auto removed = remove_leftovers(dir.path());
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.ours) << c.name;
    EXPECT_EQ(removed.size(), 6u);
}

}  // namespace
}  // namespace trq::testing
