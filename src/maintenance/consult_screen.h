// What the two consultation screens share: the list column of rows 4 to 22 over a
// table in its first order, the rows 22 to 24, the key loop with its mouse zones, the
// action menu, the find by number, the two worksheet prints and the return to a
// worksheet after an action. Each screen adds its headings, its panel and its actions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/screen_page.h"
#include "platform/console/event.h"
#include "shared/program.h"

namespace trq::platform {
class Table;
}

namespace trq::maintenance {

/// The edits the screens start: the worksheet edit ATUALIZ and the edit of one record
/// (tests put recorders in their place).
struct Edits {
    std::function<void(Program&)> worksheet;
    std::function<void(Program&, std::uint32_t)> one_record;
};
[[nodiscard]] Edits program_edits();

struct ActionItem {
    ActionItem(std::string_view p, std::string_view m) : prompt(p), message(m) {}
    std::string prompt;
    std::string message;
};

class ConsultScreen {
public:
    ConsultScreen(const ConsultScreen&) = delete;
    ConsultScreen& operator=(const ConsultScreen&) = delete;
    virtual ~ConsultScreen() = default;

    /// From the page on MPOSI to Esc or the item that leaves.
    void run();

protected:
    ConsultScreen(Program& p, Browse kind, int area, Edits edits);

    /// Rows 2 and 3.
    virtual void headings() = 0;
    /// The list cell of the table's current record at `row`, in the current colour.
    virtual void draw_cell(int row) = 0;
    /// The cell and the panel of the highlighted record (the table stands on it).
    virtual void draw_highlighted(int row) = 0;
    /// Row 24 before a page is drawn (nothing on the records screen).
    virtual void before_page() {}
    /// The 12 items of the action menu.
    [[nodiscard]] virtual const std::vector<ActionItem>& items() const = 0;
    /// Runs item `choice` (1-based).
    virtual void act(int choice) = 0;
    /// Ctrl+U; the hint notice unless the screen gives it a meaning.
    virtual void ctrl_u() { hint(); }
    /// The worksheet number of the table's current record.
    [[nodiscard]] std::string planilha() const;

    // Services for the screens.
    void hint();
    void edge(PageEdge e);
    void draw_page();
    /// The page again on the worksheet of `key` (soft seek: its first record, or the
    /// next worksheet's; past the end the last record). False when nothing is left.
    bool return_to(const std::string& key);
    void find_by_number();
    /// E and F: the normal ('A') or the summary ('B') print of the highlighted worksheet.
    void print(char letter);
    void go_current();
    /// The end of the screen, from Esc or an item.
    void leave();
    /// The table shows nothing any more: the notice, and the screen ends.
    void nothing_left();

    Program& p_;
    platform::Table& t_;
    int area_;
    TableOrder order_;
    ScreenPage page_;
    bool sai_ = false;
    Edits edits_;
    bool discard_typeahead_ = false;   // each pass of the key loop empties the type-ahead first

private:
    void key_line();
    void first_hint();
    void menu();
    [[nodiscard]] platform::Event translate(const platform::Event& e);
    void on_key(const platform::Event& e);
};

/// The help context the screens restore when they end.
struct HelpContext {
    std::string file, line, title;
};
[[nodiscard]] HelpContext save_help(const Publics& v);
void restore_help(Publics& v, const HelpContext& h);

}  // namespace trq::maintenance
