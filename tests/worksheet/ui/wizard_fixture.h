// The wizard on the memory console: the work tables in a temporary directory, the
// index table of the record tests, and helpers that script the keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "worksheet/record_tables.h"
#include "worksheet/ui/wizard.h"

namespace trq::worksheet::testing {

using platform::Event;
using platform::Key;
using trq::testing::ProgramFixture;
using Steps = std::vector<platform::MemoryBackend::Step>;


inline platform::Table& open_work(ProgramFixture& f, int number, const char* file, const char* alias,
                           std::span<const FieldLayout> layout, std::initializer_list<const char*> orders) {
    platform::Table& t = f.create_table(number, file, alias, layout);
    for (const char* o : orders) t.add_order(order_spec(index_file(o)));
    t.set_order(1);
    return t;
}

struct Wizard {
    ProgramFixture f;
    explicit Wizard(const indices::IndexTable& table = test_table()) {
        open_official(f, table);
        open_exclusive(f, {});
        open_work(f, area::PLAN1, "PLAN_ESP.DBF", "PLAN1", kPlanEspLayout, {"DADOS2", "DADOS3"});
        open_work(f, area::PLAN2, "PLAN_GER.DBF", "PLAN2", kPlanGerLayout, {"DADOS4"});
        PESQIND(f.prg);
        f.pub.P = 1;
    }
    void header(const char* number) {
        platform::Table& t = f.db.area(area::PLAN2);
        t.append_blank();
        t.put_text(fld::PLANILHA, number);
        t.put_text(fld::INDC, "1");
        t.put_text(fld::DATA2, "31.12.2026");
        t.put_text(fld::DEV_COMP, "N");
        t.put_text(fld::DEV_MORA, "N");
        t.put_text(fld::MULTA_DEVE, "N");
        t.put_text(fld::HON_DEVE, "N");
        t.commit();
    }
    platform::Table& headers() { return f.db.area(area::PLAN2); }
    platform::Table& records() { return f.db.area(area::PLAN1); }
};

// The wizard; a script that runs dry shows the screen it stopped on.
inline void run(Wizard& w) {
    try {
        JUROS(w.f.prg);
    } catch (const std::exception& e) {
        std::string dump;
        for (int r = 0; r < 25; ++r) dump += w.f.row(r) + "\n";
        ADD_FAILURE() << e.what() << "\n" << dump;
    }
}

inline Event ch(char c) { return Event::character(static_cast<unsigned char>(c)); }
inline Event enter() { return Event::of(Key::Enter); }
inline Event esc() { return Event::of(Key::Esc); }
// Time for a timed notice (which empties the type-ahead) to go by.
inline platform::Pause wait() { return platform::Pause{std::chrono::milliseconds(5000)}; }

// Number, identification (two parties), index BTN/TR, no charges, update date as proposed.
inline std::vector<platform::MemoryBackend::Step> to_records(std::vector<platform::MemoryBackend::Step> number) {
    std::vector<platform::MemoryBackend::Step> k = std::move(number);
    for (char c : std::string("Fulano")) k.push_back(ch(c));
    k.push_back(enter());
    for (char c : std::string("Beltrano")) k.push_back(ch(c));
    for (int i = 0; i < 4; ++i) k.push_back(enter());
    for (char c : std::string("ANNNN")) k.push_back(ch(c));   // index A, four conditions "Não"
    k.push_back(enter());                                       // update date proposed
    return k;
}

inline void add(std::vector<platform::MemoryBackend::Step>& k, std::string_view typed) {
    for (char c : typed) {
        if (c == '~')
            k.push_back(wait());
        else
            k.push_back(c == '\n' ? enter() : ch(c));
    }
}


}  // namespace trq::worksheet::testing
