// The print of one record with its worksheet's identification and conditions and every
// value the calculation stored for it.
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/summaries.h"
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

// The current record of work area 2 into the record variables; returns its worksheet.
std::string read_record(Program& p, const platform::Table& esp) {
    auto& v = p.pub;
    v.MFLS = static_cast<int>(esp.get_number(fld::FLS));
    v.MDT_VENCTO = esp.get_text(fld::DT_VENCTO);
    v.MSIMB_VC = symbol(esp.get_text(fld::SIMB_VC));
    v.MVLR_VENCTO = esp.get_number(fld::VLR_VENCTO);
    v.MINI_COMP = esp.get_text(fld::INI_COMP);
    v.MINI_MORA = esp.get_text(fld::INI_MORA);
    v.MDT_ATUALIZ = esp.get_text(fld::DT_ATUALIZ);
    v.MMESES_ATRA = static_cast<int>(esp.get_number(fld::MESES_ATRA));
    v.MCOEF_VC = esp.get_number(fld::COEF_VC);
    v.MCOEF_PG = esp.get_number(fld::COEF_PG);
    v.MVLR_CORR = esp.get_number(fld::VLR_CORR);
    v.MMESES_COMP = static_cast<int>(esp.get_number(fld::MESES_COMP));
    v.MJRS_COMP = esp.get_number(fld::JRS_COMP);
    v.MVLR_COMP = esp.get_number(fld::VLR_COMP);
    v.MMESES_MORA = static_cast<int>(esp.get_number(fld::MESES_MORA));
    v.MJRS_MORA = esp.get_number(fld::JRS_MORA);
    v.MVLR_MORA = esp.get_number(fld::VLR_MORA);
    v.MVLR_MULTA = esp.get_number(fld::VLR_MULTA);
    v.MVLR_HONO = esp.get_number(fld::VLR_HONO);
    // read_header has already filled MSIMB_PG from the worksheet header, and the record's own
    // symbol replaces it here. GERALE therefore has to call read_header before read_record.
    v.MSIMB_PG = symbol(esp.get_text(fld::SIMB_PG));
    v.MVLR_PAGTO = esp.get_number(fld::VLR_PAGTO);
    return esp.get_text(fld::PLANILHA);
}

// Any code other than "S" reads as compound. Both wordings are 24 bytes long, so the start date
// that follows at 19 + 24 = 43 lines up in the two interest rows.
std::string simple_or_compound(std::string_view esp) {
    return equals_lit(esp, "S") ? "Simples,   a contar de: " : "Compostos, a contar de: ";
}

void record_interest_rows(Program& p) {
    const auto& v = p.pub;
    at(p, 0, "Jrs.Comp.Tx:");
    // Only "S" prints the stored rate and the start date. With any other code the stored rate is
    // ignored and the fixed zero rate stands in its place.
    if (equals_lit(v.MDEV_COMP, "S")) {
        at(p, 13, rate(v.MTAX_COMP));
        at(p, 19, simple_or_compound(v.MESP_COMP) + rtf_text(v.MINI_COMP));
    } else {
        at(p, 13, kNoRate);
    }
    at(p, 80, kParBeforeReturn);
    // The moratory row goes on the same printer row, after a carriage return.
    at(p, 0, "Jrs.Mora Tx:");
    if (equals_lit(v.MDEV_MORA, "S")) {
        at(p, 13, rate(v.MTAX_MORA));
        at(p, 19, simple_or_compound(v.MESP_MORA) + rtf_text(v.MINI_MORA));
    } else if (equals_lit(v.MDEV_MORA, "E")) {
        // The Selic and the two-step regimes have no single rate, so a wording takes the place of
        // the rate and only the start date comes from the record.
        at(p, 9, "= Taxa Selic a contar de: " + rtf_text(v.MINI_MORA));
    } else if (equals_lit(v.MDEV_MORA, "M")) {
        at(p, 9, R"(= At\'e9 Jan/2003 0,5%, ap\'f3s 1,0%, a contar de: )" + rtf_text(v.MINI_MORA));
    } else {
        at(p, 13, kNoRate);
    }
    end_row(p);
}

// The coefficient form of a code: minimum wages with 2 decimals, A with 8, the others 4.
std::string_view coefficient_picture(std::string_view code) {
    if (equals_lit(code, "B")) return "99999999.99";
    return equals_lit(code, "A") ? "999.99999999" : "999999.9999";
}

// Whether the two coefficients take the wider form: seven integer places and four decimals
// (the table's indices have at most seven), when either does not fit the code's own.
bool wide_coefficients(std::string_view code, double coef_vc, double coef_pg) {
    // Code B has no wider form, so its coefficients keep the two-decimal picture whatever their
    // size.
    if (equals_lit(code, "B")) return false;
    const auto fits = [code](double x) {
        // An asterisk in the formatted text is the sign that the number did not fit. With code A,
        // 1234.5 needs four integer places where the picture has three, so it counts as not
        // fitting.
        return platform::picture_text(x, coefficient_picture(code)).find('*') == std::string::npos;
    };
    // One misfit widens both coefficients, so the two rows always share one form.
    return !fits(coef_vc) || !fits(coef_pg);
}

// "S. M. mm.yyyy:" (wages, code B) or "Coef. mm.yyyy:" and the coefficient of that date;
// the wider form a blank after the label, short of the values at 30.
std::string coefficient(std::string_view code, std::string_view date, double coef, bool wide) {
    // Takes seven characters from the fourth, counted from 1: a date 15.03.2001 gives 03.2001.
    const std::string month = rtf_text(platform::substr1(date, 4, 7)) + ":";
    // Label, month, colon and blank take 15 bytes and the number 12, so the wide form ends after
    // 27 and stays clear of the amounts' labels at 30.
    if (wide) return "Coef. " + month + " " + platform::picture_text(coef, "9999999.9999");
    return (equals_lit(code, "B") ? "S. M. " : "Coef. ") + month + platform::picture_text(coef, coefficient_picture(code));
}

// Always five bytes for up to 999 months: put at 48 it fills 48 to 52, and the accumulated
// percentage follows directly at 53.
std::string months_text(int months) { return "(" + platform::picture_text(months, "999") + ")"; }
std::string accumulated(double pct) { return platform::picture_text(pct, "999,999.9999%"); }

// The correction factor (code H: the currency converter), empty when a coefficient is 0.
void factor_rows(Program& p) {
    const auto& v = p.pub;
    // A zero coefficient would make the division below meaningless, so the factor is printed only
    // when both are filled.
    const bool both = v.MCOEF_VC != 0.0 && v.MCOEF_PG != 0.0;
    const bool converter = equals_lit(v.MINDC, "H");
    // The row count depends on the case: without a factor, code H leaves one empty row and the
    // other codes leave two. With a factor, every code gets an empty row and then the factor row.
    if (!converter || both) end_row(p);
    if (both) {
        const double f = v.MCOEF_PG / v.MCOEF_VC;
        if (converter) {
            at(p, 0, "Conversor:");
            // The comparison uses the rounded factor because rounding can add a digit:
            // 999.9999999999996 becomes 1000 at 12 decimals and would no longer fit three integer
            // places. The other branch does the same with 8 decimals.
            at(p, 10, platform::round_to(f, 12) >= 1000.0 ? "***.************"
                                                          : platform::picture_text(f, "999.999999999999"));
        } else {
            at(p, 0, "Fator atualiz:");
            at(p, 14, platform::round_to(f, 8) >= 1000.0 ? "***.********" : platform::picture_text(f, "999.99999999"));
        }
    }
    end_row(p);
}

// Prints two halves side by side: the record's own data from column 0 and the amounts from 30.
// amount_row closes the printer row with its "\par", so each left-hand item must be put before the
// amount_row that shares its row.
void record_values(Program& p) {
    const auto& v = p.pub;
    const std::string& sym = v.MSIMB_PG;
    amount_row(p, "Vlr. Corrigido", sym, v.MVLR_CORR);
    at(p, 0, "Numero.......:");
    at(p, 21, platform::picture_text(v.MFLS, "99999"));
    amount_row(p, "Vlr. Jrs. Comp", sym, v.MVLR_COMP);
    at(p, 0, "Vencimento...:");
    at(p, 16, rtf_text(v.MDT_VENCTO));
    amount_row(p, "Vlr. Jrs. Mora", sym, v.MVLR_MORA);
    // The label's four bytes and the four of the aligned symbol end exactly where the amount
    // starts, at 8. Its 18 bytes reach column 25, short of the label at 30.
    at(p, 0, "Vlr:" + v.MSIMB_VC);
    at(p, 8, amount(v.MVLR_VENCTO));
    amount_row(p, "Vlr. da  multa", sym, v.MVLR_MULTA);
    // Decided once from both coefficients, then passed to the two rows, so that they cannot come
    // out in different forms.
    const bool wide = wide_coefficients(v.MINDC, v.MCOEF_VC, v.MCOEF_PG);
    at(p, 0, coefficient(v.MINDC, v.MDT_VENCTO, v.MCOEF_VC, wide));
    // The escaped accent takes four bytes for one printed letter. The value and the "\par" move
    // three columns right, from 48 to 51 and from 80 to 83, to keep the amount aligned on paper.
    amount_row(p, R"(Vlr.Honor\'e1rios)", sym, v.MVLR_HONO, 51, 83);
    at(p, 0, coefficient(v.MINDC, v.MDT_ATUALIZ, v.MCOEF_PG, wide));
    // The initialisers follow the member order of Totals. The payment stays 0.0 because five()
    // leaves it out: 100 corrected, 5 and 3 of interest, 2 of fine and 10 of fees give 120.
    const Totals t{v.MVLR_CORR, v.MVLR_COMP, v.MVLR_MORA, v.MVLR_MULTA, v.MVLR_HONO, 0.0};
    amount_row(p, "Total.........", sym, t.five());
    at(p, 0, "Meses  atraso:");
    at(p, 23, platform::picture_text(v.MMESES_ATRA, "999"));
    at(p, 30, "Jrs. Comp. Acum..:");
    at(p, 48, months_text(v.MMESES_COMP));
    at(p, 53, accumulated(v.MJRS_COMP));
    end_row(p);
    at(p, 30, "Jrs. Mora  Acum..:");
    at(p, 48, months_text(v.MMESES_MORA));
    at(p, 53, accumulated(v.MJRS_MORA));
    end_row(p);
}

// Writes the page from top to bottom, with MLINHA carrying the position from one helper to the
// next. The public variables must already hold both the header and the record, since nothing is
// read from the tables here.
void record_body(Program& p, std::string_view planilha) {
    auto& v = p.pub;
    CONF(p);
    ++v.MLINHA;
    CABE1A(p);
    at(p, 0, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    // The formatting row has no "\par", so MLINHA is moved by hand and the page gains no empty
    // paragraph.
    ++v.MLINHA;
    identification_rows(p, planilha);
    record_interest_rows(p);
    fine_row(p);
    at(p, 0, R"(Honor\'e1rios  adv.:)");
    at(p, 22, equals_lit(v.MHON_DEVE, "S") ? percent(v.MHON_PERC) : std::string(kNoRate));
    at(p, 33, R"(Atualizado at\'e9...:        )" + rtf_text(v.MDT_ATUALIZ));
    end_row(p, 83);
    record_values(p);
    factor_rows(p);
    daily_fine_note(p);
    row(p, kRule69);
}

}  // namespace

// Needs MFLS from read_record and MPLANILHA from read_header. The sheet is the fixed "  1", as
// this print numbers no further pages.
void CABE1A(Program& p) {
    auto& v = p.pub;
    at(p, 0, R"(\b\f1\fs24 REGISTRO )" + platform::picture_text(v.MFLS, "99999") + "  DA PLANILHA  " +
                 rtf_text(v.MPLANILHA) + R"( \b0\par)");
    ++v.MLINHA;
    user_rows(p);
    date_row(p, "  1");
}

// Prints the record on which work area PLAN1 stands. It first brings PLAN2 to the same worksheet,
// then settles the report name, loads the public variables, writes the page and closes it. Each
// way out passes through seek_back.
void GERALE(Program& p) {
    auto& v = p.pub;
    p.db.select(area::PLAN2);
    platform::Table& ger = p.db.area(area::PLAN2);
    platform::Table& esp = p.db.area(area::PLAN1);
    // The search for the record's worksheet may have moved PLAN2, so every exit selects that area
    // again and seeks MPOSI.
    const auto seek_back = [&] {
        p.db.select(area::PLAN2);
        ger.seek(v.MPOSI);
    };
    ger.set_order(1);
    // The conditions printed are those of the record's own worksheet.
    if (on_record(esp) && (!on_record(ger) || ger.get_text(fld::PLANILHA) != esp.get_text(fld::PLANILHA)))
        ger.seek(worksheet_key(esp.get_text(fld::PLANILHA)));
    // Tested again after the seek, because the worksheet may not exist in PLAN2. An empty or
    // deleted position in either table ends here, before a report is opened.
    if (!on_record(ger) || !on_record(esp)) {
        nothing_to_print(p, " Registro não encontrado: nada a imprimir ! "_cp);
        seek_back();
        return;
    }
    set_report_name(p, worksheet_report_name('E', esp.get_text(fld::PLANILHA)));
    TESTE2(p);
    // TESTE2 leaves its answer in SAI2, and only "N" lets the print go on. The report name has to
    // be set before that call.
    if (!equals_lit(v.SAI2, "N")) {
        seek_back();
        return;
    }
    ReportWriter w(p);
    read_header(p, ger);
    p.db.select(area::PLAN1);
    const std::string planilha = read_record(p, esp);
    record_body(p, planilha);
    p.db.select(area::PLAN2);
    const bool written = w.close(v.MLINHA, 0);
    p.db.commit_all();
    // Printing starts only when close reports that the file was written, and after the tables are
    // committed.
    if (written) ABRE_IMP(p);
    seek_back();
}

}  // namespace trq
