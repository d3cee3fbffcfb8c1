// One month of the index-table browse for each group of columns, and the headings over
// them. Variations show 4 decimals, indices 4 or 8, the minimum wage 2, all with a
// decimal comma and thousands points in the indices.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "indices/series_labels.h"
#include "indices/table_report.h"
#include "indices/ui/browse.h"
#include "indices/ui/browse_detail.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq::indices::detail {

using namespace platform::literals;

namespace {

// A number of the current record shown at a column.
struct Cell {
    int col;
    std::string_view field;
    int integers;
    int decimals;
    bool thousands;
};

constexpr Cell var(int col, std::string_view field) { return {col, field, 3, 4, false}; }
constexpr Cell ind4(int col, std::string_view field) { return {col, field, 6, 4, true}; }
constexpr Cell ind8(int col, std::string_view field) { return {col, field, 4, 8, true}; }

// A heading over a column: a text ending at the column's last place.
struct Heading {
    int end_col;
    std::string_view text;   // a literal, or the name of a display-name variable ("&NAME")
};

struct Group {
    std::array<Cell, 6> cells;
    std::size_t count;
    std::array<Heading, 6> headings;
};

// Three pairs of variation and index: 11 and 20, 34 and 43, 57 and 66.
constexpr Group three_pairs(std::array<std::string_view, 6> f, std::array<std::string_view, 3> names) {
    return {{var(11, f[0]), ind4(20, f[1]), var(34, f[2]), ind4(43, f[3]), var(57, f[4]), ind4(66, f[5])},
            6,
            {Heading{18, "mês %"}, {31, names[0]}, {41, "mês %"}, {54, names[1]}, {64, "mês %"}, {77, names[2]}}};
}

constexpr std::array<Group, 11> kGroups{{
    three_pairs({"MENS_TR", "BTN_TR", "MENS_IGP", "INDICE2", "MENS_IGPM", "INDICE3"},
                {"&MINDICEN1", "&MINDICEN2", "&MINDICEN3"}),
    three_pairs({"MENS_INPC", "INDICE4", "MENS_IPCA", "INDICE5", "MENS_IPC", "IPC_FGV"},
                {"&MINDICEN4", "&MINDICEN5", "&MINDICEN6"}),
    three_pairs({"MENS_INCC", "INCC", "MENS_IPCFI", "IPC_FIPE", "MENS_ICV", "ICV_DIEESE"},
                {"&MINDICEN7", "&MINDICEN8", "&MINDICEN9"}),
    {{Cell{26, "M_BTN_IPCR", 4, 4, false}, ind4(36, "BTN_TRIPCR")}, 2, {}},
    {{Cell{26, "M_BTN_IPC2", 4, 4, false}, ind4(36, "BTN_TRIPC2")}, 2, {}},
    {{var(11, "VAR_TRAB"), ind8(20, "IND_TRAB"), Cell{40, "IND_SM", 8, 2, true}},
     3,
     {Heading{18, "mês %"}, {33, "&MINDICE11"}, {52, "&MINDICE12"}}},
    {{var(18, "VAR_J_FED"), ind8(27, "IND_J_FED"), var(52, "VAR_J_FED2"), ind4(61, "IND_J_FED2")},
     4,
     {Heading{25, "mês %"}, {40, "&SELIC"}, {59, "mês %"}, {72, "&MINDICE14"}}},
    {{var(18, "VAR_J_FED3"), ind4(27, "IND_J_FED3"), var(52, "VAR_J_FED4"), ind4(61, "IND_J_FED4")},
     4,
     {Heading{25, "mês %"}, {38, "&MINDICE15"}, {59, "mês %"}, {72, "&MINDICE16"}}},
    {{var(11, "VAR_POUP"), ind8(20, "IND_POUP"), var(40, "VAR_TAASP"), ind4(49, "IND_TAASP")},
     4,
     {Heading{18, "mês %"}, {33, "&MINDICE18"}, {47, "mês %"}, {60, "&MINDICE19"}}},
    three_pairs({"VAR_TJLP", "IND_TJLP", "VAR_CDI", "IND_CDI", "VAR_TBF", "IND_TBF"},
                {"&MINDICE20", "&MINDICE21", "&MINDICE22"}),
    {{Cell{26, "VAR_APADEC", 4, 4, false}, ind4(36, "IND_APADEC")}, 2, {}},
}};

bool mixed_group(int g) { return g == 4 || g == 5 || g == 11; }

double number_of(const platform::Table& t, std::string_view field) {
    const auto id = t.find_field(field);
    return id ? t.get_number(*id) : 0.0;
}

std::optional<Month> month_of(const platform::Table& t) {
    if (t.eof()) return std::nullopt;
    return Month::parse_yyyymm(t.get_text(fld::ANO_C) + t.get_text(fld::MES_C));
}

std::string heading_text(const Publics& pub, std::string_view h) {
    if (h.empty() || h.front() != '&') return platform::cp850(h);
    if (h == "&SELIC") return platform::rtrim(pub.MINDICE13) + (platform::equals_lit(pub.TX_SELIC, "S") ? "-SIMP" : "-COMP");
    return platform::rtrim(pub.text_of(h.substr(1)).value_or(""));
}

// "  IGP %  INPC %" shows over the rows from 07/1995, where the two means are shown.
constexpr std::string_view kMeanHeads = "  IGP %  INPC %";

void mixed_extras(Program& p, int row, int group, Month m, const platform::Table& t, std::string_view colour) {
    const bool means = m > Month(1995, 6);
    if (means) {
        p.con.say(row, 11, report_number(number_of(t, "MENS_IGP"), 3, 2, false), colour);
        p.con.say(row, 19, report_number(number_of(t, "MENS_INPC"), 3, 2, false), colour);
    }
    p.con.say(row, 50, mixed_series_label(group, m, trq::index_options(p.pub)), colour);
    // The heading part over the two means follows the row drawn last.
    const std::string heading_colour = platform::equals_lit(p.pub.COR_FUNDO, "0") ? "n/w" : "n/bg";
    p.con.say(3, 10, means ? std::string(kMeanHeads) : std::string(kMeanHeads.size(), ' '), heading_colour);
}

void status_row(Program& p, const platform::Table& t) {
    p.con.say(23, 0, std::string(80, ' '), "w/b");
    p.con.say(23, 5, "<Esc> = Sair", "w/b");
    const std::string counts = platform::pad_left(std::to_string(t.recno()), 5) + "/" +
                               platform::pad_left(std::to_string(t.record_count()), 5);
    p.con.say(23, 65, counts, "w/b");
}

}  // namespace

void draw_headings(Program& p, MonthHeading month, bool reached_with_left) {
    const int g = std::clamp(p.pub.COLUNA, kFirstGroup, kLastGroup);
    const std::string colour = platform::equals_lit(p.pub.COR_FUNDO, "0") ? "n/w" : "n/bg";
    p.con.say(3, 0, std::string(80, ' '), colour);
    if (month == MonthHeading::Opening) p.con.say(3, 0, " Mês/Ano"_cp, colour);
    else p.con.say(3, 1, "MES/ANO", colour);
    if (mixed_group(g)) {
        std::string_view line = "  IGP %  INPC %     mes %       INDICE    (MISTO SEM EXPURGOS)";
        if (g == 5) line = "  IGP %  INPC %     mes %       INDICE    (MISTO COM EXPURGOS)";
        if (g == 11) {
            line = reached_with_left ? "  IGP %  INPC %     mes %       INDICE    (ORTN/OTN/IPC/IPCr/)"
                                     : "  IGP %  INPC %     mes %       INDICE (ORTN/OTN/IPC/INPC/IPCr/média)"_cp;
        }
        p.con.say(3, 10, line, colour);
        return;
    }
    // A name longer than its column starts one blank after the heading before it, so it
    // never covers that heading ("mês %" beside a 16-character Selic name).
    const Group& group = kGroups[static_cast<std::size_t>(g - 1)];
    int free_from = 0;
    for (std::size_t i = 0; i < group.count; ++i) {
        const std::string text = heading_text(p.pub, group.headings[i].text);
        const int col = std::max(group.headings[i].end_col + 1 - static_cast<int>(text.size()), free_from);
        p.con.say(3, col, text, colour);
        free_from = col + static_cast<int>(text.size()) + 1;
    }
}

void draw_month_row(Program& p, int row, std::string_view colour) {
    const platform::Table& t = p.db.area(area::TABELAS);
    const int g = std::clamp(p.pub.COLUNA, kFirstGroup, kLastGroup);
    p.con.say(row, 0, std::string(80, ' '), colour);
    if (const auto m = month_of(t)) {
        p.con.say(row, 2, slashed_month(*m), colour);
        p.con.say(row, 10, "│"_cp, colour);
        const Group& group = kGroups[static_cast<std::size_t>(g - 1)];
        for (std::size_t i = 0; i < group.count; ++i) {
            const Cell& c = group.cells[i];
            p.con.say(row, c.col, report_number(number_of(t, c.field), c.integers, c.decimals, c.thousands), colour);
        }
        if (mixed_group(g)) mixed_extras(p, row, g, *m, t, colour);
        if (g == 7 || g == 8) {
            p.con.say(row, 12, federal_series_label(g == 7 ? 'D' : 'F', *m), colour);
            p.con.say(row, 45, federal_series_label(g == 7 ? 'E' : 'G', *m), colour);
        }
    }
    status_row(p, t);
}

}  // namespace trq::indices::detail

namespace trq {

void DADOS9C(Program& p, int row) { indices::detail::draw_month_row(p, row, p.con.color()); }

}  // namespace trq
