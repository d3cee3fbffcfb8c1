/*
 * Wraps the shared text conversions for the routines; two work through the public MM1 and MM2, two
 * only on their argument.
 */
#include "shared/conversions.h"

#include "platform/text/strings.h"
#include "shared/text_conv.h"

namespace trq {

std::string TIRA_AC(Program& p) {
    // The trimmed text is stored back, so the caller's MM1 changes too.
    p.pub.MM1 = platform::rtrim(p.pub.MM1);
    p.pub.MM2 = strip_accents(p.pub.MM1);
    return p.pub.MM2;
}

std::string ACENTOS(Program& p) {
    p.pub.MM1 = platform::rtrim(p.pub.MM1);
    p.pub.MM2 = rtf_text(p.pub.MM1);
    return p.pub.MM2;
}

std::string TROCA_PT(Program& /*p*/, std::string_view txt) { return rate_with_comma(txt); }

std::string TROCA_PT0(Program& /*p*/, std::string_view txt0) { return annual_rate_remark(txt0); }

}  // namespace trq
