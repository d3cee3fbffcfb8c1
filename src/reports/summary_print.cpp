#include "reports/summary_print.h"

#include "shared/report_file.h"

namespace trq {

// Placeholder until the summary print is written: the report is abandoned, nothing opened.
void IMPRD(Program& p) {
    ReportWriter w(p);
    w.abandon();
}

}  // namespace trq
