// The worksheet edit on the memory console: the identification (A), the general
// conditions with every record recomputed (B), the records one by one (C) and the record
// deletion (E). Expected records come from run_expected.py.
#include <gtest/gtest.h>

#include <string>

#include "desk.h"
#include "maintenance/atualiz.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq::maintenance::testing {
namespace {

// A field name missing from the map makes at throw, and a blank field makes stod throw, so neither
// can pass as zero.
double num(const Fields& f, const std::string& name) { return std::stod(platform::trim(f.at(name))); }
std::string text(const Fields& f, const std::string& name) { return platform::rtrim(f.at(name)); }

// Runs one whole edit: the mode and the worksheet number go into the public variables ATUALIZ
// works from, and all the keys are queued before it starts. Desk::run catches a standard
// exception, so the mode is compared even after a run that broke off.
void edit(Desk& d, const char* mode, const std::string& number, const Steps& k) {
    d.f.pub.MRESP3 = mode;
    d.f.pub.MPLANILHA = number;
    d.script(k);
    d.run(ATUALIZ);
    EXPECT_EQ(d.f.pub.MRESP3, mode) << "the mode is given back";
}

Steps keys(std::string_view typed) {
    Steps k;
    add(k, typed);
    return k;
}

// ---- mode A

TEST(EditIdentification, EscMidFormKeepsTheFieldsLeft) {
    Desk d;
    d.header({.number = "0001-26", .comp = "S", .tax_comp = 1.5, .esp_comp = "C", .data2 = "31.12.2025"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
    // The first name is finished with Enter, the second is cut off by Esc before Enter, so one
    // field is confirmed and one abandoned in the same form.
    Steps k = keys("Ciclano Silva\n" "Outro");
    k.push_back(esc());
    add(k, "~~");
    edit(d, "A", "0001-26", k);
    const Fields h = d.stored_header("0001-26");
    EXPECT_EQ(text(h, "AUTOR"), "Ciclano Silva");
    EXPECT_EQ(text(h, "REU"), "Beltrano") << "the field left with Esc stays as stored";
    EXPECT_EQ(text(h, "COMARCA"), "Curitiba");
    // The header is saved although the form was left with Esc: its date moves on from the
    // 01.01.2020 that Desk::header wrote.
    EXPECT_EQ(text(h, "DATA"), "21.12.2026");
    EXPECT_EQ(text(h, "DATA2"), "31.12.2025");
    // The conditions belong to mode B. The header starts with S, 1.5 and C rather than the
    // defaults, so that a mode A run that reset them would show here.
    EXPECT_EQ(text(h, "DEV_COMP"), "S");
    EXPECT_DOUBLE_EQ(num(h, "TAX_COMP"), 1.5);
    EXPECT_EQ(text(h, "ESP_COMP"), "C");
    EXPECT_EQ(text(d.stored("0001-26", 1), "DT_ATUALIZ"), "01.01.2000") << "records untouched";
    EXPECT_TRUE(d.showed("Fim da Rotina !"));
}

TEST(Edit, AnUnknownModeWritesNothing) {
    Desk d;
    d.header({.number = "0001-26"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
    // S is none of the modes A, B, C and E. The script is empty, so a run that asked for a key
    // would fail as well as one that wrote.
    edit(d, "S", "0001-26", {});
    EXPECT_EQ(text(d.stored_header("0001-26"), "DATA"), "01.01.2020");
    EXPECT_EQ(text(d.stored("0001-26", 1), "DT_ATUALIZ"), "01.01.2000");
}

// ---- mode B

// The index kept (A: BTN/TR), the four conditions, then the update date.
std::string conditions(std::string_view comp, std::string_view rest = "NNN") {
    // A charged condition carries its rate and kind inside comp: "S2\nC" answers S, rate 2, kind
    // C, and the default rest answers N to the other three. The caller adds the date.
    return std::string("~A") + std::string(comp) + std::string(rest);
}

// One record is followed through the whole calculation, from the new conditions to the amount
// paid, next to a record of value zero that must stay as it was.
TEST(EditConditions, NewConditionsRecomputeEveryRecord) {
    Desk d;
    d.header({.number = "0001-89", .data2 = "31.12.1989"});
    d.record({.number = "0001-89", .fls = 1, .due = "10.05.1988"});
    d.record({.number = "0001-89", .fls = 2, .due = "31.01.1989", .value = 0.0});   // skipped, told
    edit(d, "B", "0001-89", keys(conditions("S2\nC") + "15031990~~~~~~~~\n~~"));
    const Fields h = d.stored_header("0001-89");
    EXPECT_EQ(text(h, "DEV_COMP"), "S");
    EXPECT_DOUBLE_EQ(num(h, "TAX_COMP"), 2.0);
    EXPECT_EQ(text(h, "ESP_COMP"), "C");
    EXPECT_EQ(text(h, "DATA2"), "15.03.1990");
    EXPECT_EQ(text(h, "DATA"), "21.12.2026");
    EXPECT_EQ(text(h, "INDC"), "1");
    EXPECT_EQ(text(h, "AUTOR"), "Fulano de Tal");
    EXPECT_EQ(num(h, "REGISTROS"), 7) << "left to the picker";
    EXPECT_DOUBLE_EQ(num(h, "TOT_PAGTO"), 12345.67);
    const Fields r = d.stored("0001-89", 1);
    // The record takes the month of the update date but keeps its own due day: due on the 10th and
    // updated to 15.03.1990, it is computed to 10.03.1990.
    EXPECT_EQ(text(r, "DT_ATUALIZ"), "10.03.1990");
    // May 1988 to March 1990 is 22 months.
    EXPECT_EQ(num(r, "MESES_ATRA"), 22);
    EXPECT_DOUBLE_EQ(num(r, "COEF_VC"), 4.35);
    EXPECT_DOUBLE_EQ(num(r, "COEF_PG"), 4.625);
    // 1000.00 x 4.625 / 4.35 = 1063.218, stored as 1063.22.
    EXPECT_DOUBLE_EQ(num(r, "VLR_CORR"), 1063.22);
    EXPECT_EQ(num(r, "MESES_COMP"), 22);
    // Kind C compounds: 1.02 to the 22nd power is 1.54598, so 54.6 percent. The rounded rate is
    // what gets applied: 1063.22 x 0.546 = 580.52, and 1063.22 + 580.52 gives the 1643.74 paid.
    EXPECT_DOUBLE_EQ(num(r, "JRS_COMP"), 54.6);
    EXPECT_DOUBLE_EQ(num(r, "VLR_COMP"), 580.52);
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), 1643.74);
    EXPECT_EQ(text(d.stored("0001-89", 2), "DT_ATUALIZ"), "01.01.2000");
    EXPECT_TRUE(d.showed("Planilha 0001-89, Registro 2: valor 0,00 !"));
}

// The typed update date may be moved before it is stored. It is cut back to a currency limit
// inside a month (20.03.1990 becomes 15.03.1990, 20.02.1967 becomes 12.02.1967), raised to the
// last due date, or cut to the end of the index. A date exactly on the limit, 15.03.1990, passes
// without a notice.
TEST(EditConditions, UpdateDateRules) {
    struct Case {
        const char* typed;
        const char* data2;
        const char* notice;
    };
    const Case cases[] = {
        {"20031990", "15.03.1990", "Data limite alterada para uniformizar a moeda !"},
        {"15031990", "15.03.1990", nullptr},
        {"20021967", "12.02.1967", "Data limite alterada para uniformizar a moeda !"},
        {"20121967", "20.12.1967", nullptr},
        {"05011967", "10.01.1967", "Data limite alterada para o último vencimento"},
        {"15062030", "31.12.2027", "Limite do Índice: 31.12.2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Desk d;
        d.header({.number = "0001-67"});
        // The only due date, so it is also the earliest update date allowed: 05.01.1967 is raised
        // to 10.01.1967.
        d.record({.number = "0001-67", .fls = 1, .due = "10.01.1967"});
        Steps k = keys(conditions("N") + c.typed + "~~");
        // The index limit case needs one more Enter than the others.
        if (std::string_view(c.typed) == "15062030") k.push_back(enter());
        add(k, "~~~~");
        edit(d, "B", "0001-67", k);
        EXPECT_EQ(text(d.stored_header("0001-67"), "DATA2"), c.data2);
        if (c.notice != nullptr) {
            EXPECT_TRUE(d.showed(c.notice));
        }
    }
}

// A series that does not cover every due month is refused; nothing is written.
TEST(EditConditions, ASeriesThatMissesADueMonthIsRefused) {
    struct Case {
        int from, to;         // years INDICE2 covers
        const char* notice;
    };
    // With values from 2000 on, the due date of March 1990 is uncovered and the notice ends in
    // (1). With values up to 2020, it is the one of March 2024 and the notice ends in (2).
    const Case cases[] = {{2000, 2027, "(1) !"}, {1966, 2020, "(2) !"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        indices::IndexTable t = worksheet::testing::test_table();
        // A coefficient of zero counts as no value for that month. The table is this test's own
        // copy, so the change does not reach other tests.
        for (auto& r : t)
            if (r.month.year() < c.from || r.month.year() > c.to) r.set(indices::Col::INDICE2, 0.0);
        Desk d(t);
        d.header({.number = "0001-26"});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.1990"});
        d.record({.number = "0001-26", .fls = 2, .due = "10.03.2024"});
        edit(d, "B", "0001-26", keys("~B~~"));
        EXPECT_TRUE(d.showed(std::string("Não há Indice para o(s) vencimento(s) da Planilha ") + c.notice));
        // The header keeps its old index code and date, so the refusal comes before anything is
        // saved.
        EXPECT_EQ(text(d.stored_header("0001-26"), "INDC"), "1");
        EXPECT_EQ(text(d.stored_header("0001-26"), "DATA"), "01.01.2020");
    }
}

TEST(EditConditions, SelicRefusedForRecordsBeforeIt) {
    indices::IndexTable t = worksheet::testing::test_table();
    // Leaves the Selic without values before 2000, while both records fall due in the nineties.
    for (auto& r : t)
        if (r.month.year() < 2000) r.set(indices::Col::VAR_SELIC, 0.0);
    Desk d(t);
    d.header({.number = "0001-26", .data2 = "31.12.2026"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.1990"});
    d.record({.number = "0001-26", .fls = 2, .due = "10.03.1995"});
    edit(d, "B", "0001-26", keys("~AN" "E~~" "NN\n~~~~~"));
    EXPECT_TRUE(d.showed("Não é possível alterar a modalidade de Juros desta Planilha !"));
    // The refused E leaves the header with the N it had before.
    EXPECT_EQ(text(d.stored_header("0001-26"), "DEV_MORA"), "N");
}

TEST(EditConditions, ZeroRatesAreStoredAsNo) {
    Desk d;
    // Both rates start at 1.0, so the zeros checked below can only come from this edit.
    d.header({.number = "0001-26", .comp = "S", .tax_comp = 1.0, .esp_comp = "S", .mora = "G", .tax_mora = 1.0,
              .data2 = "31.12.2026"});
    d.record({.number = "0001-26", .fls = 1, .due = "31.01.2024", .value = 500.0});
    // S and G are each answered with rate 0, and no kind letter follows the rate as it does after
    // S2 in the test above.
    edit(d, "B", "0001-26", keys("~AS0\nG0\nNN\n~~~~~"));
    const Fields h = d.stored_header("0001-26");
    EXPECT_EQ(text(h, "DEV_COMP"), "N");
    EXPECT_DOUBLE_EQ(num(h, "TAX_COMP"), 0.0);
    EXPECT_EQ(text(h, "DEV_MORA"), "N");
    EXPECT_DOUBLE_EQ(num(h, "TAX_MORA"), 0.0);
    const Fields r = d.stored("0001-26", 1);
    EXPECT_EQ(text(r, "DT_VENCTO"), "31.01.2024") << "computed on the 28th, stored with its day";
    EXPECT_EQ(text(r, "DT_ATUALIZ"), "31.12.2026");
    EXPECT_DOUBLE_EQ(num(r, "VLR_CORR"), 522.55);
    // Equal to the corrected value: with both rates stored as N no interest is added.
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), 522.55);
}

TEST(EditConditions, TheMixedIndexStoresItsPurgeMarks) {
    indices::IndexTable t = worksheet::testing::test_table();
    // Gives the two columns of the mixed index a value in every month, rising by 0.0125 from 1.0
    // in January 1966. March 2020 is month 650, so 1 + 8.125 = 9.125.
    for (auto& r : t) {
        const double i = r.month.since(indices::Month(1966, 1));
        r.set(indices::Col::BTN_TRIPC2, 1.0 + 0.0125 * i);
        r.set(indices::Col::BTN_TRIPCR, 1.0 + 0.0125 * i);
    }
    Desk d(t);
    d.f.pub.EXP2_0189 = "N";
    // The only S among the four marks, so its place in the stored text can be recognised.
    d.f.pub.EXP2_0390 = "S";
    d.f.pub.EXP2_0490 = "N";
    d.f.pub.EXP2_0291 = "N";
    d.header({.number = "0001-26", .data2 = "31.12.2026"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
    edit(d, "B", "0001-26", keys("~MNNNN\n~~~~~"));
    const Fields h = d.stored_header("0001-26");
    // The letter typed in the menu is M, the code stored is C.
    EXPECT_EQ(text(h, "INDC"), "C");
    // Compared without trimming: the marks SNN follow the index name directly and the blank after
    // them is part of the field.
    EXPECT_EQ(h.at("INDICE"), "OTN/BTNSNN ");
}

// ---- mode C

TEST(EditRecords, EnterKeepsEveryField) {
    Desk d;
    d.header({.number = "0001-26", .comp = "S", .tax_comp = 1.0, .esp_comp = "S", .hon = "S", .hon_perc = 10.0,
              .data2 = "31.12.2026"});
    d.record({.number = "0001-26", .fls = 1, .due = "31.01.2024", .value = 500.0, .hist = "Principal 2019"});
    // One Enter for each field. There are five because compound or simple interest also asks for
    // its start date; the worksheets below without interest take four.
    edit(d, "C", "0001-26", keys("\n\n\n\n\n~~~~"));
    const Fields r = d.stored("0001-26", 1);
    EXPECT_EQ(text(r, "DT_VENCTO"), "31.01.2024");
    EXPECT_EQ(text(r, "INI_COMP"), "31.01.2024");
    EXPECT_EQ(text(r, "HISTORICO"), "Principal 2019") << "the whole stored history kept";
    EXPECT_DOUBLE_EQ(num(r, "VLR_VENCTO"), 500.0);
    // From 01.2024 to 12.2026 is 35 months at 1 percent, simple: 522.55 x 0.35 = 182.89. With the
    // corrected value that makes 705.44, and 10 percent in fees brings it to 775.98.
    EXPECT_DOUBLE_EQ(num(r, "VLR_PAGTO"), 775.98);
    EXPECT_DOUBLE_EQ(num(r, "VLR_COMP"), 182.89);
    EXPECT_EQ(text(d.stored_header("0001-26"), "DATA"), "01.01.2020") << "the header is not touched";
    EXPECT_TRUE(d.showed("Fim da Rotina !"));
}

// A due date past the update date needs a confirmation. With yes the record is stored and
// recomputed; with no it keeps its old dates and the edit ends without the closing notice.
TEST(EditRecords, ADueDateAfterTheUpdateDate) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        Desk d;
        d.header({.number = "0001-26", .data2 = "31.12.2026"});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
        edit(d, "C", "0001-26", keys(std::string("\n15032027") + (yes ? "s~\n\n~~~~" : "n~~~")));
        const Fields r = d.stored("0001-26", 1);
        EXPECT_EQ(text(r, "DT_VENCTO"), yes ? "15.03.2027" : "10.03.2020");
        // Here the update date is stored as it is, 31.12.2026, and not moved to the due day as it
        // is for records already due.
        EXPECT_EQ(text(r, "DT_ATUALIZ"), yes ? "31.12.2026" : "01.01.2000");
        if (!yes) {
            EXPECT_TRUE(d.showed("Data Inválida... O Título venceu após 31.12.2026"));
        }
        EXPECT_EQ(d.showed("Fim da Rotina !"), yes);
    }
}

TEST(EditRecords, StartDatesOutOfRange) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"10012027~10012027~10012027~~", "10.03.2020"},   // three times past the update date: the due date
        {"10012020s~", "10.01.2020"},                      // before the due date, confirmed
        {"10012020n~~", "10.03.2020"},                     // before the due date, not confirmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Desk d;
        d.header({.number = "0001-26", .comp = "S", .tax_comp = 1.0, .esp_comp = "S", .data2 = "31.12.2026"});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
        // Three Enters pass the fields ahead of the start date; the last one, after the typed
        // date, keeps the history.
        edit(d, "C", "0001-26", keys(std::string("\n\n\n") + c.typed + "\n~~~~"));
        EXPECT_EQ(text(d.stored("0001-26", 1), "INI_COMP"), c.stored);
    }
}

// Records are found by number, so number 5 puts the first record behind 2 and 3, where a plain
// walk in key order would come upon it again.
TEST(EditRecords, ARenumberedRecordIsAskedOnce) {
    Desk d;
    d.header({.number = "0001-26", .data2 = "31.12.2026"});
    for (int i = 1; i <= 3; ++i) d.record({.number = "0001-26", .fls = i, .due = "10.03.2020"});
    d.f.pub.MREGISTROS = 3;
    // Record 1 becomes 5; then records 2 and 3; nothing more is asked.
    edit(d, "C", "0001-26", keys("5\n\n\n\n" "\n\n\n\n" "\n\n\n\n~~~~"));
    // A record met twice would run the keys dry before the end.
    for (int n : {2, 3, 5}) EXPECT_EQ(text(d.stored("0001-26", n), "DT_ATUALIZ"), "10.12.2026") << n;
    // The record is moved to its new number, with no copy left under the old one.
    EXPECT_TRUE(d.stored("0001-26", 1).empty());
    EXPECT_EQ(d.bar_before_the_end(), 80);
    EXPECT_TRUE(d.showed("Fim da Rotina !"));
}

TEST(EditRecords, OneRecordOnly) {
    Desk d;
    d.header({.number = "0001-26", .data2 = "31.12.2026"});
    for (int i = 1; i <= 3; ++i) d.record({.number = "0001-26", .fls = i, .due = "10.03.2020"});
    d.f.pub.MPLANILHA = "0001-26";
    // Exactly the four fields of one record: going on to record 3 would run the script dry.
    d.script(keys("\n\n\n\n"));
    // Desk::run takes only routines without a record number, so the exception is caught here in
    // the same way.
    try {
        edit_one_record(d.prg, 2);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << d.screen();
    }
    EXPECT_EQ(text(d.stored("0001-26", 2), "DT_ATUALIZ"), "10.12.2026");
    EXPECT_EQ(text(d.stored("0001-26", 1), "DT_ATUALIZ"), "01.01.2000");
    EXPECT_EQ(text(d.stored("0001-26", 3), "DT_ATUALIZ"), "01.01.2000");
    EXPECT_TRUE(d.showed(" DADOS DO TITULO: (Total    1 Registros)"));
    // 80 / 1.1 = 72.7, cut to 72 whole columns, so with a single record the bar stops short of the
    // full width.
    EXPECT_EQ(d.bar_before_the_end(), 72) << "80 columns over 1.1";
}

// ---- mode E

TEST(EditDeletion, SimNaoAndEsc) {
    struct Case {
        const char* typed;
        bool first_deleted, second_deleted;
    };
    // The answers are crossed so that each record is once deleted and once kept. The empty text
    // stands for a single Esc, which must end the questions for both records.
    const Case cases[] = {{"s~n~", true, false}, {"n~s~", false, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Desk d;
        d.header({.number = "0001-26"});
        d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
        d.record({.number = "0001-26", .fls = 2, .due = "10.03.2020", .value = 0.0});   // shown and offered too
        Steps k = keys(c.typed);
        if (std::string_view(c.typed).empty()) k.push_back(esc());
        add(k, "~~");
        edit(d, "E", "0001-26", k);
        EXPECT_EQ(d.stored("0001-26", 1).empty(), c.first_deleted);
        EXPECT_EQ(d.stored("0001-26", 2).empty(), c.second_deleted);
        EXPECT_TRUE(d.showed("Excluir o Registro1 (S/N) ?"));
        EXPECT_TRUE(d.showed("Fim da Rotina !"));
        // Deleting records does not stamp the header with a new date.
        EXPECT_EQ(text(d.stored_header("0001-26"), "DATA"), "01.01.2020");
    }
}

TEST(EditDeletion, EveryRecordDeletedLeavesTheHeader) {
    Desk d;
    d.header({.number = "0001-26"});
    d.record({.number = "0001-26", .fls = 1, .due = "10.03.2020"});
    d.record({.number = "0001-26", .fls = 2, .due = "10.04.2020"});
    edit(d, "E", "0001-26", keys("s~s~~~"));
    EXPECT_TRUE(d.stored("0001-26", 1).empty());
    EXPECT_TRUE(d.stored("0001-26", 2).empty());
    const Fields h = d.stored_header("0001-26");
    // Has to stop the test here, since num would throw on the empty map of a missing header.
    ASSERT_FALSE(h.empty());
    // The count and the total stay as written even with no record left; this mode does not bring
    // them up to date.
    EXPECT_EQ(num(h, "REGISTROS"), 7);
    EXPECT_DOUBLE_EQ(num(h, "TOT_PAGTO"), 12345.67);
}

}  // namespace
}  // namespace trq::maintenance::testing
