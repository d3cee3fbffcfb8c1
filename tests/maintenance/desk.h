// Stored worksheets for the maintenance screens: the wizard's tables (the index table of
// the record tests in area 1, the exclusive tables in area 5, PLAN_ESP and PLAN_GER),
// headers and records written straight into them, and readers of what a run left.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/color.h"
#include "support/screen_recorder.h"
#include "worksheet/ui/wizard_fixture.h"

namespace trq::maintenance::testing {

using worksheet::testing::add;
using worksheet::testing::enter;
using worksheet::testing::esc;
using worksheet::testing::Steps;
using worksheet::testing::wait;

struct Head {
    std::string number;
    std::string code = "1";
    std::string comp = "N";
    double tax_comp = 0.0;
    std::string esp_comp = " ";
    std::string mora = "N";
    double tax_mora = 0.0;
    std::string esp_mora = " ";
    std::string multa = "N";
    double multa_perc = 0.0;
    std::string hon = "N";
    double hon_perc = 0.0;
    std::string data2 = "31.12.2025";
    std::string indice = "BTN/TR";
};

struct Rec {
    std::string number;
    int fls = 1;
    std::string due;
    double value = 1000.0;
    std::string comp = "";   // blank: the due date
    std::string mora = "";
    std::string hist = "Principal";
};

/// Fields of a stored record or header, as text (numbers as the table stores them).
using Fields = std::map<std::string, std::string>;

// The progress bar of row 22 as each screen showed it: its red cells from column 0.
class BarMeter final : public platform::ConsoleBackend {
public:
    explicit BarMeter(platform::ConsoleBackend& inner) : inner_(inner) {}
    void present(const platform::Screen& s, int r, int c, platform::CursorShape shape) override {
        const platform::Attr red = platform::parse_colors("w/r")[platform::ColorSlot::Standard];
        int n = 0;
        while (n < platform::kCols && s.at(22, n).attr == red) ++n;
        lengths_.push_back(n);
        inner_.present(s, r, c, shape);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> t) override { return inner_.poll(t); }
    void set_title(std::string_view t) override { inner_.set_title(t); }
    /// The longest bar shown on the first `screens` screens (all of them by default).
    [[nodiscard]] int longest(std::size_t screens = SIZE_MAX) const {
        int m = 0;
        for (std::size_t i = 0; i < lengths_.size() && i < screens; ++i) m = std::max(m, lengths_[i]);
        return m;
    }

private:
    platform::ConsoleBackend& inner_;
    std::vector<int> lengths_;
};

struct Desk {
    worksheet::testing::Wizard w;
    trq::testing::ProgramFixture& f = w.f;
    // The routines run on a console that keeps every screen shown.
    trq::testing::ScreenRecorder rec{f.backend};
    BarMeter bar{rec};
    platform::Console con{bar, f.clock};
    Program prg{con, f.db, f.pub, f.env};

    explicit Desk(const indices::IndexTable& t = worksheet::testing::test_table()) : w(t) { f.pub.TX_SELIC = "S"; }

    void header(const Head& h);
    /// A record with stale results (DT_ATUALIZ 01.01.2000, VLR_PAGTO 1).
    void record(const Rec& r);
    [[nodiscard]] Fields stored(const std::string& number, int fls);
    [[nodiscard]] Fields stored_header(const std::string& number);
    [[nodiscard]] std::string screen() const;
    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] bool showed(std::string_view text) const { return rec.showed(text); }
    /// The longest progress bar shown before the end notice came.
    [[nodiscard]] int bar_before_the_end() const { return bar.longest(rec.first("Fim da Rotina !")); }
    void script(const Steps& k) {
        for (const auto& s : k) f.backend.script(s);
    }
    /// Runs a routine; a script that runs dry fails the test with the screen it stopped on.
    void run(void (*routine)(Program&));
};

}  // namespace trq::maintenance::testing
