// The composition notes printed after an index table: which official series each mixed
// series takes in each period, and the purged months the options put in.
#include <array>

#include "indices/table_report.h"

namespace trq::indices {

namespace {

using Notes = std::vector<NoteStep>;

// Each text becomes a step of its own with a count of 0. The text is copied into the step, so
// strings built inside the call, such as `head` plus a suffix, may end with it.
void lines(Notes& out, std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) out.push_back({0, std::string(t)});
}

// A step that carries a line count and no text. Steps keep the order of the calls, so where this
// is called decides where the count takes effect.
void count(Notes& out, int n) { out.push_back({n, {}}); }

// The three lines the federal series D and E share after their title.
constexpr std::array<std::string_view, 3> kFederalHistory{
    R"(ORTN out/64 a fev/86; OTN mar/86 a dez/88;  IPC jan/89 (42,72%);  BTN\par)",
    R"(fev/89 a fev/90; IPC mar/90 (84,32%); IPC abr/90(44,80%);  IPC mai/90\par)",
    R"((7,87%);  BTN jun/90 a jan/91;    IPC fev/91 (21,87%);  INPC mar/91 a\par)",
};

// The count of 5 is the title, the three history lines and `last`. The third history line breaks
// off at "INPC mar/91 a", so `last` must open with the month that closes the INPC period, as
// "dez/91;" does for D and E.
void federal(Notes& out, std::string_view title, std::string_view last) {
    count(out, 5);
    lines(out, {title, kFederalHistory[0], kFederalHistory[1], kFederalHistory[2], last});
}

// Says in words what the options put into `M_BTN_IPC2`: the TR-or-INPC choice changes the heading
// and the line for 03/1991 to 06/1994, and each purge flag that is on adds a line for the month
// replaced. EXP2_0189 takes no part.
void mixed_with_purges(Notes& out, const IndexOptions& o) {
    const bool purged = o.EXP2_0687 || o.EXP2_0289 || o.EXP2_0390 || o.EXP2_0490 || o.EXP2_0590 || o.EXP2_0291;
    count(out, 6);
    const std::string head = o.TRXINPC ? R"(\'cdNDICE ORTN/OTN/BTN/INPC + M\'c9DIA DO IGP/INPC, )"
                                       : R"(\'cdNDICE ORTN/OTN/BTN/TR + M\'c9DIA DO IGP/INPC, )";
    if (purged) {
        lines(out, {head + R"(COM EXPURGOS: \par)",
                    R"(Os expurgos afetam as atualiza\'e7\'f5es com vencimento anterior ao expurgo. \par)"});
    } else {
        lines(out, {head + R"(SEM EXPURGOS: \par)"});
    }
    lines(out, {R"(ORTN out/64 a fev/86;  OTN mar/86 a dez/88; IPC  jan/89  (42,72%); \par)",
                o.TRXINPC ? R"(BTN fev/89 a fev/91; INPC mar/91 a 06/94; de 07/1994 a 06/1995 IPCr; \par)"
                          : R"(BTN fev/89 a fev/91; TR mar/91 a 06/94; de 07/1994 a 06/1995 IPCr; \par)",
                R"(A partir de 07/1995, m\'e9dia do IGP/INPC. \par)"});
    // Without purges the note ends here, at one count and four lines; the counts pushed in the
    // loop below are not added.
    if (!purged) return;
    // Built on each call because it pairs the current flags with fixed texts. The percentages
    // quoted are those of kMixed in rebuilds.cpp and have to change with them.
    const std::array<std::pair<bool, std::string_view>, 6> months{{
        {o.EXP2_0687, R"(Varia\'e7\'e3o da OTN  de jun/87 (18,02%) substitu\'edda pelo IPC (26,06%) \par)"},
        {o.EXP2_0289, R"(Varia\'e7\'e3o da BTN  de fev/89 ( 3,60%) substitu\'edda pelo IPC (10,14%) \par)"},
        {o.EXP2_0390, R"(Varia\'e7\'e3o da BTN  de mar/90 (41,28%) substitu\'edda pelo IPC (84,32%) \par)"},
        {o.EXP2_0490, R"(Varia\'e7\'e3o da BTN  de abr/90 (00,00%) substitu\'edda pelo IPC (44,80%) \par)"},
        {o.EXP2_0590, R"(Varia\'e7\'e3o da BTN  de mai/90 (05,38%) substitu\'edda pelo IPC (07,87%) \par)"},
        {o.EXP2_0291, R"(Varia\'e7\'e3o da BTN  de fev/91 (07,00%) substitu\'edda pelo IPC (21,87%) \par)"},
    }};
    // The position, not the flag, places the counts. With only 06/1987 and 02/1991 on, the steps
    // are a line, three counts of 4, and a line.
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (months[i].first) lines(out, {months[i].second});
        // Four more lines are counted after each of the first three places, written or not.
        if (i < 3) count(out, 4);
    }
}

// Months, flags and order follow kSavings in rebuilds.cpp. The texts quote the bare rates (IPC
// 26,06%), not the stored figures that include the 0.5 % interest (26.6903), and they leave off
// the closing paragraph mark, which savings() adds.
const std::array<SavingsPurge, 5> kSavingsPurges{{
    {Month(1987, 6), &IndexOptions::EXP_0687, R"(Varia\'e7\'e3o da OTN  de jun/87 (18,0205%) substitu\'edda pelo IPC (26,06%))"},
    {Month(1989, 1), &IndexOptions::EXP_0189, R"(Varia\'e7\'e3o da POUP de jan/89 (22,3590%) substitu\'edda pelo IPC (42,72%))"},
    {Month(1990, 4), &IndexOptions::EXP_0490, R"(Varia\'e7\'e3o da BTN  de abr/90 (00,0000%) substitu\'edda pelo IPC (44,80%))"},
    {Month(1990, 5), &IndexOptions::EXP_0590, R"(Varia\'e7\'e3o da BTN  de mai/90 (05,3800%) substitu\'edda pelo IPC (07,87%))"},
    {Month(1991, 2), &IndexOptions::EXP_0291, R"(Varia\'e7\'e3o da BTN  de fev/91 (07,0000%) substitu\'edda pelo IPC (21,87%))"},
}};

// Pushes no count step on either path. With EXP_0490 alone on, the result is two steps: the
// heading and the 04/1990 line.
void savings(Notes& out, const IndexOptions& o) {
    const bool purged = o.EXP_0687 || o.EXP_0189 || o.EXP_0490 || o.EXP_0590 || o.EXP_0291;
    if (!purged) {
        lines(out, {R"(\'cdNDICE DA POUPANCA SEM EXPURGOS: \par)",
                    R"(Os expurgos afetam as atualiza\'e7\'f5es com vencimento anterior ao expurgo. \par)"});
        return;
    }
    lines(out, {R"(\'cdNDICE DA POUPANCA COM EXPURGOS: \par)"});
    for (const SavingsPurge& purge : kSavingsPurges)
        if (o.*purge.flag) lines(out, {std::string(purge.rtf) + R"( \par)"});
}

}  // namespace

// The span points at a constant with static storage, so it stays valid after the call.
std::span<const SavingsPurge> savings_purge_notes() { return kSavingsPurges; }

// Builds the list afresh from the code and the options; a code without a case gives an empty list.
// The periods in the texts are literals, not read from the label lists in series_labels.cpp, so a
// period that changes has to be changed in both places.
std::vector<NoteStep> composition_notes(char code, const IndexOptions& o) {
    Notes out;
    switch (code) {
        case '1':
            count(out, 3);
            lines(out, {R"(\'cdNDICE ORTN/OTN/BTN/TR: \par)",
                        R"(ORTN out/64 a fev/86; OTN mar/86 a dez/88; IPC jan/89 (42,72%); \par)",
                        R"(BTN fev/89 a fev/91; TR a partir de mar/91 \par)"});
            break;
        case '0':
            count(out, 4);
            lines(out, {R"(\'cdNDICE ORTN/OTN/BTN/TR + M\'c9DIA DO IGP/INPC: \par)",
                        R"(ORTN out/64 a fev/86;  OTN mar/86 a dez/88; IPC  jan/89  (42,72%); \par)",
                        R"(BTN fev/89 a fev/91; TR mar/91 a 06/94; de 07/1994 a 06/1995 IPCr; \par)",
                        R"(A partir de 07/1995, m\'e9dia do IGP/INPC. \par)"});
            break;
        // Same periods as kGroup11 in series_labels.cpp: 03/1986 is a single OTN month before the
        // pro-rata stretch that runs to 02/1987.
        case 'P':
            count(out, 4);
            lines(out, {R"(\'cdNDICE ORTN/OTN/IPC/INPC/IPCR + M\'c9DIA DO IGP/INPC: \par)",
                        R"(ORTN 10/64 a 02/86; OTN 03/86; OTN PRO-RATA 04/86 a 02/87; OTN 03/87 \par)",
                        R"(a 12/88; IPC 01/89; STJ 02/89; IPC 03/89 a 02/91; INPC 03/91 a 06/94; \par)",
                        R"(IPCr 07/94 a 06/95; a partir de 07/95, m\'e9dia do IGP/INPC. \par)"});
            break;
        case 'C': mixed_with_purges(out, o); break;
        case 'A':
            count(out, 3);
            lines(out, {R"(\'cdNDICE TRABALHISTA:\par)",
                        R"(Tabela composta pelos \'edndices que comp\'f5e a Tabela do TRT - 9 a. REGI\'c3O.\par)",
                        R"(Indexador atual: TR.\par)"});
            break;
        case 'D':
            // The last line follows the Selic mode in the options, the same setting for which
            // choose_selic_mode() rebuilds `IND_J_FED`.
            federal(out, R"(\'cdNDICE MISTO/SELIC:\par)",
                    o.selic == SelicMode::Simple
                        ? R"(dez/91; UFIR jan/92 a dez/95; SELIC a partir de jan/96 (Jrs.Simples).\par)"
                        : R"(dez/91; UFIR jan/92 a dez/95; SELIC a partir de jan/96 (Jrs.Compostos)\par)");
            break;
        case 'E':
            federal(out, R"(\'cdNDICE MISTO/UFIR/IPCA-E:\par)",
                    R"(dez/91; UFIR jan/92 a dez/99 e IPCA-E a partir de jan/2000.\par)");
            break;
        case 'I': savings(out, o); break;
        // Takes only two of the shared lines: the third leads into an INPC period with a closing
        // month, while here INPC runs on from 03/1991 without end.
        case 'F':
            count(out, 5);
            lines(out, {R"(\'cdNDICE MISTO/INPC:\par)", kFederalHistory[0], kFederalHistory[1],
                        R"((7,87%); BTN jun/90 a jan/91;  IPC fev/91 (21,87%);  INPC a partir de\par)",
                        R"(mar/91.\par)"});
            break;
        // This code pushes text alone, with no count step before it.
        case 'J':
            lines(out, {R"(\'cdNDICE TAASP/DEPRE:\par)",
                        R"(ORTN out/64 a fev/86;  OTN mar/86;  OTN (pro-rata) abr/86 a fev/87;  OTN\par)",
                        R"(mar/87 a dez/88;   jan/89 IPC 42,72%;   fev/89 = 10,14%  (conforme STJ);\par)",
                        R"(BTN mar/89 a fev/90; IPC/IBGE mar/90 a fev/91;  INPC/IBGE mar/91 a jun/94;\par)",
                        R"(IPC-r/IBGE jul/94 a jun/95; INPC/IBGE jul/95 em diante.\par)"});
            break;
        case 'G':
            count(out, 6);
            lines(out, {R"(\'cdNDICE PREVICENCIARIO:\par)", kFederalHistory[0], kFederalHistory[1],
                        R"((7,87%);  BTN jun/90 a jan/91;   IPC fev/91 (21,87%);   INPC mar/91 a\par)",
                        R"(dez/92; IRSM jan/93 a fev/94; URV de mar/94 a jun/94; IPC-R de jul/94\par)",
                        R"(a jun/95; INPC de jul/95 a abr/96; IGP-DI de mai/96 a dez/2003; INPC a\par)",
                        R"(partir de jan de 2004.\par)"});
            break;
        case 'B':
            count(out, 1);
            lines(out, {R"( Os \'edndices correspondem ao Sal\'e1rio M\'ednimo do m\'eas.\par)"});
            break;
        default: break;
    }
    return out;
}

}  // namespace trq::indices
