#include "reports/print_end.h"

#include "platform/text/cp850.h"
#include "shared/dialogs.h"

namespace trq::reports {

using namespace platform::literals;

bool finish_print(Program& p, ReportWriter& w, long row, bool stopped) {
    if (!w.close(row, 0)) return false;
    if (!stopped) return true;
    p.pub.SAI2.assign(1, 'S');   // (not = "S": GCC 12 warns wrongly of an overlapping copy here)
    AVISO(p, p.expand(" Relatório &arq2 interrompido: o arquivo não será aberto ! "_cp));
    return false;
}

}  // namespace trq::reports
