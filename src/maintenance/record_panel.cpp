/*
 * Reads a worksheet header and one of its records into plain structures and draws them as a fixed
 * panel on a text screen. DADOS8C finds the header from the record's worksheet number, copies part
 * of both into the public variables and then draws identification, conditions and record in turn.
 * SOMA replaces the lower panel with the sums of the worksheet, through the same draw_values that
 * shows a single record. The small text helpers return strings of settled widths, because labels
 * and values are placed by absolute column and must not run into each other.
 */
#include "maintenance/record_panel.h"

#include <array>
#include <utility>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/totals.h"

namespace trq {

using namespace platform::literals;

namespace maintenance {

namespace {

std::string rate_text(double rate) { return platform::picture_text(rate, "99.9999") + "%"; }
std::string percent_text(double percent) { return platform::picture_text(percent, "999.99") + "%"; }

std::string label(std::string_view s) { return platform::trim(s); }

}  // namespace

// Reads from the record the table stands on, so the caller positions it first, as DADOS8C does
// with its seek.
PanelHeader read_header(const platform::Table& t) {
    PanelHeader h;
    auto text = [&t](std::string_view f) { return t.get_text(f); };
    auto num = [&t](std::string_view f) { return t.get_number(f); };
    h.planilha = text(fld::PLANILHA);
    h.autor = text(fld::AUTOR);
    h.reu = text(fld::REU);
    h.comarca = text(fld::COMARCA);
    h.vara = text(fld::VARA);
    h.autos = text(fld::AUTOS);
    h.data = text(fld::DATA);
    h.data2 = text(fld::DATA2);
    h.indice = text(fld::INDICE);
    h.indc = text(fld::INDC);
    h.dev_comp = text(fld::DEV_COMP);
    h.esp_comp = text(fld::ESP_COMP);
    h.dev_mora = text(fld::DEV_MORA);
    h.esp_mora = text(fld::ESP_MORA);
    h.multa_deve = text(fld::MULTA_DEVE);
    h.hon_deve = text(fld::HON_DEVE);
    h.simb_pg = text(fld::SIMB_PG);
    h.tax_comp = num(fld::TAX_COMP);
    h.tax_mora = num(fld::TAX_MORA);
    h.multa_perc = num(fld::MULTA_PERC);
    h.hon_perc = num(fld::HON_PERC);
    h.registros = num(fld::REGISTROS);
    h.tot_corr = num(fld::TOT_CORR);
    h.tot_comp = num(fld::TOT_COMP);
    h.tot_mora = num(fld::TOT_MORA);
    h.tot_multa = num(fld::TOT_MULTA);
    h.tot_hono = num(fld::TOT_HONO);
    return h;
}

// Symbols of two and three characters both come out four wide, "R$" as "  R$" and "CR$" as " CR$",
// so that they end in the same column before the amount. Any other length is returned as it came,
// blanks included.
std::string aligned_symbol(std::string_view symbol) {
    const std::string s = platform::trim(symbol);
    if (s.size() == 3) return " " + s;
    if (s.size() == 2) return "  " + s;
    return std::string(symbol);
}

// The order of the tests matters. "OTN/BTN/IP" also begins with "OTN/BT", so if the shorter test
// came first it would take that index too and show it with an empty list of IPC months. An index
// without a case of its own is shown by its stored text, as is "MISTO/SEL" when with_selic is off.
std::string index_line(std::string_view indice, std::string_view tx_selic, bool with_selic) {
    using platform::equals_lit;
    if (equals_lit(indice, "OTN/BTN/IP")) return std::string("Indice: OTN/BTN/IPCr + média IGP/INPC"_cp);
    if (equals_lit(indice, "MED-IGP/IN")) return std::string("Indice: ORTN/OTN/IPC/INPC/IPCr + média IGP/INPC"_cp);
    if (equals_lit(indice, "OTN/BT")) {
        std::string s = std::string("Indice: OTN/BTN/IPCr/média IGP/INPC (*IPC"_cp);
        // Positions 6 to 9 of the index text, counted from 0, are switches for the IPC months, and
        // a text too short for one counts as off. "OTN/BTSNSS" has them on, off, on, on and gives
        // "(*IPC 1/89 4/90 5/90 2/91)".
        auto mark = [&indice](std::size_t i) { return indice.size() > i && indice[i] == 'S'; };
        if (mark(6)) s += " 1/89";
        if (mark(7)) s += " 3/90";
        if (mark(8)) s += " 4/90 5/90";
        if (mark(9)) s += " 2/91";
        return s + ")";
    }
    if (equals_lit(indice, "PREVIDENC")) return std::string("Indice: PREVIDENCIÁRIO"_cp);
    if (equals_lit(indice, "MISTO/IPC")) return "Indice: MISTO/IPCA-E";
    if (equals_lit(indice, "SEM CORRE")) return std::string("Indice: SEM CORREÇÃO"_cp);
    if (with_selic && equals_lit(indice, "MISTO/SEL"))
        return equals_lit(tx_selic, "S") ? "Indice: MISTO/SELIC - Juros Simples" : "Indice: MISTO/SELIC - Juros Compostos";
    return "Indice: " + std::string(indice);
}

CoefficientTexts coefficient_texts(std::string_view indc, double coef_vc, double coef_pg) {
    const bool wages = platform::equals_lit(indc, "B");
    const std::string_view own = wages                              ? "99,999,999.99"
                                 : platform::equals_lit(indc, "A") ? "999.99999999"
                                                                   : "999,999.9999";
    // An asterisk in the formatted text is the sign that the number did not fit its picture.
    const auto fits = [own](double x) { return platform::picture_text(x, own).find('*') == std::string::npos; };
    if (wages || (fits(coef_vc) && fits(coef_pg)))
        return {25, platform::picture_text(coef_vc, own), platform::picture_text(coef_pg, own)};
    return {26, platform::picture_text(coef_vc, "9,999,999.9999"), platform::picture_text(coef_pg, "9,999,999.9999")};
}

FactorLine factor_line(std::string_view indc, double coef_vc, double coef_pg) {
    // A zero on either side gives an empty label, which draw_record takes as no line to draw; it
    // also keeps the division from a zero divisor.
    if (coef_vc == 0.0 || coef_pg == 0.0) return {};
    const double factor = coef_pg / coef_vc;
    // Code H shows twelve decimals and the others eight. The start columns 21 and 25 make up for
    // the difference, so both values end in column 36. Three whole digits are the limit, so from
    // 1000 on asterisks of the same width stand in. Coefficients 2 at the due date and 5 at the
    // update give 2.5.
    if (platform::equals_lit(indc, "H"))
        return {"Conversor:", 21,
                factor >= 1000.0 ? "***.************" : platform::picture_text(factor, "999.999999999999")};
    return {"Fator atualiz:", 25, factor >= 1000.0 ? "***.********" : platform::picture_text(factor, "999.99999999")};
}

// Only the listed accented letters change; plain letters stay as they are, so "ação" becomes
// "aÇÃo". A caller that wants full capitals runs upper as well, as history_text does.
std::string capital_accents(std::string_view cp850) {
    static const std::array<std::pair<std::string_view, std::string_view>, 15> kPairs{{
        {"á"_cp, "Á"_cp}, {"é"_cp, "É"_cp}, {"í"_cp, "Í"_cp}, {"ó"_cp, "Ó"_cp}, {"ú"_cp, "Ú"_cp},
        {"à"_cp, "À"_cp}, {"ã"_cp, "Ã"_cp}, {"ä"_cp, "Ä"_cp}, {"õ"_cp, "Õ"_cp}, {"ç"_cp, "Ç"_cp},
        {"ü"_cp, "Ü"_cp}, {"â"_cp, "Â"_cp}, {"ô"_cp, "Ô"_cp}, {"ê"_cp, "Ê"_cp}, {"ö"_cp, "Ö"_cp},
    }};
    std::string out(cp850);
    // In code page 850 each of these letters is a single byte, so comparing first bytes is enough
    // and the text keeps its length. The inner loop can run on after a replacement, since no
    // capital in the table is also one of its small letters.
    for (char& c : out)
        for (const auto& [small, capital] : kPairs)
            if (c == small[0]) c = capital[0];
    return out;
}

std::string history_text(std::string_view historico) {
    // The cut to nine characters must stay: the padding below computes 9 minus the length in an
    // unsigned type, which would wrap to a huge count for a longer text.
    std::string s = platform::rtrim(capital_accents(platform::upper(platform::left(historico, 9))));
    // "Parcela" becomes "PARCELA--", and an empty history becomes nine dashes.
    s.append(9 - s.size(), '-');
    return s;
}

// The picture is 18 characters wide, so an amount placed at column 59 ends in column 76 and one at
// column 19 ends in column 36.
std::string money_text(double x) { return platform::picture_text(x, "999,999,999,999.99"); }

void draw_identification(Program& p, const PanelHeader& h, bool with_selic) {
    const auto& v = p.pub;
    p.con.say(4, 11, label(v.VARIA[2]) + ": " + h.autor);
    p.con.say(5, 11, label(v.VARIA[3]) + ": " + h.reu);
    p.con.say(6, 11, label(v.VARIA[4]) + ": " + h.comarca + " " + label(v.VARIA[5]) + ": " + h.vara + " " +
                         label(v.VARIA[6]) + ": " + h.autos);
    // Simple or compound Selic interest is taken from the public TX_SELIC, not from the header
    // passed in.
    p.con.say(8, 11, index_line(h.indice, v.TX_SELIC, with_selic));
}

// One routine serves two layouts. With record_panel the start dates of the record follow each
// interest text; without it the starts are ignored and the texts are shorter.
void draw_conditions(Program& p, const PanelHeader& h, bool record_panel, std::string_view ini_comp,
                     std::string_view ini_mora) {
    using platform::equals_lit;
    auto& con = p.con;
    const std::string from = record_panel ? "a contar de: " : "";
    // The record texts are both padded to 11 characters, so "a contar de:" begins in the same
    // column for simple and compound interest.
    auto regime = [&](std::string_view simple_or_compound) {
        return record_panel ? std::string(equals_lit(simple_or_compound, "S") ? "Simples,   " : "Compostos, ")
                            : std::string(equals_lit(simple_or_compound, "S") ? "Simples" : "Compostos");
    };
    con.say(9, 11, "Jrs.Comp.Tx:");
    // Only the kind is tested here, not the rate, so kind S with a rate of 0 still shows its
    // regime, although comp_on treats that charge as off.
    if (equals_lit(h.dev_comp, "S")) {
        con.say(9, 24, rate_text(h.tax_comp));
        con.say(9, 34, regime(h.esp_comp) + from + std::string(record_panel ? ini_comp : ""));
    } else {
        con.say(9, 24, platform::picture_text(0.0, "99.99") + "%");
    }
    con.say(10, 11, "Jrs.Mora Tx:");
    // Kinds S and G have a rate of their own to show at column 24. E and M follow a fixed rule, so
    // their text starts at column 20 and takes the place of the rate. Any other kind shows a zero
    // percentage.
    if (equals_lit(h.dev_mora, "S") || equals_lit(h.dev_mora, "G")) {
        con.say(10, 24, rate_text(h.tax_mora));
        const std::string kind = equals_lit(h.dev_mora, "G")
                                     ? std::string(record_panel ? "Método Gauss "_cp : "Método Gauss"_cp)
                                     : regime(h.esp_mora);
        con.say(10, 34, kind + from + std::string(record_panel ? ini_mora : ""));
    } else if (equals_lit(h.dev_mora, "E")) {
        con.say(10, 20, record_panel ? "= Taxa Selic a contar de: " + std::string(ini_mora) : std::string("= Taxa Selic"));
    } else if (equals_lit(h.dev_mora, "M")) {
        con.say(10, 20, record_panel ? std::string("= Até Jan/2003 0,5%, após 1,0%, a contar de: "_cp) + std::string(ini_mora)
                                     : std::string("= Até Jan/2003 0,5%, após 1,0% (Simples)."_cp));
    } else {
        con.say(10, 24, platform::picture_text(0.0, record_panel ? "99.99" : "9.99") + "%");
    }
    con.say(11, 11, "Multa  moratória:"_cp);
    // For kind E the stored percentage is the ceiling of a daily fine, for S it is the fine
    // itself, and for other kinds it is shown as 0.
    if (equals_lit(h.multa_deve, "E")) {
        if (record_panel) {
            con.say(11, 30, std::string("0,33% ao dia (máximo "_cp) + platform::fixed_text(h.multa_perc, 5, 2) + "%) ");
        } else {
            // The long explanation goes to a footnote on row 20. The record panel cannot do this,
            // because draw_record uses that row for moratory interest, so there the ceiling stands
            // on row 11 itself.
            con.say(11, 30, "(*)");
            con.say(20, 11, std::string("(*) 0,33% ao dia (máximo "_cp) + platform::fixed_text(h.multa_perc, 5, 2) +
                                std::string("%) atualizada até "_cp) + h.data);
        }
    } else {
        con.say(11, 30, percent_text(equals_lit(h.multa_deve, "S") ? h.multa_perc : 0.0));
    }
    con.say(12, 11, "Honorários  adv.:"_cp);
    con.say(12, 30, percent_text(equals_lit(h.hon_deve, "S") ? h.hon_perc : 0.0));
}

// Rows 13 to 18. Each label has 14 characters and the aligned symbol adds 4, so from column 41
// they fill up to column 58 and the amount follows at 59. A new label must keep that length. The
// total is added up here from the five amounts, not read from a table.
void draw_values(Program& p, std::string_view simb_pg, double corr, double comp, double mora, double multa,
                 double hono) {
    const std::string symbol = aligned_symbol(simb_pg);
    const std::array<std::pair<std::string_view, double>, 6> rows{{{"Vlr. Corrigido", corr},
                                                                   {"Vlr. Jrs. Comp", comp},
                                                                   {"Vlr. Jrs. Mora", mora},
                                                                   {"Vlr. da  multa", multa},
                                                                   {"Vlr.Honorários"_cp, hono},
                                                                   {"Total.........", corr + comp + mora + multa + hono}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = 13 + static_cast<int>(i);
        p.con.say(row, 41, std::string(rows[i].first) + symbol);
        p.con.say(row, 59, money_text(rows[i].second));
    }
}

// Copies identification, index and dates only. The interest, fine and fee conditions in the public
// variables keep their earlier values, and MPLANILHA is left to the caller.
void copy_header(Publics& v, const PanelHeader& h) {
    v.MAUTOR = h.autor;
    v.MREU = h.reu;
    v.MCOMARCA = h.comarca;
    v.MVARA = h.vara;
    v.MAUTOS = h.autos;
    v.MINDICE = h.indice;
    v.MINDC = h.indc;
    v.MDATA = h.data;
    v.MDATA2 = h.data2;
}

void draw_counter(Program& p, int xn, int yn) {
    // Both numbers are padded to five places, so the text is 11 wide up to 99999 and a new count
    // covers the old one: 3 of 120 reads "    3/  120".
    p.con.say(23, 65, platform::pad_left(std::to_string(xn), 5) + "/" + platform::pad_left(std::to_string(yn), 5),
              "w/b");
}

}  // namespace maintenance

namespace {

using maintenance::PanelHeader;

// Dates stay as the stored text, since the panel shows them and cuts the month out of them without
// any date arithmetic. The record number is held as a double and turned into an integer only for
// MFLS.
struct PanelRecord {
    std::string historico, dt_vencto, dt_atualiz, simb_vc, simb_pg, ini_comp, ini_mora;
    double fls = 0, vlr_vencto = 0, coef_vc = 0, coef_pg = 0, meses_atra = 0, meses_comp = 0, jrs_comp = 0;
    double meses_mora = 0, jrs_mora = 0, corr = 0, comp = 0, mora = 0, multa = 0, hono = 0;
};

PanelRecord read_record(const platform::Table& t) {
    PanelRecord r;
    auto text = [&t](std::string_view f) { return t.get_text(f); };
    auto num = [&t](std::string_view f) { return t.get_number(f); };
    r.historico = text(fld::HISTORICO);
    r.dt_vencto = text(fld::DT_VENCTO);
    r.dt_atualiz = text(fld::DT_ATUALIZ);
    r.simb_vc = text(fld::SIMB_VC);
    r.simb_pg = text(fld::SIMB_PG);
    r.ini_comp = text(fld::INI_COMP);
    r.ini_mora = text(fld::INI_MORA);
    r.fls = num(fld::FLS);
    r.vlr_vencto = num(fld::VLR_VENCTO);
    r.coef_vc = num(fld::COEF_VC);
    r.coef_pg = num(fld::COEF_PG);
    r.meses_atra = num(fld::MESES_ATRA);
    r.meses_comp = num(fld::MESES_COMP);
    r.jrs_comp = num(fld::JRS_COMP);
    r.meses_mora = num(fld::MESES_MORA);
    r.jrs_mora = num(fld::JRS_MORA);
    r.corr = num(fld::VLR_CORR);
    r.comp = num(fld::VLR_COMP);
    r.mora = num(fld::VLR_MORA);
    r.multa = num(fld::VLR_MULTA);
    r.hono = num(fld::VLR_HONO);
    return r;
}

// The history is copied as read, whereas load_record cuts it to nine characters. Amounts and
// coefficients are not copied; the panel draws them straight from the record structure.
void copy_fields(Publics& v, const PanelHeader& h, const PanelRecord& r) {
    copy_header(v, h);
    v.MINI_COMP = r.ini_comp;
    v.MINI_MORA = r.ini_mora;
    v.MDT_VENCTO = r.dt_vencto;
    v.MHIST = r.historico;
    v.MFLS = static_cast<int>(r.fls);
}

void draw_record(Program& p, const PanelHeader& h, const PanelRecord& r) {
    auto& con = p.con;
    con.say(12, 41, std::string("Atualizado até...:        "_cp) + r.dt_atualiz);
    maintenance::draw_values(p, r.simb_pg, r.corr, r.comp, r.mora, r.multa, r.hono);
    con.say(14, 11, maintenance::history_text(r.historico));
    con.say(14, 22, "Nº:"_cp);
    con.say(14, 32, platform::picture_text(r.fls, "99999"));
    con.say(15, 11, "Vencimento...:");
    con.say(15, 27, r.dt_vencto);
    con.say(16, 11, "Vlr:" + maintenance::aligned_symbol(r.simb_vc));
    con.say(16, 19, maintenance::money_text(r.vlr_vencto));
    // Code B changes only the wording in front of both coefficients.
    const std::string coef_label = platform::equals_lit(h.indc, "B") ? "S. M. " : "Coef. ";
    const maintenance::CoefficientTexts coef = maintenance::coefficient_texts(h.indc, r.coef_vc, r.coef_pg);
    // substr1 counts from 1, so seven characters from position 4 turn "15/03/1994" into "03/1994",
    // the month the coefficient belongs to.
    con.say(17, 11, coef_label + platform::substr1(r.dt_vencto, 4, 7) + ":");
    con.say(17, coef.col, coef.due);
    con.say(18, 11, coef_label + platform::substr1(r.dt_atualiz, 4, 7) + ":");
    con.say(18, coef.col, coef.update);
    con.say(19, 11, "Meses  atraso:");
    con.say(19, 34, platform::picture_text(r.meses_atra, "999"));
    con.say(19, 41, "Jrs. Comp. Acum..:");
    con.say(19, 59, platform::picture_text(r.meses_comp, "(999)"));
    con.say(19, 64, platform::picture_text(r.jrs_comp, "999,999.9999") + "%");
    con.say(20, 41, "Jrs. Mora  Acum..:");
    con.say(20, 59, platform::picture_text(r.meses_mora, "(999)"));
    con.say(20, 64, platform::picture_text(r.jrs_mora, "999,999.9999") + "%");
    const maintenance::FactorLine f = maintenance::factor_line(h.indc, r.coef_vc, r.coef_pg);
    // An empty label means factor_line had no factor to give, and row 21 stays blank.
    if (!f.label.empty()) {
        con.say(21, 11, f.label);
        con.say(21, f.col, f.value);
    }
}

}  // namespace

// The record table must already stand on the record to show. Its worksheet number leads to the
// header, so MPLANILHA has to be set before the key is built.
void DADOS8C(Program& p, int row) {
    auto& v = p.pub;
    platform::Table& records = p.db.area(area::PLAN1);
    platform::Table& headers = p.db.area(area::PLAN2);
    v.MPLANILHA = records.get_text(fld::PLANILHA);
    // Seven characters between two blanks fill columns 0 to 8, just left of the panel, which
    // starts at column 9.
    p.con.say(row, 0, " " + platform::pad_right(v.MPLANILHA, 7) + " ");
    const std::string band = "n/bg" + v.BRILHO;
    p.con.say(22, 9, std::string(71, ' '), band);
    p.con.say(22, 31, "<Enter> = Menu de Edição;"_cp, band);
    // The area is blanked first because several lines are drawn only in some cases; otherwise a
    // factor or a longer text of the previous record would stay on screen.
    p.con.fill(4, 9, 21, 79, ' ', p.con.attr());
    const std::string key = worksheet_key(v.MPLANILHA);
    headers.set_order(1);
    headers.seek(key, true);
    const PanelHeader h = maintenance::read_header(headers);
    const PanelRecord r = read_record(records);
    // Position and count are those of the whole record table, not of this worksheet alone.
    v.XN = static_cast<int>(records.recno());
    v.YN = static_cast<int>(records.record_count());
    copy_fields(v, h, r);
    const std::string colour = p.con.color();
    p.con.set_color("n/w");
    maintenance::draw_identification(p, h, true);
    maintenance::draw_conditions(p, h, true, r.ini_comp, r.ini_mora);
    draw_record(p, h, r);
    // The colour found on entry is put back before the counter, which brings its own.
    p.con.set_color(colour);
    maintenance::draw_counter(p, v.XN, v.YN);
    // The header table was used on the way, so the record table is selected again for whatever
    // runs next.
    p.db.select(area::PLAN1);
}

void SOMA(Program& p) {
    auto& v = p.pub;
    platform::Table& records = p.db.area(area::PLAN1);
    records.set_order(1);
    const worksheet::WorksheetTotals t = worksheet::sum_records(records, v.MPLANILHA);
    // A worksheet without records shows nothing and waits for no key, but the seek at the end
    // still runs.
    if (t.records > 0) {
        p.con.say(22, 9, std::string(71, ' '), "n/bg" + v.BRILHO);
        p.con.set_color("n/w");
        // Clearing starts at row 8, so the parties and court on rows 4 to 6 stay above the sums,
        // while the index, conditions and record details go.
        p.con.clear(8, 11, 21, 77);
        p.con.say(11, 41, "SOMA DA PLANILHA " + v.MPLANILHA);
        maintenance::draw_values(p, t.simb_pg, t.corr, t.comp, t.mora, t.multa, t.hono);
        // The count ends in column 76 as the sums above it do; a worksheet may hold as many
        // records as its five-digit numbers allow.
        p.con.say(20, 41, "Total de Registros");
        p.con.say(20, 72, platform::picture_text(t.records, "99999"));
        MENSAGEM(p, "Pressione qualquer tecla...");
        (void)p.con.wait_key();
    }
    // Leaves the record table positioned by the worksheet's key in order 1, not on the record that
    // was current at the call; MPOSI keeps that key.
    v.MPOSI = worksheet_key(v.MPLANILHA);
    records.seek(v.MPOSI, true);
}

// Works on the public variables: MM1 is trimmed in place, and the text with capital accents goes
// to MM2 as well as to the caller. Plain small letters are not capitalised here.
std::string TR_MIN(Program& p) {
    p.pub.MM1 = platform::trim(p.pub.MM1);
    p.pub.MM2 = maintenance::capital_accents(p.pub.MM1);
    return p.pub.MM2;
}

}  // namespace trq
