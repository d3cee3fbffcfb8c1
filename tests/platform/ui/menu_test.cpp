/*
 * Runs light-bar menus with scripted keys and clicks and checks the choice, the item left
 * highlighted and the screen. A menu gets its items first and is then run on the fixture's
 * console, starting at a given item; the options say what a click outside the items does. The
 * result keeps choice and highlight apart, because cancelling gives choice 0 while the highlight
 * stays on an item. Row 24 carries the message of the highlighted item, and the tests compare it
 * with positions worked out by hand.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace trq::platform {
namespace {

using testing::click;
using testing::key;
using testing::Keys;
using testing::row_with;
using testing::typed;
using testing::UiFixture;

// Five items on rows 5 to 9 from column 10; the last one has no message.
LightBarMenu sample_menu() {
    // Items are numbered from 1 in the order they are added, so item n stands on row 4 + n, which
    // the tests rely on. The letter that chooses an item is the first one after the leading blank.
    // The blanks around a label belong to the item: " Alterar " takes columns 10 to 18, so a click
    // on 18 hits and one on 19 misses.
    LightBarMenu m;
    m.add(5, 10, cp850(" Incluir "), cp850("Inclui uma nova planilha"));
    m.add(6, 10, cp850(" Alterar "), cp850("Altera os dados   "));
    m.add(7, 10, cp850(" Excluir "), cp850("Exclui a planilha"));
    m.add(8, 10, cp850(" Índices "), cp850("Tabela de índices"));
    m.add(9, 10, cp850(" Sair "));
    return m;
}

// Row 24 while each item is highlighted: 40 minus half the length without trailing blanks.
std::string message_row(int item) {
    // Half the length is rounded down: 15 characters give 7 and start at 40 - 7 = 33, and 17 give
    // 8 and start at 32.
    switch (item) {
        case 1: return row_with(28, "Inclui uma nova planilha");   // 24 characters
        case 2: return row_with(33, "Altera os dados");            // 15 (3 trailing blanks ignored)
        case 3: return row_with(32, "Exclui a planilha");          // 17
        case 4: return row_with(32, "Tabela de índices");          // 17
        default: return std::string(80, ' ');                       // no message: a blank row
    }
}

// Covers moving, choosing by letter, cancelling and clicking on the five-item menu.
TEST(LightBarMenu, KeysAndClicksGiveChoiceHighlightAndMessage) {
    struct Case {
        const char* name;
        int start;
        Keys keys;
        ClickOutside outside;
        int choice;
        // Differs from the choice when the menu is cancelled: from item 2, Down and Esc give
        // choice 0 with item 3 highlighted.
        int highlighted;
    };
    const Case cases[] = {
        {"Up on the first item wraps to the last", 1, key(Key::Up) + key(Key::Enter), ClickOutside::Ignore, 5, 5},
        {"Down on the last item wraps to the first", 5, key(Key::Down) + key(Key::Enter), ClickOutside::Ignore, 1, 1},
        {"Left and Right move like Up and Down", 2, key(Key::Right) + key(Key::Right) + key(Key::Left) + key(Key::Enter), ClickOutside::Ignore, 3, 3},
        {"a lower-case letter chooses at once", 1, typed("e"), ClickOutside::Ignore, 3, 3},
        {"an upper-case letter chooses at once", 5, typed("A"), ClickOutside::Ignore, 2, 2},
        {"an accented letter in the other case", 1, typed("í"), ClickOutside::Ignore, 4, 4},
        {"a letter of no item is ignored", 2, typed("z") + key(Key::Enter), ClickOutside::Ignore, 2, 2},
        {"End goes to the last item", 2, key(Key::End) + key(Key::Enter), ClickOutside::Ignore, 5, 5},
        {"Home goes to the first item", 4, key(Key::Home) + key(Key::Enter), ClickOutside::Ignore, 1, 1},
        {"Esc gives 0 and keeps the highlight", 2, key(Key::Down) + key(Key::Esc), ClickOutside::Ignore, 0, 3},
        {"start 0 means the first item", 0, key(Key::Enter), ClickOutside::Ignore, 1, 1},
        {"a start past the last item means the first", 9, key(Key::Enter), ClickOutside::Ignore, 1, 1},
        {"a click on an item chooses it", 1, click(7, 12), ClickOutside::Ignore, 3, 3},
        {"a click on an item's last column", 1, click(6, 18), ClickOutside::Cancel, 2, 2},
        {"a double click on an item chooses it", 1, Keys{Event::double_click(9, 10)}, ClickOutside::Ignore, 5, 5},
        {"a click just right of an item cancels a sub-menu", 2, click(6, 19), ClickOutside::Cancel, 0, 2},
        {"a click outside cancels a sub-menu", 3, click(20, 70), ClickOutside::Cancel, 0, 3},
        {"a click outside leaves a pop-up open", 3, click(20, 70) + key(Key::Up) + key(Key::Enter), ClickOutside::Ignore, 2, 2},
        {"a click outside can take the highlighted item", 4, click(0, 0), ClickOutside::ChooseHighlighted, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        f.script(c.keys);
        MenuOptions options;
        options.click_outside = c.outside;
        MenuResult r = sample_menu().run(f.con, c.start, options);
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_EQ(r.highlighted, c.highlighted);
        EXPECT_TRUE(f.backend.script_empty());
        // The message follows the highlight even when the menu is cancelled. On the last item the
        // row must be blank, so the message of the item before it may not linger.
        EXPECT_EQ(row_text(f.con.screen(), 24), message_row(c.highlighted));
        // Exactly one item may carry the enhanced colour; a move that failed to repaint the old
        // item would show up here.
        for (int item = 1; item <= 5; ++item)
            EXPECT_EQ(f.attr_at(4 + item, 10), item == c.highlighted ? f.enhanced() : f.standard()) << "item " << item;
        EXPECT_EQ(f.at(8, 10, 9), " Índices ");
    }
}

TEST(LightBarMenu, CancellingClickLeavesItsPositionToTheCaller) {
    UiFixture f;
    f.script(click(22, 3));
    MenuOptions options;
    options.click_outside = ClickOutside::Cancel;
    EXPECT_EQ(sample_menu().run(f.con, 1, options).choice, 0);
    // A click that cancels stays readable in the console, so a caller can use its position to
    // decide what to do next.
    EXPECT_EQ(f.con.mouse_row(), 22);
    EXPECT_EQ(f.con.mouse_col(), 3);
    EXPECT_EQ(f.con.last_key().key, Key::MouseLeft);
}

TEST(LightBarMenu, ClickRuleDecidesByPosition) {
    // Yes/no buttons: a click on the button row between the buttons takes the
    // highlighted one; any other click is ignored.
    struct Case {
        Keys keys;
        int choice;
    };
    // The buttons cover columns 34 to 38 and 43 to 47. Column 40 lies in the gap and takes the
    // highlighted second button; row 10 and column 50 fall outside the rule's range, so the menu
    // goes on and the next key decides.
    const Case cases[] = {
        {click(19, 40) , 2},
        {click(10, 40) + typed("s"), 1},
        {click(19, 50) + key(Key::Esc), 0},
    };
    for (const auto& c : cases) {
        UiFixture f;
        LightBarMenu m;
        m.add(19, 34, cp850(" Sim "));
        m.add(19, 43, cp850(" Não "));
        MenuOptions options;
        // Gets the position of the click and answers for that click alone, so one menu can treat
        // different areas differently.
        options.click_rule = [](int row, int col) {
            return row == 19 && col >= 34 && col <= 47 ? ClickOutside::ChooseHighlighted : ClickOutside::Ignore;
        };
        f.script(c.keys);
        EXPECT_EQ(m.run(f.con, 2, options).choice, c.choice);
        // No item carries a message, so the caller's message row stays.
        EXPECT_EQ(row_text(f.con.screen(), 24), std::string(80, ' '));
    }
}

TEST(LightBarMenu, MessageRowLeftAloneWithoutMessages) {
    UiFixture f;
    // Written before the menu runs; since no item has a message, the menu must not blank or redraw
    // this row.
    f.con.say(24, 0, cp850("Pressione <S> para Sim ou <N> para Não !"));
    LightBarMenu m;
    m.add(19, 34, cp850(" Sim "));
    m.add(19, 43, cp850(" Não "));
    // The move to the second item comes first because a change of highlight is when a message
    // would be drawn.
    f.script(key(Key::Right) + typed("n"));
    EXPECT_EQ(m.run(f.con, 1).choice, 2);
    EXPECT_EQ(row_text(f.con.screen(), 24), row_with(0, "Pressione <S> para Sim ou <N> para Não !"));
}

TEST(LightBarMenu, HotKeyRunsOnceAndTheMenuResumes) {
    UiFixture f;
    int runs = 0;
    f.con.bind(Key::F6, [&] {
        ++runs;
        // The action restores the row it writes on, so the menu finds the screen as it left it.
        SavedRect under = f.con.save(0, 0, 0, 79);
        f.con.say(0, 0, "F6");
        f.con.restore(under);
    });
    // Down reaches item 2 and, after F6, the second Down reaches 3. Had the hot key restarted the
    // menu at item 1, the choice would be 2.
    f.script(key(Key::Down) + key(Key::F6) + key(Key::Down) + key(Key::Enter));
    MenuResult r = sample_menu().run(f.con, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.choice, 3);
    EXPECT_EQ(row_text(f.con.screen(), 24), message_row(3));
}

// With no items there is nothing to highlight or wait for, so both numbers are 0 and no key is
// needed.
TEST(LightBarMenu, EmptyMenuReturnsAtOnce) {
    UiFixture f;
    LightBarMenu m;
    MenuResult r = m.run(f.con, 1);
    EXPECT_EQ(r.choice, 0);
    EXPECT_EQ(r.highlighted, 0);
}

}  // namespace
}  // namespace trq::platform
