// The offer to show the worksheet just entered: its summary print written into
// temp\B<number>.RTF and opened in the application associated with it.
#include <string>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "reports/summary_print.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"
#include "worksheet/ui/wizard.h"

namespace trq::worksheet {

void show_worksheet(Program& p, bool batch, PrintRoutine print) {
    auto& v = p.pub;
    // A4 without page breaks; the page format is a setting, so it is also kept at exit.
    v.OP34 = 1;
    v.OP41 = 2;
    v.LI_NHAS = "74";
    v.MLIMITE = 78;
    v.P = 1;
    v.OP = 1;
    v.MRESP = "A";
    // Entered one by one, the index table is appended without asking; after a series the
    // summary print asks.
    if (!batch) v.IMPR_TAB = "S";
    set_report_name(p, worksheet_report_name('B', v.MPLANILHA));
    v.MENS = "Arquivo texto a ser gerado: " + v.ARQ2 + " \x18 \x19 PgUp PgDn <ESC>";
    MENSAGEM(p);
    TESTE2(p);
    if (v.SAI2.starts_with("N")) {
        p.db.commit_all();
        v.S = 0;
        print(p);
        if (v.S == 0 && v.SAI2.starts_with("N")) {
            p.con.clear(2, 0, 22, 79);
            ABRE_IMP(p);
        }
    }
    if (!batch) v.IMPR_TAB = " ";
}

void offer_view(Program& p, bool batch, PrintRoutine print) {
    if (CONFIRMA(p, " Deseja visualizar a Planilha cadastrada ? ") == 1) show_worksheet(p, batch, print);
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    t.seek(worksheet_key(p.pub.MPLANILHA), true);
}

}  // namespace trq::worksheet
