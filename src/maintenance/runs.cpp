// The two runs that bring stored worksheets up to date without asking anything: one or
// every worksheet to the end of the current month, and, after an index option changed
// the index table, the worksheets of the series that follow that option.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "indices/ui/index_routines.h"
#include "maintenance/atualiz.h"
#include "maintenance/pass.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/wizard_rules.h"

namespace trq {

using namespace platform::literals;
using platform::Date;
using platform::Key;

namespace {

enum class Run { General, AfterOption };

struct RunState {
    explicit RunState(Run r) : run(r) {}
    Run run;
    int full = 0;          // the bar's full length
    int passed = 0;        // records passed (the bar)
    int refused = 0, skipped = 0;
    int worksheets = 0;
    bool stopped = false;  // Esc, or a series no longer in the catalogue
    std::string selic_month;
    maintenance::EscapeWatch esc{};
    long long bar = 0;     // columns of the bar drawn
    // The worksheets passed and not yet committed: whole worksheets, headers and records,
    // reach the files together.
    std::optional<platform::Transaction> batch;
    int batch_from = 0;    // `passed` when the batch began
};

// Records per commit, rounded up to the end of a worksheet: a few syncs for a run over
// every worksheet, and a worksheet is never parted between two commits. A test seam, not
// program state: only set_rows_per_commit changes it.
std::atomic<int> rows_per_commit{maintenance::kRowsPerCommit};

void begin_worksheet(Program& p, RunState& s) {
    if (s.batch) return;
    s.batch.emplace(p.db);
    s.batch_from = s.passed;
}

// After a whole worksheet (or when the run ends, `all`): the batch committed once it is big.
void commit_some(RunState& s, bool all = false) {
    if (!s.batch || (!all && s.passed - s.batch_from < rows_per_commit.load())) return;
    s.batch->commit();
    s.batch.reset();
}

// Row 7: the worksheet's conditions line, by its index code.
void conditions_line(Program& p, Run run) {
    auto& v = p.pub;
    if (v.MINDICE == "MISTO/IPCA-") v.MINDICE = "MISTO/IPCA-E";
    const bool first = run == Run::General;
    const std::string head = first ? std::string("CONDIÇÕES GERAIS: "_cp) : std::string("CONDIÇöES GERAIS: "_cp);
    const std::string other = first ? std::string("CONDIÇõES GERAIS: "_cp) : head;
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    std::string line;
    switch (code) {
        case '0': line = head + std::string("INDICE = OTN/BTN/IPCr/+média IGP/INPC"_cp) + (first ? "" : " "); break;
        case 'C': line = head + std::string("INDICE = OTN/BTN/IPCr/+média IGP/INPC (*IPC subst)"_cp); break;
        case 'P': line = head + std::string("INDICE = ORTN/OTN/IPC/INPC/IPCr/+média IGP/INPC"_cp); break;
        case 'H': line = other + "SEM CORRECAO MONETARIA"; break;
        default: line = other + "INDICE = " + v.MINDICE; break;
    }
    p.con.say(7, 2, line);
}

std::string rate_text(double rate) { return platform::picture_text(rate, "99.9999") + "%"; }
std::string percent_text(double percent) { return platform::picture_text(percent, "999.99") + "%"; }

// Rows 8-11: the stored conditions, shown and normalised for the calculation (the header
// keeps them as stored).
void show_conditions(Program& p, Run run) {
    auto& v = p.pub;
    const bool second = run == Run::AfterOption;
    p.con.say(8, 2, "Juros Compensat..(S/N)");
    p.con.say(9, 2, second ? "Juros Moratórios(SNEM)"_cp : "Juros Moratórios (SNE)"_cp);
    p.con.say(10, 2, "Multa  moratória (SNE)"_cp);
    p.con.say(11, 2, "Honorários  adv. (S/N)"_cp);
    for (auto [row, kind] : {std::pair{8, &v.MDEV_COMP}, {9, &v.MDEV_MORA}, {10, &v.MMULTA_DEVE}, {11, &v.MHON_DEVE}}) {
        if (kind->empty()) *kind = "N";
        p.con.say(row, 25, kind->substr(0, 1));
    }
    if (v.MDEV_COMP.starts_with("S")) {
        p.con.say(8, 28, "Taxa de Juros:");
        p.con.say(8, 43, rate_text(v.MTAX_COMP));
        if (v.MTAX_COMP == 0.0) {
            v.MDEV_COMP = "N";
            p.con.say(8, 25, "N  Sem cálculo de Juros Compensatórios !"_cp);
        } else {
            p.con.say(8, 53, "Simples ou Comp. (S/C):");
            p.con.say(8, 77, v.MESP_COMP.substr(0, 1));
        }
    }
    const char mora = v.MDEV_MORA[0];
    if (mora == 'S' || mora == 'G') {
        p.con.say(9, 28, "Taxa de Juros:");
        p.con.say(9, 43, rate_text(v.MTAX_MORA));
        if (v.MTAX_MORA == 0.0) {
            v.MDEV_MORA = "N";
            p.con.say(9, 25, "N  Sem cálculo de Juros Moratórios !"_cp);
        } else if (mora == 'S') {
            p.con.say(9, 53, "Simples ou Comp. (S/C):");
            p.con.say(9, 77, v.MESP_MORA.substr(0, 1));
        } else {
            p.con.say(9, 53, "Método de Gauss."_cp);
        }
    } else if (mora == 'E') {
        p.con.say(9, 28, "Taxa Selic Acumulada");
    } else if (mora == 'M' && second) {
        p.con.say(9, 28, "Até Jan/2003 0,5%, após 1,0%"_cp);
    }
    if (v.MMULTA_DEVE.starts_with("S") || (second && v.MMULTA_DEVE.starts_with("E"))) {
        p.con.say(10, 28, "Percentagem:");
        p.con.say(10, 41, percent_text(v.MMULTA_PERC));
        if (v.MMULTA_PERC == 0.0) {
            v.MMULTA_DEVE = "N";
            p.con.say(10, 25, "N  Sem calculo de multa moratória !"_cp);
        }
    }
    if (v.MHON_DEVE.starts_with("S")) {
        p.con.say(11, 28, "Percentagem:");
        p.con.say(11, 41, percent_text(v.MHON_PERC));
        if (v.MHON_PERC == 0.0) {
            v.MHON_DEVE = "N";
            p.con.say(11, 25, "N  Sem cálculo de honorários !"_cp);
        }
    }
}

// The update date of the run, capped at the series' last day.
void run_update_date(Program& p, Run run) {
    auto& v = p.pub;
    const Date today = p.env.clock.today();
    if (run == Run::General)
        v.MDATA2 = (p.con.last_key().key == Key::Esc ? today : worksheet::month_end(today)).text();
    else
        v.MDATA2 = v.MDATA3;
    p.con.say(11, 52, "   Data limite: " + v.MDATA2);
    const Date last = Date::parse(v.MDATA3);
    if (!last.empty() && Date::parse(v.MDATA2) > last) {
        v.MDATA2 = v.MDATA3;
        v.TEXTO = run == Run::General ? " O termo final será alterado por falta de Indice para o mês solicitado !"_cp
                                      : " O termo final será alterado por falta de Índice para o mês solicitado !"_cp;
        v.TEXTO2 = std::string(" Limite deste Índice: "_cp) + v.MDATA3 + " ";
        MENS9(p);
        p.con.say(11, 68, v.MDATA2);
    }
    v.CONT1 = 0;
    VALIDAT2(p);
}

// The worksheets the run after an index option takes: those of the series it changed.
bool selected(int op42, const std::string& indc) {
    const char code = indc.empty() ? ' ' : indc[0];
    switch (op42) {
        case 1: return code == 'D';
        case 2: return code == 'I';
        case 3:
        case 4: return code == 'C';
        default: return false;
    }
}

// One worksheet of the run; false ends the run.
bool one_worksheet(Program& p, RunState& s) {
    auto& v = p.pub;
    p.con.clear(2, 0, 12, 79);
    p.con.clear(15, 0, 21, 79);
    maintenance::double_line(p, 6);
    maintenance::load_header(p);
    maintenance::identification_block(p, s.run == Run::General);
    maintenance::index_position(p);
    conditions_line(p, s.run);
    DEF_IND(p);
    if (v.MDATA4.size() < 10 || v.MDATA3.size() < 10) {
        AVISO(p, p.expand(" O índice da Planilha &MPLANILHA foi descadastrado ! "_cp));
        return true;
    }
    p.con.say(7, 18, std::string(50, ' '));
    p.con.say(7, 18, " - INDICE: " + v.MINDICE);
    if (platform::rtrim(v.MINDC).empty()) {
        MENSAGEM(p, "O Indice utilizado nestes Autos foi descadastrado!  Pressione qualquer tecla");
        p.con.pause(1.5);
        s.stopped = true;
        return false;
    }
    show_conditions(p, s.run);
    run_update_date(p, s.run);
    // Selic interest is computed only up to the Selic months, in both runs.
    maintenance::selic_step(p, s.selic_month);
    p.con.say(11, 68, v.MDATA2);
    v.N1 = 0;
    worksheet::grid_heading(p);
    p.con.clear(15, 0, s.run == Run::General ? 21 : 22, 79);
    v.MRESP1 = "S";
    ++s.worksheets;
    platform::Table& esp = p.db.area(area::PLAN1);
    esp.set_order(1);
    const maintenance::RecordRules rules{s.run == Run::AfterOption, true};  // the header's dates move
    begin_worksheet(p, s);
    const platform::FieldId planilha = esp.field(fld::PLANILHA);
    for (esp.seek(worksheet_key(v.MPLANILHA), true); !esp.eof() && esp.view(planilha) == v.MPLANILHA; esp.skip()) {
        p.con.set_last_key(platform::Event{});
        if (s.run == Run::General) v.CONTADOR = s.passed + 1;
        ++s.passed;
        const maintenance::Outcome o = maintenance::recompute_record(p, rules);
        if (o == maintenance::Outcome::Refused) {
            ++s.refused;
            if (s.run == Run::General) maintenance::inconsistent_notice(p);
        } else if (o == maintenance::Outcome::Skipped) {
            ++s.skipped;
        }
        if (s.esc.requested(p)) {
            maintenance::inconsistent_notice(p);
            s.stopped = true;
            return false;
        }
        if (o != maintenance::Outcome::Stored) MENSAGEM(p, "");   // what its notices left there
        worksheet::next_grid_row(p);
        p.con.clear(worksheet::grid_row(v), 0, worksheet::grid_row(v), 79);
        if (s.run == Run::General) maintenance::progress_bar(p, s.passed, s.full, s.bar);
    }
    return true;
}

// The worksheets of a run up to a commit that failed stay as they were committed; the
// batch that failed goes whole (its worksheets keep their old values), and the run ends.
void failed_notice(Program& p, RunState& s, const platform::TableError& e) {
    s.batch.reset();
    s.stopped = true;
    tell_cause(p, e.what(), " Nem todas as Planilhas foram atualizadas: as demais não mudaram. "_cp);
}

void stopped_notice(Program& p) {
    auto& v = p.pub;
    v.TEXTO = " Nem todas as Planilhas foram atualizadas...";
    v.TEXTO2 = " Rotina Interrompida! Pressione qualquer tecla... ";
    MENS4(p);
}

}  // namespace

void maintenance::set_rows_per_commit(int rows) { rows_per_commit = rows > 0 ? rows : kRowsPerCommit; }

void ATUALIZ1(Program& p) {
    auto& v = p.pub;
    v.MDT_ATUALIZ = p.env.clock.today().text();
    v.MRESP1.clear();
    p.con.clear(2, 0, 22, 79);
    v.CONTADOR = 0;
    platform::Table& esp = p.db.area(area::PLAN1);
    esp.set_order(1);
    esp.go_top();
    if (esp.eof()) {
        AVISO(p, "  Não há Planilhas cadastradas !  "_cp);
        v.SEGUIR = "N";
        return;
    }
    RunState s(Run::General);
    s.full = static_cast<int>(esp.count());
    p.con.say(23, 0, "                            Aguarde Atualização Geral                          "_cp, "w+/b");
    COR_MENU(p);
    p.con.clear(15, 0, 22, 79);
    platform::Table& ger = p.db.area(area::PLAN2);
    ger.set_order(1);
    const bool one = v.OP32 == 1;
    const std::string picked = v.MPLANILHA;
    if (one) {
        s.full = v.MREGISTROS;
        if (!ger.seek(worksheet_key(picked))) {
            p.con.clear(2, 0, 22, 79);
            return;
        }
    } else {
        ger.go_top();
    }
    try {
        for (; !ger.eof(); ger.skip()) {
            v.MPLANILHA = ger.get_text(fld::PLANILHA);
            if (one && v.MPLANILHA != picked) break;
            if (!one_worksheet(p, s)) break;
            if (one) break;
            commit_some(s);
        }
        commit_some(s, true);   // what was rewritten stays so, on disk too, also when stopped
    } catch (const platform::TableError& e) {
        if (e.fault() == platform::TableFault::Unfinished || one) throw;
        failed_notice(p, s, e);
        p.con.clear(2, 0, 22, 79);
        return;
    }
    if (s.stopped) {
        if (!platform::rtrim(v.MINDC).empty()) stopped_notice(p);
    } else {
        p.con.clear(22, 0, 22, 79);
        p.con.say(22, 0, std::string(80, ' '), bright(p, "w/r"));
        COR_MENU(p);
        if (s.refused + s.skipped > 0)
            maintenance::not_recalculated_notice(p, s.refused, s.skipped);
        AVISO(p, " Fim da Rotina !");
    }
    p.con.clear(2, 0, 22, 79);
}

void ATUALIZ2(Program& p) {
    auto& v = p.pub;
    v.MDT_ATUALIZ.clear();
    v.MRESP1 = "N";
    v.CONTADOR = 0;
    v.OP3 = 1;
    RunState s(Run::AfterOption);
    p.con.say(23, 0, std::string(80, ' '), "w+/b");
    const std::string_view wait = v.OP42 == 1   ? "Aguarde a Atualização das Planilhas cujo Indice é a Taxa Selic"_cp
                                  : v.OP42 == 2 ? "Aguarde a Atualização das Planilhas cujo Indice é a Poupança"_cp
                                                : "Aguarde a Atualização das Planilhas cujo Indice é o Misto + Média c/IPC"_cp;
    p.con.say(23, platform::centre_column(wait), std::string(wait), "w+/b");
    COR_MENU(p);
    platform::Table& ger = p.db.area(area::PLAN2);
    ger.set_order(1);
    try {
        for (ger.go_top(); !ger.eof(); ger.skip()) {
            if (!selected(v.OP42, ger.get_text(fld::INDC))) continue;
            v.MPLANILHA = ger.get_text(fld::PLANILHA);
            if (!one_worksheet(p, s)) break;
            commit_some(s);
        }
        commit_some(s, true);
    } catch (const platform::TableError& e) {
        if (e.fault() == platform::TableFault::Unfinished) throw;
        failed_notice(p, s, e);
        p.con.clear(2, 0, 22, 79);
        return;
    }
    if (s.stopped) {
        if (!platform::rtrim(v.MINDC).empty()) stopped_notice(p);
    } else if (s.worksheets > 0) {
        maintenance::not_recalculated_notice(p, s.refused, s.skipped);
        if (v.OP42 == 1 || v.OP42 == 2) {
            v.TEXTO = v.OP42 == 1 ? " As Planilhas com a Taxa Selic foram alteradas !"
                                  : " As Planilhas com o Indice da Poupança foram alteradas !"_cp;
            v.TEXTO2 = " Fim da Rotina !  Pressione qualquer tecla... ";
            MENS4(p);
        }
    }
    p.con.clear(2, 0, 22, 79);
}

}  // namespace trq
