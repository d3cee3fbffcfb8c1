// The printed index table: the series and the two months asked on the screen, then the
// report file written month by month.
#include "indices/ui/table_print.h"

#include <optional>

#include "indices/ui/table_print_detail.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"

namespace trq {

using namespace platform::literals;
using namespace indices::detail;
using platform::Key;
using platform::Month;

namespace {

// A series has values from 1944 at the earliest; no month before can be asked.
constexpr int kFirstYear = 1944;

void centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

void notice2(Program& p, std::string_view line1, std::string_view line2) {
    p.pub.TEXTO = std::string(line1);
    p.pub.TEXTO2 = std::string(line2);
    MENS9(p);
}

// "tab" and the series' letter in the index menu; the exclusive series (keys F2 to F5)
// take the digits 1 to 4.
std::string file_prefix(const CatalogEntry* e) {
    if (!e) return "tab-";
    // The digit is the key's second character lowered by one in its character code, so "F3" gives
    // "tab2"; the size test keeps `key[1]` inside the key.
    if (e->exclusive && e->key.size() == 2) return "tab" + std::string(1, static_cast<char>(e->key[1] - 1));
    return "tab" + std::string(e->key);
}

// The two numbers as they were typed, not yet checked: a month of 45 can stand here, so the
// callers test the range before they build a `Month`.
struct Typed {
    int month = 0, year = 0;
};

// One "mm.yyyy" field; nothing after Esc.
std::optional<Typed> read_month(Program& p, int row, std::string_view label, std::string_view message, Month proposed) {
    p.pub.MENS = std::string(message);
    MENSAGEM(p);
    p.con.say(row, 34, label);
    std::string text = proposed.mm_yyyy();
    platform::Form form;
    form.text(row, 42, text, "99.9999");
    if (form.read(p.con).escaped) return std::nullopt;
    // Cut by position from the "99.9999" picture: "03.1998" gives 3 from its first two characters
    // and 1998 from the four that start at the fourth.
    return Typed{static_cast<int>(platform::leading_value(text.substr(0, 2))),
                 static_cast<int>(platform::leading_value(platform::substr1(text, 4, 4)))};
}

// Asks until a month fits or Esc is typed. An impossible month or a year before `kFirstYear` asks
// again without a message, a month before the coverage is raised to its first month, and one at or
// after the last covered month is refused. The month returned is thus strictly before
// `covered_last`, which leaves `ask_final_month` at least one month to accept.
std::optional<Month> ask_first_month(Program& p, Month covered_first, Month covered_last) {
    for (;;) {
        const auto typed = read_month(p, 10, "InÍcio:"_cp, "Informe o Mês e o Ano inicial.   <ENTER> Confirma a data sugerida."_cp,
                                      covered_first);
        if (!typed) return std::nullopt;
        if (typed->month < 1 || typed->month > 12 || typed->year < kFirstYear) continue;
        Month m(typed->year, typed->month);
        if (m < covered_first) {
            notice2(p, " Não há Índice para o mês solicitado !"_cp, " O início será alterado para o primeiro Indice cadastrado..."_cp);
            m = covered_first;
        }
        if (m >= covered_last) {
            AVISO(p, std::string(" O mês inicial deverá ser anterior a "_cp) + covered_last.mm_yyyy() + " ! ");
            continue;
        }
        // Shown again because the month taken may be the raised one and not the one typed.
        p.con.say(10, 42, m.mm_yyyy());
        return m;
    }
}

// Returns a month after `first` and not after `covered_last`; Esc gives nothing.
std::optional<Month> ask_final_month(Program& p, Month first, Month covered_last) {
    for (;;) {
        const auto typed =
            read_month(p, 12, "Até...:"_cp, "Informe o Mês e o Ano final.  <ENTER> Confirma a data sugerida."_cp, covered_last);
        if (!typed) return std::nullopt;
        Month m = covered_last;
        // A month below 1 keeps `covered_last` as the answer, whatever the year says; only a month
        // from 1 on is checked and used.
        if (typed->month >= 1) {
            if (typed->month > 12 || typed->year < kFirstYear) continue;
            m = Month(typed->year, typed->month);
        }
        // Tested before the cut to `covered_last`. The cut cannot bring the month back to `first`,
        // since `ask_first_month` returns only months before `covered_last`.
        if (m <= first) {
            AVISO(p, " O data final devera ser posterior a data inicial !");
            continue;
        }
        if (m > covered_last) {
            notice2(p, " Não há Índice para o mês solicitado !"_cp, " O término será alterado para o último Índice cadastrado..."_cp);
            m = covered_last;
        }
        p.con.say(12, 42, m.mm_yyyy());
        return m;
    }
}

// The covered months of the chosen series from its covered days; nothing for a series
// without values (dates shorter than 5 characters).
std::optional<std::pair<Month, Month>> covered_months(const Publics& v) {
    // `MDATA4` holds the first covered day and `MDATA3` the last one. The month is the seven
    // characters from position 4, so "01.03.1990" gives "03.1990".
    if (platform::trim(v.MDATA4).size() < 5 || platform::trim(v.MDATA3).size() < 5) return std::nullopt;
    const auto first = Month::parse_mm_yyyy(platform::substr1(v.MDATA4, 4, 7));
    const auto last = Month::parse_mm_yyyy(platform::substr1(v.MDATA3, 4, 7));
    if (!first || !last) return std::nullopt;
    return std::pair{*first, *last};
}

// Steps 1 to 6: the series, the file and the two months; false when abandoned.
bool choose(Program& p, Month& first, Month& final_month) {
    // `first` and `final_month` are written only on the way to true; after false they hold no
    // choice and the caller must not use them.
    auto& v = p.pub;
    p.con.clear(2, 0, 22, 79);
    centred(p, 3, "GERAR ARQUIVO DA TABELA DE INDICES");
    SELEIND(p);
    if (v.OP2 == 0 || p.con.last_key().key == Key::Esc) return false;
    series_area(p, index_code(v));
    centred(p, 5, platform::rtrim(v.MINDICE) + std::string(" disponível de "_cp) + platform::substr1(v.MDATA4, 4, 7) + " a " +
                      platform::substr1(v.MDATA3, 4, 7));
    const auto covered = covered_months(v);
    if (!covered) {
        AVISO(p, " Tabela não cadastrada ! "_cp);
        return false;
    }
    set_report_name(p, numbered_report_name(p.env.dir, file_prefix(catalog_by_code(index_code(v))), "rtf"));
    centred(p, 7, "Nome do Arquivo: " + v.ARQ2);
    TESTE2(p);
    // `TABAUT3` sets `SAI2` to "N" before calling, so any other value after `TESTE2` means that
    // this file cannot be written.
    if (!platform::equals_lit(v.SAI2, "N")) return false;
    const auto from = ask_first_month(p, covered->first, covered->second);
    // Esc at the first month skips the second question, and the single test below covers both.
    const auto to = from ? ask_final_month(p, *from, covered->second) : std::nullopt;
    if (!to) return false;
    first = *from;
    final_month = *to;
    return true;
}

indices::BodyLayout body_layout(char code) {
    const CatalogEntry* e = catalog_by_code(code);
    return e && e->exclusive ? indices::BodyLayout::Exclusive : indices::BodyLayout::Standard;
}

// Step 10: the months from the current record to the final month; false after Esc.
bool write_months(Program& p, Month final_month, SelicFactor& selic, const indices::IndexColumn& column) {
    // Starts at the record where the caller left the table, which must be the first month in month
    // order. Stops at the end of the table, at a record without a valid month or past
    // `final_month`.
    auto& v = p.pub;
    platform::Table& t = p.db.current();
    const char code = index_code(v);
    // `month_line` hands this on to the Selic factor and then replaces it with the current month's
    // variation, so it must live across the whole loop.
    double variation_before = 0.0;
    for (; !t.eof(); t.skip(1)) {
        const auto m = record_month(t);
        if (!m || *m > final_month) break;
        if (v.OP41 == 3) CABEC30B(p);
        print_line(p, month_line(p, code, body_layout(code), column, indices::CurrencyBounds::PrintedTable, selic,
                                 variation_before));
        if (escape_typed(p)) return false;
        // One count per month line. The header leaves `CONT2` at 17, so with `MLIMITE` 72 the 56th
        // month brings it to 73 and the next page is opened.
        ++v.CONT2;
        if (v.OP41 == 3) CABEC30B(p);
    }
    return true;
}

}  // namespace

// The order of the steps matters: the public variables that `POS_IND` and the page header read are
// set first, the table is placed on the first month after the last call that moves it, and the
// writer is made only when that month was found.
void TABAUT3(Program& p) {
    auto& v = p.pub;
    // Above both values of `MLIMITE` (72 and 78), so the first `CABEC30B` prints its header
    // without a condition of its own.
    v.CONT2 = 80;
    v.MFOLHA = 0;
    v.MFOLHA2 = 0;
    v.SAI2 = "N";
    v.MINDICE16 = "PREVIDENC.  ";
    Month first, final_month;
    if (!choose(p, first, final_month)) {
        v.SAI2 = "S";
        return;
    }
    set_month(v.MMES, v.MANO, first);
    set_month(v.MMESF, v.MANOF, final_month);
    v.MPOS = first.yyyymm();
    v.MPOSF = final_month.yyyymm();
    const char code = index_code(v);
    platform::Table& t = series_area(p, code);
    // Its constructor walks the table when the factor is in force, and `POS_IND` then seeks the
    // final month, so neither leaves the table on the first month.
    SelicFactor selic(p, code, first, final_month);
    if (selic.active()) v.ACUM = selic.initial();
    POS_IND(p);
    // Puts the table back on the first month; `table_index_column` and `write_months` both start
    // from this record.
    if (!t.seek(first.yyyymm())) {
        // A month deleted after the coverage was scanned: there is no table to write.
        v.MENS = "Início näo Cadastrado..."_cp;
        MENSAGEM(p);
        AVISO(p, std::string(" O mês "_cp) + first.mm_yyyy() + std::string(" não está na Tabela de Índices ! "_cp));
        v.SAI2 = "S";
        return;
    }
    // After `POS_IND`, which may have replaced the name, and before `CABEC30B`, which prints
    // `MINDICE` as it stands.
    v.MINDICE = printed_name(v.MINDICE);
    v.MLIMITE = platform::equals_lit(v.LI_NHAS, "74") ? 78 : 72;
    // Must come before the first header, because it sets the `index_shift` that moves the
    // headings.
    const indices::IndexColumn column = table_index_column(p, code, body_layout(code), final_month);
    ReportWriter w(p);
    CONF(p);
    CABEC30B(p);
    if (!write_months(p, final_month, selic, column)) {
        w.abandon();
        return;
    }
    print_line(p, month_rule(column.shift) + R"(\par)");
    if (v.OP41 == 3) {
        // Breaks the page four lines earlier for the notes, at 68 instead of 72. The lowered limit
        // also holds for the page checks in `REL_INDB`.
        v.MLIMITE -= 4;
        CABEC30B(p);
    }
    REL_INDB(p);
    w.close(v.MLINHA + 1, 0);
    p.db.commit_all();
}

}  // namespace trq
