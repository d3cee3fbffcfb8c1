/*
 * Reads the text files of a data directory into one DataSet. load_data picks a parser by file
 * name; the parsers share for_each_line, which strips comments and numbers the lines, and month_of
 * and number_of, which turn words into checked values. Level series are converted to monthly
 * percentages before they are stored, so the figures hold a single kind of value, while the wage
 * stays in levels. Bad input stops the load with a DataError, in most cases naming file and line.
 */
#include "tools/tabelas/data_files.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "indices/chain.h"
#include "platform/text/number.h"

namespace trq::tabelas {

namespace {

using indices::Col;
using indices::Primary;

// Ties a primary series to its file name and to the kind its header must declare; load_data
// refuses a file whose header says otherwise.
struct Named {
    Primary primary;
    std::string_view file;
    Kind kind;
};

constexpr std::array<Named, 25> kFiles = {{
    {Primary::Ortn, "ortn.txt", Kind::Level},        {Primary::Otn, "otn.txt", Kind::Level},
    {Primary::OtnProRata, "otn_pro_rata.txt", Kind::Level},
    {Primary::Ipc, "ipc_ibge.txt", Kind::Variation}, {Primary::CourtIpc, "ipc_stj.txt", Kind::Variation},
    {Primary::Btn, "btn.txt", Kind::Level},          {Primary::Tr, "tr.txt", Kind::Variation},
    {Primary::IgpDi, "igp_di.txt", Kind::Variation}, {Primary::IgpM, "igp_m.txt", Kind::Variation},
    {Primary::Inpc, "inpc.txt", Kind::Variation},    {Primary::Ipca, "ipca.txt", Kind::Variation},
    {Primary::IpcFgv, "ipc_fgv.txt", Kind::Variation}, {Primary::Incc, "incc.txt", Kind::Variation},
    {Primary::IpcFipe, "ipc_fipe.txt", Kind::Variation}, {Primary::Icv, "icv_dieese.txt", Kind::Variation},
    {Primary::Ipcr, "ipc_r.txt", Kind::Variation},   {Primary::Ufir, "ufir.txt", Kind::Level},
    {Primary::Irsm, "irsm.txt", Kind::Variation},    {Primary::Urv, "urv.txt", Kind::Level},
    {Primary::Selic, "selic.txt", Kind::Variation},  {Primary::IpcaE, "ipca_e.txt", Kind::Variation},
    {Primary::Tjlp, "tjlp.txt", Kind::Variation},    {Primary::Cdi, "cdi.txt", Kind::Variation},
    {Primary::Tbf, "tbf.txt", Kind::Variation},      {Primary::Savings, "poupanca.txt", Kind::Variation},
}};

constexpr std::string_view kWageFile = "salario_minimo.txt";
constexpr std::string_view kAnchorFile = "ancoras.txt";
constexpr std::string_view kCalendarFile = "calendario_ibge.txt";

// Carriage returns count as blanks too, because files are read in binary mode and may have CRLF
// line ends.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        // Trimming on every round lets columns be separated by several blanks or tabs: "1990-03
        // var   2.5" gives three words. The words are views into s, not copies.
        s = trim(s);
        if (s.empty()) return out;
        auto end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return out;
        s.remove_prefix(end);
    }
}

// One line of a data file, with its number for the messages.
struct Line {
    // The string views borrow from the text and name given to for_each_line, so a Line must not
    // outlive them.
    std::string_view file;
    int number;
    std::string_view text;      // without its comment
    std::string_view comment;   // after '#', when the line is a comment line

    [[noreturn]] void fail(std::string_view why) const {
        throw DataError(std::string(file) + ":" + std::to_string(number) + ": " + std::string(why));
    }
};

template <typename Each>
void for_each_line(std::string_view text, std::string_view file, Each each) {
    int number = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line needs no newline: without one the remainder becomes empty and the loop
        // ends after this line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        auto hash = raw.find('#');
        Line line{file, number, trim(raw.substr(0, hash)), {}};
        // Filled only when nothing stands before the '#', so a remark after a value cannot be
        // taken for a "tipo:" header.
        if (hash != std::string_view::npos && line.text.empty()) line.comment = trim(raw.substr(hash + 1));
        each(line);
    }
}

Month month_of(const Line& line, std::string_view s) {
    int y = 0, m = 0;
    bool ok = s.size() == 7 && s[4] == '-';
    if (ok) {
        auto ry = std::from_chars(s.data(), s.data() + 4, y);
        auto rm = std::from_chars(s.data() + 5, s.data() + 7, m);
        // The end pointers prove that all digits were consumed: for "19a4-05" the year stops at
        // the 'a' and the month is refused.
        ok = ry.ptr == s.data() + 4 && rm.ptr == s.data() + 7 && y >= 1900 && m >= 1 && m <= 12;
    }
    if (!ok) line.fail("mês inválido \"" + std::string(s) + "\" (use aaaa-mm)");
    return Month(y, m);
}

double number_of(const Line& line, std::string_view s) {
    double x = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    // The whole word must be used up, so "1,5" fails at the comma. from_chars also accepts "inf"
    // and "nan", hence the finiteness test.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(x))
        line.fail("número inválido \"" + std::string(s) + "\" (use ponto decimal)");
    return x;
}

// Returns nothing for an ordinary comment or an unknown kind, which leaves the kind found so far
// in force.
std::optional<Kind> kind_of(std::string_view comment) {
    constexpr std::string_view key = "tipo:";
    if (comment.substr(0, key.size()) != key) return std::nullopt;
    std::string_view v = trim(comment.substr(key.size()));
    if (v == "variação") return Kind::Variation;
    if (v == "nível") return Kind::Level;
    return std::nullopt;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": não foi possível ler o arquivo");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps months increasing, each once.
void add_month(const Line& line, std::map<Month, double>& to, Month m, double v) {
    // Comparing with the last key is enough because the map is sorted; the negated "less than"
    // refuses an equal month as well as an earlier one.
    if (!to.empty() && !(to.rbegin()->first < m)) line.fail("mês fora de ordem ou repetido: " + m.mm_yyyy());
    to.emplace(m, v);
}

std::map<Month, platform::Date> parse_calendar(std::string_view text, std::string_view file) {
    std::map<Month, platform::Date> out;
    for_each_line(text, file, [&](const Line& line) {
        auto w = words(line.text);
        if (w.empty()) return;
        if (w.size() != 2) line.fail("esperado \"aaaa-mm aaaa-mm-dd\"");
        Month ref = month_of(line, w[0]);
        std::string compact{w[1]};
        std::erase(compact, '-');
        // "2026-08-11" becomes "20260811". A word of another length is not parsed at all and ends
        // as an empty date, which the next check reports.
        platform::Date day = compact.size() == 8 ? platform::Date::parse_yyyymmdd(compact) : platform::Date{};
        if (day.empty()) line.fail("data inválida \"" + std::string(w[1]) + "\"");
        if (!out.empty() && !(out.rbegin()->first < ref)) line.fail("mês fora de ordem ou repetido");
        out.emplace(ref, day);
    });
    return out;
}

const Named* named(std::string_view file) {
    for (const Named& n : kFiles)
        if (n.file == file) return &n;
    return nullptr;
}

}  // namespace

SeriesFile parse_series(std::string_view text, std::string_view file) {
    SeriesFile s;
    std::optional<Kind> kind;
    for_each_line(text, file, [&](const Line& line) {
        if (auto k = kind_of(line.comment)) kind = k;
        auto w = words(line.text);
        if (w.empty()) return;
        if (!kind) line.fail("falta o cabeçalho \"# tipo: variação\" ou \"# tipo: nível\" antes dos valores");
        Month m = month_of(line, w[0]);
        // In a variation file a "var" line does not match here and falls through to the two-word
        // check, which refuses it.
        if (w.size() == 3 && w[1] == "var" && *kind == Kind::Level) {
            double v = number_of(line, w[2]);
            // At -100 % the factor 1 + v/100 is 0, and a chain multiplied by it would be wiped
            // out.
            if (!(v > -100.0)) line.fail("variação de -100 % ou menos");
            // Levels and "var" lines are ordered separately, so the last month of a unit can have
            // both a level and a variation.
            add_month(line, s.variations, m, v);
            return;
        }
        if (w.size() != 2) line.fail("esperado \"aaaa-mm valor\"");
        double v = number_of(line, w[1]);
        // Levels serve as divisors in monthly_variations, so zero must not get through.
        if (*kind == Kind::Level && !(v > 0.0)) line.fail("nível que não é positivo");
        if (*kind == Kind::Variation && !(v > -100.0)) line.fail("variação de -100 % ou menos");
        add_month(line, s.values, m, v);
    });
    // Catches a file with no header and no values, which the check inside the loop does not see.
    if (!kind) throw DataError(std::string(file) + ": falta o cabeçalho \"# tipo: ...\"");
    s.kind = *kind;
    return s;
}

std::map<Month, double> monthly_variations(const SeriesFile& s) {
    if (s.kind == Kind::Variation) return s.values;
    std::map<Month, double> out;
    for (auto it = s.values.begin(); it != s.values.end(); ++it) {
        auto next = std::next(it);
        // A variation needs two consecutive months, so the last level and a level before a gap
        // produce none.
        if (next == s.values.end() || next->first != it->first.plus(1)) continue;
        double divisor = indices::currency_divisor(next->first, indices::Reforms::SinceCruzeiroNovo);
        // With a divisor of 1000, levels 2000 and then 2.2 give 2.2 x 1000 / 2000 - 1 = 0.1, that
        // is 10 %. Without it the reform would look like a collapse of the unit.
        out[it->first] = platform::round_to((next->second * divisor / it->second - 1.0) * 100.0, 4);
    }
    // Comes after the computed values so that an explicit "var" line wins over them.
    for (const auto& [m, v] : s.variations) out[m] = v;
    return out;
}

std::vector<Anchor> parse_anchors(std::string_view text, std::string_view file) {
    std::vector<Anchor> out;
    for_each_line(text, file, [&](const Line& line) {
        auto w = words(line.text);
        if (w.empty()) return;
        if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "isolado"))
            line.fail("esperado \"COLUNA aaaa-mm valor [isolado]\"");
        auto col = indices::column_named(w[0]);
        bool chained = false;
        // Testing col first keeps an unknown column name from being dereferenced; it is refused
        // just below.
        for (const auto& s : indices::chained_series()) chained |= col && s.index == *col;
        if (!col || !(chained || *col == Col::JAM_3 || *col == Col::JAM_6))
            line.fail("\"" + std::string(w[0]) + "\" não é coluna de índice encadeado nem fator do FGTS");
        Anchor a{*col, month_of(line, w[1]), number_of(line, w[2]), w.size() == 4};
        if (!(a.value > 0.0)) line.fail("âncora que não é positiva");
        // Caught here, where the line is known; place_anchors would otherwise blame the chain for
        // the second value.
        for (const Anchor& b : out)
            if (b.column == a.column && b.month == a.month) line.fail("âncora repetida");
        out.push_back(a);
    });
    return out;
}

DataSet load_data(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) throw DataError(dir.string() + ": pasta de dados não encontrada");
    // The set sorts the names, so with several bad files the one reported does not depend on the
    // directory's listing order.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".txt") names.insert(e.path().filename().string());
    // Starts with empty maps, and a file that is absent leaves its part that way without an error.
    DataSet data;
    for (const std::string& name : names) {
        const std::string text = read_file(dir / name);
        if (const Named* n = named(name)) {
            SeriesFile s = parse_series(text, name);
            if (s.kind != n->kind)
                throw DataError(name + ": o tipo do arquivo deve ser " +
                                (n->kind == Kind::Level ? "\"nível\"" : "\"variação\""));
            // The slot is the enum value of the primary, the same index figures_of uses to read it
            // back.
            data.figures[static_cast<std::size_t>(n->primary)] = monthly_variations(s);
        } else if (name == kWageFile) {
            SeriesFile s = parse_series(text, name);
            if (s.kind != Kind::Level || !s.variations.empty())
                throw DataError(name + ": o salário mínimo é um arquivo de níveis, sem linhas \"var\"");
            // Kept as levels, since derive_month hands the wage of the next month on as an amount
            // and not as a percentage.
            data.wage = s.values;
        } else if (name == kAnchorFile) {
            data.anchors = parse_anchors(text, name);
        } else if (name == kCalendarFile) {
            data.releases = parse_calendar(text, name);
        } else {
            throw DataError(name + ": arquivo de dados desconhecido");
        }
    }
    return data;
}

std::string_view file_of(Primary p) {
    for (const Named& n : kFiles)
        if (n.primary == p) return n.file;
    return {};
}

}  // namespace trq::tabelas
