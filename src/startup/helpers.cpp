// DATA3, PESQPLA and SETCONSOLETITLE.
#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/dialogs.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

// Looked up with weekday() - 1, so Sunday must stay first: weekday 1 is Domingo and 7 is Sábado.
constexpr std::array<std::string_view, 7> kWeekdays{
    "Domingo"_cp, "Segunda"_cp, "Terça"_cp, "Quarta"_cp, "Quinta"_cp, "Sexta"_cp, "Sábado"_cp,
};
constexpr std::array<std::string_view, 12> kMonths{
    "Janeiro"_cp, "Fevereiro"_cp, "Março"_cp,    "Abril"_cp,   "Maio"_cp,     "Junho"_cp,
    "Julho"_cp,   "Agosto"_cp,    "Setembro"_cp, "Outubro"_cp, "Novembro"_cp, "Dezembro"_cp,
};

}  // namespace

// An empty date returns before the name tables are indexed, since it has no weekday or month to
// look up. Tuesday 5 March 2024 gives " Data do Micro: Terça, 5 de Março de 2024 ! ", the day
// without padding.
std::string date_notice_text(const platform::Date& d) {
    if (d.empty()) return " Data do Micro: ? ! ";
    std::string t(" Data do Micro: ");
    t += kWeekdays[static_cast<std::size_t>(d.weekday() - 1)];
    t += ", " + std::to_string(d.day()) + " de ";
    t += kMonths[static_cast<std::size_t>(d.month() - 1)];
    t += " de " + std::to_string(d.year()) + " ! ";
    return t;
}

void DATA3(Program& p) {
    const platform::Date today = p.env.clock.today();
    p.pub.DAT_HOJE = today.text();
    p.pub.TEXTO = date_notice_text(today);
    AVISO(p);
}

// A worksheet is counted where the number changes, which holds as long as order 1 keeps equal
// numbers together: records X, X, Y give 3 records, 2 worksheets and Y as the last number.
void PESQPLA(Program& p) {
    auto& v = p.pub;
    platform::Table& t = p.db.area(2);
    t.set_order(1);
    const auto planilha = t.field("PLANILHA");
    int records = 0, worksheets = 0;
    std::string last;
    for (t.go_top(); !t.eof(); t.skip()) {
        std::string number = t.get_text(planilha);
        // The first record counts even if its number is blank and so equals the initial `last`.
        if (records == 0 || number != last) ++worksheets;
        last = std::move(number);
        ++records;
    }
    v.CONT_REG = records;
    v.CONT_PLA = worksheets;
    v.MPLANILHA = records > 0 ? last : "0000-00";
    p.db.commit_all();
}

void SETCONSOLETITLE(Program& p, std::string_view title) { p.con.set_title(title); }

}  // namespace trq
