/*
 * Runs ATUALIZ once on a fixture program with a single Enter scripted.
 */
#include "maintenance/atualiz.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace trq {
namespace {

// No result is checked: linking and returning from ATUALIZ is enough to pass.
TEST(Atualiz, LinksIntoTheProgram) {
    testing::ProgramFixture f;
    f.keys({platform::Event::of(platform::Key::Enter)});
    ATUALIZ(f.prg);
    SUCCEED();
}

}  // namespace
}  // namespace trq
