/*
 * Runs the date re-entry routines against an in-memory screen and keyboard, and the month step and
 * currency lookup against plain variables. A re-entry test sets the public variables, queues
 * keystrokes with play and then calls the routine, which consumes the script while it runs. The
 * routines take no date argument and work on their own variable in Publics, so var and run must
 * pair the same field with the same variable and routine. Results are read from those variables,
 * from the last screen presented to the user and from the emptiness of the script, which shows
 * that no keystroke was left over.
 */
#include "shared/date_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp850.h"
#include "reform_cases.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::ProgramFixture;
using Step = platform::MemoryBackend::Step;

// Accented notices are held in code page 850, so an expected text with accents has to be converted
// before it is compared with a variable. The dates are plain ASCII and need no conversion.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// Every scripted input comes 5 s after the previous one, so the timed notices of a pass
// (1.5 s), after the button effect of a question (0.8 s), run out instead of swallowing it.
struct Input {
    std::vector<Step> steps;
    // Returning the object lets a case chain its input on a temporary, as in
    // Input{}.key(Key::Enter).digits("28022021"). The chain has to be copied or used within the
    // same expression, because the temporary ends with it.
    Input& key(Key k) {
        steps.push_back(Pause{5000ms});
        steps.push_back(Event::of(k));
        return *this;
    }
    Input& ch(char c) {
        steps.push_back(Pause{5000ms});
        steps.push_back(Event::character(c));
        return *this;
    }
    // One pause covers the whole group, so the characters arrive back to back as a single entry.
    // Eight digits fill a date field, which then ends without Enter, and the dots are not typed:
    // "15032021" gives 15.03.2021.
    Input& digits(std::string_view s) {
        steps.push_back(Pause{5000ms});
        for (char c : s) steps.push_back(Event::character(c));
        return *this;
    }
};

// Only queues the steps. They are consumed once a routine waits for input, so this has to come
// before run or VALIDAT.
void play(ProgramFixture& f, const Input& in) {
    for (const auto& s : in.steps) f.backend.script(s);
}

enum class Field { Due, Update, CompStart, MoraStart };

// Gives a reference, so a test writes the starting date and reads the result through the same
// call. A new field needs a branch both here and in run.
std::string& var(Publics& v, Field field) {
    switch (field) {
        case Field::Due: return v.MDT_VENCTO;
        case Field::Update: return v.MDATA2;
        case Field::CompStart: return v.MINI_COMP;
        case Field::MoraStart: return v.MINI_MORA;
    }
    // Reached only with a value outside the enumerators, but a function returning a reference
    // needs a result on this path too.
    return v.MDT_VENCTO;
}

void run(Program& p, Field field) {
    switch (field) {
        case Field::Due: VALIDAT(p); break;
        case Field::Update: VALIDAT2(p); break;
        case Field::CompStart: VALIDAT3(p); break;
        case Field::MoraStart: VALIDAT4(p); break;
    }
}

// The century turns between 50 and 51: year 50 becomes 2050 and 51 becomes 1951. The typed dates
// keep two trailing blanks so that they have the ten characters of a full date.
TEST(DateReentry, ATwoDigitYearIsCompletedAndConfirmedInItsField) {
    struct Case { Field field; const char* typed; const char* result; int row; int col; };
    const Case cases[] = {
        {Field::Due, "12.05.51  ", "12.05.1951", 17, 8},   // N1 = 2: row 17
        {Field::Due, "12.05.50  ", "12.05.2050", 17, 8},
        {Field::Update, "12.05.51  ", "12.05.1951", 11, 68},
        {Field::Update, "12.05.50  ", "12.05.2050", 11, 68},
        {Field::CompStart, "12.05.51  ", "12.05.1951", 17, 46},
        {Field::CompStart, "01.01.07  ", "01.01.2007", 17, 46},
        {Field::MoraStart, "12.05.98  ", "12.05.1998", 17, 58},
        {Field::MoraStart, "12.05.50  ", "12.05.2050", 17, 58},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.N1 = 2;
        // Has to stand before the assignment through var. For Field::Due both lines write the same
        // variable and the typed date must win, while the other fields keep this valid due date
        // beside them.
        f.pub.MDT_VENCTO = "10.01.2020";
        f.pub.MRESP3 = "N";
        var(f.pub, c.field) = c.typed;
        play(f, Input{}.key(Key::Enter));
        run(f.prg, c.field);
        EXPECT_EQ(var(f.pub, c.field), c.result) << c.typed;
        EXPECT_EQ(f.pub.TEXTO, "  Data corrigida... Informe o ano com 4 digitos... <ENTER> confirma !   ");
        EXPECT_EQ(f.pub.MRESP3, "N");
        // What the user confirmed: the completed year in the field.
        EXPECT_EQ(platform::text_at(f.backend.presented(), c.row, c.col, 10), c.result) << c.typed;
        EXPECT_EQ(f.at(c.row, c.col, 10), c.result) << "written back at its place";
        // A single Enter was enough: the completed date is shown once for confirmation and that
        // key is consumed.
        EXPECT_TRUE(f.backend.script_empty());
    }
}

// CONT1 counts the entries made, with Enter or Esc on an invalid date counting as one. Only after
// a third invalid entry is a date assumed: the start dates take the due date if it is valid and
// otherwise 21.12.2026, while the update date takes 21.12.2026 even beside a valid due date.
TEST(DateReentry, DefaultOnlyWhenTheThirdEntryIsStillInvalid) {
    struct Case {
        const char* name; Field field; const char* start; const char* due; Input keys;
        const char* result; int cont1; const char* last_notice;
    };
    // 31.02.2021 has the right form but is no calendar date, so it forces a re-entry. In the case
    // with a valid third entry, two Enters leave it invalid, then 15032021 is accepted with CONT1
    // at 3, and the last notice is still the plain one.
    const Case cases[] = {
        {"update date: three invalid entries", Field::Update, "31.02.2021", "10.01.2020",
         Input{}.key(Key::Enter).key(Key::Enter).key(Key::Enter), "21.12.2026", 3,
         " Data inválida: assumida a data 21.12.2026 "},
        {"start date: three invalid entries", Field::CompStart, "31.02.2021", "10.01.2020",
         Input{}.key(Key::Enter).key(Key::Esc).key(Key::Enter), "10.01.2020", 3,
         " Data inválida: assumida a data 10.01.2020 "},
        {"a valid third entry is kept", Field::CompStart, "31.02.2021", "10.01.2020",
         Input{}.key(Key::Enter).key(Key::Enter).digits("15032021"), "15.03.2021", 3, "  Data inválida !  "},
        {"a valid second entry", Field::MoraStart, "31.02.2021", "10.01.2020",
         Input{}.key(Key::Enter).digits("28022021"), "28.02.2021", 2, "  Data inválida !  "},
        {"no valid due date to fall back on", Field::MoraStart, "31.02.2021", "  .  .    ",
         Input{}.key(Key::Enter).key(Key::Enter).key(Key::Enter), "21.12.2026", 3,
         " Data inválida: assumida a data 21.12.2026 "},
        {"already valid: nothing asked", Field::Update, "01.02.2021", "10.01.2020", Input{}, "01.02.2021", -1, "antes"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.N1 = 0;
        // Neither -1 nor "antes" is a value the re-entry produces, so finding both unchanged in
        // the last case proves that a valid date skips the loop altogether.
        f.pub.CONT1 = -1;
        f.pub.TEXTO = "antes";
        f.pub.MDT_VENCTO = c.due;
        var(f.pub, c.field) = c.start;
        play(f, c.keys);
        run(f.prg, c.field);
        EXPECT_EQ(var(f.pub, c.field), c.result) << c.name;
        EXPECT_EQ(f.pub.CONT1, c.cont1) << c.name;
        EXPECT_EQ(f.pub.TEXTO, cp(c.last_notice)) << c.name;
        EXPECT_TRUE(f.backend.script_empty()) << c.name;
    }
}

TEST(DateReentry, TheMessageOfAPass) {
    ProgramFixture f;
    f.pub.MDATA2 = "31.02.2021";
    play(f, Input{}.digits("01032021"));
    VALIDAT2(f.prg);
    EXPECT_EQ(f.pub.MDATA2, "01.03.2021");
    EXPECT_EQ(f.pub.MENS, cp("  Data inválida !  "));
    // Message row as it was while the field was read again: centred at 40 - 17 / 2 = 32.
    EXPECT_EQ(platform::text_at(f.backend.presented(), 24, 32, 19), "  Data inválida !  ");

    // Another short length keeps the prompt of the message row.
    ProgramFixture g;
    g.pub.MENS = cp(" Informe a data de atualização ! ");
    // Without its trailing blanks this date has 7 characters, one less than a date with a
    // two-digit year such as 12.05.51, so the year is not completed. The notice is then the prompt
    // from MENS with one more blank on each side.
    g.pub.MDATA2 = "01.02.2  ";
    play(g, Input{}.digits("01022021"));
    VALIDAT2(g.prg);
    EXPECT_EQ(g.pub.MDATA2, "01.02.2021");
    EXPECT_EQ(g.pub.TEXTO, cp("  Informe a data de atualização !  "));
}

// After an entry that leaves the date blank, or after Esc, the routine asks whether to abandon. OK
// holds the answer: 1 for yes, 2 for no, 0 for Esc. Yes puts "S" in MRESP3, the other two "N", and
// after a no the date is asked for again.
TEST(DueDateReentry, AbandonQuestionOnADayZeroOrEsc) {
    struct Case {
        const char* name; const char* start; Input keys;
        const char* result; const char* mresp3; int ok;
    };
    const char* blank = "  .  .    ";
    const Case cases[] = {
        {"blank, Esc on the question", blank, Input{}.key(Key::Enter).key(Key::Esc), blank, "N", 0},
        {"blank, yes", blank, Input{}.key(Key::Enter).ch('s'), blank, "S", 1},
        {"blank, no, then a date", blank, Input{}.key(Key::Enter).ch('n').digits("05062021"), "05.06.2021", "N", 2},
        {"Esc on an invalid date, no, then a date", "31.02.2021",
         Input{}.key(Key::Esc).ch('n').digits("28022021"), "28.02.2021", "N", 2},
        {"invalid date again: asked again, no question", "31.02.2021",
         Input{}.key(Key::Enter).key(Key::Enter).digits("28022021"), "28.02.2021", "X", 1},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.N1 = 1;
        // A value the question does not give. It survives in the last case, where Enter on an
        // invalid but filled-in date leads to another entry and not to the question.
        f.pub.MRESP3 = "X";
        f.pub.MENS = " Informe o vencimento ! ";
        f.pub.MDT_VENCTO = c.start;
        play(f, c.keys);
        VALIDAT(f.prg);
        EXPECT_EQ(f.pub.MDT_VENCTO, c.result) << c.name;
        EXPECT_EQ(f.pub.MRESP3, c.mresp3) << c.name;
        EXPECT_EQ(f.pub.OK, c.ok) << c.name;
        EXPECT_TRUE(f.backend.script_empty()) << c.name;
    }
}

TEST(DueDateReentry, TheQuestionIsTheAbandonQuestion) {
    ProgramFixture f;
    f.pub.MDT_VENCTO = "  .  .    ";
    play(f, Input{}.key(Key::Enter).key(Key::Esc));
    VALIDAT(f.prg);
    // The last wait was the question: its text at row 17, column CES + 2.
    const std::string q = "Deseja abandonar a rotina (S/N) ?";
    // The question has 33 characters, so the box is 35 wide, CES is (80 - 35) / 2 = 22 and the
    // text starts at column 24.
    const int ces = (80 - (static_cast<int>(q.size()) + 2)) / 2;
    EXPECT_EQ(platform::text_at(f.backend.presented(), 17, ces + 2, static_cast<int>(q.size())), q);
}

// The step is a number of days and not the same day of the next month: 31.01.2021 plus the 31 days
// of January is 03.03.2021. For 28.02.2100 the expected result is 29 days later. An impossible
// month gives ten blanks.
TEST(OneMonthLater, AddsTheDaysOfTheStartingMonth) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"15.01.2021", "15.02.2021"}, {"28.02.2021", "28.03.2021"}, {"29.01.2021", "01.03.2021"},
        {"31.01.2021", "03.03.2021"}, {"31.03.2021", "01.05.2021"}, {"31.01.2020", "02.03.2020"},
        {"28.02.2024", "28.03.2024"}, {"29.02.2024", "29.03.2024"}, {"28.02.2100", "29.03.2100"},
        {"30.04.2021", "30.05.2021"}, {"31.12.2021", "31.01.2022"}, {"15.13.2021", "          "},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.MVENCTO = c.in;
        // The variable passed in is also the one written, so the result is checked twice, as
        // return value and in place.
        EXPECT_EQ(NOVMES(f.prg, f.pub.MVENCTO), c.out) << c.in;
        EXPECT_EQ(f.pub.MVENCTO, c.out) << "written back: " << c.in;
    }
}

// MOEDA takes its date from MVENCTO and delivers the name twice, as result and in MMOEDA, with the
// symbol in SIMBOLO. The starting values match no currency, so a variable left unwritten would
// show.
TEST(Currency, EachSideOfEveryReform) {
    for (const auto& c : testing::kReformCases) {
        ProgramFixture f;
        f.pub.MVENCTO = c.date;
        f.pub.MMOEDA = "antes";
        f.pub.SIMBOLO = "ANT$";
        EXPECT_EQ(MOEDA(f.prg), c.name) << c.date;
        EXPECT_EQ(f.pub.MMOEDA, c.name) << c.date;
        EXPECT_EQ(f.pub.SIMBOLO, c.symbol) << c.date;
    }
    // No currency: the variables are left as they were.
    for (const char* date : testing::kNoCurrencyDates) {
        // For a date without a currency the return value is whatever MMOEDA already held, so a
        // caller cannot recognise the case from the result alone.
        ProgramFixture f;
        f.pub.MVENCTO = date;
        f.pub.MMOEDA = "antes";
        f.pub.SIMBOLO = "ANT$";
        EXPECT_EQ(MOEDA(f.prg), "antes") << date;
        EXPECT_EQ(f.pub.MMOEDA, "antes") << date;
        EXPECT_EQ(f.pub.SIMBOLO, "ANT$") << date;
    }
}

}  // namespace
}  // namespace trq
