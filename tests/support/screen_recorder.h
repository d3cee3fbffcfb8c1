// A console backend over the memory one that keeps every screen shown, as text, so that
// notices that come and go can be checked after the run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/memory_backend.h"

namespace trq::testing {

class ScreenRecorder final : public platform::ConsoleBackend {
public:
    explicit ScreenRecorder(platform::MemoryBackend& inner) : inner_(inner) {}
    void present(const platform::Screen& s, int r, int c, platform::CursorShape shape) override {
        std::string all;
        for (int row = 0; row < platform::kRows; ++row) all += platform::row_text(s, row) + "\n";
        frames_.push_back(all);
        inner_.present(s, r, c, shape);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> t) override {
        return inner_.poll(t);
    }
    void set_title(std::string_view t) override { inner_.set_title(t); }

    /// Whether some screen showed `text` (UTF-8).
    [[nodiscard]] bool showed(std::string_view text) const { return first(text) < frames_.size(); }
    /// The first screen showing `text`; the number of screens when none did.
    [[nodiscard]] std::size_t first(std::string_view text) const {
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (frames_[i].find(text) != std::string::npos) return i;
        return frames_.size();
    }
    /// Every screen that showed `text`, for failure messages.
    [[nodiscard]] std::string dump(std::string_view text) const {
        std::string out;
        for (const auto& f : frames_)
            if (f.find(text) != std::string::npos) out += f;
        return out;
    }

private:
    platform::MemoryBackend& inner_;
    std::vector<std::string> frames_;
};

}  // namespace trq::testing
