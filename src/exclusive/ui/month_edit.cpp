/*
 * Replaces the index of one month in an exclusive table and recomputes the coefficients that rest
 * on it. MLDALT90 takes the month from DATA_CAD and its coefficient from MIND, obtains a new name
 * and variation through choose, and runs its checks before the first write. It renews only the
 * coefficient of the month after; later ones keep their old values until RECALCULA walks the whole
 * table. Both move the record pointer, so the edited record is remembered by number.
 */
#include "exclusive/ui/month_edit.h"

#include <string>
#include <vector>

#include "exclusive/chain_rule.h"
#include "exclusive/options.h"
#include "exclusive/ui/era_menu.h"
#include "exclusive/ui/excl_file.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq::exclusive {

using namespace platform::literals;
using platform::Table;

namespace {

constexpr std::string_view kAbandon = "  Abandonando a Alteração ! "_cp;

// The stored name and variation proposed again; false when the edit is abandoned.
bool own_fields(Program& p, std::string& name, double& variation) {
    MENSAGEM(p, " Cadastre o Nome e a Variação do Índice ! "_cp);
    p.con.say(6, 3, "Cadastre um Índice "_cp);
    p.con.say(7, 3, "    para o mês:"_cp);
    p.con.say(13, 3, " Nome do Índice:"_cp);
    p.con.frame(14, 5, 16, 18, platform::kSingleFrame);
    p.con.say(18, 3, "Variação do Índice:"_cp);
    p.con.frame(19, 5, 21, 18, platform::kSingleFrame);
    name = platform::pad_right(name, 11);
    platform::Form f;
    f.text(15, 7, name, 11);
    f.number(20, 7, variation, platform::NumberPicture::digits(3, 4, platform::NumberPicture::Negative));
    platform::ReadOptions o;
    o.escape = platform::EscapeKeeps::LeftFields;
    const bool escaped = f.read(p.con, o).escaped;
    // The blank name is tested before Esc, so leaving with an empty name shows the request for a
    // name as well as the notice of abandonment.
    if (platform::trim(name).empty()) {
        AVISO(p, "Informe o Nome do Índice ! "_cp);
        AVISO(p, kAbandon);
        return false;
    }
    if (escaped) {
        AVISO(p, kAbandon);
        return false;
    }
    // The same rounded figure goes into the stored field and into the coefficient, so RECALCULA
    // starts from what the edit used.
    variation = platform::round_to(variation, 4);
    return true;
}

// The edit's screen: its title, the month and the name it holds now.
void edit_screen(Program& p, const std::string& matual) {
    p.con.clear(2, 0, 2, 79);
    const auto title = "Edição de Índices"_cp;
    p.con.say(2, platform::centre_column(title), title);
    p.con.say(6, 3, "Selecione um Índice"_cp);
    p.con.say(7, 3, "    para o mês:"_cp);
    p.con.say(6, 60, "Índice Atual:"_cp);
    p.con.frame(9, 59, 11, 72, platform::kSingleFrame);
    const std::string current = platform::trim(matual);
    // Centred on column 66 within the frame of columns 59 to 72: a name of 6 characters starts at
    // column 63, one of 11 at 61.
    p.con.say(10, 66 - static_cast<int>(current.size()) / 2, current);
    MENSAGEM(p, "Selecione um Índice !     ESC = Abandona a Alteração."_cp);
    p.con.frame(9, 5, 11, 18, platform::kSingleFrame);
    p.con.say(10, 7, p.pub.DATA_CAD);
}

// The month's new source: an era option (the menu always opens on B) or the stored name
// and variation typed again. Nothing when the edit is abandoned.
struct Chosen {
    Option option;
    int choice;
    Taken taken;
};
std::optional<Chosen> choose(Program& p, const TableFields& f, platform::Month m, const indices::IndexTable& official) {
    Table& t = excl_table(p);
    // The position is noted before the menu and restored after it, because the own-index branch
    // reads its proposed name and variation from the current record.
    const std::uint32_t here = t.recno();
    const int era = era_of(m.first_day());
    const int choice = era_menu(p, era, 31, 2);
    t.go_to(here);
    // Position 0 (Esc) has to be caught before the subtraction; position 1 reads element 0 of the
    // era's items.
    const Option o = choice == 0 ? Option::Leave : era_items(era)[static_cast<std::size_t>(choice - 1)];
    if (o == Option::Leave) {
        AVISO(p, kAbandon);
        return std::nullopt;
    }
    if (o == Option::Own) {
        Taken own{t.get_text(f.des), t.get_number(f.var)};
        if (!own_fields(p, own.name, own.variation)) return std::nullopt;
        return Chosen{o, choice, own};
    }
    const auto at = indices::find_month(official, m);
    return Chosen{o, choice, take(o, era, at ? &official[*at] : nullptr)};
}

}  // namespace

EditEnd MLDALT90(Program& p, int n, const std::string& matual) {
    auto& v = p.pub;
    Table& t = excl_table(p);
    const std::uint32_t here = t.recno();
    p.con.clear(3, 0, 22, 79);
    v.MDES.clear();
    const platform::Date today = p.env.clock.today();
    // The day becomes 01 whatever was given: 15.03.1994 turns into 01.03.1994, so the limits below
    // compare first days of months.
    v.DATA_CAD = "01" + platform::substr1(v.DATA_CAD, 3);
    platform::Date day = platform::Date::parse(v.DATA_CAD);
    if (day > today) {
        p.con.say(24, 20, "Não é possível iniciar uma Tabela posterior à data atual ! "_cp);
        TEMPO20(p);
        return {here, false};
    }
    if (day < platform::Date::from_ymd(1944, 1, 1)) {
        p.con.say(24, 20, "Não é possível iniciar uma Tabela anterior a 01.01.1944 ! "_cp);
        TEMPO20(p);
        day = platform::Date::from_ymd(1944, 1, 1);
        v.DATA_CAD = day.text();
    }
    const platform::Month m = platform::Month::of(day);
    edit_screen(p, matual);
    const indices::IndexTable official = read_official(p);
    t.go_to(here);
    const TableFields f = table_fields(t, n);
    const auto c = choose(p, f, m, official);
    if (!c) return {here, false};
    const std::string& name = c->taken.name;
    const double variation = c->taken.variation;
    const double coef = v.MIND;
    // A coefficient of 0 marks a month without a value, as RECALCULA also reads it, so there is
    // nothing to chain the next month from.
    if (coef == 0.0) {
        AVISO(p, "  Não é possível Editar um Índice sem Coeficiente ! "_cp);
        return {here, false};
    }
    const auto& i = info(c->option);
    // An official series past its last covered month has no figure to take. An own index, or an
    // option without coverage, skips this test and is judged by zero_stop alone.
    const bool unpublished = c->option != Option::Own && i.coverage &&
                             !published(c->option, m, indices::last_covered(official, *i.coverage));
    // The real menu position counts only in era 1; elsewhere 2 is passed whatever was picked, so
    // position 4 in another era also gives 2.
    const int era1_choice = era_of(day) == 1 ? c->choice : 2;
    if (unpublished || zero_stop(m, today, variation, name, era1_choice)) {
        AVISO(p, "  Índice Zero.  Cadastramento Concluído (2) ! "_cp);
        return {here, false};
    }
    const double next = chain_next(coef, m, variation, name);
    // When this is true the month's variation and name are still stored, but no next coefficient
    // is written, which is why the limit tests are skipped.
    const bool past_today = passes_today(m, today);
    // Refused before anything is written: the month keeps its variation and name.
    if (!past_today) {
        if (ESTOURO3(p, next)) return {here, true};
        if (composition_limit(next) == Limit::Below) {
            AVISO(p, "  O coeficiente ficará abaixo de 0,01 ! "_cp);
            return {here, false};
        }
    }
    // Still ahead of the first put, so a variation too wide for the field leaves the record as it
    // was.
    if (!variation_fits(variation)) {
        AVISO(p, " A variação do mês não cabe na Tabela (999,9999) ! "_cp);
        AVISO(p, kAbandon);
        return {here, false};
    }
    t.go_to(here);
    t.put_number(f.var, variation);
    t.put_text(f.des, name);
    if (past_today) {
        AVISO(p, " A Edição ultrapassa a data Atual ! "_cp);
        return {here, false};
    }
    // Moves to the following month's record, appending it if needed, so the edited month's own
    // fields must be written before this call. Editing 12/1993 puts the new coefficient in
    // 01/1994.
    month_record(t, m.plus(1));
    t.put_number(f.ind, next);
    v.MES_ANT = platform::zero_pad(m.month(), 2);
    v.ANO_ANT = platform::zero_pad(m.year(), 4);
    AVISO(p, p.expand("  Edição do &MES_ANT/&ANO_ANT Concluída  !  "_cp));
    p.db.select(area::EXCL);
    return {t.recno(), false};
}

bool RECALCULA(Program& p, int n) {
    Table& t = excl_table(p);
    const TableFields f = table_fields(t, n);
    struct Link {
        std::uint32_t recno;
        platform::Month month;
        double coef, variation;
        std::string name;
    };
    // The months with a coefficient are gathered first, in month order, so the chain can step over
    // the others: with links for 01, 02 and 04/1994, the value computed from 02 is stored in 04.
    std::vector<Link> links;
    for (t.go_top(); !t.eof(); t.skip()) {
        const auto m = record_month(t);
        const double coef = t.get_number(f.ind);
        if (m && coef != 0.0) links.push_back({t.recno(), *m, coef, t.get_number(f.var), t.get_text(f.des)});
    }
    bool stopped = false;
    // Written as k + 1 < size() because size() - 1 would wrap round on an empty list. With no link
    // or a single one nothing is recomputed.
    for (std::size_t k = 0; k + 1 < links.size(); ++k) {
        const double next = chain_next(links[k].coef, links[k].month, links[k].variation, links[k].name);
        // ESTOURO3 tests only the upper limit, so MIND and the notices are handled here to cover a
        // coefficient that is too small as well. Links already rewritten keep their new values;
        // the refused one and those after it keep the old.
        if (over_limit(next) || composition_limit(next) == Limit::Below) {
            p.pub.MIND = next;
            limit_notices(p);
            stopped = true;
            break;
        }
        // The link takes the new value too, since the next turn chains from it and not from the
        // record.
        links[k + 1].coef = next;
        t.go_to(links[k + 1].recno);
        if (t.get_number(f.ind) != next) t.put_number(f.ind, next);
    }
    // Leaves the table at end of file, not on the last month rewritten.
    t.go_bottom();
    t.skip();
    return stopped;
}

}  // namespace trq::exclusive
