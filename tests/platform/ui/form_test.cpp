/*
 * Runs scripted key presses and clicks through whole reads of one or more screen fields, then
 * compares the bound variables, the returned result and the screen. A test usually builds a
 * fixture, binds local variables to a form, queues the keys with f.script and only then calls
 * read, which takes its input from that queue. The form writes back into the variables, so they
 * have to live as long as it does. Text travels in code page 850 inside the program and is turned
 * into UTF-8 for comparison. Tables hold the cases for text, numbers and movement between fields,
 * and single tests cover checks, colours, delimiters and hot keys.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace trq::platform {
namespace {

using testing::click;
using testing::key;
using testing::Keys;
using testing::typed;
using testing::UiFixture;

// Names a kind of field so that a table row can stay plain data; add_text_field turns it into the
// call on the form. Number is still a text field, bound to a string and with a hyphen among its
// digits.
enum class Pic { Date, DateAsTyped, Number, Month, Letter, Free10, Upper10 };

// The single-letter field of the option screens: "S", "N" or a blank.
bool yes_no_blank(const FieldValue& v) { return v.text == "S" || v.text == "N" || v.text == " "; }

// Places one field at row 10, column 20, where the test later reads the screen, and binds it to
// var. The caller keeps var alive until the read is over.
void add_text_field(Form& form, Pic pic, std::string& var) {
    switch (pic) {
        case Pic::Date: form.date(10, 20, var); break;
        // AsTyped hands back what was entered even if it is no full date: "120598" and Enter give
        // "12.05.98  ", where the plain date field would give the empty date.
        case Pic::DateAsTyped: form.date(10, 20, var, DateEntry::AsTyped); break;
        case Pic::Number: form.text(10, 20, var, "9999-99"); break;
        case Pic::Month: form.text(10, 20, var, "99.9999"); break;
        // The picture raises the letter before the check sees it, so yes_no_blank compares with
        // capitals only and a typed "s" passes as "S".
        case Pic::Letter: form.text(10, 20, var, "!", yes_no_blank); break;
        case Pic::Free10: form.text(10, 20, var, 10); break;
        // The picture is only a function and holds no places, so its case starts from ten blanks
        // and gets ten characters back.
        case Pic::Upper10: form.text(10, 20, var, "@!"); break;
    }
}

// Covers one text field at a time, from its first key to the value stored and the text left on the
// screen.
TEST(FormText, TypedKeysGiveTheValueShownAfterTheRead) {
    struct Case {
        const char* name;
        Pic pic;
        const char* initial;   // UTF-8
        Keys keys;
        const char* value;     // UTF-8, the variable afterwards
        bool escaped;
    };
    // A key on the last place ends the read, so rows that fill a field have no Enter. In the
    // half-typed row, "1205" turns 01.07.1994 into 12.05.1994 and leaves the cursor on the year;
    // Del then pulls the year left to "994 ", which is no date. A free field that was edited comes
    // back padded to ten characters, but an untouched or undone one keeps its exact "ABC".
    const Case cases[] = {
        {"digits fill the date around its points", Pic::Date, "", typed("12051998"), "12.05.1998", false},
        {"letters are refused in a date", Pic::Date, "", typed("ab12x051998"), "12.05.1998", false},
        {"an impossible date reads as the empty date", Pic::Date, "", typed("31022021"), "  .  .    ", false},
        {"a half-typed date reads as the empty date", Pic::Date, "01.07.1994", typed("1205") + key(Key::Del) + key(Key::Enter), "  .  .    ", false},
        {"a date kept as typed for the re-entry loops", Pic::DateAsTyped, "", typed("120598") + key(Key::Enter), "12.05.98  ", false},
        {"Enter alone keeps the date", Pic::Date, "01.07.1994", key(Key::Enter), "01.07.1994", false},
        {"End then a digit rewrites the last place", Pic::Date, "12.05.1998", key(Key::End) + typed("9"), "12.05.1999", false},
        {"Esc leaves the date unchanged", Pic::Date, "01.07.1994", typed("1505") + key(Key::Esc), "01.07.1994", true},
        {"worksheet number keeps its hyphen", Pic::Number, "", typed("001298"), "0012-98", false},
        {"month and year", Pic::Month, "", typed("031995"), "03.1995", false},
        {"a letter is upper-cased", Pic::Letter, "N", typed("s"), "S", false},
        {"the check refuses 1 and the field waits", Pic::Letter, "N", typed("1") + typed("s"), "S", false},
        {"Esc after a refused 1 keeps the old letter", Pic::Letter, "N", typed("1") + key(Key::Esc), "N", true},
        {"accented text of a free field", Pic::Free10, "", typed("Ação") + key(Key::Enter), "Ação      ", false},
        {"upper-case free field turns ã into Ã", Pic::Upper10, "          ", typed("joão") + key(Key::Enter), "JOÃO      ", false},
        {"Ins switches to insert mode", Pic::Free10, "ACD", key(Key::Right) + key(Key::Ins) + typed("B") + key(Key::Enter), "ABCD      ", false},
        {"Backspace deletes left of the cursor", Pic::Free10, "ABC", key(Key::End) + key(Key::Backspace) + key(Key::Enter), "AB        ", false},
        {"Del deletes under the cursor", Pic::Free10, "ABC", key(Key::Home) + key(Key::Del) + key(Key::Enter), "BC        ", false},
        {"Ctrl+U undoes the field", Pic::Free10, "ABC", typed("XY") + key(Key::CtrlU) + key(Key::Enter), "ABC", false},
        {"Enter on an untouched field keeps the variable exactly", Pic::Free10, "ABC", key(Key::Right) + key(Key::Enter), "ABC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        // Code page 850 uses one byte for a character, so the length of the string is also its
        // width in columns.
        std::string var = cp850(c.initial);
        Form form;
        add_text_field(form, c.pic, var);
        f.script(c.keys);
        ReadResult r = form.read(f.con);
        EXPECT_EQ(cp850_to_utf8(var), c.value);
        EXPECT_EQ(r.escaped, c.escaped);
        // Callers can also learn about Esc from the console's last key, and that has to agree with
        // the result of the read.
        EXPECT_EQ(f.con.last_key().key == Key::Esc, c.escaped);
        // Keys left in the script would mean that the read ended too early, for example on a
        // refused letter.
        EXPECT_TRUE(f.backend.script_empty());
        // The width is counted after conversion: "Ação      " fills ten columns but takes twelve
        // bytes in UTF-8.
        EXPECT_EQ(f.at(10, 20, static_cast<int>(cp850(c.value).size())), c.value) << "shown after the read";
        EXPECT_EQ(f.attr_at(10, 20), f.standard());
    }
}

// Covers one numeric field: which keys the picture lets in, what number results and how it is laid
// out afterwards.
TEST(FormNumber, TypedKeysGiveTheNumberShownAfterTheRead) {
    struct Case {
        const char* name;
        const char* picture;
        double initial;
        Keys keys;
        double value;
        const char* shown;
        // Counts refusals on leaving the field, not single keys turned away: "12-3" drops the
        // minus, gives 123 and counts 0. Rows with a refusal end in Esc, because the field stays
        // open after it and the variable keeps its old value.
        int refusals;
    };
    // In the row that moves first, 12 is shown as "  12,00"; two steps right reach the 1, and
    // typing 5 there overwrites it to give 52. Without the moves the first digit would clear the
    // field, as 150 replaces 25.5. Inserting 5 before "-12" leaves "5-12", which is no number, so
    // Enter is refused. An untouched 1.23456 is shown as 1,23 but not rounded in the variable.
    const Case cases[] = {
        {"money with thousands points and decimal comma", "@E 999,999,999,999.99", 0, typed("1234567,89"), 1234567.89, "      1.234.567,89", 0},
        {"the decimal point key works like the comma", "@E 999,999,999,999.99", 0, typed("1234567.89"), 1234567.89, "      1.234.567,89", 0},
        {"digits without the decimal key are the integer part", "@E 999,999,999,999.99", 25.5, typed("150") + key(Key::Enter), 150, "            150,00", 0},
        {"a sign in a variation field", "@E- 99.9999", 0.25, typed("-1,5") + key(Key::Enter), -1.5, "-1,5000", 0},
        {"a signed payment", "@E- 999,999,999,999.99", 0, typed("-1234,5") + key(Key::Enter), -1234.5, "         -1.234,50", 0},
        {"a sign is refused where values are positive", "@E 99.9999%", 1, typed("-2,5") + key(Key::Enter), 2.5, " 2,5000%", 0},
        {"a sign after a digit is refused", "@E- 9999.99", 0, typed("12-3") + key(Key::Enter), 123, " 123,00", 0},
        {"percent of a fine", "@E 999.99%", 0, typed("10") + key(Key::Enter), 10, " 10,00%", 0},
        {"point decimals without thousands", "999999999999.99", 0, typed("1500.5") + key(Key::Enter), 1500.5, "        1500.50", 0},
        {"Esc leaves the number unchanged", "@E 999,999,999,999.99", 12.34, typed("99") + key(Key::Esc), 12.34, "             12,34", 0},
        {"Enter alone keeps every decimal of the variable", "@E 9.99", 1.23456, key(Key::Enter), 1.23456, "1,23", 0},
        {"a key typed after moving overwrites, no clearing", "@E 9999.99", 12, key(Key::Right) + key(Key::Right) + typed("5") + key(Key::Enter), 52, "  52,00", 0},
        {"a minus pushed behind a digit is refused", "@E- 9999.99", 0,
         typed("-12") + key(Key::Home) + key(Key::Ins) + typed("5") + key(Key::Enter) + key(Key::Esc), 0, "   0,00", 1},
        {"a lone minus is refused", "@E- 9999.99", 7, typed("-") + key(Key::Enter) + key(Key::Esc), 7, "   7,00", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        double var = c.initial;
        Form form;
        form.number(12, 5, var, c.picture);
        int refusals = 0;
        ReadOptions options;
        // The hook receives the message in code page 850, hence the conversion before comparing.
        options.refused = [&](std::string_view text) {
            ++refusals;
            EXPECT_EQ(cp850_to_utf8(text), " Número inválido ! ");
        };
        f.script(c.keys);
        form.read(f.con, options);
        EXPECT_DOUBLE_EQ(var, c.value);
        EXPECT_EQ(refusals, c.refusals);
        EXPECT_TRUE(f.backend.script_empty());
        // The expected text is plain ASCII, so its byte count is the number of columns to read.
        EXPECT_EQ(f.at(12, 5, static_cast<int>(std::string_view(c.shown).size())), c.shown);
    }
}

// A value turned down by the field's own check must not end the read: 15 is above 12, so the field
// waits and the next digits replace it.
TEST(FormNumber, CheckRefusalKeepsTheCursorInTheField) {
    UiFixture f;
    double rate = 0;
    std::vector<double> seen;
    Form form;
    form.number(8, 43, rate, "@E 99.9999%", [&](const FieldValue& v) {
        // Recording the values shows that the check runs on leaving the field and not at each key;
        // otherwise a 1 would come before the 15.
        seen.push_back(v.number);
        return v.number <= 12;
    });
    f.script(typed("15") + key(Key::Enter) + typed("1,5") + key(Key::Enter));
    form.read(f.con);
    EXPECT_EQ(seen, (std::vector<double>{15, 1.5}));
    EXPECT_DOUBLE_EQ(rate, 1.5);
    EXPECT_EQ(f.at(8, 43, 8), " 1,5000%");
}

// Three fields: due date, value, history.
struct ThreeFields {
    std::string due = "01.01.2000";
    double value = 10;
    std::string history = "ABC";
    // Its fields are bound to the members above, so an object has to stay where it was built while
    // the form is in use.
    Form form;
    // Fields are numbered from 1 in the order they are added, and that order is also the one
    // Enter, Down and Tab follow. All three lie on row 15, with the history in columns 70 to 78.
    ThreeFields() {
        form.date(15, 8, due);
        form.number(15, 26, value, "@E- 999,999,999,999.99");
        form.text(15, 70, history, 9);
    }
};

// Covers movement between fields and what each way of ending the read stores.
TEST(FormFields, ReadTogetherInOrder) {
    struct Case {
        const char* name;
        Keys keys;
        // Matters only when Esc ends the read. With LeftFields the date and value already left are
        // stored, but "Multa", still being edited, is dropped and the history stays "ABC".
        EscapeKeeps escape;
        const char* due;
        double value;
        const char* history;
        bool escaped;
        // The number of the field that was active when the read ended, counted from 1.
        int last_field;
    };
    // A full date moves on by itself, while 250 does not fill its field and needs Enter. Text is
    // overwritten in place, so X over "ABC" gives "XBC" and 02 over the day gives 02.01.2000; the
    // number field is cleared by its first digit, so 250 replaces 10.
    const Case cases[] = {
        {"Enter moves on and the last field ends the read", typed("15031999") + typed("250") + key(Key::Enter) + typed("Multa") + key(Key::Enter),
         EscapeKeeps::Nothing, "15.03.1999", 250, "Multa    ", false, 3},
        {"Down and Up move between fields", key(Key::Down) + key(Key::Down) + typed("X") + key(Key::Up) + key(Key::Up) + typed("02") + key(Key::PgDn),
         EscapeKeeps::Nothing, "02.01.2000", 10, "XBC      ", false, 1},
        {"Down on the last field stays there", key(Key::Down) + key(Key::Down) + key(Key::Down) + typed("Z") + key(Key::Enter),
         EscapeKeeps::Nothing, "01.01.2000", 10, "ZBC      ", false, 3},
        {"Up on the first field stays there", key(Key::Up) + typed("3") + key(Key::PgDn), EscapeKeeps::Nothing, "31.01.2000", 10, "ABC", false, 1},
        {"Esc leaves every variable unchanged", typed("15031999") + typed("250") + key(Key::Enter) + typed("Multa") + key(Key::Esc),
         EscapeKeeps::Nothing, "01.01.2000", 10, "ABC", true, 3},
        {"Esc can keep the fields already left", typed("15031999") + typed("250") + key(Key::Enter) + typed("Multa") + key(Key::Esc),
         EscapeKeeps::LeftFields, "15.03.1999", 250, "ABC", true, 3},
        {"PgDn ends the read keeping the values", typed("15031999") + typed("7") + key(Key::PgDn), EscapeKeeps::Nothing, "15.03.1999", 7, "ABC", false, 2},
        {"a click on a field goes to it", click(15, 72) + typed("Q") + key(Key::Enter), EscapeKeeps::Nothing, "01.01.2000", 10, "QBC      ", false, 3},
        {"Tab and Shift+Tab move like Down and Up", key(Key::Tab) + key(Key::ShiftTab) + typed("05") + key(Key::PgDn), EscapeKeeps::Nothing,
         "05.01.2000", 10, "ABC", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        ThreeFields t;
        f.script(c.keys);
        ReadOptions options;
        options.escape = c.escape;
        ReadResult r = t.form.read(f.con, options);
        EXPECT_EQ(t.due, c.due);
        EXPECT_DOUBLE_EQ(t.value, c.value);
        EXPECT_EQ(t.history, c.history);
        EXPECT_EQ(r.escaped, c.escaped);
        EXPECT_EQ(r.field, c.last_field);
        EXPECT_TRUE(f.backend.script_empty());
        // Shown again in the standard colour, with the variables' values.
        EXPECT_EQ(f.at(15, 8, 10), c.due);
        // The variable may be shorter than the field: "ABC" is shown with six blanks after it to
        // cover all nine columns.
        EXPECT_EQ(f.at(15, 70, 9), std::string(c.history) + std::string(9 - std::string_view(c.history).size(), ' '));
        for (int col : {8, 26, 70}) EXPECT_EQ(f.attr_at(15, col), f.standard());
    }
}

TEST(FormFields, ActiveFieldEnhancedOthersUnselectedDuringTheRead) {
    UiFixture f;
    std::string a = "AAAA", b = "BBBB";
    Attr a_attr = 0, b_attr = 0;
    Form form;
    form.text(3, 10, a, 4);
    // The check runs while the read is still open, so it can sample the colours of both fields;
    // after the read they are back to standard.
    form.text(4, 10, b, 4, [&](const FieldValue&) {
        a_attr = f.attr_at(3, 10);
        b_attr = f.attr_at(4, 10);
        return true;
    });
    f.script(key(Key::Enter) + key(Key::Enter));
    form.read(f.con);
    EXPECT_EQ(a_attr, f.unselected());
    EXPECT_EQ(b_attr, f.enhanced());
    EXPECT_EQ(f.attr_at(3, 10), f.standard());
}

TEST(FormFields, ChecksSeeTheOtherFieldsAsEdited) {
    UiFixture f;
    std::string first = "01.01.2000", last = "31.12.2000";
    std::string seen;
    Form form;
    form.date(17, 41, first);
    // The check asks the form for the first field as edited. Compared with the initial 01.01.2000,
    // both dates typed here would be refused; against 10.06.1995 only 01.01.1995 is, and
    // 01.07.1995 passes.
    form.date(18, 41, last, DateEntry::EmptyWhenInvalid, [&](const FieldValue& v) {
        seen = form.value(1).text;
        return Date::parse(v.text) >= Date::parse(form.value(1).text);
    });
    // The last date before the first is refused; then a later one is taken.
    f.script(typed("10061995") + typed("01011995") + typed("01071995"));
    form.read(f.con);
    EXPECT_EQ(seen, "10.06.1995");
    EXPECT_EQ(first, "10.06.1995");
    EXPECT_EQ(last, "01.07.1995");
}

TEST(FormFields, DelimitersAndConfirm) {
    UiFixture f;
    std::string answer = "N";
    Form form;
    form.text(4, 56, answer, "!");
    ReadOptions options;
    // The pair is drawn in the columns on either side of the field, here 55 and 57, so the layout
    // has to leave them free.
    options.delimiters = std::make_pair('<', '>');
    options.confirm = true;   // a full field waits for Enter
    // The "s" fills the only place, yet the field stays open and "n" replaces it. Without confirm
    // the read would end at once with "S".
    f.script(typed("s") + typed("n") + key(Key::Enter));
    form.read(f.con, options);
    EXPECT_EQ(answer, "N");
    EXPECT_EQ(f.at(4, 55, 3), "<N>");
}

TEST(FormFields, HotKeyRunsOnceAndTheReadResumes) {
    UiFixture f;
    int runs = 0;
    // The action runs in the middle of the read, after two digits. It saves the area before
    // clearing it and restores it at the end, so the form's field is back on the screen when
    // typing goes on.
    f.con.bind(Key::F1, [&] {
        ++runs;
        SavedRect under = f.con.save(1, 0, 24, 79);
        f.con.clear(1, 0, 24, 79);
        f.con.restore(under);
    });
    std::string due;
    Form form;
    form.date(15, 8, due);
    // The digits on both sides of F1 must join into one date, which shows that the cursor and the
    // edited text survive the interruption.
    f.script(typed("12") + key(Key::F1) + typed("051998"));
    form.read(f.con);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(due, "12.05.1998");
}

// No keys are scripted, so the read has to return without waiting for one. Field 0 means that no
// field was active, since real ones count from 1.
TEST(FormFields, EmptyFormReturnsAtOnce) {
    UiFixture f;
    Form form;
    ReadResult r = form.read(f.con);
    EXPECT_FALSE(r.escaped);
    EXPECT_EQ(r.field, 0);
}

}  // namespace
}  // namespace trq::platform
