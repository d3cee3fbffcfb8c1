#include "worksheet/ui/wizard_batch.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/ui/form.h"
#include "reports/summary_print.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_routines.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/ind_venc.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/wizard_rules.h"

namespace trq {

using namespace platform::literals;
using platform::Date;
using platform::NumberPicture;

namespace worksheet {

void cut_day(Program& p);
void coverage_row(Program& p, bool selic);
void next_grid_row(Program& p);
const NumberPicture& money_picture();

void bind_batch_keys(Program& p, int row, std::optional<platform::SavedRect>& row_after) {
    for (auto [key, mode] : {std::pair{platform::Key::ShiftF2, 'S'}, std::pair{platform::Key::ShiftF3, 'F'},
                             std::pair{platform::Key::ShiftF4, 'D'}}) {
        p.con.bind(key, [&p, row, &row_after, m = mode] {
            ALIMENTOS(p, m);
            row_after = p.con.save(row, 0, row, 79);
        });
    }
}

void unbind_batch_keys(Program& p) {
    for (auto k : {platform::Key::ShiftF2, platform::Key::ShiftF3, platform::Key::ShiftF4}) p.con.unbind(k);
}

}  // namespace worksheet

namespace {

using worksheet::SeriesMode;

void notice(Program& p, std::string_view a, std::string_view b = {}) {
    p.pub.TEXTO = p.expand(a);
    if (b.empty()) {
        AVISO(p);
        return;
    }
    p.pub.TEXTO2 = p.expand(b);
    MENS9(p);
}

struct Series {
    SeriesMode mode;
    Date first, last;
    bool thirteenth = false;
};

// A date of the form typed invalid, read again: three times at most, the third read
// ending the series whatever it gives; Esc ends it too. False: the series is abandoned.
bool reread_date(Program& p, int row, std::string& date, std::string_view bad) {
    for (int strike = 1; Date::parse(date).empty(); ++strike) {
        notice(p, bad);
        platform::Form f;
        f.date(row, 41, date, platform::DateEntry::AsTyped);
        if (f.read(p.con).escaped) {
            notice(p, " Abandonando a rotina ! ");
            return false;
        }
        if (strike == 3) {
            notice(p, " Abandonando a rotina após 3 avisos ! "_cp);
            return false;
        }
    }
    return true;
}

// The title on row 15, the help context and the steps of the form on rows 3 to 9.
void series_panel(Program& p, SeriesMode mode) {
    auto& v = p.pub;
    const std::string title = platform::cp850(mode == SeriesMode::Wage ? " Cadastramento de Valores Mensais com base no Salário Mínimo"
                                              : mode == SeriesMode::FixedMonthly ? " Cadastramento de Valores Fixos Mensais"
                                                                                 : " Cadastramento de Valores Fixos Diários");
    p.con.clear(15, 0, 15, 79);
    p.con.say(15, 40 - static_cast<int>(title.size()) / 2, title, bright(p, "w+/r"));
    COR_MENU(p);
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.LIN_AJUDA = mode == SeriesMode::Wage ? "750" : "774";
    v.TIT_AJUDA = platform::cp850(mode == SeriesMode::Wage ? "Ajuda: Cadastramento de Valor Percenutal ao Salário Mínimo"
                                                           : "Ajuda: Cadastramento de Valor Fixo");
    std::vector<std::string> lines = {" 1) Informe o primeiro vencimento;", " 2) Informe o último vencimento;",
                                      mode == SeriesMode::Wage ? " 3) Informe o percentual do Salário Mínimo."
                                                               : " 3) Informe o valor.",
                                      mode == SeriesMode::FixedDaily
                                          ? "    A rotina cadastra parcelas diárias e consecutivas a partir do primei-"
                                          : "    A rotina cadastra parcelas mensais e consecutivas a partir do primei-",
                                      "    ro vencimento e limitado ao segundo vencimento."};
    if (mode == SeriesMode::FixedMonthly) lines.emplace_back("    Pressione a tecla F1 para obter ajuda.");
    p.con.clear(3, 0, 9, 79);
    for (std::size_t i = 0; i < lines.size(); ++i) p.con.say(3 + static_cast<int>(i), 0, platform::cp850(lines[i]));
}

void form_labels(Program& p, SeriesMode mode) {
    p.con.clear(17, 0, 22, 79);
    if (mode == SeriesMode::Wage) {
        const char* box[] = {"     Equivalência:     ", "     ------------      ", " 1/3 do S.M. =  33,33% ",
                             " 1 Salário   = 100,00% ", " 3 Salários  = 300,00% "};
        for (int i = 0; i < 5; ++i) p.con.say(17 + i, 56, platform::cp850(box[i]));
    }
    p.con.say(17, 2, "Informe o primeiro vencimento........:");
    p.con.say(18, 2, "Informe o último vencimento..........:"_cp);
    p.con.say(19, 2, mode == SeriesMode::Wage ? "Informe o percentual s/Sálario Mínimo:"_cp
                                              : (mode == SeriesMode::FixedMonthly ? "Informe o valor mensal fixo..:"
                                                                                  : "Informe o valor diário fixo..:"_cp));
    p.con.say(20, 2, "Informe o histórico do lançamento....:"_cp);
}

// Day `d` keeps its day (cut to the month's last) in the month of `to`.
Date move(const Date& d, const Date& to) {
    return Date::from_ymd(to.year(), to.month(), std::min(d.day(), to.days_in_month()));
}

// False, with the notice, when the last date comes before the first.
bool in_order(Program& p, const Series& s) {
    if (!(s.last < s.first)) return true;
    notice(p, " Data inicial posterior à data final ! "_cp);
    return false;
}

// The day rules and the index coverage, each told as it applies; false (told) when the
// last date comes before the first.
bool settle_days(Program& p, Series& s) {
    auto& v = p.pub;
    const worksheet::SeriesBounds b = worksheet::series_bounds(s.mode, s.first, s.last);
    if (b.last_day_matched) notice(p, " Dia inicial deve coincidir com dia final ! ");
    if (b.first_to_month_end) notice(p, " Dia inicial = último dia do mês ! "_cp);
    if (b.last_to_month_end) notice(p, " Dia final = último dia do mês ! "_cp);
    s.first = b.first;
    s.last = b.last;
    if (!in_order(p, s)) return false;
    const Date from = Date::parse(v.MDATA4), upto = Date::parse(v.MDATA3);
    if (!from.empty() && s.first < from) {
        s.first = move(s.first, from);
        notice(p, " Índice disponível a partir de &MDATA4 ! "_cp);
    }
    if (!upto.empty() && s.last > upto) {
        s.last = move(s.last, upto);
        if (s.last > upto) s.last = upto;
        v.MFIM_AL = s.last.text();
        notice(p, " Índice disponível até &MFIM_AL ! "_cp);
    }
    return in_order(p, s);
}

// The form; false when the user left it (the last key is then Esc) or a date stayed
// invalid (MRESP4 "N").
bool ask_series(Program& p, Series& s, const platform::SavedRect& wizard_panel) {
    auto& v = p.pub;
    std::string first = v.MDT_VENCTO.empty() ? "  .  .    " : v.MDT_VENCTO, last = "  .  .    ";
    v.MHIST.resize(9, ' ');
    for (;;) {
        form_labels(p, s.mode);
        v.MENS = "Cadastre os dados solicitados !";
        MENSAGEM(p);
        platform::Form f;
        f.date(17, 41, first, platform::DateEntry::AsTyped);
        f.date(18, 41, last, platform::DateEntry::AsTyped);
        if (s.mode == SeriesMode::Wage)
            f.number(19, 43, v.MPERC, NumberPicture::digits(4, 2, 0, "%"));
        else
            f.number(19, 33, v.MPERC, worksheet::money_picture());
        f.text(20, 42, v.MHIST, 9);
        if (f.read(p.con).escaped) return false;
        if (!reread_date(p, 17, first, " Data inicial inválida ! Digite uma data válida. "_cp) ||
            !reread_date(p, 18, last, " Data final inválida !  Digite uma data válida. "_cp))
            return false;
        s.first = Date::parse(first);
        s.last = Date::parse(last);
        // The user confirms the dates as the series will have them.
        if (!settle_days(p, s)) {
            v.MRESP4 = "N";
            return false;
        }
        first = s.first.text();
        last = s.last.text();
        // The question stands over the wizard's own panel; Esc on it leaves the series
        // like Esc on the form.
        p.con.restore(wizard_panel);
        const int k = CONFIRMA(p, " Confirma os dados cadastrados ? <ESC> = Sair !");
        if (k != 2) return k == 1;
    }
}

// The update date and the minimum-wage series, after the confirmation; false when the
// series cannot be made.
bool settle_bounds(Program& p, Series& s) {
    auto& v = p.pub;
    const Date upd = Date::parse(v.MDATA2);
    // The minimum wage of a month after the update date is not there: a wage series ends
    // by it, in its month with the series' day, or on it when that day comes later.
    if (s.mode == SeriesMode::Wage && !upd.empty() && s.last > upd) {
        s.last = move(s.last, upd);
        v.MFIM_AL = s.last.text();
        notice(p, " Ultimo vencimento alterado para &MFIM_AL ", " Por falta de índice ! "_cp);
        if (s.last > upd) {
            s.last = upd;
            v.MFIM_AL = s.last.text();
            notice(p, " Ultimo vencimento alterado para &MFIM_AL ",
                   " Não há Salário Mínimo cadastrado após esta data ! "_cp);
        }
    }
    // The minimum-wage series bounds every mode's first due date.
    const auto wage_from = platform::Month::parse_mm_yyyy(v.MT('B'));
    if (wage_from && s.first < wage_from->first_day()) {
        s.first = move(s.first, wage_from->first_day());
        v.MDT_VENCTO = s.first.text();
        notice(p, " Primeiro vencimento alterado para &MDT_VENCTO ", " Por falta de índice ! "_cp);
    }
    return in_order(p, s);
}

// The start of moratory interest typed for the whole series (the summons).
void series_mora_start(Program& p, const Series& s) {
    auto& v = p.pub;
    if (v.MDEV_MORA == "N" || v.MDEV_MORA.empty()) return;
    p.con.clear(3, 0, 11, 79);
    const std::pair<int, const char*> lines[] = {{5, "Na execução de sentença, os juros moratórios são computados"},
                                                 {6, "a partir da citação."},
                                                 {8, "A data inicialmente sugerida computará os juros moratórios"},
                                                 {9, "a partir do vencimento de cada mensalidade."}};
    for (const auto& [row, text] : lines) {
        const std::string t = platform::cp850(text);
        p.con.say(row, 40 - static_cast<int>(t.size()) / 2, t);
    }
    notice(p, " Informe a data inicial da contagem dos Juros Moratórios ! "_cp);
    p.con.clear(17, 0, 22, 79);
    p.con.say(19, 2, "Informe o início dos Juros Moratórios (dd/mm/aaaa):"_cp);
    v.MENS = " Informe a data inicial da contagem dos Juros Moratórios !"_cp;
    MENSAGEM(p);
    v.MINI_MORA = s.first.text();
    platform::Form f;
    f.date(19, 58, v.MINI_MORA, platform::DateEntry::AsTyped);
    f.read(p.con);
    VALIDAT4(p);
    p.con.clear(17, 0, 22, 79);
    v.N1 = 4;   // the records start on grid row 19
}

// One generated record; false ends the series. `last_thirteenth`: the last 13th salary
// of a series that does not end in December, announced with its twelfths.
bool generate(Program& p, const Series& s, const worksheet::SeriesRecord& r, bool last_thirteenth,
              const Date& mora_held) {
    auto& v = p.pub;
    worksheet::zero_results(v);
    const int row = 15 + v.N1;
    p.con.say(row, 1, platform::picture_text(v.MFLS, "99999"));
    worksheet::coverage_row(p, false);
    v.MDT_VENCTO = r.due.text();
    p.con.say(row, 8, v.MDT_VENCTO);
    worksheet::cut_day(p);
    if (s.mode == SeriesMode::Wage) {
        v.MVLR_VENCTO =
            platform::round_to(worksheet::minimum_wage(p) * v.MPERC / 100.0 * worksheet::wage_scale(v.MDT_VENCTO), 2);
        if (r.twelfths != 0) v.MVLR_VENCTO = platform::round_to(v.MVLR_VENCTO / 12.0 * r.twelfths, 2);
        if (last_thirteenth) {
            v.TEXTO = std::string("   Último crédito do 13º = "_cp) + platform::picture_text(r.twelfths, "99") + "/12 avos !   ";
            AVISO3(p);
        }
    } else {
        v.MVLR_VENCTO = v.MPERC;
    }
    while (v.MVLR_VENCTO == 0.0) {
        v.CONFIRMA = 2;   // starts on Não
        if (CONFIRM8(p, "Deseja abandonar a rotina (S/N) ?") != 2) return false;
        platform::Form f;
        f.number(row, 26, v.MVLR_VENCTO, worksheet::money_picture());
        f.read(p.con);
    }
    p.con.say(row, 26, platform::picture_text(v.MVLR_VENCTO, "999,999,999,999.99"));
    const std::string due = worksheet::real_due(v);
    v.MINI_COMP = (v.MDEV_COMP == "S") ? due : std::string();
    p.con.say(row, 46, v.MDEV_COMP == "S" ? due : "----------");
    if (v.MDEV_MORA != "N" && !v.MDEV_MORA.empty()) {
        Date start = mora_held < Date::parse(due) ? Date::parse(due) : mora_held;
        if (start > Date::parse(v.MDATA2)) start = Date::parse(v.MDATA2);
        v.MINI_MORA = start.text();
        p.con.say(row, 58, v.MINI_MORA);
    } else {
        v.MINI_MORA.clear();
        p.con.say(row, 58, "----------");
    }
    const bool ok = IND_VENC(p) == worksheet::RecordStatus::Done;
    p.con.say(row, 70, v.MHIST);
    v.LES = 5;
    v.MRESP = ok ? "S" : "N";
    p.db.select(area::PLAN1);
    ESTOURO(p);
    if (v.MRESP == "S" && worksheet::store_record(p)) {
        worksheet::next_grid_row(p);
    } else {
        p.con.clear(row, 0, row, 79);
    }
    return true;
}

}  // namespace

void ALIMENTOS(Program& p, char mode) {
    auto& v = p.pub;
    if (v.T0 == 1) return;
    worksheet::unbind_batch_keys(p);
    v.MESP = std::string(1, mode);
    const auto saved = p.con.save(15, 0, 22, 79);
    const auto wizard_panel = p.con.save(2, 0, 11, 79);
    Series s{mode == 'S' ? SeriesMode::Wage : (mode == 'F' ? SeriesMode::FixedMonthly : SeriesMode::FixedDaily), {}, {}};
    v.MPERC = 0.0;
    v.MHIST = std::string(9, ' ');   // each series asks its own history
    v.MRESP4 = "S";
    const int pending_row = 15 + v.N1;   // the grid row of the number being asked
    series_panel(p, s.mode);
    const bool asked = ask_series(p, s, wizard_panel);
    p.con.restore(wizard_panel);
    p.con.restore(saved);
    // The number the wizard was asking stays on its row no more: the series' records
    // (from grid row 19 after a summons date) or the wizard's next number take their rows.
    p.con.clear(pending_row, 0, pending_row, 79);
    if (!asked || !settle_bounds(p, s)) {
        v.MRESP4 = "N";
        v.MRESP1 = "N";
        if (p.con.last_key().key == platform::Key::Esc) {
            // Left with Esc: the user may go on with single records.
            const int k = CONFIRMA(p, " Continua na rotina de Cadastramento ?");
            v.MRESP1 = k == 1 ? "S" : "N";
            if (k == 2 && v.MFLS > 1) worksheet::offer_view(p, true, IMPRD);
        }
        p.con.push_key(platform::Event::of(platform::Key::Esc));
        return;
    }
    if (v.MPERC == 0.0) {
        notice(p, " Percentual Zero ! ", " Abandonando a Rotina ! ");
        v.MRESP1 = CONFIRMA(p, " Continua na rotina de Cadastramento ?") == 1 ? "S" : "N";
        p.con.push_key(platform::Event::of(platform::Key::Esc));
        return;
    }
    if (s.mode == SeriesMode::Wage) {
        s.thirteenth = CONFIRMA(p, " Computar o 13º Salário ? "_cp) == 1;
        v.ABONO = s.thirteenth ? "S" : "N";
        v.ABONO_N = s.thirteenth ? 12 - s.first.month() + 1 : 0;
        v.ABONO_F = s.thirteenth ? s.last.month() : 0;
        v.CONT_A = s.thirteenth ? 0 : 3;
        if (s.thirteenth)
            notice(p, std::string("   Primeiro crédito do 13º = "_cp) + platform::picture_text(v.ABONO_N, "99") +
                          "/12 avos !   ");
    }
    series_mora_start(p, s);
    const Date mora_held = Date::parse(v.MINI_MORA);
    const int before = v.MFLS;
    const std::string new_sheet = v.MRESP5;
    const std::vector<worksheet::SeriesRecord> series = worksheet::series_dates(s.mode, s.first, s.last, s.thirteenth);
    // The whole series is one operation: its records (with a new worksheet's header) reach
    // the files together, or none of them does.
    try {
        platform::Transaction batch(p.db);
        for (std::size_t i = 0; i < series.size(); ++i) {
            const worksheet::SeriesRecord& r = series[i];
            const bool last_thirteenth = i + 1 == series.size() && r.twelfths != 0 && r.due.month() != 12;
            if (!generate(p, s, r, last_thirteenth, mora_held)) break;
        }
        batch.commit();
    } catch (...) {
        v.MFLS = before;
        v.MRESP5 = new_sheet;
        throw;
    }
    v.MRESP1 = "S";
    if (v.MFLS > before) {
        notice(p, " Rotina concluída ! "_cp, " Planilha sob número &MPLANILHA ! "_cp);
        const int k = CONFIRMA(p, p.expand(" Continua cadastrando verbas na Planilha &MPLANILHA ?"));
        v.MRESP1 = k == 1 ? "S" : "N";
        if (k == 2) worksheet::offer_view(p, true, IMPRD);
        v.CONT_A = 0;
        // The next single record follows the series.
        v.MVENCTO = Date::parse(worksheet::real_due(v)).plus_days(1).text();
        NOVMES(p, v.MVENCTO);
        v.MDT_VENCTO = Date::parse(v.MVENCTO).plus_days(-1).text();
        v.DESVIO = 0;
    }
    p.con.push_key(platform::Event::of(platform::Key::Esc));
}

}  // namespace trq
