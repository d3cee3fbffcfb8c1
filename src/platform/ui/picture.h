// Picture masks of the data-entry fields. A text picture is a template of one
// character per position; a numeric picture says where the digits, the thousands
// separators and the decimal point stand and how the number is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trq::platform {

/// What one position of a field accepts.
enum class Slot : unsigned char {
    Literal,     // a fixed character of the template; the cursor skips it
    Digit,       // text '9': a digit
    DigitSign,   // text '#': a digit, a blank, '+' or '-'
    Letter,      // text 'A': a letter (accented letters included)
    Alnum,       // text 'N': a letter or a digit
    Any,         // text 'X': any character
    Upper,       // text '!': any character, letters upper-cased
    IntDigit,    // number: an integer place; the minus sign, when allowed, takes one
    FracDigit,   // number: a decimal place
    Separator,   // number: a thousands separator, shown between integer digits only
    Point,       // number: the decimal point
};

[[nodiscard]] inline bool is_editable(Slot s) { return s != Slot::Literal && s != Slot::Separator && s != Slot::Point; }

/// A text picture: '9' digit, '#' digit/blank/sign, 'A' letter, 'N' letter or digit,
/// 'X' any character, '!' any character with letters upper-cased; every other
/// character is a literal that stands in the value ("99.99.9999" keeps its points,
/// "9999-99" its hyphen). A leading "@!" (alone, or followed by a blank and a
/// template) upper-cases every letter typed.
struct TextPicture {
    std::string tmpl;
    bool upper = false;

    /// Parses a picture; "@!" alone needs `width` for its free positions. Throws
    /// std::invalid_argument for an empty template.
    [[nodiscard]] static TextPicture parse(std::string_view picture, int width = 0);
    /// `width` free characters ('X'), upper-cased when `upper`.
    [[nodiscard]] static TextPicture free(int width, bool upper = false);
    [[nodiscard]] int width() const { return static_cast<int>(tmpl.size()); }
    [[nodiscard]] std::vector<Slot> slots() const;
    /// The value as the field holds it: literals in their places, the other
    /// positions from `value` by position, blanks past its end.
    [[nodiscard]] std::string fit(std::string_view value) const;
};

/// A numeric picture. Syntax: optional functions "@" + letters + one blank, then the
/// template. Functions: 'E' shows the number the Brazilian way (decimal comma,
/// thousands points), '-' accepts negative values. Template: '9' a digit place,
/// ',' a thousands separator (integer part only), '.' the decimal point (at most
/// one), any other character a literal ("%"). So "@E- 999,999,999,999.99" shows
/// -1234567.89 as "   -1.234.567,89", and "@E 99.9999%" shows 12.5 as "12,5000%".
struct NumberPicture {
    std::string tmpl;
    bool brazilian = false;
    bool negative = false;

    /// Throws std::invalid_argument for a picture outside the syntax above.
    [[nodiscard]] static NumberPicture parse(std::string_view picture);
    /// Options of digits(), or-ed together.
    enum Flags : unsigned {
        Thousands = 1u,      // a separator between groups of three integer digits
        Negative = 2u,       // a minus sign may be typed; it takes one integer place
        PointDecimal = 4u,   // shown with a decimal point instead of the Brazilian comma
    };
    /// `integers` integer and `decimals` decimal places, then `suffix` ("%"); shown
    /// the Brazilian way unless PointDecimal: digits(12, 2, Thousands | Negative).
    [[nodiscard]] static NumberPicture digits(int integers, int decimals, unsigned flags = 0, std::string_view suffix = {});

    [[nodiscard]] int width() const { return static_cast<int>(tmpl.size()); }
    [[nodiscard]] int integers() const;
    [[nodiscard]] int decimals() const;
    [[nodiscard]] std::vector<Slot> slots() const;
    /// The value as the field shows it (asterisks when it does not fit).
    [[nodiscard]] std::string show(double value) const;
    /// The thousands separator and the decimal point as shown.
    [[nodiscard]] char separator_char() const { return brazilian ? '.' : ','; }
    [[nodiscard]] char point_char() const { return brazilian ? ',' : '.'; }
};

}  // namespace trq::platform
