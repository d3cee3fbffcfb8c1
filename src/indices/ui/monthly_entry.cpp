// MLDALT, the monthly entry: the variations of month m typed, the indices of m+1 derived
// series by series with the zero-variation questions, the last question on repeated
// indices, the save question, and months m and m+1 written with the later months
// re-chained, all in one write.
#include <string>

#include "indices/entry.h"
#include "indices/ui/detail.h"
#include "indices/ui/entry_screen.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"

namespace trq {

using namespace platform::literals;
using indices::EntryAnswers;
using indices::EntryResult;
using indices::EntrySeries;
using indices::IndexFile;
using indices::Outcome;
using indices::TypedEntry;
using indices::detail::slashed;
using indices::detail::timed_notice;
using platform::Month;

namespace {

std::string cp(std::string_view s) { return std::string(s); }

// `MINDICE12` is the wage series' name again whenever the entry ends.
struct WageNameOnLeaving {
    Publics& v;
    ~WageNameOnLeaving() { v.MINDICE12 = "SAL. MINIMO"; }
};

std::optional<Month> current_month(const platform::Table& t) {
    return Month::parse_yyyymm(t.get_text("ANO_C") + t.get_text("MES_C"));
}

void refuse_old_month(Program& p) {
    auto& v = p.pub;
    v.MENS = "Pressione qualquer tecla...";
    MENSAGEM(p);
    v.TEXTO = cp(" Atenção: Esta rotina não permite alteração anterior a 12.1999 !"_cp);
    v.TEXTO2 = cp(" Se necessário, consulte o Autor do programa."_cp);
    MENS4(p);
}

// The work of one entry: the table read, month m, what was typed and answered.
struct EntryRun {
    Program& p;
    IndexFile& file;
    std::size_t m;
    indices::IndexOptions options;
    TypedEntry typed;
    EntryAnswers answers;

    [[nodiscard]] EntryResult derive() const { return derive_entry(file.rows, m, typed, answers, options); }
    [[nodiscard]] Month month() const { return file.rows[m].month; }
    [[nodiscard]] bool esc_last() const { return p.con.last_key().key == platform::Key::Esc; }

    [[nodiscard]] std::string name_of(const EntrySeries& e) const {
        return platform::rtrim(p.pub.text_of(e.name_var).value_or(""));
    }

    // The form, read again while a typed figure cannot be derived. False after Esc.
    bool read_form() {
        for (;;) {
            if (!indices::detail::read_entry(p, typed)) return false;
            const auto error = indices::entry_error(typed);
            if (!error) return true;
            p.pub.TEXTO = *error;
            p.pub.TEXTO2 = cp(" Corrija o valor digitado. "_cp);
            MENS4(p);
        }
    }

    void no_base_notice(const EntrySeries& e) {
        const bool own_name = e.code >= '1' && e.code <= '9';
        timed_notice(p, cp(" Cadastre a variação do "_cp) + (own_name ? "" : "Indice ") + name_of(e) +
                            cp(" do mês anterior... "_cp));
    }

    // The question of a zero variation with nothing later: 1 Sim, 2 Não, 0 Esc.
    int ask_repeat(const EntrySeries& e) {
        const std::string question = cp("Confirma a Inflação 0.0000 para o "_cp) +
                                     (e.accented ? cp("Índice "_cp) : std::string("Indice ")) + name_of(e) + " ?";
        return e.question == indices::Question::Confirm4 ? CONFIRM4(p, question) : CONFIRMA(p, question);
    }

    // Each series in turn: its notice or question, then its new index on the screen.
    // False when the user left with Esc.
    bool settle_series() {
        const auto list = indices::entry_series();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Outcome o = derive().outcome[i];
            if (o == Outcome::NoBase) no_base_notice(list[i]);
            if (o == Outcome::Ask) {
                const int a = ask_repeat(list[i]);
                if (a == 0) return false;
                answers.repeat[i] = a == 1;
            }
            indices::detail::show_next_index(p, list[i].code, derive().rows.next);
            if (esc_last()) return false;
        }
        return true;
    }

    void three_lines(std::string l1, std::string l2, std::string l3) {
        p.pub.TEXTO1 = std::move(l1);
        p.pub.TEXTO2 = std::move(l2);
        p.pub.TEXTO3 = std::move(l3);
        MENS6(p);
    }

    // Two or more typed series that repeat their index: the notices and the question
    // whose Não zeroes them with the series that follow them.
    void repeated_zeros_question() {
        auto& v = p.pub;
        v.CONT10 = derive().repeated_zeros;
        if (v.CONT10 < 2) return;
        const std::string n = platform::pad_left(std::to_string(v.CONT10), 2);
        three_lines(" Foram confirmadas " + n + cp("  variações (mês %) = 0,0000 ! "_cp),
                    cp(" é possível que o cadastramento esteja incorreto... "_cp), " Pressione qualquer tecla ... ");
        three_lines(cp(" O cadastramento da variação zero permite a repetição de um Indice"_cp),
                    cp(" (necessário para o atual IPCA-E ou para o cadastramento da inflação "_cp),
                    " 0,0000 de um Indice).   Pressione qualquer tecla... ");
        v.MENS.clear();
        MENSAGEM(p);
        if (CONFIRMA(p, cp(" A variação (mês %) de  "_cp) + n + cp(" Índices é 0.0000 (S/N) ? "_cp)) != 2) return;
        const std::string next = month().plus(1).mm_yyyy(), now = month().mm_yyyy();
        three_lines(cp(" Os Índices do mês "_cp) + next + cp(", com variação 0,0000 no mês "_cp) + now + cp(", serão "_cp),
                    cp(" zerados com a confirmação da gravação, a seguir !     Se necessário, "_cp),
                    cp(" repita o cadastramento do mês "_cp) + now + ".   Pressione qualquer tecla... ");
        answers.keep_repeats = false;
    }

    // The two buttons on the message row; true for Sim.
    bool confirm_save() {
        auto& v = p.pub;
        v.MENS = cp("Confirma os Dados para Gravação (S/N) ?"_cp);
        MENSAGEM(p);
        platform::LightBarMenu bar;
        bar.add(24, 65, " Sim ");
        bar.add(24, 70, cp(" Não "_cp));
        platform::MenuOptions options;
        options.click_outside = platform::ClickOutside::Ignore;
        v.OK = bar.run(p.con, 1, options).choice;
        timed_notice(p, v.OK == 1 ? cp(" Gravando ... ") : cp(" Abandonando a Gravação ... "_cp));
        return v.OK == 1;
    }

    // Months m and m+1 stored, the later months re-chained, one write and a commit.
    bool save() {
        const EntryResult r = derive();
        indices::store(file.rows, m, r.rows);
        indices::rechain(file.rows, m + 1);
        platform::Table& t = indices::detail::index_area(p);
        platform::Transaction entry(p.db);
        if (auto refused = file.write(t)) {
            indices::detail::show_refusal(p, *refused);
            return false;
        }
        entry.commit();
        p.pub.MVAR_SM = r.rows.month[indices::Col::VAR_SM];
        return true;
    }
};

bool run_entry(EntryRun& run) {
    indices::detail::draw_entry_screen(run.p, run.file.rows[run.m], run.typed);
    if (!run.read_form() || !run.settle_series()) return false;
    run.repeated_zeros_question();
    return run.confirm_save() && run.save();
}

}  // namespace

void MLDALT(Program& p) {
    auto& v = p.pub;
    const WageNameOnLeaving on_leaving{v};
    v.MINDICE99 = "SAL. MIN.";
    v.MRESP = "N";
    platform::Table& t = indices::detail::index_area(p);
    const auto month = current_month(t);
    if (!month) return;
    v.MVENCTO = "01." + month->mm_yyyy();
    NOVMES(p, v.MVENCTO);
    const Month next = month->plus(1);
    v.MMES_C = platform::zero_pad(next.month(), 2);
    v.MANO_C = platform::zero_pad(next.year(), 4);
    IndexFile file = IndexFile::read(t);
    const auto m = indices::find_month(file.rows, *month);
    if (!m) return;
    if (!indices::entry_accepts(next)) {
        refuse_old_month(p);
        return;
    }
    EntryRun run{p, file, *m, index_options(v), indices::stored_entry(file.rows, *m), {}};
    if (!run_entry(run)) return;
    v.MRESP = "S";
    PESQIND(p);
}

}  // namespace trq
