/*
 * Builds the opening of an RTF report, upright or landscape, and sends it line by line to the
 * printer route. Constant arrays hold the fixed lines; conf_lines and conf2_lines put between them
 * the lines that depend on the public variables: paper, page header, signature and line height.
 * The line height is worked out from the paper's body height and the lines a report counts for a
 * page, so that count has to match the report's own page breaks. CONF and CONF2 write the result
 * from row MLINHA on, so the route must already lead to the report file, and the report's text
 * follows on the next row.
 */
#include "shared/report_prolog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/os/printer_route.h"
#include "platform/text/strings.h"

namespace trq {

using platform::equals_lit;

namespace {

// Every backslash below is one byte of the file; blanks inside a line are part of it,
// also at its end.

// Portrait prolog, lines 1-35: header, fonts, colours, styles, document info.
constexpr std::array<std::string_view, 35> kConfHead{{
    R"~({\rtf1\ansi\ansicpg1252\uc1\deff0\stshfdbch0\stshfloch0\stshfhich0\stshfbi0)~",
    R"~(\deflang1046\deflangfe1046{\fonttbl)~",
    R"~({\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;})~",
    R"~({\f1\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;})~",
    R"~({\f4\fmodern\fcharset0\fprq1{\*\panose 02070309020205020404}Courier New;})~",
    R"~({\f3\fswiss\fcharset0\fprq2{\*\panose 020b0604030504040204}Tahoma;}})~",
    R"~({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;)~",
    R"~(\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;)~",
    R"~(\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0)~",
    R"~(\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0)~",
    R"~(\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192)~",
    R"~(\blue192;})~",
    R"~({\stylesheet{\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0)~",
    "",   // line 14: the Normal style, with the exact line spacing (conf_lines)
    R"~({\*\cs10 \additive \ssemihidden Default Paragraph Font;})~",
    R"~({\*\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3)~",
    R"~(\trpaddfb3\trpaddfr3\trcbpat1\trcfpat1\tscellwidthfts0\tsvertalt\tsbrdrt)~",
    R"~(\tsbrdrl\tsbrdrb\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv)~",
    R"~(\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0)~",
    R"~(\itap0 \fs16\lang1024\langfe1024\cgrid\langnp1024\langfenp1024 \snext11 \ssemihidden Normal Table;})~",
    R"~({\s15\ql \li0\ri0\widctlpar)~",
    R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin0\lin0)~",
    R"~(\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046)~",
    R"~(\langfenp1046 \sbasedon0 \snext15 \styrsid15298342 header;})~",
    R"~({\s16\ql \li0\ri0\widctlpar)~",
    R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin0\lin0)~",
    R"~(\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046)~",
    R"~(\langfenp1046 \sbasedon0 \snext16 \styrsid15298342 footer;})~",
    R"~({\*\cs17 \additive \sbasedon10 \styrsid15298342 page number;}})~",
    R"~({\*\rsidtbl \rsid4805167\rsid7025018\rsid8991755\rsid10165842\rsid15298342})~",
    R"~({\*\generator Microsoft Word 10.0.2627;}{\info)~",
    R"~({\title MEM\'d3RIA DO C\'c1LCULO }{\author 2001}{\operator 2001})~",
    R"~({\creatim\yr2005\mo9\dy3\hr13\min6}{\revtim\yr2005\mo9\dy3\hr13\min22})~",
    R"~({\version1}{\edmins16}{\nofpages3}{\nofwords1287}{\nofchars6952})~",
    R"~({\nofcharsws8223}{\vern16437}})~",
}};

// Lines 37-49: document and section settings, the opening of the page header.
constexpr std::array<std::string_view, 13> kConfSection{{
    R"~(\deftab708\widowctrl\ftnbj\aenddoc\hyphhotz425\noxlattoyen\expshrtn)~",
    R"~(\noultrlspc\dntblnsbdb\nospaceforul\formshade\horzdoc\dgmargin\dghspace180)~",
    R"~(\dgvspace180\dghorigin1701\dgvorigin1418\dghshow1\dgvshow1)~",
    R"~(\jexpand\viewkind1\viewscale100\pgbrdrhead\pgbrdrfoot\splytwnine\ftnlytwnine)~",
    R"~(\htmautsp\nolnhtadjtbl\useltbaln\alntblind\lytcalctblwd\lyttblrtgr\lnbrkrule)~",
    R"~(\nobrkwrptbl\snaptogridincell\allowfieldendsel\wrppunct\asianbrkrule)~",
    R"~(\rsidroot4805167 \fet0\sectd)~",
    R"~(\psz9\linex0\headery859\footery859\colsx708\endnhere\sectlinegrid360)~",
    R"~(\sectdefaultcl\sectrsid15298342\sftnbj )~",
    R"~({\header \pard\plain \s15\ql \fi1136)~",
    R"~(\li0\ri360\widctlpar\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto)~",
    R"~(\adjustright\rin360\lin0\itap0\pararsid8991755)~",
    R"~(\fs16\lang1046\langfe1046\cgrid\langnp1046)~",
}};

// Lines 51-58: " FL." with the page-number and page-count fields, the page footer opened.
constexpr std::array<std::string_view, 8> kConfPageFields{{
    R"~({\insrsid15298342  FL.}{\field{\*\fldinst {\cs17\insrsid15298342  PAGE }})~",
    R"~({\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid8991755 1}}})~",
    R"~({\cs17\insrsid8991755 /}{\field{\*\fldinst {\cs17\insrsid8991755  NUMPAGES }})~",
    R"~({\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid8991755 3}}})~",
    R"~({\insrsid15298342\par }})~",
    R"~({\footer \pard\plain \s15\ql \fi1136\li0\ri360\widctlpar\tqc\tx4419\tqr)~",
    R"~(\tx8838\aspalpha\aspnum\faauto\adjustright\rin360\lin0\itap0)~",
    R"~(\pararsid8991755 \fs16\lang1046\langfe1046\cgrid\langnp1046)~",
}};

// Lines 60-77: the footer fields with empty results, the list levels and the indented
// body paragraph (line 78, with the line spacing and the body's group, is conf_lines').
constexpr std::array<std::string_view, 18> kConfTail{{
    R"~({\insrsid8991755  }{\insrsid15298342   }{\field{\*\fldinst {\cs17)~",
    R"~(\insrsid15298342   }}{\fldrslt {\cs17\lang1024\langfe1024\noproof)~",
    R"~(\insrsid8991755 }}}{\cs17\insrsid8991755 }{\field{\*\fldinst {\cs17)~",
    R"~(\insrsid8991755   }})~",
    R"~({\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid8991755 }}})~",
    R"~({\insrsid15298342\par }})~",
    R"~({\*\pnseclvl1\pnucrm\pnstart1\pnindent720)~",
    R"~(\pnhang {\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720)~",
    R"~(\pnhang {\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720)~",
    R"~(\pnhang {\pntxta .}}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720)~",
    R"~(\pnhang {\pntxta )}})~",
    R"~({\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})~",
    R"~({\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})~",
    R"~({\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})~",
    R"~({\*\pnseclvl8)~",
    R"~(\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})~",
    R"~({\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (})~",
    R"~({\pntxta )}}\pard\plain \ql \li1136\ri0\nowidctlpar\faauto\rin0\lin1136)~",
}};

// Landscape prolog, lines 1-14.
constexpr std::array<std::string_view, 14> kConf2Head{{
    R"~({\rtf1\ansi\ansicpg1252\uc1\deff0\stshfdbch0\stshfloch0\stshfhich0\stshfbi0\deflang1046\deflangfe1046{\fonttbl)~",
    R"~({\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;})~",
    R"~({\f1\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;})~",
    R"~({\f4\fmodern\fcharset0\fprq1{\*\panose 02070309020205020404}Courier New;})~",
    R"~({\f3\fswiss\fcharset0\fprq2{\*\panose 020b0604030504040204}Tahoma;}})~",
    R"~({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;)~",
    R"~(\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;}{\stylesheet{)~",
    "",   // line 8: the Normal style, with the exact line spacing (conf2_lines)
    R"~(\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3\trpaddfb3\trpaddfr3\trcbpat1\trcfpat1\tscellwidthfts0\tsvertalt\tsbrdrt\tsbrdrl\tsbrdrb\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv )~",
    R"~(\qc \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs16\lang1024\langfe1024\cgrid\langnp1024\langfenp1024 \snext11 \ssemihidden Normal Table;}{\s15\qc \li0\ri0\widctlpar)~",
    R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \sbasedon0 \snext15 \styrsid15298342 header;}{\s16\qc \li0\ri0\widctlpar)~",
    R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \sbasedon0 \snext16 \styrsid15298342 footer;}{\*\cs17 \additive \sbasedon10 \styrsid15298342 page number;}})~",
    R"~({\*\rsidtbl \rsid943243\rsid3954359\rsid4805167\rsid7025018\rsid8991755\rsid10165842\rsid10227349\rsid15298342\rsid16018572}{\*\generator Microsoft Word 10.0.2627;}{\info{\title MEM\'d3RIA DO C\'c1LCULO }{\author 2001}{\operator 2001})~",
    R"~({\creatim\yr2005\mo9\dy3\hr13\min6}{\revtim\yr2005\mo11\dy2\hr22\min31}{\version3}{\edmins24}{\nofpages5}{\nofwords11185}{\nofchars60400}{\nofcharsws71443}{\vern16437}})~",
}};

// Lines 16-18: document settings, the landscape section, the page header opened.
constexpr std::array<std::string_view, 3> kConf2Section{{
    R"~(\deftab708\widowctrl\ftnbj\aenddoc\hyphhotz425\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\hyphcaps0\formshade\horzdoc\dgmargin\dghspace180\dgvspace180\dghorigin1418\dgvorigin1418\dghshow1\dgvshow1)~",
    R"~(\jexpand\viewkind1\viewscale150\pgbrdrhead\pgbrdrfoot\splytwnine\ftnlytwnine\htmautsp\nolnhtadjtbl\useltbaln\alntblind\lytcalctblwd\lyttblrtgr\lnbrkrule\nobrkwrptbl\snaptogridincell\allowfieldendsel\wrppunct\asianbrkrule\rsidroot4805167 \fet0\sectd )~",
    R"~(\lndscpsxn\psz9\linex0\headery856\footery856\colsx708\endnhere\sectlinegrid360\sectdefaultcl\sectrsid943243\sftnbj {\header \pard\plain \s15\ql \fi1136\li0\ri360\widctlpar)~",
}};

// Lines 20-21: the page fields, the page footer opened.
constexpr std::array<std::string_view, 2> kConf2PageFields{{
    R"~(\cs17\insrsid15298342  PAGE }}{\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid943243 1}}}{\cs17\insrsid8991755 /}{\field{\*\fldinst {\cs17\insrsid8991755  NUMPAGES }}{\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid943243 5}}}{\insrsid15298342 )~",
    R"~(\par }}{\footer \pard\plain \s15\ql \fi1136\li0\ri360\widctlpar\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin360\lin0\itap0\pararsid8991755 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 {\fs16\insrsid15298342 )~",
}};

// Lines 23-25 and 27: the footer fields with empty results, the list levels, the centred
// Courier New body group (line 26, the body paragraph with its spacing, is conf2_lines').
constexpr std::array<std::string_view, 4> kConf2Tail{{
    R"~(}{\fldrslt {\cs17\fs16\lang1024\langfe1024\noproof\insrsid8991755 }}}{\fs16\insrsid15298342 )~",
    R"~(\par }}{\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang {\pntxta )}})~",
    R"~({\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl8)~",
    R"~(\fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 {\f4\fs10\insrsid10227349\charrsid943243 )~",
}};

// Line 36 by the page-format code, with the page height and its margins (twips); the
// first match counts, anything else is Letter.
struct Paper {
    // Points at a string literal, so a Paper owns nothing and can be copied and returned freely.
    const char* line;
    // These repeat the \paperh, \margt and \margb of `line`: the reader lays out the page by the
    // text, the line height is computed from the numbers, so both must change together. For code
    // 74, 16840 - 1418 - 1018 leaves a body of 14404 twips.
    int height, top, bottom;
};
Paper conf_paper(std::string_view li_nhas) {
    if (equals_lit(li_nhas, "74")) return {R"~(\paperw11907\paperh16840\margl1701\margr1082\margt1418\margb1018)~", 16840, 1418, 1018};
    // The sheet is wider than it is high, so the body is only 9298 twips. With the default of 75
    // lines each line gets 9298 / 76 = 122 twips, against 175 for code 74 with its 81.
    if (equals_lit(li_nhas, "26")) return {R"~(\paperw16840\paperh11907\margl1418\margr1134\margt1418\margb1191 )~", 11907, 1418, 1191};
    if (equals_lit(li_nhas, "80")) return {R"~(\paperw11907\paperh16840\margl1191\margr1418\margt1191\margb1134 )~", 16840, 1191, 1134};
    if (equals_lit(li_nhas, "81")) return {R"~(\paperw12242\paperh15842\margl1418\margr1134\margt1191\margb1191)~", 15842, 1191, 1191};
    return {R"~(\paperw12242\paperh15842\margl1701\margr1082\margt1418\margb1018)~", 15842, 1418, 1018};
}
// Only the value 2 selects the sheet 11907 twips high; any other, zero included, takes the one of
// 12242. Both have margins of 1191 above and below, which leaves bodies of 9525 and 9860 twips.
Paper conf2_paper(int op41) {
    if (op41 == 2) return {R"~(\paperw16840\paperh11907\margl1418\margr1134\margt1191\margb1191 )~", 11907, 1191, 1191};
    return {R"~(\paperw15842\paperh12242\margl1418\margr1134\margt1191\margb1191)~", 12242, 1191, 1191};
}

// Every paragraph takes this exact height, whatever font the reader finds in place of
// the report's fonts, so the lines a report counts for a page are the lines the page holds.
std::string spacing(const Paper& paper, int page_lines) {
    // The minus sign makes the height exact; a positive value would be a minimum that a taller
    // font could stretch, and the page would then hold fewer lines than the report counted. A body
    // of 14404 twips and 81 lines give \sl-175\slmult0.
    return R"(\sl-)" + std::to_string(prolog_line_twips(paper.height - paper.top - paper.bottom, page_lines)) + R"(\slmult0)";
}

// Line 50, the page-header text: the worksheet, the index series or the bare name.
std::string conf_page_header(const Publics& v) {
    // Continues the paragraph settings begun in the last line of kConfSection and opens a group
    // for the text. Each of the returns below closes that group and adds one more, complete in
    // itself, so kConfPageFields goes on directly inside the page header.
    const std::string head = R"~(\langfenp1046 {\insrsid15298342 TRQ)~";
    const std::string tail = R"~(: }{\insrsid8991755   })~";
    // OP34 counts only while OP is 1. With OP 1 and OP34 at 4 or more neither condition holds, and
    // the header shows the bare name.
    if (v.OP == 1 && v.OP34 < 4) return head + "-PLANILHA: " + v.MPLANILHA + tail;
    // \'cd is the RTF escape for the code page 1252 byte of the accented capital I, which keeps
    // this source line plain ASCII.
    if (v.OP == 2 && v.OP6 == 2) return head + R"~(-TABELA DE \'cdNDICES: )~" + v.MINDICE + tail;
    return head + ":  }{\\insrsid8991755   }";
}

// The user title label without its trailing blanks, ": " and the user's name.
std::string signature(const Publics& v) { return platform::rtrim(v.DEN_ASS) + ": " + v.ASSINANTE; }

// Copies the lines in order into strings the vector owns. Empty entries are copied as well: they
// hold the place of a line filled in later by its index, so dropping them would shift all that
// follows.
template <std::size_t N>
void append(std::vector<std::string>& out, const std::array<std::string_view, N>& lines) {
    for (auto l : lines) out.emplace_back(l);
}

}  // namespace

// Divides the body height by the lines of a page plus one. The division rounds down, so within the
// limits below the lines together never exceed the body: 14404 twips and 81 lines give 14404 / 82
// = 175, and 82 lines of 175 take 14350. A count of zero or less is treated as one line, which
// keeps the divisor at 2.
int prolog_line_twips(int body_height, int page_lines) {
    // One line of room is kept for the page footer, which some readers let into the body.
    const int lines = std::max(page_lines, 1) + 1;
    return std::clamp(body_height / lines, 60, 240);
}

// The count conf_lines assumes when its caller gives none. It gives 175 twips a line for code 74
// (14404 / 82) and 176 for the fallback paper (13406 / 76). A report that breaks its pages at
// another count has to pass that count itself.
int default_page_lines(std::string_view li_nhas) { return equals_lit(li_nhas, "74") ? 81 : 75; }

std::vector<std::string> conf_lines(const Publics& v, int page_lines) {
    const Paper paper = conf_paper(v.LI_NHAS);
    // Zero or a negative count means that the caller has no count of its own. The one height is
    // used twice, in the Normal style and in the body paragraph.
    const std::string sl = spacing(paper, page_lines > 0 ? page_lines : default_page_lines(v.LI_NHAS));
    std::vector<std::string> out;
    // 35 + 1 + 13 + 1 + 8 + 1 + 18 + 1 lines. The figure only spares reallocations; the vector
    // would still grow if a line were added.
    out.reserve(78);
    append(out, kConfHead);
    out[13] = R"~(\lin0\itap0)~" + sl + R"~( \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \snext0 Normal;})~";
    out.emplace_back(paper.line);
    append(out, kConfSection);
    out.push_back(conf_page_header(v));
    append(out, kConfPageFields);
    out.push_back(R"~(\langfenp1046 {\insrsid15298342 )~" + signature(v) + " }");
    append(out, kConfTail);
    // The body stands in a group of its own, so the closing "}}" of every report closes
    // it and the document.
    out.push_back(R"~(\itap0)~" + sl + R"~(\pararsid15298342 {)~");
    return out;
}

std::vector<std::string> conf2_lines(const Publics& v, int page_lines) {
    const Paper paper = conf2_paper(v.OP41);
    // Without a count from the caller the page is taken as LIM_LIN plus 4 lines; a count that is
    // given is used as it stands. With LIM_LIN 50 that makes 54 lines, and on the 9525 twip body
    // 9525 / 55 = 173 twips each.
    const std::string sl = spacing(paper, page_lines > 0 ? page_lines : v.LIM_LIN + 4);
    std::vector<std::string> out;
    // 14 + 1 + 3 + 1 + 2 + 1 + 3 + 1 + 1 lines.
    out.reserve(27);
    append(out, kConf2Head);
    out[7] = R"~(\qc \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0)~" + sl +
             R"~( \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \snext0 Normal;}{\*\cs10 \additive \ssemihidden Default Paragraph Font;}{\*)~";
    out.emplace_back(paper.line);
    append(out, kConf2Section);
    // Ends inside the instruction of the page-number field: the first line of kConf2PageFields
    // supplies PAGE and closes it. Nothing may be inserted between the two.
    out.push_back(
        R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin360\lin0\itap0\pararsid8991755 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 {\insrsid15298342 TRQ-PLANILHA: )~" +
        v.MPLANILHA + R"~(: }{\insrsid8991755   }{\insrsid15298342  FL.}{\field{\*\fldinst {)~");
    append(out, kConf2PageFields);
    // Starts with plain text, because the group and font size for the signature were opened at the
    // end of kConf2PageFields. It breaks off within a field whose instruction is closed by the
    // first brace of kConf2Tail.
    out.push_back(
        signature(v) +
        R"~( }{\fs16\insrsid8991755  }{\fs16\insrsid15298342   }{\field{\*\fldinst {\cs17\fs16\insrsid15298342   }}{\fldrslt {\cs17\fs16\lang1024\langfe1024\noproof\insrsid8991755 }}}{\field{\*\fldinst {\cs17\fs16\insrsid8991755   })~");
    // The fourth entry is held back: it opens the body group and has to follow the body paragraph,
    // which is built next. That is why append is not used here.
    for (std::size_t i = 0; i < 3; ++i) out.emplace_back(kConf2Tail[i]);
    // Begins with the rest of list level 8, whose group the line before left open. \pard then
    // resets the paragraph settings, so the line height must be given again here although the
    // Normal style already has it.
    out.push_back(R"~(\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}\pard\plain \qc \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0)~" +
                  sl + R"~(\pararsid3954359 )~");
    // Opens the group in which the report's text stands, in font \f4 at \fs10, which is 5 points
    // as RTF counts in half points. It stays open for the closing braces of the report.
    out.emplace_back(kConf2Tail[3]);
    return out;
}

// Writes the upright prolog from the public variables as they are at this moment; paper, header
// and signature must therefore be set before the call. MLINHA is left on the last prolog row:
// started at 0 it ends at 77, and the report's first ++MLINHA gives 78.
void CONF(Program& p, int page_lines) {
    auto& v = p.pub;
    // The prolog lines all go to column 0 and do not read N; whatever follows finds it at 0.
    v.N = 0;
    const auto lines = conf_lines(v, page_lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first line takes the row MLINHA already has; stepping before it would leave that row
        // empty and move the whole prolog down by one.
        if (i > 0) ++v.MLINHA;
        p.env.printer.put(v.MLINHA, 0, lines[i]);
    }
}

// Writes the landscape prolog by the same row rule as CONF, so from MLINHA 0 it ends on row 26.
// Unlike CONF it leaves N alone and reads it, so the caller's value has an effect on the output.
void CONF2(Program& p, int page_lines) {
    auto& v = p.pub;
    const auto lines = conf2_lines(v, page_lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) ++v.MLINHA;
        // Entries 1 to 4, the fonts of the font table, start at column N and the others at column
        // 0. With N at 0, as the ReportWriter constructor sets it, there is no shift.
        const bool shifted = i >= 1 && i <= 4;   // lines 2 to 5
        p.env.printer.put(v.MLINHA, shifted ? v.N : 0, lines[i]);
    }
}

}  // namespace trq
