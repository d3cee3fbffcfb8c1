// The header half after the number: an existing worksheet loaded for more records, or
// the identification, index, general conditions and update date of a new one.
#include <array>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "indices/ui/index_routines.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "worksheet/record_store.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/ui/wizard_panels.h"
#include "worksheet/wizard_rules.h"

namespace trq::worksheet {

using namespace platform::literals;
using platform::Date;

void show_stored_records(Program& p);

namespace {

void set_title(Program& p, std::string_view suffix) { worksheet::worksheet_title(p, suffix); }

// The first and last covered day of a series from its coverage months "mm.yyyy".
void coverage_days(Program& p, const std::string& first_mm_yyyy, const std::string& last_mm_yyyy) {
    auto& v = p.pub;
    v.MDATA4 = first_mm_yyyy.size() == 7 ? "01." + first_mm_yyyy : std::string();
    v.MDATA3 = last_mm_yyyy.size() == 7 ? month_end_text("01." + last_mm_yyyy) : std::string();
}

void load_header(Program& p) {
    load_header_fields(p);
    p.pub.MRESP5 = "N";
}

// ROT003: coverage of the worksheet's series; then the suggestion for the next record.
void existing_coverage(Program& p) {
    auto& v = p.pub;
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    try {
        coverage_days(p, v.MT(code), v.MD(code));
    } catch (const std::invalid_argument&) {
        v.MDATA3.clear();
        v.MDATA4.clear();
    }
    if (v.MDATA3.size() < 10 || v.MDATA4.size() < 10)
        AVISO(p, p.expand(" O índice da Planilha &MPLANILHA foi descadastrado ! "_cp));
    else if (v.MDEV_MORA == "E")
        narrow_to_selic(p);
}

void next_suggestion(Program& p) {
    auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    const std::string key = worksheet_key(v.MPLANILHA);
    v.MFLS = 1;
    v.MDT_VENCTO.clear();
    bool any = false;
    for (t.seek(key, true); !t.eof() && t.get_text(fld::PLANILHA) == v.MPLANILHA; t.skip()) {
        any = true;
        v.MFLS = static_cast<int>(t.get_number(fld::FLS)) + 1;
        v.MDT_VENCTO = t.get_text(fld::DT_VENCTO);
    }
    if (!any) {
        AVISO(p, " Dados da Planilha nao encontrados ! ");
        return;
    }
    v.MVENCTO = Date::parse(v.MDT_VENCTO).plus_days(1).text();
    NOVMES(p, v.MVENCTO);
    v.MDT_VENCTO = Date::parse(v.MVENCTO).plus_days(-1).text();
}

bool existing(Program& p) {
    auto& v = p.pub;
    p.db.area(area::PLAN2).seek(worksheet_key(v.MPLANILHA));
    load_header(p);
    ROT002(p);
    if (v.P == 1) {
        v.LIN_AJUDA = "369";
        v.TIT_AJUDA = "Ajuda: Acrescentar Registros a uma Planilha";
        if (CONFIRMA(p, std::string(" Já existe a Planilha "_cp) + v.MPLANILHA + " ! Pretende acrescentar dados ?") != 1)
            return false;
        set_title(p, " Acrescentar Registros");
    }
    v.MRESP3 = "S";
    ROT003(p);
    existing_coverage(p);
    show_stored_records(p);
    next_suggestion(p);
    return true;
}

bool identification(Program& p) {
    auto& v = p.pub;
    v.MAUTOR = v.MREU = std::string(35, ' ');
    v.MCOMARCA = std::string(20, ' ');
    v.MVARA = std::string(3, ' ');
    v.MAUTOS = std::string(19, ' ');
    v.MDATA = p.env.clock.today().text();
    p.con.clear(7, 0, 17, 79);
    const auto& lab = v.VARIA;
    p.con.say(7, 0, " Cadastre: " + platform::rtrim(lab[2]) + ", " + platform::rtrim(lab[3]) + ", " +
                        platform::rtrim(lab[4]) + ", " + platform::rtrim(lab[5]) + " e " + platform::rtrim(lab[6]) + ".");
    p.con.say(9, 0, " Este cadastro não é obrigatório e pode ser editado após o cadastramento"_cp);
    p.con.say(10, 0, " dos demais dados da Planilha na opção Planilha, Editar, Identificação."_cp);
    MENSAGEM(p, " Cadastre os dados solicitados (não obrigatórios); <ESC> Abandona !"_cp);
    platform::Form f;
    f.text(3, 36, v.MAUTOR, 35);
    f.text(4, 36, v.MREU, 35);
    f.text(5, 13, v.MCOMARCA, 20);
    f.text(5, 41, v.MVARA, 3);
    f.text(5, 52, v.MAUTOS, 19);
    if (f.read(p.con).escaped) return false;
    for (std::string* s : {&v.MAUTOR, &v.MREU, &v.MCOMARCA, &v.MVARA, &v.MAUTOS}) *s = platform::rtrim(*s);
    return true;
}

bool index_choice(Program& p, ComposeRoutine compose) {
    auto& v = p.pub;
    set_title(p, " Seleção de Índice"_cp);
    v.OP2 = 10;
    SELEIND(p);
    if (v.OP2 == 0) {
        v.OP2 = 10;
        return false;
    }
    if (v.MDATA3.size() < 10 || v.MDATA4.size() < 10) {
        AVISO(p, " O Índice Selecionado não está Cadastrado ! "_cp);
        if (CONFIRMA(p, " Deseja cadastrar o Índice agora ? "_cp) != 1) return false;
        // Only the four exclusive tables can be composed here; an official series
        // without months is told to come back once it has them. Yes or no, the wizard
        // ends: the new worksheet is started again with the series in place.
        if (v.OP2 >= 25 && v.OP2 <= 28) {
            if (!compose) {
                AVISO(p, " Função não disponível nesta versão ! "_cp);
                return false;
            }
            v.MINHA_TAB = v.OP2 - 24;
            compose(p);
            p.con.clear(2, 0, 22, 79);
            PESQIND(p);
        }
        AVISO(p, " Retorne ao Cadastramento da Planilha Nova ! "_cp);
        return false;
    }
    return true;
}

}  // namespace

bool conditions(Program& p);
bool update_date(Program& p);

bool header_half(Program& p, ComposeRoutine compose) {
    auto& v = p.pub;
    if (v.P == 1 && !ROT001(p)) return false;
    v.LIN_AJUDA = "87";
    v.TIT_AJUDA = "Ajuda: Cadastramento da Identificação"_cp;
    set_title(p, " Identificação"_cp);
    v.MRESP3 = "N";
    p.con.say(3, 15, v.MPLANILHA);
    platform::Table& headers = p.db.area(area::PLAN2);
    headers.set_order(1);
    const bool found = headers.seek(worksheet_key(v.MPLANILHA));
    if (found) {
        if (!existing(p)) return false;
    } else {
        if (v.P != 1) return false;   // the picker hands over stored worksheets only
        v.MDT_VENCTO.clear();
        v.MINI_COMP.clear();
        v.MINI_MORA.clear();
        if (!identification(p) || !index_choice(p, compose) || !conditions(p) || !update_date(p)) return false;
    }
    if (v.MDEV_MORA == "E") {
        // Selic interest reads the accumulated column of the index table: cut the update
        // date to the last Selic month and accumulate for it. The stored header of an
        // existing worksheet keeps its own date.
        clamp_update_date_to_selic(p);
        accumulate_selic(p, v.MDATA2, true);
    }
    p.db.select(area::PLAN1);
    v.LIN_AJUDA = found ? "369" : "165";
    v.TIT_AJUDA = found ? "Ajuda: Acrescentar Registros a uma Planilha" : "Ajuda: Cadastramento das Condições Específicas"_cp;
    if (!found) set_title(p, " Condições Específicas"_cp);
    return true;
}

}  // namespace trq::worksheet
