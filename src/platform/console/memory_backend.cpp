#include "platform/console/memory_backend.h"

#include "platform/text/cp850.h"

namespace trq::platform {

namespace {
// Waiting this long in virtual time with nothing scripted means the program is stuck.
constexpr std::chrono::milliseconds kIdleLimit = std::chrono::hours(2);
}  // namespace

void MemoryBackend::script(std::initializer_list<Step> steps) {
    for (const auto& s : steps) steps_.push_back(s);
}

void MemoryBackend::type(std::string_view utf8) {
    for (char c : cp850(utf8)) steps_.push_back(Event::character(static_cast<unsigned char>(c)));
}

void MemoryBackend::present(const Screen& screen, int, int, CursorShape) {
    presented_ = screen;
    ++presents_;
}

std::optional<Event> MemoryBackend::poll(std::optional<std::chrono::milliseconds> timeout) {
    for (;;) {
        if (steps_.empty()) {
            if (!timeout) throw ScriptExhausted();
            idle_ += *timeout;
            if (idle_ > kIdleLimit) throw ScriptExhausted();
            clock_.advance(*timeout);
            return std::nullopt;
        }
        idle_ = std::chrono::milliseconds(0);
        if (auto* p = std::get_if<Pause>(&steps_.front())) {
            if (timeout && *timeout < p->length) {
                clock_.advance(*timeout);
                p->length -= *timeout;
                return std::nullopt;
            }
            clock_.advance(p->length);
            if (timeout) *timeout -= p->length;
            steps_.pop_front();
            continue;
        }
        Event e = std::get<Event>(steps_.front());
        steps_.pop_front();
        return e;
    }
}

std::string row_text(const Screen& screen, int row) { return cp850_to_utf8_glyphs(screen.row_bytes(row)); }

std::string text_at(const Screen& screen, int row, int col, int len) {
    std::string bytes = screen.row_bytes(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(len));
    return cp850_to_utf8_glyphs(bytes);
}

}  // namespace trq::platform
