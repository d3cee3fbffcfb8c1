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

Rig::Rig(std::filesystem::path d, RigOptions options)
    : dir(std::move(d)),
      env(dir, clock, platform::EnvServices{options.launcher ? options.launcher : &recorder, options.probes, nullptr}) {
    con.bind(platform::Key::F10, [this] {
        grabs.push_back(Grab{con.screen(), platform::cp850_to_utf8(pub.ARQ_AJUDA), platform::cp850_to_utf8(pub.LIN_AJUDA),
                             platform::cp850_to_utf8(pub.TIT_AJUDA), stored_settings(dir)});
    });
}

std::optional<RunEnd> Rig::run(std::vector<Step> keys, const Routines& routines) {
    for (const Step& s : keys) script.script(s);
    try {
        const RunEnd end = MAIN(prg, routines);
        if (!script.script_empty())
            ADD_FAILURE() << "the program ended with " << script.steps_left() << " steps of the script left:\n"
                          << screen_dump();
        return end;
    } catch (const platform::ScriptExhausted&) {
        ADD_FAILURE() << "the program waited for a key after the script ran dry:\n" << screen_dump();
        return std::nullopt;
    }
}

std::string Rig::screen_dump() const {
    std::string out;
    const platform::Screen& s = tape.frames.empty() ? con.screen() : tape.frames.back();
    for (int r = 0; r < platform::kRows; ++r) out += (r < 10 ? " " : "") + std::to_string(r) + "|" + platform::row_text(s, r) + "\n";
    return out;
}

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

}  // namespace trq::testing
