#include "reports/print_end.h"

namespace trq::reports {

bool finish_print(ReportWriter& w, long row, bool stopped) {
    if (!stopped) return w.close(row, 0);
    w.abandon();   // SAI2 "S" and the notice that the report is interrupted
    return false;
}

}  // namespace trq::reports
