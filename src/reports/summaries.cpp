// The summary of all worksheets, the summary of one worksheet and their page head.
// Columns count bytes: the labels holding an RTF escape ("Vlr.Honor\'e1rios") put their
// values three columns further on, so they line up on the page.
#include "reports/summaries.h"

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/summaries_detail.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using namespace reports::summaries;
using platform::equals_lit;

namespace {

// A block takes 21 lines; a page holds three, so a fourth starts a new sheet.
constexpr int kBlockLines = 21;
constexpr int kPageLines = 55;

// Called before a block is counted: CONT2 is 0, 21 and 42 before the first three blocks and 63
// before the fourth, which is over 55. The count restarts at 0 because the lines of the page head
// are not part of it.
void new_page_when_full(Program& p) {
    if (p.pub.CONT2 <= kPageLines) return;
    p.pub.CONT2 = 0;
    CABECALHO(p);
}

// Reads the header variables, so read_header must have run for this worksheet. Any MESP_COMP other
// than "S" prints as compound.
void compensatory_row(Program& p) {
    const auto& v = p.pub;
    at(p, 0, "Jrs.Comp.Tx:");
    if (equals_lit(v.MDEV_COMP, "S")) {
        at(p, 13, rate(v.MTAX_COMP));
        at(p, 19, equals_lit(v.MESP_COMP, "S") ? "Simples" : "Compostos");
    } else {
        at(p, 13, kNoRate);
    }
    end_row(p);
}

// Only "S" has a rate of its own to show. "E" and "M" stand for a fixed rule and print its
// description instead; any other letter prints the text for no rate.
void moratory_row(Program& p) {
    const auto& v = p.pub;
    at(p, 0, "Jrs.Mora Tx:");
    if (equals_lit(v.MDEV_MORA, "S")) {
        at(p, 13, rate(v.MTAX_MORA));
        at(p, 19, equals_lit(v.MESP_MORA, "S") ? "Simples" : "Compostos");
    } else if (equals_lit(v.MDEV_MORA, "E")) {
        at(p, 9, "= Taxa Selic");
    } else if (equals_lit(v.MDEV_MORA, "M")) {
        at(p, 9, R"(= At\'e9 Jan/2003 0,5%, ap\'f3s 1,0% (Simples).)");
    } else {
        at(p, 13, kNoRate);
    }
    end_row(p);
}

// Shared by the worksheet blocks and the grand totals. The fees label holds one escape, which
// makes it 17 bytes against 14 for the others, hence its own columns 51 and 83. The last row adds
// the five amounts above it; `pagto` is not printed.
void total_rows(Program& p, const Totals& t, std::string_view sym) {
    amount_row(p, "Vlr. Corrigido", sym, t.corr);
    amount_row(p, "Vlr. Jrs. Comp", sym, t.comp);
    amount_row(p, "Vlr. Jrs. Mora", sym, t.mora);
    amount_row(p, "Vlr. da  multa", sym, t.multa);
    amount_row(p, R"(Vlr.Honor\'e1rios)", sym, t.hono, 51, 83);
    amount_row(p, "Total.........", sym, t.five());
}

// Both labels used are 19 bytes long, so the number starts right behind them. A longer label would
// run into it.
void count_row(Program& p, std::string_view label, double n) {
    at(p, 0, label);
    at(p, 19, platform::picture_text(n, "999999"));
    end_row(p);
}

// One worksheet's block from the header `ger` stands on.
void summary_block(Program& p, const platform::Table& ger) {
    auto& v = p.pub;
    // The page test comes before the block is counted, so a block is never split by the test
    // itself.
    new_page_when_full(p);
    v.CONTADOR = v.CONTADOR.num() + 1;
    // A fixed height: 7 identification rows, 5 rows of terms and date, 6 amounts, the record
    // count, the daily fine note and the rule make 21. Without the note a block writes 20 lines
    // but still counts 21. Rows added to the block need kBlockLines changed too.
    v.CONT2 += kBlockLines;
    // Must come before the rows below, which take their values from the public variables it fills.
    const Totals t = read_header(p, ger);
    identification_rows(p, v.MPLANILHA);
    compensatory_row(p);
    moratory_row(p);
    fine_row(p);
    at(p, 0, R"(Honor\'e1rios  adv.:)");
    at(p, 22, equals_lit(v.MHON_DEVE, "S") ? percent(v.MHON_PERC) : std::string(kNoRate));
    end_row(p, 83);
    at(p, 0, R"(Atualizado at\'e9...:        )");
    at(p, 30, rtf_text(v.MDATA2));
    end_row(p, 83);
    total_rows(p, t, v.MSIMB_PG);
    count_row(p, "Total de Registros:", v.MREGISTROS);
    daily_fine_note(p);
    row(p, kRule69);
    // Added without rounding here; grand_totals rounds the finished sums to cents. The sums also
    // grow for a single worksheet, where nothing prints them.
    v.TVLR_CORR += t.corr;
    v.TVLR_COMP += t.comp;
    v.TVLR_MORA += t.mora;
    v.TVLR_MULTA += t.multa;
    v.TVLR_HONO += t.hono;
    v.TVLR_PAGTO += t.pagto;
    v.TREGISTROS += v.MREGISTROS;
}

// The sums of every worksheet printed. The first two rows keep their old layout: the
// row's "\par" is written first, its text after a carriage return.
void grand_totals(Program& p) {
    auto& v = p.pub;
    new_page_when_full(p);
    at(p, 80, kParBeforeReturn);
    at(p, 0, "SOMA DE TODAS AS PLANILHAS");
    ++v.MLINHA;
    at(p, 80, kParBeforeReturn);
    at(p, 0, "VALORES NOMINAIS");
    end_row(p);
    at(p, 80, R"(\par)");
    // The values are positional, in the order corr, comp, mora, multa, hono, pagto, as in
    // read_header.
    const Totals t{platform::round_to(v.TVLR_CORR, 2),  platform::round_to(v.TVLR_COMP, 2),
                   platform::round_to(v.TVLR_MORA, 2),  platform::round_to(v.TVLR_MULTA, 2),
                   platform::round_to(v.TVLR_HONO, 2),  platform::round_to(v.TVLR_PAGTO, 2)};
    total_rows(p, t, "");
    count_row(p, "Total de Planilhas:", v.CONTADOR.num());
    count_row(p, "Total de Registros:", static_cast<double>(v.TREGISTROS));
    row(p, kRule69);
}

// The counters are cleared before CABECALHO runs: MFOLHA at 0 keeps "\page" off the first sheet
// and numbers it 1. The format string after the head sets the body text, with \fs16 in half
// points, so 8 pt.
void start_summary(Program& p) {
    auto& v = p.pub;
    v.TVLR_CORR = v.TVLR_COMP = v.TVLR_MORA = v.TVLR_MULTA = v.TVLR_HONO = v.TVLR_PAGTO = 0.0;
    v.TREGISTROS = 0;
    v.CONTADOR = 0;
    v.MFOLHA = 0;
    v.CONT2 = 0;
    v.N = 0;
    v.LI_NHAS = "74";   // A4 portrait, kept for the rest of the run
    CONF(p);
    ++v.MLINHA;
    CABECALHO(p);
    at(p, 0, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    ++v.MLINHA;
}

}  // namespace

// The order of the tests matters: a name beginning "OTN/BTN/IP" also begins with "OTN/BT", so the
// longer literal is tested first. A name that matches none is printed trimmed and escaped.
std::string summary_index_line(std::string_view indice, std::string* purge_months) {
    if (equals_lit(indice, "OTN/BTN/IP")) return R"(Indice: OTN/BTN/IPCr + m\'e9dia IGP/INPC)";
    if (equals_lit(indice, "OTN/BT")) {
        // Characters 7 to 10: the IPC purges of 1/89, 3/90, 4/90 with 5/90 and 2/91.
        static constexpr std::string_view kMonths[] = {" 1/89", " 3/90", " 4/90 5/90", " 2/91"};
        // "OTN/BTSNSN" has "S" at characters 7 and 9, which gives " 1/89 4/90 5/90" and a line
        // ending in "(*IPC 1/89 4/90 5/90)". Each month text brings its own leading blank.
        std::string months;
        for (int i = 0; i < 4; ++i)
            if (platform::substr1(indice, 7 + i, 1) == "S") months += kMonths[i];
        if (purge_months) *purge_months = months;
        return R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC)" + months + ")";
    }
    if (equals_lit(indice, "PREVIDENC")) return R"(Indice: PREVIDENCI\'c1RIO)";
    if (equals_lit(indice, "MISTO/IPC")) return "Indice: MISTO/IPCA-E";
    if (equals_lit(indice, "SEM CORRE")) return "Indice: SEM CORRECAO";
    return "Indice: " + rtf_text(platform::trim(indice));
}

// MFOLHA holds the sheets already headed, so it is raised only after its value plus 1 has been
// printed as the sheet number.
void CABECALHO(Program& p) {
    auto& v = p.pub;
    if (v.MFOLHA > 0) {
        at(p, 0, R"(\page)");
        ++v.MLINHA;
    }
    if (equals_lit(v.TIPO, "G")) at(p, 0, R"(\b\f1\fs24 RESUMO DE TODAS AS PLANILHAS \b0\par)");
    else at(p, 0, R"(\b\f1\fs24 RESUMO DA PLANILHA )" + rtf_text(v.MPLANILHA) + R"( \b0\par)");
    ++v.MLINHA;
    user_rows(p);
    date_row(p, platform::picture_text(v.MFOLHA + 1, "999"));
    ++v.MFOLHA;
}

void GERALD(Program& p) {
    auto& v = p.pub;
    p.db.select(area::PLAN2);
    platform::Table& ger = p.db.area(area::PLAN2);
    ger.set_order(1);
    const bool all = equals_lit(v.TIPO, "G");
    if (all) ger.go_top();
    // For all worksheets this catches an empty table after go_top; for a single one it checks the
    // position the caller left, since no search is made here.
    if (!on_record(ger)) {
        nothing_to_print(p, all ? " Não há Planilhas cadastradas ! "_cp : " Planilha não cadastrada ! "_cp);
        return;
    }
    if (all) {
        set_report_name(p, numbered_report_name(p.env.dir, "res-", "rtf"));
    } else {
        // The file is named after the worksheet it holds: the header the area stands on.
        v.MPLANILHA = ger.get_text(fld::PLANILHA);
        set_report_name(p, worksheet_report_name('D', v.MPLANILHA));
    }
    TESTE2(p);
    // The file name has to be set before TESTE2, and only "N" in SAI2 lets the report start.
    if (!equals_lit(v.SAI2, "N")) return;
    ReportWriter w(p);
    start_summary(p);
    if (all) {
        for (; !ger.eof(); ger.skip(1)) summary_block(p, ger);
        grand_totals(p);
    } else {
        summary_block(p, ger);
    }
    // The tables are committed whether or not the report was written; only opening it depends on
    // the result of close.
    const bool written = w.close(v.MLINHA, 0);
    p.db.commit_all();
    if (written) ABRE_IMP(p);
}

}  // namespace trq
