#include "shared/report_prolog.h"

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
    R"~(\lin0\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \snext0 Normal;})~",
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

// Lines 60-78: the footer fields, the list levels and the indented body paragraph.
constexpr std::array<std::string_view, 19> kConfTail{{
    R"~({\insrsid8991755  }{\insrsid15298342   }{\field{\*\fldinst {\cs17)~",
    R"~(\insrsid15298342   }}{\fldrslt {\cs17\lang1024\langfe1024\noproof)~",
    R"~(\insrsid8991755 1}}}{\cs17\insrsid8991755 }{\field{\*\fldinst {\cs17)~",
    R"~(\insrsid8991755   }})~",
    R"~({\fldrslt {\cs17\lang1024\langfe1024\noproof\insrsid8991755 3}}})~",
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
    R"~(\itap0\pararsid15298342)~",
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
    R"~(\qc \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 \snext0 Normal;}{\*\cs10 \additive \ssemihidden Default Paragraph Font;}{\*)~",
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

// Lines 23-27: the footer fields, the list levels, the centred Courier New body group.
constexpr std::array<std::string_view, 5> kConf2Tail{{
    R"~(}{\fldrslt {\cs17\fs16\lang1024\langfe1024\noproof\insrsid8991755 3}}}{\fs16\insrsid15298342 )~",
    R"~(\par }}{\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang {\pntxta )}})~",
    R"~({\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl8)~",
    R"~(\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}\pard\plain \qc \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0\pararsid3954359 )~",
    R"~(\fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 {\f4\fs10\insrsid10227349\charrsid943243 )~",
}};

// Line 36 by the page-format code; the first match counts, anything else is Letter.
std::string conf_paper(std::string_view li_nhas) {
    if (equals_lit(li_nhas, "74")) return R"~(\paperw11907\paperh16840\margl1701\margr1082\margt1418\margb1018)~";
    if (equals_lit(li_nhas, "26")) return R"~(\paperw16840\paperh11907\margl1418\margr1134\margt1418\margb1191 )~";
    if (equals_lit(li_nhas, "80")) return R"~(\paperw11907\paperh16840\margl1191\margr1418\margt1191\margb1134 )~";
    if (equals_lit(li_nhas, "81")) return R"~(\paperw12242\paperh15842\margl1418\margr1134\margt1191\margb1191)~";
    return R"~(\paperw12242\paperh15842\margl1701\margr1082\margt1418\margb1018)~";
}

// Line 50, the page-header text: the worksheet, the index series or the bare name.
std::string conf_page_header(const Publics& v) {
    const std::string head = R"~(\langfenp1046 {\insrsid15298342 TRQ)~";
    const std::string tail = R"~(: }{\insrsid8991755   })~";
    if (v.OP == 1 && v.OP34 < 4) return head + "-PLANILHA: " + v.MPLANILHA + tail;
    if (v.OP == 2 && v.OP6 == 2) return head + R"~(-TABELA DE \'cdNDICES: )~" + v.MINDICE + tail;
    return head + ":  }{\\insrsid8991755   }";
}

// The user title label without its trailing blanks, ": " and the user's name.
std::string signature(const Publics& v) { return platform::rtrim(v.DEN_ASS) + ": " + v.ASSINANTE; }

template <std::size_t N>
void append(std::vector<std::string>& out, const std::array<std::string_view, N>& lines) {
    for (auto l : lines) out.emplace_back(l);
}

}  // namespace

std::vector<std::string> conf_lines(const Publics& v) {
    std::vector<std::string> out;
    out.reserve(78);
    append(out, kConfHead);
    out.push_back(conf_paper(v.LI_NHAS));
    append(out, kConfSection);
    out.push_back(conf_page_header(v));
    append(out, kConfPageFields);
    out.push_back(R"~(\langfenp1046 {\insrsid15298342 )~" + signature(v) + " }");
    append(out, kConfTail);
    return out;
}

std::vector<std::string> conf2_lines(const Publics& v) {
    std::vector<std::string> out;
    out.reserve(27);
    append(out, kConf2Head);
    out.push_back(v.OP41 == 2 ? R"~(\paperw16840\paperh11907\margl1418\margr1134\margt1191\margb1191 )~"
                              : R"~(\paperw15842\paperh12242\margl1418\margr1134\margt1191\margb1191)~");
    append(out, kConf2Section);
    out.push_back(
        R"~(\tqc\tx4419\tqr\tx8838\aspalpha\aspnum\faauto\adjustright\rin360\lin0\itap0\pararsid8991755 \fs16\lang1046\langfe1046\cgrid\langnp1046\langfenp1046 {\insrsid15298342 TRQ-PLANILHA: )~" +
        v.MPLANILHA + R"~(: }{\insrsid8991755   }{\insrsid15298342  FL.}{\field{\*\fldinst {)~");
    append(out, kConf2PageFields);
    out.push_back(
        signature(v) +
        R"~( }{\fs16\insrsid8991755  }{\fs16\insrsid15298342   }{\field{\*\fldinst {\cs17\fs16\insrsid15298342   }}{\fldrslt {\cs17\fs16\lang1024\langfe1024\noproof\insrsid8991755 1}}}{\field{\*\fldinst {\cs17\fs16\insrsid8991755   })~");
    append(out, kConf2Tail);
    return out;
}

void CONF(Program& p) {
    auto& v = p.pub;
    v.N = 0;
    const auto lines = conf_lines(v);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) ++v.MLINHA;
        p.env.printer.put(v.MLINHA, 0, lines[i]);
    }
}

void CONF2(Program& p) {
    auto& v = p.pub;
    const auto lines = conf2_lines(v);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) ++v.MLINHA;
        const bool shifted = i >= 1 && i <= 4;   // lines 2 to 5
        p.env.printer.put(v.MLINHA, shifted ? v.N : 0, lines[i]);
    }
}

}  // namespace trq
