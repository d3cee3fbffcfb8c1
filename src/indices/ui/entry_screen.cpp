#include "indices/ui/entry_screen.h"

#include <array>
#include <optional>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"

namespace trq::indices::detail {

namespace {

using namespace platform::literals;
using platform::NumberPicture;

// Where the index of m and of m+1 of a series stand, and how they are shown.
enum class Shape {
    Wide,    // codes 1-9: 7 integer digits, 4 decimals, m at column 38, m+1 at 59
    Selic,   // code D: 4 integer digits, 8 decimals, at 42 and 63
    Short,   // codes E, L, M, N: 4 integer digits, 4 decimals, at 42 and 63
};

struct Line {
    int row;
    char code;
    double TypedEntry::*typed;
    Shape shape;
};

// The typed series in the order of the rows; the wage has row 17.
constexpr std::array<Line, 14> kLines{{
    {6, '1', &TypedEntry::tr, Shape::Wide},          {7, '2', &TypedEntry::igp_di, Shape::Wide},
    {8, '3', &TypedEntry::igp_m, Shape::Wide},       {9, '4', &TypedEntry::inpc, Shape::Wide},
    {10, '5', &TypedEntry::ipca, Shape::Wide},       {11, '6', &TypedEntry::ipc_fgv, Shape::Wide},
    {12, '7', &TypedEntry::incc, Shape::Wide},       {13, '8', &TypedEntry::ipc_fipe, Shape::Wide},
    {14, '9', &TypedEntry::icv, Shape::Wide},        {15, 'D', &TypedEntry::selic, Shape::Selic},
    {16, 'E', &TypedEntry::ipca_e, Shape::Short},    {18, 'L', &TypedEntry::tjlp, Shape::Short},
    {19, 'M', &TypedEntry::cdi, Shape::Short},       {20, 'N', &TypedEntry::tbf, Shape::Short},
}};
constexpr int kWageRow = 17;
constexpr std::string_view kWagePicture = "99,999,999.99";

std::string_view picture(Shape s) {
    switch (s) {
        case Shape::Wide: return "9,999,999.9999";
        case Shape::Selic: return "9,999.99999999";
        case Shape::Short: break;
    }
    return "9,999.9999";
}
int column_of_m(Shape s) { return s == Shape::Wide ? 38 : 42; }
int column_of_next(Shape s) { return s == Shape::Wide ? 59 : 63; }

const Line* line_of(char code) {
    for (const Line& l : kLines)
        if (l.code == code) return &l;
    return nullptr;
}

std::string box_color(const Program& p) { return "n+/w" + p.pub.BRILHO; }

std::string series_name(const Program& p, const Line& l) {
    std::string name = platform::rtrim(p.pub.display_name(*catalog_by_code(l.code)));
    if (l.code == 'D') name += platform::equals_lit(p.pub.TX_SELIC, "S") ? "-SIMP" : "-COMP";
    return name;
}

// The single frame over rows 3-22 with the rule under the headings and the three
// column rules, joined where they cross.
void draw_frame(Program& p, const std::string& color) {
    const platform::Attr attr = platform::parse_colors(color)[platform::ColorSlot::Standard];
    p.con.fill(3, 1, 22, 78, ' ', attr);
    p.con.frame(3, 1, 22, 78, platform::kSingleFrame, attr);
    p.con.fill(5, 2, 5, 77, 0xC4, attr);
    p.con.fill(5, 1, 5, 1, 0xC3, attr);
    p.con.fill(5, 78, 5, 78, 0xB4, attr);
    for (int col : {20, 34, 57}) {
        p.con.fill(4, col, 21, col, 0xB3, attr);
        p.con.fill(3, col, 3, col, 0xC2, attr);
        p.con.fill(5, col, 5, col, 0xC5, attr);
        p.con.fill(22, col, 22, col, 0xC1, attr);
    }
    for (int row = 6; row <= 20; ++row) {
        const int col = row == kWageRow ? 58 : 21;
        p.con.fill(row, col, row, col, 0x10, attr);
    }
}

void draw_titles(Program& p, const MonthRow& row) {
    const Month next = row.month.plus(1);
    const std::string title = "w+/r" + p.pub.BRILHO;
    p.con.say(1, 0, std::string(80, ' '), title);
    p.con.say(1, 10, std::string("Cadastramento/Alteração da Variação/Inflação do mês "_cp) + slashed(row.month) + " (*)",
              title);
    p.con.say(2, 10, std::string("e  Cadastramento/Alteração do Salário Mínimo do mês "_cp) + slashed(next), title);
}

void draw_headings(Program& p, const MonthRow& row, const std::string& color) {
    p.con.say(4, 12, "Espécie"_cp, color);
    p.con.say(4, 22, "(*)", color);
    p.con.say(4, 28, "mês %"_cp, color);
    p.con.say(4, 37, "Indice:", color);
    p.con.say(4, 45, slashed(row.month), color);
    p.con.say(4, 58, "Indice:", color);
    p.con.say(4, 66, slashed(row.month.plus(1)), color);
}

void draw_rows(Program& p, const MonthRow& row, const std::string& color) {
    for (const Line& l : kLines) {
        const std::string name = series_name(p, l);
        p.con.say(l.row, 19 - static_cast<int>(name.size()), name, color);
        p.con.say(l.row, column_of_m(l.shape), platform::picture_text(row[series(l.code).index], picture(l.shape)),
                  color);
    }
    p.con.say(kWageRow, 2, p.pub.MINDICE99 + " " + slashed(row.month.plus(1)), color);
    p.con.say(kWageRow, 39, platform::picture_text(row[Col::IND_SM], kWagePicture), color);
}

// The TR takes 4 integer places, every other variation 2; a minus sign takes one of them.
NumberPicture typed_picture(char code) {
    return NumberPicture::digits(code == '1' ? 4 : 2, 4, NumberPicture::Negative);
}
int typed_column(char code) { return code == '1' ? 24 : 26; }
NumberPicture wage_field() { return NumberPicture::digits(8, 2, NumberPicture::Thousands); }

}  // namespace

std::string slashed(Month m) { return platform::zero_pad(m.month(), 2) + "/" + platform::zero_pad(m.year(), 4); }

void draw_entry_screen(Program& p, const MonthRow& row, const TypedEntry& typed) {
    const std::string color = box_color(p);
    draw_titles(p, row);
    draw_frame(p, color);
    draw_headings(p, row, color);
    draw_rows(p, row, color);
    for (const Line& l : kLines) p.con.say(l.row, typed_column(l.code), typed_picture(l.code).show(typed.*l.typed));
    p.con.say(kWageRow, 60, wage_field().show(typed.wage_next));
    p.pub.MENS = std::string("Os índices do mês "_cp) + slashed(row.month.plus(1)) +
                 std::string(" serão calculados automaticamente ..."_cp);
    MENSAGEM(p);
}

bool read_entry(Program& p, TypedEntry& typed) {
    platform::Form form;
    for (const Line& l : kLines) {
        if (l.row == kWageRow + 1) form.number(kWageRow, 60, typed.wage_next, wage_field());
        form.number(l.row, typed_column(l.code), typed.*l.typed, typed_picture(l.code));
    }
    p.con.set_cursor(platform::CursorShape::Normal);
    const auto read = form.read(p.con);
    p.con.set_cursor(platform::CursorShape::Off);
    return !read.escaped;
}

void show_next_index(Program& p, char code, const MonthRow& next) {
    const Line* l = line_of(code);
    if (!l) return;
    p.con.say(l->row, column_of_next(l->shape), platform::picture_text(next[series(code).index], picture(l->shape)),
              box_color(p));
}

}  // namespace trq::indices::detail
