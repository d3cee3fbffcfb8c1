// The sequence of the current-account report: the worksheet loaded, the dialog, the
// event table, the walk, the report file and its run log.
#include "account/impr3d.h"

#include "account/dialog.h"
#include "account/ledger_text.h"
#include "indices/index_table.h"
#include "indices/ui/table_print_detail.h"
#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/worksheet_header.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::equals_lit;

namespace account {

namespace {

// An empty variable gives `otherwise`, so front() is never called on an empty text. A text that
// starts with a blank gives ' ', not `otherwise`.
char first_of(const std::string& s, char otherwise = ' ') { return s.empty() ? otherwise : s.front(); }

std::optional<Month> month_of(const platform::Table& t) {
    return Month::parse_yyyymm(t.get_text(fld::ANO_C) + t.get_text(fld::MES_C));
}

// The worksheet's records in due-date order (order DADOS3).
std::vector<Record> read_records(Program& p) {
    std::vector<Record> out;
    platform::Table& esp = p.db.area(area::PLAN1);
    // The order in force on entry is put back after the loop, but the record pointer is not, so a
    // caller that needs a given record must seek again.
    const std::size_t order = esp.order();
    esp.set_order(2);
    const std::string& planilha = p.pub.MPLANILHA;
    // The order keeps a worksheet's records together, so the first record with another number ends
    // the list. A worksheet with no records gives an empty list.
    for (esp.seek(planilha); !esp.eof() && esp.get_text(fld::PLANILHA) == planilha; esp.skip())
        out.push_back({static_cast<int>(esp.get_number(fld::FLS)), esp.get_text(fld::DT_VENCTO),
                       esp.get_text(fld::HISTORICO), esp.get_number(fld::VLR_VENCTO)});
    esp.set_order(order);
    return out;
}

// The options proposed from the header (in the public variables) and the first record.
Options proposed(Program& p, const std::string& ini_comp, const std::string& ini_mora, const std::string& first) {
    const auto& v = p.pub;
    Options o;
    o.dev_comp = first_of(v.MDEV_COMP, 'N');
    o.tax_comp = v.MTAX_COMP;
    o.esp_comp = first_of(v.MESP_COMP);
    o.dev_mora = first_of(v.MDEV_MORA, 'N');
    // The mixed and Selic kinds start from fixed rates and ignore the header's. Both are above
    // zero, so the test further down also takes their start date from the worksheet.
    o.tax_mora = o.dev_mora == 'M' ? 0.5 : o.dev_mora == 'E' ? 1.0 : v.MTAX_MORA;
    o.esp_mora = first_of(v.MESP_MORA);
    o.multa_deve = first_of(v.MMULTA_DEVE, 'N');
    o.multa_perc = v.MMULTA_PERC;
    o.hon_deve = first_of(v.MHON_DEVE, 'N');
    o.hon_perc = v.MHON_PERC;
    o.corr = o.credjuro = o.mulacum = o.honacum = 'S';
    o.periodo = 1;
    o.data2 = p.env.clock.today().text();
    // When no interest is due, or its rate is zero, the start date becomes the first due date.
    // build_events adds a start event for any valid date here, whether or not the interest is due.
    o.ini_comp = o.dev_comp == 'S' && o.tax_comp > 0.0 ? ini_comp : first;
    // 'G' must be accepted here, because IMPR3D turns it into 'S' only after these proposals are
    // made.
    const bool mora = o.dev_mora == 'S' || o.dev_mora == 'M' || o.dev_mora == 'E' || o.dev_mora == 'G';
    o.ini_mora = mora && o.tax_mora > 0.0 ? ini_mora : first;
    return o;
}

Context context_of(const Program& p, char code) {
    const auto& v = p.pub;
    const auto s = [](const std::string& f) { return equals_lit(f, "S"); };
    Context c;
    c.code = code;
    c.exp2_0687 = s(v.EXP2_0687), c.exp2_0289 = s(v.EXP2_0289), c.exp2_0390 = s(v.EXP2_0390);
    c.exp2_0490 = s(v.EXP2_0490), c.exp2_0590 = s(v.EXP2_0590), c.exp2_0291 = s(v.EXP2_0291);
    c.trxinpc = s(v.TRXINPC);
    // The bounds stay unset when the variable does not parse as mm/yyyy.
    c.mtd = Month::parse_mm_yyyy(v.MT('D'));
    c.mdd = Month::parse_mm_yyyy(v.MD('D'));
    c.today = p.env.clock.today();
    return c;
}

// Both callbacks hold `p` by reference, so the Questions must not outlive the program state they
// were made from.
Questions questions(Program& p) {
    Questions q;
    // Only answer 2 counts as a refusal; any other result, Esc included, goes on as a yes.
    q.negative = [&p] { return CONFIRMA(p, " Computar a Inflação Negativa (S/N) ? "_cp) != 2; };
    q.repeat = [&p](Month m, double last) {
        AVISO(p, std::string(" O Índice de "_cp) + platform::zero_pad(m.month(), 2) + "/" + std::to_string(m.year()) +
                     std::string(" não está cadastrado ! "_cp));
        const std::string what(last < 0.0 ? " Repetir o Último Índice de Deflação "_cp
                                          : " Repetir o Último Índice de Inflação "_cp);
        return CONFIRMA(p, what + platform::fixed_text(last, 5, 2) + "% (S/N) ? ") != 2;
    };
    return q;
}

}  // namespace

IndexMonths read_index_months(Program& p, char code) {
    IndexMonths out;
    if (p.db.is_open(area::TABELAS)) {
        platform::Table& t = p.db.area(area::TABELAS);
        std::string_view column;
        // Code B has its own column, and the other codes with a series slot take theirs from the
        // series table. For a code with neither, `column` stays empty: the Selic months are still
        // read, but no correction month is.
        if (code == 'B') column = "VAR_SM";
        else if (indices::series_slot(code)) column = indices::field(indices::series(code).variation).name;
        // Codes Q to T get their correction months from the exclusive table below, so this pass
        // gives them only the Selic variation.
        const bool exclusive = code >= 'Q' && code <= 'T';
        t.set_order(1);
        for (t.go_top(); !t.eof(); t.skip()) {
            const auto m = month_of(t);
            if (!m) continue;
            out.selic.push_back({*m, t.get_number("VAR_SELIC")});
            if (!exclusive && !column.empty()) out.correction.push_back({*m, t.get_number(column), {}});
        }
    }
    if (code >= 'Q' && code <= 'T' && p.db.is_open(area::EXCL)) {
        // The letter picks the pair of columns: 'Q' gives "1" and 'T' gives "4", so code R reads
        // VAR_02 and DES_02.
        const std::string n(1, static_cast<char>('1' + (code - 'Q')));
        platform::Table& x = p.db.area(area::EXCL);
        x.set_order(1);
        for (x.go_top(); !x.eof(); x.skip())
            if (const auto m = month_of(x))
                out.correction.push_back({*m, x.get_number("VAR_0" + n), x.get_text("DES_0" + n)});
    }
    return out;
}

std::vector<Event> events_through_table(Program& p, const std::vector<Event>& events) {
    platform::Table& t = p.db.area(area::DADOS);
    // The list of this print replaces the last one whole.
    platform::Transaction list(p.db);
    t.zap();
    for (const Event& e : events) {
        t.append_blank();
        t.put_text(fld::PLANILHA, p.pub.MPLANILHA);
        t.put_text(fld::DT_VENCTO, e.date);
        t.put_text(fld::HIST, e.hist);
        t.put_number(fld::VLR_VENCTO, e.value);
        t.put_number(fld::FLS, e.fls);
    }
    list.commit();
    std::vector<Event> out;
    // The walk needs its events in date order, and build_events appends them by kind. Reading back
    // through this order does the sorting.
    t.set_order(1);
    const std::string& planilha = p.pub.MPLANILHA;
    for (t.seek(planilha); !t.eof() && t.get_text(fld::PLANILHA) == planilha; t.skip())
        out.push_back({t.get_text(fld::DT_VENCTO), platform::rtrim(t.get_text(fld::HIST)), t.get_number(fld::VLR_VENCTO),
                       static_cast<int>(t.get_number(fld::FLS))});
    return out;
}

}  // namespace account

void IMPR3D(Program& p) {
    using namespace account;
    auto& v = p.pub;
    v.S = 0;
    v.N = 0;
    v.MINI_CONV = p.env.clock.today().text();
    if (!reports::find_worksheet_header(p)) {
        v.SAI2 = "S";
        AVISO(p, " Planilha não localizada ! "_cp);
        return;
    }
    if (v.MREGISTROS < 1) {
        v.SAI2 = "S";
        AVISO(p, " Esta Planilha não contém dados específicos ! "_cp);
        AVISO(p, " Abandonando a Impressão ! "_cp);
        return;
    }
    const std::vector<Record> records = read_records(p);
    platform::Table& esp = p.db.area(area::PLAN1);
    // read_records has moved the pointer and restored the old order. The order is set again and
    // the seek returns to the earliest record, which supplies the first due date and both interest
    // start dates.
    esp.set_order(2);
    if (records.empty() || !esp.seek(v.MPLANILHA)) {
        v.SAI2 = "S";
        AVISO(p, " Dados da Planilha não localizados ! "_cp);
        return;
    }
    const std::string first = esp.get_text(fld::DT_VENCTO);
    Options o = proposed(p, esp.get_text(fld::INI_COMP), esp.get_text(fld::INI_MORA), first);
    const char code = first_of(v.MINDC);
    // `start` must be filled before the next line, which overwrites the 'G' that its third field
    // records.
    DialogStart start{first, dialog_index_name(v.MINDICE), o.dev_mora == 'G', code};
    // Options::mora_due knows only 'S', 'M' and 'E', so a 'G' left here would count as no moratory
    // interest.
    if (o.dev_mora == 'G') o.dev_mora = o.esp_mora = 'S';
    // Leaving the dialog ends the print before the event table is emptied, so the list of the
    // previous print stays.
    if (!options_dialog(p, o, start)) return;
    v.MDATA2 = o.data2;

    const std::vector<Event> events = events_through_table(p, build_events(o, records));
    const Ledger l = walk(o, context_of(p, code), events, read_index_months(p, code), questions(p));
    v.MINI_CONV = l.mini_conv.text();

    v.OP = 1;
    v.OP34 = 3;
    ReportWriter w(p);
    CONF(p);
    long row = v.MLINHA;
    const TextSetup setup{v, p.env.clock.today().text(), indices::detail::time_text(p)};
    // `row` starts from MLINHA and comes back advanced by the text. It is stored again so that the
    // close below works from the last line written.
    write_ledger_text([&w](long r, long c, std::string_view t) { w.put(r, c, t); }, row, setup, o, l);
    v.MLINHA = static_cast<int>(row);
    p.db.commit_all();
    // The run log follows a successful close only, so a report that failed leaves the earlier log
    // as it was.
    if (!w.close(++v.MLINHA, 0)) return;
    // The run log is a record of the print: a failure to write it is not the report's.
    (void)platform::replace_file(platform::resolve_program_path(p.env.dir, run_log_name(v.MPLANILHA)),
                                 run_log(o, l) + '\x1A');
}

}  // namespace trq
