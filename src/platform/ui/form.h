// Data-entry forms: fields placed at a row and column, each bound to a variable of
// the caller with a picture and an optional check, read together in order. The
// variables change only when the read ends without Esc (unless the form is told to
// keep the fields already left, as some edit screens do).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/ui/edit_buffer.h"
#include "platform/ui/picture.h"

namespace trq::platform {

/// The value a field would take, as its check sees it.
struct FieldValue {
    int field = 0;        // 1-based position in the form
    std::string text;     // text and date fields: the value; numeric fields: as shown
    double number = 0.0;  // numeric fields
};

/// True accepts the value; false keeps the cursor in the field (the check may show
/// its own notice first).
using FieldCheck = std::function<bool(const FieldValue&)>;

/// How a date field ("99.99.9999") hands over a text that is not a valid date.
enum class DateEntry {
    EmptyWhenInvalid,   // as the empty date "  .  .    "
    AsTyped,            // as typed, for the re-entry loops that complete a two-digit year
};

/// What Esc leaves behind.
enum class EscapeKeeps {
    Nothing,      // every variable as it was before the read
    LeftFields,   // the fields left with Enter, arrows or Tab keep their new values
};

struct ReadOptions {
    /// False: typing into the last position of a field moves on as Enter does.
    bool confirm = false;
    EscapeKeeps escape = EscapeKeeps::Nothing;
    /// Characters shown just left and right of every field ('<', '>'), if any.
    std::optional<std::pair<char, char>> delimiters;
    /// Told (with a CP850 text) when a typed number cannot be read; the cursor stays.
    std::function<void(std::string_view)> refused;
};

struct ReadResult {
    bool escaped = false;   // ended by Esc (the console's last key is then Esc)
    bool updated = false;   // some variable took a different value
    int field = 0;          // 1-based field active when the read ended
};

class Form {
public:
    /// A text field with a template picture ("9999-99", "!", "@!"); an empty picture
    /// or a lone "@!" makes a free field as wide as the variable.
    void text(int row, int col, std::string& var, std::string_view picture, FieldCheck check = {});
    /// A free text field of `width` characters.
    void text(int row, int col, std::string& var, int width, FieldCheck check = {});
    /// A date text field with the picture "99.99.9999".
    void date(int row, int col, std::string& var, DateEntry entry = DateEntry::EmptyWhenInvalid, FieldCheck check = {});
    void number(int row, int col, double& var, const NumberPicture& picture, FieldCheck check = {});
    void number(int row, int col, double& var, std::string_view picture, FieldCheck check = {});

    [[nodiscard]] int size() const { return static_cast<int>(fields_.size()); }
    /// Reads every field in order. Keys: characters, Left, Right, Home, End, Backspace,
    /// Del, Ins (the console's insert mode), Ctrl+U (undo the field), Enter, Tab and
    /// Down (next field), Up and Shift+Tab (previous), PgUp and PgDn (end the read),
    /// Esc, and a left click on a field (go to it). Hot keys run while it waits.
    ReadResult read(Console& con, const ReadOptions& options = {});
    /// Shows every field with its variable's value in the standard colour.
    void show(Console& con) const;
    /// The value a field holds at this moment (during a read: as edited so far).
    [[nodiscard]] FieldValue value(int field) const;

private:
    enum class Kind { Text, Date, Number };
    struct Field {
        int row = 0, col = 0;
        Kind kind = Kind::Text;
        std::string* text_var = nullptr;
        double* number_var = nullptr;
        TextPicture text_picture;
        NumberPicture number_picture;
        DateEntry date_entry = DateEntry::EmptyWhenInvalid;
        FieldCheck check;
    };
    struct Working {
        EditBuffer buffer;
        std::string text;      // value taken when the field was last left
        double number = 0.0;
        bool left = false;
    };
    enum class Move { Stay, Enter, Down, Up, Finish, To, Escape };

    [[nodiscard]] static int width(const Field& f);
    [[nodiscard]] static EditBuffer buffer_for(const Field& f, std::string_view text, double number);
    [[nodiscard]] std::string shown(std::size_t i) const;
    void draw(Console& con, std::size_t i, Attr attr) const;
    void start(Console& con, const ReadOptions& options);
    void enter(int field);
    Move edit(Console& con, EditBuffer& b, const Event& e, const ReadOptions& options) const;
    [[nodiscard]] std::optional<FieldValue> candidate(std::size_t i) const;
    bool leave(Console& con, std::size_t i, const ReadOptions& options);
    [[nodiscard]] int clicked_field(const Event& e) const;
    ReadResult finish(Console& con, bool escaped, const ReadOptions& options);

    std::vector<Field> fields_;
    std::vector<Working> work_;   // only during a read
    int active_ = -1;             // index of the field being edited
};

}  // namespace trq::platform
