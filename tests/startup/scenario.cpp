/*
 * Runs MAIN over a scripted console and turns a run that strays from its script into a test
 * failure. Rig::run hands its own program and script to run_scenario, which queues the steps
 * before MAIN starts; leftover steps or a wait on an empty script are reported with a dump of the
 * screen. The frames kept by TapeBackend serve showed and screen_dump, while the F10 binding fills
 * grabs during the run.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include "install_dir.h"
#include "platform/text/cp850.h"

namespace trq::testing {

bool TapeBackend::showed(std::string_view utf8, int row) const {
    for (const auto& f : frames)
        for (int r = 0; r < platform::kRows; ++r)
            if ((row < 0 || r == row) && platform::row_text(f, r).find(utf8) != std::string::npos) return true;
    return false;
}

Rig::~Rig() {
    if (const auto& slip = script.utf8_slip()) ADD_FAILURE() << "UTF-8 text on the screen, " << *slip;
}

Rig::Rig(std::filesystem::path d, RigOptions options)
    : dir(std::move(d)),
      env(dir, clock, platform::EnvServices{options.launcher ? options.launcher : &recorder, options.probes, nullptr}) {
    // The handler captures this, which stays valid because a Rig can be neither copied nor
    // assigned.
    con.bind(platform::Key::F10, [this] {
        grabs.push_back(Grab{con.screen(), platform::cp850_to_utf8(pub.ARQ_AJUDA), platform::cp850_to_utf8(pub.LIN_AJUDA),
                             platform::cp850_to_utf8(pub.TIT_AJUDA), stored_settings(dir)});
    });
}

std::optional<RunEnd> run_scenario(Program& p, platform::MemoryBackend& script, const std::vector<Step>& keys,
                                   const Routines& routines) {
    auto dump = [&p] {
        std::string out;
        for (int r = 0; r < platform::kRows; ++r) out += platform::row_text(p.con.screen(), r) + "\n";
        return out;
    };
    for (const Step& s : keys) script.script(s);
    try {
        const RunEnd end = MAIN(p, routines);
        // Leftover steps fail the test, but the RunEnd is still returned so the caller can check
        // it.
        if (!script.script_empty())
            ADD_FAILURE() << "the program ended with " << script.steps_left() << " steps of the script left:\n" << dump();
        return end;
    } catch (const platform::ScriptExhausted&) {
        ADD_FAILURE() << "the program waited for a key after the script ran dry:\n" << dump();
        return std::nullopt;
    }
}

std::optional<RunEnd> Rig::run(std::vector<Step> keys, const Routines& routines) {
    return run_scenario(prg, script, keys, routines);
}

std::string Rig::screen_dump() const {
    std::string out;
    // Before the first present there is no frame, so the console's current screen is used.
    const platform::Screen& s = tape.frames.empty() ? con.screen() : tape.frames.back();
    for (int r = 0; r < platform::kRows; ++r) out += (r < 10 ? " " : "") + std::to_string(r) + "|" + platform::row_text(s, r) + "\n";
    return out;
}

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

}  // namespace trq::testing
