// An existing worksheet shown by the wizard before more records are added to it: its
// identification in the frame, its index and general conditions on rows 7 to 11, and
// its stored records on the record grid.
#include <string>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/ui/wizard.h"

namespace trq {

using namespace platform::literals;

namespace worksheet {

// Both are defined in wizard_records.cpp, and the parameter lists must match or the link fails.
// Sharing them keeps stored and newly entered records on the same grid, with N1 as the common row
// counter.
void next_grid_row(Program& p);
void grid_heading(Program& p);

std::string condition_index_line(const Publics& v) {
    const std::string head(std::string_view("CONDIÇÕES GERAIS - INDICE: "_cp));
    const std::string& name = v.MINDICE;
    if (name.starts_with("OTN/BTN/IP")) return head + "OTN/BTN/IPCr + media IGP/INPC";
    if (name.starts_with("OTN/BT")) return head + "OTN/BTN/IPCr + media IGP/INPC (*IPC subst)";
    // The whole name is replaced, so whatever follows the prefix in MINDICE is not shown. Any
    // TX_SELIC that does not begin with S, an empty one included, reads as compound interest.
    if (name.starts_with("MISTO/SELIC"))
        return head + (v.TX_SELIC.starts_with("S") ? "MISTO / SELIC (Juros Simples)" : "MISTO / SELIC (Juros Compostos)");
    return head + platform::rtrim(name);
}

namespace {

// The picture has seven characters; with the percent sign a rate at column 43 ends at column 50,
// clear of the text at 53.
std::string rate_text(double rate) { return platform::picture_text(rate, "99.9999") + "%"; }
std::string percent_text(double percent) { return platform::picture_text(percent, "999.99") + "%"; }

// The 50 blanks wipe columns 26 to 75, where a rate or percentage may stand from an earlier
// drawing. Anything else on the row in those columns must be written afterwards.
void show_no(Program& p, int row) { p.con.say(row, 25, "N" + std::string(50, ' ')); }

void show_rate(Program& p, int row, double rate, const std::string& kind) {
    p.con.say(row, 28, "Taxa de Juros:");
    p.con.say(row, 43, rate_text(rate));
    p.con.say(row, 53, "Simples ou Comp. (S/C):");
    p.con.say(row, 77, kind.substr(0, 1));
}

// E counts as well as S because the daily fine also has a percentage, its ceiling. Any other flag,
// or an empty one, is shown as N.
void show_percent(Program& p, int row, const std::string& flag, double percent) {
    if (!flag.starts_with("S") && !flag.starts_with("E")) {
        show_no(p, row);
        return;
    }
    p.con.say(row, 25, flag.substr(0, 1));
    p.con.say(row, 28, "Percentagem:");
    p.con.say(row, 42, percent_text(percent));
}

// The first letter of MDEV_MORA picks the layout. S and G show the entered rate, E and M a fixed
// text since their rates are not entered, and anything else, an empty value included, becomes N.
void show_moratory(Program& p) {
    const auto& v = p.pub;
    const std::string kind = v.MDEV_MORA.substr(0, 1);
    if (kind == "S" || kind == "E" || kind == "M" || kind == "G") p.con.say(9, 25, kind);
    if (kind == "S") {
        show_rate(p, 9, v.MTAX_MORA, v.MESP_MORA);
    } else if (kind == "E") {
        p.con.say(9, 28, "Taxa de Juros = Taxa Selic Acumulada");
    } else if (kind == "G") {
        p.con.say(9, 28, "Taxa de Juros:");
        p.con.say(9, 43, rate_text(v.MTAX_MORA));
        p.con.say(9, 53, "Pelo Método de Gauss"_cp);
    } else if (kind == "M") {
        p.con.say(9, 28, "Taxa de Juros = Até Jan/2003 0,5%, após 1,0%"_cp);
    } else {
        show_no(p, 9);
    }
}

}  // namespace

}  // namespace worksheet

// Draws from the public variables without changing them. Row 7 shows MINDICE as it stands at the
// call; ROT003, which derives it from the index code, does not redraw that row.
void ROT002(Program& p) {
    const auto& v = p.pub;
    p.con.say(3, 36, v.MAUTOR);
    p.con.say(4, 36, v.MREU);
    p.con.say(5, 13, v.MCOMARCA);
    p.con.say(5, 41, v.MVARA);
    p.con.say(5, 52, v.MAUTOS);
    p.con.clear(7, 0, 11, 79);
    p.con.say(7, 2, worksheet::condition_index_line(v));
    p.con.say(8, 2, "Juros Compensat..(S/N)");
    if (v.MDEV_COMP.starts_with("S")) {
        p.con.say(8, 25, "S");
        worksheet::show_rate(p, 8, v.MTAX_COMP, v.MESP_COMP);
    } else {
        worksheet::show_no(p, 8);
    }
    // With one byte per accent the label takes columns 2 to 24, just before the letter at 25.
    p.con.say(9, 2, "Juros Moratórios(SNEMG)"_cp);
    worksheet::show_moratory(p);
    p.con.say(10, 2, "Multa  moratória (S/N)"_cp);
    worksheet::show_percent(p, 10, v.MMULTA_DEVE, v.MMULTA_PERC);
    p.con.say(11, 2, "Honorários  adv. (S/N)"_cp);
    worksheet::show_percent(p, 11, v.MHON_DEVE, v.MHON_PERC);
    // Must follow show_percent: when there are no fees, show_no blanks row 11 up to column 75 and
    // would erase this label and most of the date.
    p.con.say(11, 53, "Atualizar até:"_cp);
    p.con.say(11, 68, v.MDATA2);
}

void ROT003(Program& p) {
    auto& v = p.pub;
    // An empty code counts as '0'. '0' and 'C' have their names here and skip the catalog; a code
    // the catalog lacks leaves MINDICE unchanged.
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    if (code == '0') {
        v.MINDICE = "OTN/BTN/IPCr/+média IGP/INPC"_cp;
    } else if (code == 'C') {
        v.MINDICE = "OTN/BTN/IPCr/+média IGP/INPC(*IPC subst)"_cp;
    } else if (const CatalogEntry* e = catalog_by_code(code)) {
        v.MINDICE = v.display_name(*e);
        // Trimmed first, so the interest type follows the name directly and not its padding.
        if (code == 'D') v.MINDICE = platform::rtrim(v.MINDICE) + (v.TX_SELIC.starts_with("S") ? " Juros Simples" : " Capitalizado");
    }
    worksheet::grid_heading(p);
}

namespace worksheet {

// The stored records of MPLANILHA one under the other on the grid; the last ones slowly,
// so that the user sees where the worksheet stands.
void show_stored_records(Program& p) {
    auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    // Restarts the grid at row 15. At the end N1 is the free row for the next entry: after three
    // records it is 3, row 18. From the seventh record on, rows 16 to 21 scroll and row 15 keeps
    // the first one.
    v.N1 = 0;
    // This count sets the pace alone; the loop ends at the first record of another worksheet or at
    // the end of the table.
    const int total = v.MREGISTROS;
    int k = 0;
    for (t.seek(worksheet_key(v.MPLANILHA), true); !t.eof() && t.get_text(fld::PLANILHA) == v.MPLANILHA; t.skip()) {
        const int row = 15 + v.N1;
        const bool comp = v.MDEV_COMP.starts_with("S"), mora = !v.MDEV_MORA.starts_with("N") && !v.MDEV_MORA.empty();
        p.con.say(row, 1, platform::picture_text(t.get_number(fld::FLS), "99999"));
        p.con.say(row, 8, t.get_text(fld::DT_VENCTO));
        p.con.say(row, 20, t.get_text(fld::SIMB_VC));
        p.con.say(row, 26, platform::picture_text(t.get_number(fld::VLR_VENCTO), "999,999,999,999.99"));
        p.con.say(row, 46, comp ? t.get_text(fld::INI_COMP) : "----------");
        p.con.say(row, 58, mora ? t.get_text(fld::INI_MORA) : "----------");
        p.con.say(row, 70, platform::rtrim(t.get_text(fld::HISTORICO)).substr(0, 9));
        next_grid_row(p);
        ++k;
        // With 30 records, 1 to 9 appear without a pause, 10 to 24 call TEMPO01 and 25 to 30 call
        // TEMPO05. With five or fewer, each one calls TEMPO05.
        if (k < total - 20) continue;
        if (k < total - 5)
            TEMPO01(p);
        else
            TEMPO05(p);
    }
}

}  // namespace worksheet

}  // namespace trq
