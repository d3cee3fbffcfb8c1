// The ledger text read back from the file the printer route wrote: the columns of every
// row kind, the heading texts, the page breaks, the notes, the daily-fine statement and
// the run log.
#include <gtest/gtest.h>

#include <sstream>

#include "account/ledger_text.h"
#include "ledger_cases.h"
#include "platform/os/printer_route.h"
#include "platform/text/strings.h"
#include "support/temp_dir.h"

namespace trq::account {
namespace {

using namespace testing;

// One ledger file read back. The rows are the bytes cut at each CRLF, without it, so columns are
// byte offsets: an escaped letter such as \'e7 takes four of them and a colour word counts like
// text.
struct Rendered {
    std::vector<std::string> rows;
    std::string bytes;
    std::filesystem::path file;   // kept for the readers of RTF

    // Copies the matching rows in file order. A caller that takes [0] needs a match to exist; an
    // empty result is how the tests state that a row kind is absent.
    [[nodiscard]] std::vector<std::string> starting(std::string_view s) const {
        std::vector<std::string> out;
        for (const auto& r : rows)
            if (r.starts_with(s)) out.push_back(r);
        return out;
    }
    [[nodiscard]] bool has(std::string_view s) const { return bytes.find(s) != std::string::npos; }
    // The number of rows stands for "not found", so a missing row compares greater than a found
    // one, and equality with rows.size() states that nothing more follows from that point on.
    [[nodiscard]] std::size_t index_of(std::string_view start, std::size_t from = 0) const {
        for (std::size_t i = from; i < rows.size(); ++i)
            if (rows[i].starts_with(start)) return i;
        return rows.size();
    }
};

// The account data shared by the tests: one index letter, the page-break option and the lines of
// the paper. With op41 at 2 the text comes out without \page; the tests that want breaks pass 3.
Publics publics(char code = '5', int op41 = 2, const char* li_nhas = "74") {
    Publics v;
    v.MPLANILHA = "0007-26";
    v.MAUTOR = "Jo\xC6o";   // João in CP850
    v.MREU = "Banco";
    v.MINDICE = "IPCA";
    v.MINDC = std::string(1, code);
    v.DEN_REU = "Devedor";
    v.DEN_ASS = "Assinante";
    v.ASSINANTE = "Modelo";
    v.OP41 = op41;
    v.LI_NHAS = li_nhas;
    // The month that the SELIC note in IndexAndInterestHeadings is expected to name as the last
    // one before the flat 1,0%.
    v.MD('D') = "11.2026";
    return v;
}

// Writes one ledger through the printer route and reads the finished file back. The directory is
// static, so it outlives the call and Rendered::file can still be handed to pandoc; the counter
// gives each call its own name, so an earlier result is not overwritten.
Rendered render(const Publics& v, const Options& o, const Ledger& l) {
    static trq::testing::TempDir dir;
    static int n = 0;
    const std::string name = "out" + std::to_string(++n) + ".rtf";
    platform::PrinterRoute route(dir.path());
    route.route(name);
    long row = 0;
    const TextSetup s{v, "21.12.2026", "10:00:00"};
    write_ledger_text([&](long r, long c, std::string_view t) { route.put(r, c, t); }, row, s, o, l);
    // The caller puts the braces that end the RTF groups, after the ledger text and before the
    // route closes; without them the file read back would not be a complete document.
    route.put(row + 1, 0, "}}");
    route.close();
    Rendered out;
    out.file = dir / name;
    out.bytes = trq::testing::read_file(out.file);
    // `at` stays just past the last CRLF found, and what remains becomes the last row even when it
    // is empty: "a\r\nb" gives "a" and "b", "a\r\n" gives "a" and "".
    std::size_t at = 0;
    for (std::size_t k; (k = out.bytes.find("\r\n", at)) != std::string::npos; at = k + 2)
        out.rows.push_back(out.bytes.substr(at, k - at));
    out.rows.push_back(out.bytes.substr(at));
    return out;
}

// A column past the end gives "" where substr would throw, so a row that is too short fails its
// comparison with a readable message. A field cut off by the row's end comes back shorter than n.
std::string at(const std::string& row, std::size_t c, std::size_t n) { return c >= row.size() ? "" : row.substr(c, n); }

// A ledger with every row kind: the reform of 1994 with pending interest, negative months
// shown with and without their monthly percent, a moratory start, a debit, the closing.
struct EveryRow {
    Options o = plain_options("01.09.1994");
    Ledger l;
    // The options have to be complete before ledger() runs, because the ledger is worked out from
    // them here and the test later renders it with the same options.
    EveryRow() {
        o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "15.05.1994";
        o.dev_mora = 'S', o.tax_mora = 0.5, o.ini_mora = "05.07.1994";
        // With 'N' the interest stays pending instead of joining the balance, which is what brings
        // out the rows marked J.C. and J.M.
        o.credjuro = 'N';
        o.multa_deve = 'S', o.multa_perc = 2.0, o.mulacum = 'S';
        o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = 'S';
        // 1% a month, save July at -1% and August at -0,5%. The moratory start on 05.07 and the
        // debit on 20.07 cut July into three periods, so with the whole of August four negative
        // rows come out.
        const IndexMonths m = months(Month(1994, 5), Month(1994, 8), 1.0, {{"1994-07", -1.0}, {"1994-08", -0.5}});
        Questions no;
        // Answers no when asked whether negative inflation applies: the negative percentages are
        // still printed, but their amount is 0,00 and the balance does not fall.
        no.negative = [] { return false; };
        l = ledger(o, context_on("21.12.2026"), {{1, "15.05.1994", "", 2750000.0}, {2, "20.07.1994", "Pagto", -100.0}},
                   m, no);
    }
};

TEST(LedgerText, EveryRowKindAtItsColumns) {
    const EveryRow e;
    const Rendered r = render(publics(), e.o, e.l);
    const std::string sep(70, '-');
    EXPECT_EQ(at(r.starting(sep)[0], 80, 4), "\\par");
    // Date row of the first period: 15.05 to 01.06.1994.
    const std::string date = r.starting("01.06.1994 ")[0];
    // The row is dated by the end of its period and shows the days over the length of the month:
    // from 15.05 to 01.06 are 17 days of the 31 in May.
    EXPECT_EQ(at(date, 12, 4), " 17/");
    EXPECT_EQ(at(date, 16, 2), "31");
    EXPECT_EQ(at(date, 19, 2), "05");
    EXPECT_EQ(at(date, 21, 15), "/1994  IPCA    ");
    EXPECT_EQ(at(date, 37, 4), " CR$");
    EXPECT_EQ(at(date, 80, 4), "\\par");
    // The reform divides the balance before June is corrected; May's interest is pending.
    const std::string conv = r.starting("01.07.1994 Conversao")[0];
    EXPECT_EQ(at(conv, 0, 36), "01.07.1994 Conversao (2750/1) CR$/R$");
    // 2.765.046,76, the balance after May's correction, divided by 2750 is 1.005,47.
    EXPECT_EQ(at(conv, 52, 18), "          1.005,47");
    const auto pending = r.starting("Juros Comp.");
    ASSERT_EQ(pending.size(), 1u);
    // Pending interest is converted as well. The figure agrees with 2.765.046,76 x 0,547155% =
    // 15.129,09, and 15.129,09 / 2750 = 5,50.
    EXPECT_EQ(at(pending[0], 52, 18), "              5,50");
    EXPECT_EQ(at(pending[0], 72, 4), "J.C.");
    // The correction of May, positive, with its monthly percent.
    const std::string corr = r.starting("Atualiz.  ")[0];
    // Part of a month takes the matching root of its factor: 1,01 to the power 17/31 is
    // 1,00547155. On 2.750.000,00 that makes 15.046,76, the amount checked below.
    EXPECT_EQ(at(corr, 11, 10), " 0,547155%");
    EXPECT_EQ(at(corr, 22, 10), "( 1,0000%)");
    EXPECT_EQ(at(corr, 34, 18), "         15.046,76");
    EXPECT_EQ(at(corr, 52, 18), "      2.765.046,76");
    // Negative months: the colour words and the moved columns.
    const auto neg = r.starting("Atualiz.   \\cf6");
    // Three parts of July, 01 to 05, 05 to 20 and 20 to 31, and then August.
    ASSERT_EQ(neg.size(), 4u);
    const std::string& with = neg[0];
    EXPECT_EQ(at(with, 11, 4), "\\cf6");
    // 0,99 to the power 4/31, for the four days from 01.07 to 05.07, is 0,99870402.
    EXPECT_EQ(at(with, 16, 10), "-0,129598%");
    EXPECT_EQ(at(with, 26, 4), "\\cf1");
    EXPECT_EQ(at(with, 32, 4), "\\cf6");
    // Each colour word takes five bytes with its blank. The two pairs in this row move the amount
    // from 34 to 54, the balance from 52 to 72 and the paragraph end from 80 to 100.
    EXPECT_EQ(at(with, 37, 10), "(-1,0000%)");
    EXPECT_EQ(at(with, 47, 4), "\\cf1");
    EXPECT_EQ(at(with, 54, 18), "              0,00");   // negative inflation not applied
    EXPECT_EQ(at(with, 72, 18), "          1.015,52");   // 1 005,47 x 1,01 in June
    EXPECT_EQ(at(with, 100, 4), "\\par");
    const std::string& whole = neg[3];   // August, the whole month
    EXPECT_EQ(at(whole, 16, 10), "-0,500000%");
    // A whole month prints no second percentage, so there is one pair of colour words and the
    // shift is 10: the amount goes from 34 to 44 and the paragraph end from 80 to 90.
    EXPECT_EQ(at(whole, 44, 18), "              0,00");
    EXPECT_EQ(at(whole, 90, 4), "\\par");
    // Interest rows, pending.
    const std::string jc = r.starting("Juros Comp ")[0];
    EXPECT_EQ(at(jc, 72, 4), "J.C.");
    const std::string jm = r.starting("Juros Mora ")[0];
    EXPECT_EQ(at(jm, 72, 4), "J.M.");
    EXPECT_EQ(r.starting("05.07.1994  In.Jrs.Mora").size(), 1u);
    // The debit: its escapes take six columns more than they print.
    const std::string debit = r.starting("Amortiza\\'e7\\'e3o")[0];
    EXPECT_EQ(at(debit, 0, 33), "Amortiza\\'e7\\'e3o    2  Pagto....");
    EXPECT_EQ(at(debit, 40, 18), "           -100,00");
    // 1.015,52 less 100,00: the debit comes off the balance, while the interest still pending
    // stays out of it. The column is 52 plus the six bytes of the escapes.
    EXPECT_EQ(at(debit, 58, 18), "            915,52");
    const std::string credit = r.starting("Principal  ")[0];
    // The first record has an empty text, and "Principal" stands in its place.
    EXPECT_EQ(at(credit, 0, 27), "Principal      1  Principal");
    EXPECT_EQ(at(credit, 34, 18), "      2.750.000,00");
    EXPECT_EQ(at(r.starting("Cap.Jrs Comp")[0], 34, 1), " ");
    const std::string sub = r.starting("SUB-TOTAL")[0];
    EXPECT_EQ(at(sub, 37, 4), "  R$");
    EXPECT_EQ(at(r.starting("Vlr Base p/Multa")[0], 18, 1), " ");
    const std::string charge = r.starting("Multa Moratoria")[0];
    EXPECT_EQ(at(charge, 16, 7), "  2,00%");
    EXPECT_EQ(at(r.starting("Honorarios")[0], 16, 7), " 10,00%");
    EXPECT_EQ(r.starting("TOTAL").size(), 1u);
    // The file must be plain 7-bit, with accents as escapes. The loop variable is unsigned
    // because, where char is signed, a high byte would be negative and pass the comparison.
    for (unsigned char c : r.bytes) ASSERT_LT(c, 0x80);
    // The name went in with the CP850 byte C6 and comes out as e3, the Windows-1252 code of the
    // same letter.
    EXPECT_TRUE(r.has("Jo\\'e3o"));
    // A reader of RTF finds the accents.
    const std::string plain = trq::testing::run_command("pandoc -f rtf -t plain --wrap=none '" + r.file.string() +
                                                        "' 2>&1; echo EXIT=$?");
    // The shell prints pandoc's exit status after its output, and the error stream is merged in,
    // so a failure shows its reason in the message.
    EXPECT_NE(plain.find("EXIT=0"), std::string::npos) << plain;
    // The expected texts have single blanks between words: this part is about the letters, and the
    // columns are checked above on the raw bytes.
    for (const char* t : {"Credor: João", "Amortização 2 Pagto.... -100,00", "CORREÇÃO MONETÁRIA - ÍNDICE IPCA",
                          "Juros moratórios taxa 0,50% ao mês, a contar de 05.07.1994."})
        EXPECT_NE(plain.find(t), std::string::npos) << t << "\n" << plain;
}

// Lines taken by one period: 4 with correction alone, 6 once both kinds of interest are owed, and
// 2 when neither correction nor interest is, so correction accounts for two of them.
TEST(LedgerText, PeriodLines) {
    Options o = plain_options("01.01.2024");
    EXPECT_EQ(period_lines(o), 4);
    o.dev_comp = 'S', o.dev_mora = 'M';
    EXPECT_EQ(period_lines(o), 6);
    o.corr = 'N', o.dev_comp = 'N', o.dev_mora = 'N';
    EXPECT_EQ(period_lines(o), 2);
}

// Correction only: 15 heading lines, 3 for the first record, 3 for every month; a period
// whose lines bring the page past the limit less `CONT5` (4) breaks the page after it:
// 18 + 3k + 4 > 76 at k = 19 (71: k = 17); a continuation page starts at 6 lines, so
// 6 + 3k + 4 > 76 at k = 23 (71: k = 21).
TEST(LedgerText, PageBreaksPastTheLimit) {
    const Options o = plain_options("01.12.2023");
    // January 2020 to 01.12.2023 gives 47 monthly periods, more than the 19 + 23 or 17 + 21 that
    // two breaks need, so a second page ends with a break of its own.
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.01.2020", "", 1000.0}},
                            months(Month(2020, 1), Month(2023, 12), 0.3), {});
    struct Case {
        int op41;
        const char* li_nhas;
        std::size_t first, second;   // corrections before the first break, then between two
    };
    for (const Case& c : {Case{3, "74", 19, 23}, Case{3, "68", 17, 21}}) {
        const Rendered r = render(publics('5', c.op41, c.li_nhas), o, l);
        // One counter for each page: the first is there from the start and each \page opens the
        // next.
        std::vector<std::size_t> counts{0};
        for (const auto& row : r.rows) {
            if (row.starts_with("Atualiz.")) ++counts.back();
            if (row == "\\page") counts.push_back(0);
        }
        // Three counters mean two breaks, so counts[1] is a page that was filled and not the tail
        // of the ledger.
        ASSERT_GE(counts.size(), 3u) << c.li_nhas;
        EXPECT_EQ(counts[0], c.first) << c.li_nhas;
        EXPECT_EQ(counts[1], c.second) << c.li_nhas;
        const std::size_t p = r.index_of("\\page");
        // The break comes after the rule that closes a period, never inside one; the new page then
        // repeats the account number, carries its own sheet number and has the column heading
        // again before the next row.
        EXPECT_EQ(r.rows[p - 1].substr(0, 70), std::string(70, '-'));
        EXPECT_EQ(r.rows[p + 3], "\\cf1\\i\\f1\\b0 Planilha n.: \\b\\i0 0007-26\\b0\\par");
        EXPECT_EQ(at(r.rows[p + 6], 63, 9), "Folha:  2");
        EXPECT_TRUE(r.rows[p + 8].starts_with("Dt.Evento"));
    }
    // The same ledger without breaks: nothing splits it, and the line with the print date stands
    // once.
    const Rendered none = render(publics('5', 2, "74"), o, l);
    EXPECT_FALSE(none.has("\\page"));
    EXPECT_EQ(none.starting("Data da Impress").size(), 1u);
}

// One combination of options with the two heading lines it must give. The letters choose the base:
// P the bare principal, C the corrected principal, S also the interest and, for the fees, the
// fine. A null fine_text means that no fine line may appear.
struct HeadCase {
    char fine, fine_base, fees_base;
    bool corr, interest;
    const char* fine_text;
    const char* fees_text;
};

TEST(LedgerText, FineAndFeeHeadings) {
    // The wording follows what is really owed, not just the base letter. Base C for the fees says
    // "sem Multa" when there is a fine and leaves it out in the last case, where there is none;
    // base P without correction or interest says just "Principal".
    const std::vector<HeadCase> cases{
        {'S', 'S', 'S', true, true, "Multa morat\\'f3ria de 2,00% calc. s/ Principal Corrigido e Juros.\\par",
         "Honor\\'e1rios de 10,00% calc. s/ Principal Corrigido e Juros e Multa.\\par"},
        {'S', 'C', 'C', true, false, "Multa morat\\'f3ria de 2,00% calc. s/ Principal Corrigido.\\par",
         "Honor\\'e1rios de 10,00% calc. s/ Principal Corrigido, sem Multa.\\par"},
        {'S', 'P', 'P', true, true, "Multa morat\\'f3ria de 2,00% calc. s/ Principal, sem Corre\\'e7\\'e3o, sem Juros.\\par",
         "Honor\\'e1rios de 10,00% calc. s/ Principal, sem Correcao, sem Juros, sem Multa.\\par"},
        {'E', 'P', 'S', false, false, "Multa morat\\'f3ria de 0,33% ao dia, m\\'e1ximo 2,00% calc. s/ Principal.\\par",
         "Honor\\'e1rios de 10,00% calc. s/ Principal e Multa.\\par"},
        {'N', 'P', 'C', true, false, nullptr, "Honor\\'e1rios de 10,00% calc. s/ Principal Corrigido.\\par"},
    };
    for (const HeadCase& c : cases) {
        Options o = plain_options("01.02.2024");
        o.corr = c.corr ? 'S' : 'N';
        if (c.interest) o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "01.01.2024";
        o.multa_deve = c.fine, o.multa_perc = c.fine == 'N' ? 0.0 : 2.0, o.mulacum = c.fine_base;
        o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = c.fees_base;
        // The headings are built from the options, so one small record and an empty month table
        // are enough.
        const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "01.01.2024", "", 100.0}}, {}, {});
        const Rendered r = render(publics(), o, l);
        if (c.fine_text) {
            // Unlike [0], at(0) throws when no row matches, so a missing heading ends the test
            // with an error.
            EXPECT_EQ(r.starting("Multa morat").at(0), c.fine_text);
        } else {
            EXPECT_TRUE(r.starting("Multa morat").empty());
        }
        EXPECT_EQ(r.starting("Honor\\'e1rios").at(0), c.fees_text);
    }
}

TEST(LedgerText, IndexAndInterestHeadings) {
    struct Case {
        char corr, mora;
        const char* ini_mora;
        const char* mindice;
        std::vector<const char*> lines;   // each must stand in the file
        std::vector<const char*> absent;
    };
    // The mixed rate depends on the side of 10.01.2003 on which interest starts: from 10.12.2002
    // the heading names both rates, from 15.01.2003 just the 1,00%. For SELIC, a start in 1994
    // brings the note that the rate is available from 01.01.1995. The absent "CORRE" is
    // case-sensitive, so "Sem corre..." does not trip it.
    const std::vector<Case> cases{
        {'N', 'N', "10.12.2002", "IPCA", {"\\pard\\li1704\\cf1\\b\\f3 Sem corre\\'e7\\'e3o monet\\'e1ria.\\par"}, {"CORRE"}},
        {'S', 'M', "10.12.2002", "OTN/BTN/IPCr",
         {"\\pard\\li1704\\cf1\\b\\f3 CORRE\\'C7\\'C3O MONET\\'c1RIA - \\'cdNDICE \\b\\i0OTN/BTN/IPCr + media IGP/INPC\\par",
          "Juros morat\\'f3rios mistos a contar de 10.12.2002.\\par",
          "Taxa de 0,50% at\\'e9 10.01.2003 e 1,00% ap\\'f3s.\\par", "Juros capitalizados. \\par"},
         {"Indice substituido"}},
        {'S', 'M', "15.01.2003", "OTN/BTSSSS",
         {"Indice substituido pelo IPC em:  01.1989  03.1990  04.1990  02.1991 \\par",
          "Juros  morat\\'f3rios  taxa  1,00% ao m\\'eas, a contar de 15.01.2003.\\par"},
         {}},
        {'S', 'E', "01.01.1994", "IPCA",
         {"Juros morat\\'f3rios = TAXA SELIC a contar de 01.01.1994. \\par",
          "A taxa SELIC s\\'f3 est\\'e1 dispon\\'edvel e computada a partir de 01.01.1995. \\par",
          "Juros morat\\'f3rios computados a 1,0% ap\\'f3s 11.2026. \\par"},
         {}},
    };
    for (const Case& c : cases) {
        Options o = plain_options("15.12.2026");
        o.corr = c.corr;
        o.dev_mora = c.mora, o.tax_mora = c.mora == 'N' ? 0.0 : 1.0, o.ini_mora = c.ini_mora;
        // The record falls due on the day the moratory interest starts, so each case has one date
        // to vary.
        const Ledger l = ledger(o, context_on("21.12.2026"), {{1, c.ini_mora, "", 100.0}}, {}, {});
        Publics v = publics();
        v.MINDICE = c.mindice;
        const Rendered r = render(v, o, l);
        for (const char* t : c.lines) EXPECT_TRUE(r.has(t)) << t;
        for (const char* t : c.absent) EXPECT_FALSE(r.has(t)) << t;
    }
}

TEST(LedgerText, PurgeNotesOfTheSavingsAndMixedIndices) {
    Options o = plain_options("01.03.1991");
    o.corr = 'N';
    auto notes = [&](Publics v, const char* due) {
        // The index letter has to reach the ledger's context as well as the text; taking it from
        // the same Publics keeps the two in step.
        const Ledger l = ledger(o, context_on("21.12.2026", v.MINDC[0]), {{1, due, "", 100.0}}, {}, {});
        return render(v, o, l);
    };
    Publics i = publics('I');
    i.EXP_0687 = i.EXP_0189 = i.EXP_0490 = i.EXP_0590 = "N";
    i.EXP_0291 = "S";
    Rendered r = notes(i, "15.01.1991");
    EXPECT_TRUE(r.has("\\'cdNDICE DA POUPANCA COM EXPURGOS: \\par"));
    EXPECT_TRUE(r.has("Varia\\'e7\\'e3o da BTN  de fev/91 (07,0000%) substitu\\'edda pelo IPC (21,87%) \\par"));
    EXPECT_FALSE(r.has("jun/87"));
    // The February 1991 flag is still "S", but a debt due on 01.02.1991 is no longer touched by
    // it, and the text says so in place of the list.
    r = notes(i, "01.02.1991");
    EXPECT_TRUE(r.has("Os expurgos n\\'e3o afetam este c\\'e1lculo.  \\par"));
    i.EXP_0490 = "S";
    // Due in March 1990, the debt runs through both April and May; only April's flag is "S", so
    // May gets no note.
    r = notes(i, "15.03.1990");
    EXPECT_TRUE(r.has("Varia\\'e7\\'e3o da BTN  de abr/90 (00,0000%) substitu\\'edda pelo IPC (44,80%) \\par"));
    EXPECT_FALSE(r.has("mai/90"));
    Publics c = publics('C');
    c.EXP2_0687 = c.EXP2_0189 = c.EXP2_0289 = c.EXP2_0390 = c.EXP2_0490 = c.EXP2_0590 = "N";
    c.EXP2_0291 = "S";
    r = notes(c, "15.01.1991");
    EXPECT_TRUE(r.has("\\'cdNDICE MISTO + MEDIA COM EXPURGOS: \\par"));
    EXPECT_TRUE(r.has("ORTN/OTN/BTN/TR de 10/1964 a 06/1994; IPCr de 07/1994 a 06/1995; \\par"));
    // The mixed index words its note differently from the savings index: two decimals instead of
    // four, and "substituida" without its accent.
    EXPECT_TRUE(r.has("Varia\\'e7\\'e3o da BTN  de fev/91 (07,00%) substituida pelo IPC (21,87%) \\par"));
    Publics none = publics('5');
    // Index 5 has no purge notes, whatever the due date.
    r = notes(none, "15.01.1991");
    EXPECT_FALSE(r.has("EXPURGOS"));
}

// Three instalments at the daily fine, none at the full fine, no payment.
TEST(LedgerText, DailyFineStatementStartsOnANewPageWhenItWouldNotFit) {
    Options o = plain_options("20.12.2026");
    o.corr = 'N';
    o.multa_deve = 'E', o.multa_perc = 20.0;
    const std::vector<Record> recs{{1, "01.12.2026", "", 100.0}, {2, "05.12.2026", "", 200.0},
                                   {3, "10.12.2026", "", 300.0}};
    const Ledger l = ledger(o, context_on("21.12.2026"), recs, {}, {});
    ASSERT_EQ(l.daily.size(), 3u);
    Rendered r = render(publics('5', 2), o, l);
    // "Anterior" is the line for older instalments that already bear the full fine, and here there
    // are none.
    EXPECT_TRUE(r.starting("Anterior").empty());
    const std::size_t title = r.index_of("            (****) Demonstrativo");
    // The title is followed by its column heading and three instalments, so the last of them is at
    // title + 4; the check also fails when the title is missing.
    ASSERT_LT(title + 4, r.rows.size());
    EXPECT_TRUE(r.rows[title + 1].starts_with("   Data            Base de Calc."));
    const std::string& first = r.rows[title + 2];
    EXPECT_EQ(at(first, 0, 10), "01.12.2026");
    EXPECT_EQ(at(first, 13, 18), "            100,00");
    EXPECT_EQ(at(first, 37, 3), " 20");
    // 20 days at 0,33% make 6,60%, under the maximum of 20%, and on 100,00 the fine is 6,60.
    EXPECT_EQ(at(first, 46, 6), "  6,60");
    EXPECT_EQ(at(first, 52, 18), "              6,60");
    EXPECT_EQ(at(first, 80, 4), "\\par");
    // 22.10.2026 lies 60 days before 21.12.2026: 60 x 0,33% = 19,80% is still under the maximum of
    // 20%, while 61 days would make 20,13%.
    EXPECT_TRUE(r.has("(****) Parcelas vencidas ap\\'f3s 22.10.2026, multa de 0,33% ao dia, infe- \\par"));
    // With page breaks the statement would end past the limit: it moves to a new page.
    Options longer = o;
    std::vector<Record> many;
    // Eleven older instalments on the first of each month. Those of January to October fall before
    // 22.10.2026 and share the single "Anterior" line; the one of 01.11 still bears the daily
    // fine.
    for (int m = 1; m <= 11; ++m) many.push_back({m, "01." + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".2026", "", 10.0});
    many.insert(many.end(), recs.begin(), recs.end());
    // The numbers are given anew from 1 to 14, because the three records appended bring their own
    // 1 to 3.
    for (std::size_t k = 0; k < many.size(); ++k) many[k].fls = static_cast<int>(k + 1);
    const Ledger l2 = ledger(longer, context_on("21.12.2026"), many, {}, {});
    r = render(publics('5', 3, "74"), longer, l2);
    const std::size_t st = r.index_of("            (****) Demonstrativo");
    const std::size_t page = r.index_of("\\page");
    EXPECT_LT(page, st);
    // The ledger itself fits on the first page, so the one break is that of the statement.
    EXPECT_EQ(r.index_of("\\page", page + 1), r.rows.size()) << "one break only";
    EXPECT_EQ(r.starting("Anterior    ").size(), 1u);
}

TEST(LedgerText, SummaryTotalEqualsTheLedgerTotalWithoutConversions) {
    const EveryRow e;   // with a conversion the summary sums the converted entries
    Options o = plain_options("20.03.2024");
    o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "15.01.2024", o.credjuro = 'N';
    o.multa_deve = 'S', o.multa_perc = 2.0, o.mulacum = 'S';
    o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = 'S';
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.01.2024", "", 1000.0}},
                            months(Month(2024, 1), Month(2024, 3), 1.0, {{"2024-02", 0.5}, {"2024-03", 0.2}}), {});
    const Rendered r = render(publics(), o, l);
    // The summary and the ledger reach the same total: 1.033,54 with interest, a fine of 2% =
    // 20,67, fees of 10% on 1.054,21 = 105,42, in all 1.159,63. Both figures end at column 70.
    EXPECT_EQ(at(r.starting("Total.....")[0], 48, 22), "              1.159,63");
    EXPECT_EQ(at(r.starting("TOTAL")[0], 52, 18), "          1.159,63");
    EXPECT_EQ(at(r.starting("Multa Moratoria.....")[0], 48, 22), "                 20,67");
    EXPECT_EQ(at(r.starting("Honorarios.....")[0], 48, 22), "                105,42");
}

// The row as the page shows it: without its colour words and paragraph end, each escaped
// letter one character.
std::string printed(std::string row) {
    for (const char* word : {"\\cf6", "\\cf1", "\\par"})
        for (std::size_t k; (k = row.find(word)) != std::string::npos;) row.erase(k, 4);
    for (std::size_t k; (k = row.find("\\'")) != std::string::npos;) row.replace(k, 4, "?");
    return platform::rtrim(row);
}

// 900.000.000.000,00 due 15.01.2024 with fees of 999,99 % on the principal, no correction:
// the fees are 900.000.000.000,00 x 9,9999 = 8.999.910.000.000,00 and the total
// 9.899.910.000.000,00 (python3 decimal), 13 integer places, more than the rows' 18
// characters hold. The whole ledger takes 21 characters (14 places): the amount at 33,
// the balance at 55 with a blank between them, the summary ending with the balance, the
// rules as far as the balance reaches.
TEST(LedgerText, FiguresBeyondTwelvePlacesTakeTheWiderColumns) {
    Options o = plain_options("20.03.2024");
    o.corr = 'N';
    // Base P keeps the fees on the bare principal, so the expected figure is one multiplication.
    o.hon_deve = 'S', o.hon_perc = 999.99, o.honacum = 'P';
    const Ledger l = ledger(o, context_on("21.12.2026"), {{1, "15.01.2024", "", 900000000000.0}}, {}, {});
    const Rendered r = render(publics(), o, l);
    const std::string rule(76, '-');
    // The blank after the name picks the ledger row; the summary's row goes on with dots.
    const auto fees = r.starting("Honorarios ");
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(at(fees[0], 16, 7), "999,99%");
    EXPECT_EQ(at(fees[0], 33, 21), " 8.999.910.000.000,00");
    // Read from one column before the balance, so the blank that parts it from the amount is
    // checked too.
    EXPECT_EQ(at(fees[0], 54, 22), "  9.899.910.000.000,00");
    EXPECT_EQ(at(r.starting("Vlr Base p/Hon.")[0], 18, 21), "   900.000.000.000,00");
    const std::string total = r.starting("TOTAL")[0];
    EXPECT_EQ(at(total, 37, 4), "  R$");
    EXPECT_EQ(at(total, 55, 21), " 9.899.910.000.000,00");
    const std::string credit = r.starting("Principal  ")[0];
    EXPECT_EQ(at(credit, 33, 21), "   900.000.000.000,00");
    EXPECT_EQ(at(credit, 55, 21), "   900.000.000.000,00");
    EXPECT_EQ(r.starting("Dt.Evento")[0],
              "Dt.Evento      (**)    Ind.Mens.    Moeda       Lancto                 Saldo\\par");
    EXPECT_EQ(at(r.starting(rule)[0], 81, 4), "\\par");
    // A rule one dash longer must not exist: 76 is the exact length, where the balance at 55 ends
    // after its 21 characters.
    EXPECT_TRUE(r.starting(rule + "-").empty());
    EXPECT_EQ(at(r.starting("Honorarios.....")[0], 54, 22), "  8.999.910.000.000,00");
    EXPECT_EQ(at(r.starting("Total.....")[0], 54, 22), "  9.899.910.000.000,00");
    EXPECT_FALSE(r.has(",**")) << "no figure in asterisks";
    for (const std::string& row : r.rows) EXPECT_LE(printed(row).size(), 81u) << row;
}

// Which ledgers take the wider columns: a figure that fills 18 characters (12 integer
// places, or 11 and a minus) does, one of 17 does not. The marks of pending interest stand
// after the balance; the longest rows are 80 columns, 81 in the wider ones.
TEST(LedgerText, TheWiderColumnsOnlyWhereAFigureFillsTheUsualOnes) {
    struct Case {
        double credit, debit;   // the values of the two records (0: no second record)
        bool interest, wide;
        const char *credit_text, *debit_text;   // in their fields
    };
    const Case cases[] = {
        {99999999999.99, 0.0, false, false, " 99.999.999.999,99", ""},
        {99999999999.99, -9999999999.99, false, false, " 99.999.999.999,99", " -9.999.999.999,99"},
        {1000.0, 0.0, true, false, "          1.000,00", ""},
        {900000000000.0, 0.0, true, true, "   900.000.000.000,00", ""},
        {10000000000.0, -99999999999.99, false, true, "    10.000.000.000,00", "   -99.999.999.999,99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit_text);
        Options o = plain_options("20.03.2024");
        o.corr = 'N';
        if (c.interest) o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "15.01.2024", o.credjuro = 'N';
        std::vector<Record> recs{{1, "15.01.2024", "", c.credit}};
        if (c.debit != 0.0) recs.push_back({2, "15.02.2024", "", c.debit});
        const Ledger l = ledger(o, context_on("21.12.2026"), recs, {}, {});
        const Rendered r = render(publics(), o, l);
        // The usual row has the amount at 34, the balance at 52 and the mark at 72; the wider one
        // has 33, 55 and 77.
        const std::size_t amount = c.wide ? 33 : 34, balance = c.wide ? 55 : 52, mark = c.wide ? 77 : 72;
        const std::size_t width = c.wide ? 21 : 18;
        // The amount and the balance never touch: the two read as two words.
        const auto apart = [&](const std::string& row, std::size_t from) {
            // The slice runs from the start of the amount to the end of the balance. Figures that
            // touch would read as one word, and a third word would mean that the slice caught a
            // neighbouring field.
            std::istringstream words(at(row, from, balance + width - amount));
            std::string a, b, none;
            return static_cast<bool>(words >> a >> b) && !(words >> none);
        };
        const std::string credit = r.starting("Principal  ")[0];
        EXPECT_EQ(at(credit, amount, width), c.credit_text);
        EXPECT_TRUE(apart(credit, amount)) << credit;
        if (c.debit != 0.0) {
            const std::string debit = r.starting("Amortiza")[0];
            // The two escaped letters of "Amortização" take six bytes more than they print, so
            // both figures of the debit row stand six further on.
            EXPECT_EQ(at(debit, amount + 6, width), c.debit_text);
            EXPECT_TRUE(apart(debit, amount + 6)) << debit;
        }
        if (c.interest) {
            const auto interest = r.starting("Juros Comp ");
            ASSERT_FALSE(interest.empty());
            EXPECT_EQ(at(interest[0], mark, 4), "J.C.");
            // In the wider row the balance ends at column 75, so this single blank at 76 is what
            // keeps the mark at 77 apart from it.
            EXPECT_EQ(at(interest[0], mark - 1, 1), " ");
        }
        EXPECT_EQ(at(r.starting("Dt.Evento")[0], balance + width - 5, 5), "Saldo");
        EXPECT_EQ(at(r.starting("Dt.Evento")[0], amount + width - 6, 6), "Lancto");
        // The blank after the dashes proves the exact length of the rule.
        EXPECT_FALSE(r.starting(std::string(c.wide ? 76 : 70, '-') + " ").empty());
        EXPECT_FALSE(r.has(",**")) << "no figure in asterisks";
        for (const std::string& row : r.rows) EXPECT_LE(printed(row).size(), c.wide ? 81u : 80u) << row;
    }
}

// The log line is a record of fixed columns without separators, so a change of width in one field
// would shift those after it. Dates come as given and flags as single letters.
TEST(LedgerText, RunLogOfThreeOptionSets) {
    Ledger l;
    Options a = plain_options("20.03.2024");
    a.dev_comp = 'S', a.tax_comp = 1.0, a.ini_comp = "15.01.2024", a.credjuro = 'N';
    a.ini_mora = "15.01.2024", a.esp_mora = ' ';
    a.multa_deve = 'S', a.multa_perc = 2.0, a.mulacum = 'S', a.hon_deve = 'S', a.hon_perc = 10.0, a.honacum = 'C';
    // The moratory rate in the log is the ledger's, not the option's: the third set gives 0,83 to
    // the ledger and the line shows 0.8300.
    l.tax_mora = 0.0;
    EXPECT_EQ(run_log(a, l), "SS  1.0000S15.01.2024N  0.0000 15.01.2024N S  2.00SS 10.00C20.03.2024 N");
    Options b = plain_options("10.02.2003");
    b.corr = 'N', b.dev_mora = 'M', b.ini_comp = "10.12.2002", b.ini_mora = "10.12.2002", b.esp_mora = 'S';
    l.tax_mora = 1.0, l.deflacao = 'N';
    EXPECT_EQ(run_log(b, l), "NN  0.0000S10.12.2002M  1.0000S10.12.2002SSN  0.00PN  0.00S10.02.2003NN");
    Options c = plain_options("31.05.2024");
    c.dev_mora = 'E', c.esp_mora = 'S', c.ini_mora = "01.01.2024", c.ini_comp = "01.01.2024", c.credjuro = 'N';
    c.multa_deve = 'E', c.multa_perc = 20.0, c.mulacum = 'P';
    // The next to last letter is the ledger's deflacao, blank in the first set, which leaves it
    // unset. This is the one set with a rep_txt, and the one whose line ends in S.
    l.tax_mora = 0.83, l.deflacao = 'S', l.rep_txt = "05/2024";
    EXPECT_EQ(run_log(c, l), "SN  0.0000S01.01.2024E  0.8300S01.01.2024NSE 20.00PN  0.00S31.05.2024SS");
    // Rates take 8 characters and percentages 6, padded on the left, which keeps the line at 71
    // for these options.
    EXPECT_EQ(run_log(c, l).size(), 71u);
    EXPECT_EQ(run_log_name("0012-24"), "temp\\C0012-24.LOG");
}

}  // namespace
}  // namespace trq::account
