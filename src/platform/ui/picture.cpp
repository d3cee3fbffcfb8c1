/*
 * Turns picture strings into templates and templates into one Slot per character. Text and numeric
 * pictures are kept apart because the same character can differ between them: a point is a literal
 * in a text picture but the decimal point in a numeric one. parse() rejects malformed input by
 * throwing, while slots(), fit() and show() work from the stored template. Numeric templates are
 * always stored with ',' for thousands and '.' for decimals; the Brazilian form is a flag applied
 * on display.
 */
#include "platform/ui/picture.h"

#include <stdexcept>

#include "platform/text/number.h"

namespace trq::platform {

namespace {

// Case matters: a lower-case 'x' or 'a' is a literal, not a slot.
Slot text_slot(char c) {
    switch (c) {
        case '9': return Slot::Digit;
        case '#': return Slot::DigitSign;
        case 'A': return Slot::Letter;
        case 'N': return Slot::Alnum;
        case 'X': return Slot::Any;
        case '!': return Slot::Upper;
        default: return Slot::Literal;
    }
}

[[noreturn]] void bad_picture(std::string_view picture, const char* why) {
    throw std::invalid_argument("máscara numérica \"" + std::string(picture) + "\": " + why);
}

void check_template(std::string_view picture, std::string_view t) {
    if (t.empty()) bad_picture(picture, "sem modelo");
    auto point = t.find('.');
    if (point != std::string_view::npos && t.find('.', point + 1) != std::string_view::npos)
        bad_picture(picture, "mais de um ponto decimal");
    if (t.find('9') == std::string_view::npos) bad_picture(picture, "sem dígitos");
    auto comma = t.find(',');
    // The search starts at the point, so "999,999.99" passes and "999.99,9" is refused.
    if (comma != std::string_view::npos && point != std::string_view::npos && t.find(',', point) != std::string_view::npos)
        bad_picture(picture, "separador de milhar depois do ponto decimal");
}

}  // namespace

TextPicture TextPicture::parse(std::string_view picture, int width) {
    TextPicture p;
    if (picture.substr(0, 2) == "@!") {
        p.upper = true;
        picture.remove_prefix(2);
        // Only one blank is dropped; further blanks belong to the template and become literals.
        if (!picture.empty() && picture.front() == ' ') picture.remove_prefix(1);
    }
    if (picture.empty()) {
        if (width <= 0) throw std::invalid_argument("máscara de texto sem modelo nem largura");
        // The width counts only here; a written template sets its own length. Upper-casing stays
        // in the flag, since the slots are plain 'X'.
        p.tmpl.assign(static_cast<std::size_t>(width), 'X');
    } else {
        p.tmpl = std::string(picture);
    }
    return p;
}

TextPicture TextPicture::free(int width, bool upper) {
    if (width <= 0) throw std::invalid_argument("campo de texto de largura " + std::to_string(width));
    return TextPicture{std::string(static_cast<std::size_t>(width), 'X'), upper};
}

std::vector<Slot> TextPicture::slots() const {
    std::vector<Slot> s;
    s.reserve(tmpl.size());
    for (char c : tmpl) s.push_back(text_slot(c));
    return s;
}

// Goes strictly by position, so a value is expected to carry its literals too. With "99.99.9999",
// "31-12-2024" gives "31.12.2024", but "3112" gives "31.2 .    ": its third character falls under
// the point and is lost.
std::string TextPicture::fit(std::string_view value) const {
    std::string out(tmpl.size(), ' ');
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (text_slot(tmpl[i]) == Slot::Literal) out[i] = tmpl[i];
        else if (i < value.size()) out[i] = value[i];
    }
    return out;
}

NumberPicture NumberPicture::parse(std::string_view picture) {
    NumberPicture p;
    std::string_view t = picture;
    if (!t.empty() && t.front() == '@') {
        auto blank = t.find(' ');
        if (blank == std::string_view::npos) bad_picture(picture, "funções sem o modelo");
        // Takes the characters between '@' and the blank: for "@E- 999" the blank is at 3, which
        // leaves "E-".
        for (char f : t.substr(1, blank - 1)) {
            if (f == 'E') p.brazilian = true;
            else if (f == '-') p.negative = true;
            else bad_picture(picture, "função desconhecida");
        }
        t.remove_prefix(blank + 1);
    }
    check_template(picture, t);
    p.tmpl = std::string(t);
    return p;
}

NumberPicture NumberPicture::digits(int integers, int decimals, unsigned flags, std::string_view suffix) {
    if (integers < 1 || decimals < 0) throw std::invalid_argument("máscara numérica sem casas inteiras");
    NumberPicture p;
    // Brazilian display is the default here, whereas parse() needs an explicit 'E'.
    p.brazilian = (flags & PointDecimal) == 0;
    p.negative = (flags & Negative) != 0;
    for (int i = 0; i < integers; ++i) {
        // A separator goes in wherever a multiple of three digits is still to come: seven integers
        // give "9,999,999". The i > 0 test stops six from starting with a comma.
        if ((flags & Thousands) != 0 && i > 0 && (integers - i) % 3 == 0) p.tmpl += ',';
        p.tmpl += '9';
    }
    if (decimals > 0) p.tmpl += '.' + std::string(static_cast<std::size_t>(decimals), '9');
    p.tmpl += suffix;
    return p;
}

int NumberPicture::integers() const { return picture_digits(tmpl).integers; }
int NumberPicture::decimals() const { return picture_digits(tmpl).decimals; }

std::vector<Slot> NumberPicture::slots() const {
    std::vector<Slot> s;
    s.reserve(tmpl.size());
    // The same '9' is an integer place before the point and a decimal place after it: "9,999.99%"
    // yields digit, separator, three digits, point, two decimals, literal.
    bool after_point = false;
    for (char c : tmpl) {
        if (c == '.') {
            s.push_back(Slot::Point);
            after_point = true;
        } else if (c == '9') {
            s.push_back(after_point ? Slot::FracDigit : Slot::IntDigit);
        } else if (c == ',' && !after_point) {
            s.push_back(Slot::Separator);
        } else {
            s.push_back(Slot::Literal);
        }
    }
    return s;
}

std::string NumberPicture::show(double value) const { return picture_text(value, tmpl, brazilian); }

}  // namespace trq::platform
