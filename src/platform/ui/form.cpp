/*
 * Runs a screen of entry fields bound to the caller's variables. A read copies each variable into
 * work_, edits the active field through its EditBuffer, and moves on only when leave() has turned
 * the buffer into a value that passes the field's check. The variables are written only in
 * finish(), so an exception or a plain Escape leaves them as the read found them. An empty work_
 * means that no read is running, and drawing and value lookup then use the variables themselves.
 */
#include "platform/ui/form.h"

#include <stdexcept>

#include "platform/text/cp850.h"
#include "platform/text/date.h"

namespace trq::platform {

using namespace literals;

namespace {

constexpr std::string_view kDatePicture = "99.99.9999";

}  // namespace

// The form keeps the address of var, which must stay alive and in place while the form is used.
// The picture is parsed with the length var has now; a later change of length does not alter the
// field.
void Form::text(int row, int col, std::string& var, std::string_view picture, FieldCheck check) {
    Field f;
    f.row = row;
    f.col = col;
    f.text_var = &var;
    f.text_picture = TextPicture::parse(picture, static_cast<int>(var.size()));
    f.check = std::move(check);
    fields_.push_back(std::move(f));
}

void Form::text(int row, int col, std::string& var, int width, FieldCheck check) {
    Field f;
    f.row = row;
    f.col = col;
    f.text_var = &var;
    f.text_picture = TextPicture::free(width);
    f.check = std::move(check);
    fields_.push_back(std::move(f));
}

void Form::date(int row, int col, std::string& var, DateEntry entry, FieldCheck check) {
    // text() appends the field, so back() is the one just added; nothing may be appended in
    // between.
    text(row, col, var, kDatePicture, std::move(check));
    fields_.back().kind = Kind::Date;
    fields_.back().date_entry = entry;
}

void Form::number(int row, int col, double& var, const NumberPicture& picture, FieldCheck check) {
    Field f;
    f.row = row;
    f.col = col;
    f.kind = Kind::Number;
    f.number_var = &var;
    f.number_picture = picture;
    f.check = std::move(check);
    fields_.push_back(std::move(f));
}

void Form::number(int row, int col, double& var, std::string_view picture, FieldCheck check) {
    number(row, col, var, NumberPicture::parse(picture), std::move(check));
}

int Form::width(const Field& f) {
    return f.kind == Kind::Number ? f.number_picture.width() : f.text_picture.width();
}

// During a read this shows the working copy, not the buffer, so text typed into the active field
// appears here only after leave() has stored it.
std::string Form::shown(std::size_t i) const {
    const Field& f = fields_[i];
    if (f.kind == Kind::Number) return f.number_picture.show(work_.empty() ? *f.number_var : work_[i].number);
    return f.text_picture.fit(work_.empty() ? *f.text_var : work_[i].text);
}

EditBuffer Form::buffer_for(const Field& f, std::string_view text, double number) {
    if (f.kind == Kind::Number) return EditBuffer::number(f.number_picture, number);
    return EditBuffer::text(f.text_picture, text);
}

void Form::draw(Console& con, std::size_t i, Attr attr) const {
    const Field& f = fields_[i];
    con.say(f.row, f.col, shown(i), attr);
}

void Form::show(Console& con) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) draw(con, i, con.attr(ColorSlot::Standard));
}

// Fields are numbered from 1. During a read the active field answers from its buffer, even inside
// its own check, so the result can differ from the candidate being checked: a date about to be
// blanked still appears as typed. An unreadable number counts as 0 here.
FieldValue Form::value(int field) const {
    auto i = static_cast<std::size_t>(field - 1);
    if (field < 1 || i >= fields_.size()) throw std::out_of_range("campo " + std::to_string(field) + " fora do formulário");
    const Field& f = fields_[i];
    FieldValue v{field, {}, 0.0};
    if (work_.empty()) {
        if (f.kind == Kind::Number) v.number = *f.number_var;
        else v.text = *f.text_var;
    } else if (static_cast<int>(i) == active_) {
        const EditBuffer& b = work_[i].buffer;
        if (f.kind == Kind::Number) v.number = b.number().value_or(0.0);
        else v.text = b.text();
    } else {
        v.text = work_[i].text;
        v.number = work_[i].number;
    }
    if (f.kind == Kind::Number) v.text = f.number_picture.show(v.number);
    return v;
}

std::optional<FieldValue> Form::candidate(std::size_t i) const {
    const Field& f = fields_[i];
    const Working& w = work_[i];
    FieldValue v{static_cast<int>(i) + 1, w.text, w.number};
    if (f.kind == Kind::Number) {
        // An untouched field keeps its stored number with all its decimals: 2.675 shown as 2.68
        // stays 2.675 when the user only passes through. It also lets a value shown as asterisks
        // survive, although its buffer does not read as a number.
        if (w.buffer.changed()) {
            auto n = w.buffer.number();
            if (!n) return std::nullopt;
            v.number = *n;
        }
        v.text = f.number_picture.show(v.number);
        return v;
    }
    // The blanking of invalid dates applies only to edited text, so an invalid date already in the
    // variable stays if it is not touched.
    if (w.buffer.changed()) {
        v.text = w.buffer.text();
        if (f.kind == Kind::Date && f.date_entry == DateEntry::EmptyWhenInvalid && !is_valid_date_text(v.text))
            v.text = std::string(kBlankDate);
    }
    return v;
}

// The working copy changes only once the value has been read and the check has passed; on failure
// the caller stays in the field.
bool Form::leave(Console& con, std::size_t i, const ReadOptions& options) {
    Working& w = work_[i];
    auto v = candidate(i);
    if (!v) {
        if (options.refused) options.refused(" Número inválido ! "_cp);
        w.buffer.to_start();
        return false;
    }
    if (fields_[i].check && !fields_[i].check(*v)) {
        // A rejected number is laid out again from the value just checked, while a rejected text
        // stays as typed; neither goes back to the old value.
        if (fields_[i].kind == Kind::Number) w.buffer.reset_number(v->number);
        else w.buffer.to_start();
        return false;
    }
    w.text = v->text;
    w.number = v->number;
    w.left = true;
    // Drawing takes the text from the working copy, so it must follow the assignments above.
    draw(con, i, con.attr(ColorSlot::Unselected));
    return true;
}

int Form::clicked_field(const Event& e) const {
    if (!e.is_click()) return -1;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        if (e.row == f.row && e.col >= f.col && e.col < f.col + width(f)) return static_cast<int>(i);
    }
    return -1;
}

// Applies editing keys to the buffer and reports movement for read() to carry out. A byte that
// fills the last position acts as Enter unless options.confirm is set; a refused byte simply
// stays.
Form::Move Form::edit(Console& con, EditBuffer& b, const Event& e, const ReadOptions& options) const {
    switch (e.key) {
        case Key::Char:
            if (b.type(e.ch, con.insert()) == EditBuffer::Typed::Filled && !options.confirm) return Move::Enter;
            return Move::Stay;
        case Key::Enter: return Move::Enter;
        case Key::Tab:
        case Key::Down: return Move::Down;
        case Key::ShiftTab:
        case Key::Up: return Move::Up;
        case Key::PgUp:
        case Key::PgDn: return Move::Finish;
        case Key::Esc: return Move::Escape;
        case Key::Left: b.left(); break;
        case Key::Right: b.right(); break;
        case Key::Home: b.home(); break;
        case Key::End: b.end(); break;
        case Key::Backspace: b.backspace(); break;
        case Key::Del: b.del(); break;
        case Key::CtrlU: b.undo(); break;
        case Key::Ins: con.set_insert(!con.insert()); break;
        default:
            if (clicked_field(e) >= 0) return Move::To;
            break;
    }
    return Move::Stay;
}

ReadResult Form::read(Console& con, const ReadOptions& options) {
    if (fields_.empty()) return ReadResult{};
    // Whatever ends the read (a check or a hot key may throw), the working copies go.
    struct Scope {
        Form& form;
        ~Scope() {
            // finish() has already emptied work_ on a normal end, but active_ is reset only here,
            // after finish() has used it for the result.
            form.work_.clear();
            form.active_ = -1;
        }
    } scope{*this};
    start(con, options);
    const int last = size() - 1;
    for (;;) {
        auto i = static_cast<std::size_t>(active_);
        EditBuffer& b = work_[i].buffer;
        con.say(fields_[i].row, fields_[i].col, b.display(), con.attr(ColorSlot::Enhanced));
        con.move_cursor(fields_[i].row, fields_[i].col + b.cursor());
        Event e = con.wait_key();
        Move move = edit(con, b, e, options);
        if (move == Move::Stay) continue;
        // Escape goes straight to finish(), so the field being edited is neither checked nor
        // stored in its working copy.
        if (move == Move::Escape) return finish(con, true, options);
        int target = move == Move::Up ? active_ - 1 : move == Move::To ? clicked_field(e) : active_ + 1;
        // Only Enter and Finish may run past the ends. With three fields, Enter on the last gives
        // target 3 and ends the read once leave() succeeds, while Down there, or Up on the first,
        // does nothing.
        if (move != Move::Finish && move != Move::Enter && (target < 0 || target > last)) continue;
        // A click on the active field leaves its buffer and cursor alone.
        if (target == active_) continue;
        if (!leave(con, i, options)) continue;
        if (move == Move::Finish || target > last) return finish(con, false, options);
        enter(target);
    }
}

void Form::start(Console& con, const ReadOptions& options) {
    work_.clear();
    for (const Field& f : fields_) {
        std::string text = f.kind == Kind::Number ? std::string() : *f.text_var;
        double number = f.kind == Kind::Number ? *f.number_var : 0.0;
        work_.push_back(Working{buffer_for(f, text, number), text, number, false});
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        // Delimiters take the column before the field and the one after it, so the layout must
        // keep both free.
        if (options.delimiters) {
            con.say(f.row, f.col - 1, std::string(1, options.delimiters->first));
            con.say(f.row, f.col + width(f), std::string(1, options.delimiters->second));
        }
        draw(con, i, con.attr(ColorSlot::Unselected));
    }
    enter(0);
}

// Rebuilding the buffer from the working copy makes the value on entry the one that undo()
// restores and changed() compares with. The field must exist, which the empty-form test in read()
// ensures for field 0.
void Form::enter(int field) {
    active_ = field;
    auto i = static_cast<std::size_t>(field);
    work_[i].buffer = buffer_for(fields_[i], work_[i].text, work_[i].number);
}

ReadResult Form::finish(Console& con, bool escaped, const ReadOptions& options) {
    ReadResult result{escaped, false, active_ + 1};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        const Working& w = work_[i];
        // On Escape a field is written only under LeftFields, and only if leave() has accepted it
        // at least once; edits since then are dropped.
        if (escaped && !(options.escape == EscapeKeeps::LeftFields && w.left)) continue;
        if (f.kind == Kind::Number) {
            // Each working copy overwrites its variable, so a value that a check writes straight
            // into a bound variable is lost when the read ends normally. updated compares with
            // what the variable holds at this moment.
            result.updated |= *f.number_var != w.number;
            *f.number_var = w.number;
        } else {
            result.updated |= *f.text_var != w.text;
            *f.text_var = w.text;
        }
    }
    // Emptying work_ first makes show() draw the variables, so after Escape the discarded entries
    // vanish from the screen.
    work_.clear();
    show(con);
    return result;
}

}  // namespace trq::platform
