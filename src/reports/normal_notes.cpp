// The sums and notes of the normal print. The columns after an accented label are 3
// further per escape, so the amounts stand in one column on the page.
#include "reports/normal_notes.h"

#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/normal_block.h"
#include "reports/normal_print.h"
#include "reports/worksheet_notes.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq::reports {

using platform::equals_lit;

void for_each_record(Program& p, const std::function<bool(const platform::Table&)>& each) {
    p.db.select(area::PLAN1);
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    const std::string key = worksheet_key(p.pub.MPLANILHA);
    for (bool found = t.seek(key); found && !t.eof() && key_DADOS2(t).starts_with(key); t.skip(1))
        if (!each(t)) return;
}

std::optional<platform::Date> earliest_due(Program& p) {
    std::optional<platform::Date> first;
    for_each_record(p, [&](const platform::Table& t) {
        const platform::Date due = platform::Date::parse(t.get_text(fld::DT_VENCTO));
        if (!due.empty() && (!first || due < *first)) first = due;
        return true;
    });
    return first;
}

namespace {

const std::string kRule69(69, '-');

// One line of the sums: the label, the currency and the amount at their columns.
void sum_line(Program& p, ReportWriter& w, std::string_view label, int col, double amount, int par) {
    const long row = ++p.pub.MLINHA;
    w.put(row, 0, label);
    w.put(row, col, rtf_text(p.pub.MSIMB_PG));   // a stored symbol, as in the blocks
    w.put(row, col + 4, amount_text(amount));
    w.put(row, par, R"(\par)");
}

void rule(Program& p, ReportWriter& w) {
    w.put(++p.pub.MLINHA, 0, kRule69);
    w.put(p.pub.MLINHA, 72, R"(\par)");
}

// A note line that counts on the page first.
void counted_line(Program& p, ReportWriter& w, std::string_view text) {
    ++p.pub.CONT2;
    if (p.pub.OP41 == 3) CABEC11(p);
    w.put(++p.pub.MLINHA, 0, text);
}

}  // namespace

void normal_sums(Program& p, ReportWriter& w) {
    auto& v = p.pub;
    // Without page breaks the line count only grows: the rule closes the blocks whatever
    // the count, so a long worksheet keeps it too.
    if (v.OP41 == 3 && v.CONT2 + v.CONT5 > v.MLIMITE) CABEC11(p);
    else rule(p, w);
    sum_line(p, w, "SOMA DO(S) VALOR(ES) CORRIGIDOS " + std::string(15, '.'), 47, v.SOMA1, 72);
    if (equals_lit(v.MDEV_COMP, "S"))
        sum_line(p, w, R"(SOMA DO(S) VALOR(ES) DOS JUROS COMPENSAT\'d3RIOS .)", 50, v.SOMA2, 75);
    const bool mora = equals_lit(v.MDEV_MORA, "S") || equals_lit(v.MDEV_MORA, "E") || equals_lit(v.MDEV_MORA, "M") ||
                      equals_lit(v.MDEV_MORA, "G");
    if (mora) sum_line(p, w, R"(SOMA DO(S) VALOR(ES) DOS JUROS MORAT\'d3RIOS .....)", 50, v.SOMA5, 75);
    if (v.SOMA3 != 0.0) sum_line(p, w, R"(SOMA DA(S) MULTA(S) MORAT\'d3RIA(S) )" + std::string(14, '.'), 50, v.SOMA3, 81);
    if (v.SOMA4 != 0.0)
        sum_line(p, w, R"(SOMA DOS HONOR\'c1RIOS ADVOCAT\'cdCIOS )" + std::string(14, '.'), 53, v.SOMA4, 81);
    const double total = platform::round_to(v.SOMA1 + v.SOMA2 + v.SOMA3 + v.SOMA4 + v.SOMA5, 2);
    sum_line(p, w, "TOTAL " + std::string(41, '.'), 47, total, 72);
    rule(p, w);
    w.put(++v.MLINHA, 72, R"(\par)");
}

void normal_notes(Program& p, ReportWriter& w) {
    auto& v = p.pub;
    v.CONT2 += 2;
    if (v.OP41 == 3) CABEC11(p);
    if (!platform::equals_lit(v.MINDC, "H")) {
        w.put(++v.MLINHA, 0, R"(Fator de Atualiza\'e7\'e3o = Infla\'e7\'e3o acumulada  (consideradas  as reformas\par)");
        w.put(++v.MLINHA, 0, R"(monet\'e1rias). Valor Original X Fator de Atualiza\'e7\'e3o = Valor Corrigido.\par)");
    } else {
        MOEDASB(p);
    }
    if (equals_lit(v.M, "SIM") || equals_lit(v.T, "SIM"))
        counted_line(p, w, R"(Juros simples = taxa de juros mensal vezes o n\'famero de meses.\par)");
    if (equals_lit(v.M, "COM") || equals_lit(v.T, "COM"))
        counted_line(p, w, R"(Juros compostos = taxa de juros mensal elevada ao n\'famero de meses.\par)");
    if (equals_lit(v.DEFLACAO, "S")) {
        w.put(++v.MLINHA, 0, R"(\cf6 Defla\'e7\'e3o pontual desconsiderada.    Valor Corrigido = Valor Original, \par)");
        w.put(++v.MLINHA, 0, R"(sempre que o fator de atualiza\'e7\'e3o foi menor que 1,00  em raz\'e3o da in- \par)");
        w.put(++v.MLINHA, 0, R"(fla\'e7\'e3o negativa.\cf1\par)");
    }
}

}  // namespace trq::reports
