// A launcher that starts nothing and remembers what it was asked to open or start, for
// tests of anything that hands a report or a tool to the desktop.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/os/launcher.h"

namespace trq::testing {

class RecordingLauncher final : public platform::Launcher {
public:
    std::error_code open(const std::string& target) override {
        opened.push_back(target);
        return result;
    }
    std::error_code start(const std::filesystem::path& program) override {
        started.push_back(program);
        return result;
    }

    std::vector<std::string> opened;
    std::vector<std::filesystem::path> started;
    /// What every call answers; set it to an error to play a launcher that fails.
    std::error_code result;
};

}  // namespace trq::testing
