/*
 * Carries a calculator report from its name to the closed file. The callback writes through
 * ReportBody, which keeps the current row in the shared MLINHA, and the steps decide on the test,
 * the RTF setup, the way of closing and the opening.
 */
#include "calculators/action_box.h"

#include "platform/text/strings.h"
#include "shared/report_prolog.h"

namespace trq {

void ReportBody::line(int col, std::string_view text, int down) {
    // The row moves before the text is put, so later at and add calls continue on this same row.
    p_.pub.MLINHA += down;
    w_.put(p_.pub.MLINHA, col, text);
}

void ReportBody::at(int col, std::string_view text) { w_.put(p_.pub.MLINHA, col, text); }

void ReportBody::add(std::string_view text) { w_.put(p_.pub.MLINHA, p_.env.printer.col(), text); }

bool write_calculator_report(Program& p, const ReportSteps& steps, const std::function<void(ReportBody&)>& body) {
    return write_calculator_report(p, numbered_report_name(p.env.dir, steps.prefix, steps.extension), steps, body);
}

bool write_calculator_report(Program& p, const ReportName& name, const ReportSteps& steps,
                             const std::function<void(ReportBody&)>& body) {
    set_report_name(p, name);
    // Reset before TESTE2, because any value other than N afterwards ends the report.
    p.pub.SAI2.assign(1, 'N');
    if (steps.writable_test) {
        TESTE2(p);
        if (!platform::equals_lit(p.pub.SAI2, "N")) return false;
    }
    bool written = false;
    {
        ReportWriter w(p);
        if (steps.rtf) CONF(p);
        ReportBody b(p, w);
        body(b);
        written = steps.rtf ? w.close(p.pub.MLINHA + 1, 0) : w.close_plain();
    }
    // The inner block has ended, so the writer is already destroyed when the report is opened.
    if (written && steps.open) ABRE_IMP(p);
    return written;
}

}  // namespace trq
