// Stored worksheets for the maintenance screens: the wizard's tables (the index table of
// the record tests in area 1, the exclusive tables in area 5, PLAN_ESP and PLAN_GER),
// headers and records written straight into them, and readers of what a run left.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/screen_recorder.h"
#include "worksheet/wizard_fixture.h"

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

struct Desk {
    worksheet::testing::Wizard w;
    trq::testing::ProgramFixture& f = w.f;
    // The routines run on a console that keeps every screen shown.
    trq::testing::ScreenRecorder rec{f.backend};
    platform::Console con{rec, f.clock};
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
    void script(const Steps& k) {
        for (const auto& s : k) f.backend.script(s);
    }
    /// Runs a routine; a script that runs dry fails the test with the screen it stopped on.
    void run(void (*routine)(Program&));
};

}  // namespace trq::maintenance::testing
