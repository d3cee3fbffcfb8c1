// The four tools' RTF reports read by a word processor (LibreOffice, headless): each
// lays out as the one page it asks for, holds its results in the text, closes its
// groups with its last byte and escapes every letter. Expected figures as the screen
// tests have them (expected_values.py): 1.000,00 from 01/2020 to 03/2020 by IGP-DI
// 100 -> 102,01 with 1 % simple interest a month is 1.040,50; IGP-DI 2,5 -> 0,001 across
// the Real is 10 %, IGP-M 1 -> 0,0008 is 120 %; the savings loss of 1.000,00 -> 1.200,00
// in 06/1987 is 66,90; the FGTS losses of 10/2026 are 622,51 and 9.711,39.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "comparisons/comparisons.h"
#include "indices/browse/browse_program.h"
#include "platform/text/cp850.h"
#include "shared/index_choice.h"
#include "support/office_reader.h"
#include "support/temp_dir.h"
#include "tests/comparisons/comparative_steps.h"
#include "tests/comparisons/index_rows.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using platform::Key;
using platform::Month;
using namespace platform::literals;
using testing::BrowseProgram;
using testing::key;
using testing::kNoticeOver;

using comparisons::steps::enter;
using comparisons::steps::type_conditions;
using comparisons::steps::type_savings;

indices::IndexTable comparative_table() { return comparisons::steps::table_2020(); }

indices::IndexTable variation_table() {
    indices::IndexTable rows = testing::month_range(Month(1994, 5), 8);
    for (auto& r : rows) r.set(Col::CONVERSAO, 1.0);
    comparisons::testing_rows::put(rows, '2', Month(1994, 6), 2.5);
    comparisons::testing_rows::put(rows, '2', Month(1994, 7), 0.001);
    comparisons::testing_rows::put(rows, '3', Month(1994, 6), 1.0);
    comparisons::testing_rows::put(rows, '3', Month(1994, 7), 0.0008);
    return rows;
}

indices::IndexTable fgts_table() {
    indices::IndexTable rows = testing::month_range(Month(2026, 9), 3);
    comparisons::testing_rows::at(rows, Month(2026, 10)).set(Col::JAM_3, 1.5);
    comparisons::testing_rows::at(rows, Month(2026, 10)).set(Col::JAM_6, 2.25);
    return rows;
}

struct Tool {
    const char* name;
    const char* written;
    std::function<void(BrowseProgram&)> run;
    std::vector<std::string> texts;
};

// The comparison from `start` to `end` of 1.000,00 with compensatory interest; every
// purge on when `purges`, so the notes of each purge follow the table.
void comparative(BrowseProgram& f, const char* li_nhas, const char* start, const char* end, bool purges) {
    indices::IndexTable rows = testing::month_range(Month(1986, 12), 80);
    for (const auto& t : comparative_table()) rows.push_back(t);
    f.open_tables(purges ? rows : comparative_table());
    f.pub.LI_NHAS = li_nhas;
    if (purges) {
        auto& v = f.pub;
        for (std::string* flag : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0490, &v.EXP_0590, &v.EXP_0291, &v.EXP2_0687,
                                  &v.EXP2_0189, &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291})
            *flag = "S";
    }
    type_conditions(f, start, end);
    f.keys({key(Key::Esc)});
    f.type("E");
    JUROS1(f.prg, {});
}

TEST(ComparisonsOffice, EveryReportAsTheWordProcessorLaysItOut) {
    const Tool tools[] = {
        {"comp.rtf", "comp0001.rtf", [](BrowseProgram& f) { comparative(f, "74", "012020", "032020", false); },
         {"ATUALIZAÇÃO COMPARATIVA", "1,02010000", "1.040,50", "ÍNDICE DA POUPANÇA COM EXPURGOS:"}},
        {"comp_expurgos_a4.rtf", "comp0001.rtf", [](BrowseProgram& f) { comparative(f, "74", "011987", "031992", true); },
         {"ATUALIZAÇÃO COMPARATIVA", "1.000,00", "ÍNDICE MISTO + MÉDIA COM EXPURGOS:"}},
        {"comp_expurgos_carta.rtf", "comp0001.rtf",
         [](BrowseProgram& f) { comparative(f, "68", "011987", "031992", true); },
         {"ATUALIZAÇÃO COMPARATIVA", "1.000,00", "ÍNDICE MISTO + MÉDIA COM EXPURGOS:"}},
        {"lev.rtf", "lev0001.rtf",
         [](BrowseProgram& f) {
             f.open_tables(variation_table());
             PESQIND(f.prg);
             f.type("061994");
             f.type("071994");
             f.keys({kNoticeOver, key(Key::Esc)});
             f.type("E");
             LEVANT2(f.prg, {});
         },
         {"01.06.1994 a 01.07.1994", "10,0000%", "120,0000%", "Atualização"}},
        {"perd.rtf", "perd0001.rtf",
         [](BrowseProgram& f) {
             f.open_tables({});
             type_savings(f);
             f.type("I");
             PERDAS(f.prg);
         },
         {"DEMONSTRATIVO DAS PERDAS DA POUPANÇA", "10.06.1987", "66,90"}},
        {"fgts.rtf", "fgts0001.rtf",
         [](BrowseProgram& f) {
             f.open_tables(fgts_table());
             f.type("3");
             f.type("100000");
             enter(f);
             f.type("100000");
             enter(f);
             f.type("I");
             JAM(f.prg);
         },
         {"CÁLCULO DAS PERDAS DO FGTS", "622,51", "9.711,39", "10.333,90"}},
    };
    trq::testing::TempDir out;
    std::vector<trq::testing::OfficeCase> cases;
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        BrowseProgram f;
        // The user's label and name as typed, with letters and signs RTF must escape.
        f.pub.VARIA[1] = "Usuário"_cp;
        f.pub.MINDICENN = "João {Perícias} \\ Cálculos"_cp;
        t.run(f);
        const fs::path file = f.dir.path() / "temp" / t.written;
        ASSERT_TRUE(fs::exists(file));
        fs::copy_file(file, out.path() / t.name);
        std::vector<std::string> texts = t.texts;
        if (!std::string_view(t.name).starts_with("perd") && !std::string_view(t.name).starts_with("fgts"))
            texts.push_back("Usuário: João {Perícias} \\ Cálculos");
        cases.push_back({out.path() / t.name, 1, texts, ""});
    }
    trq::testing::check_office_reading(cases, out.path() / "office");
}

}  // namespace
}  // namespace trq
