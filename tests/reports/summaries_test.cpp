// The worksheet summaries (all worksheets, one worksheet) and the record print, read back
// from their files: rows at their byte columns, sheets, sums, and the reports as an
// independent RTF reader sees them.
#include "reports/summaries.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "support/temp_dir.h"
#include "worksheet_fixture.h"

namespace trq::reports::testing {
namespace {

namespace fs = std::filesystem;
using trq::testing::ProgramFixture;

// Sixty-nine dashes, the rule the reports draw across the page. It serves both as an expected row,
// padded by `layout`, and as a landmark for `find_row`, so a changed length shows up in several
// tests at once.
const std::string kRule69(69, '-');

// The printer's rule, as the report file records it: a text at a column to the left of
// what the row holds goes after a carriage return; blanks fill up to the column; the row
// ends with "\par" at `par_col`.
struct At {
    // Counted in bytes of the report file, not in letters on the page. An escaped letter such as
    // `\'e3` takes four bytes, which is why rows with such labels use columns three higher.
    int col;
    std::string text;
};
// Builds an expected row from its texts. With no items the result is 80 blanks and `\par`, the
// empty row of the reports. `par_col` is 83 in rows whose label holds one escape: the three extra
// bytes push everything after them along, while the printed page still ends at 80.
std::string layout(const std::vector<At>& items, int par_col = 80) {
    std::string out;
    // The next free byte column, counted from the last carriage return and not from the start of
    // `out`.
    std::size_t cur = 0;
    auto put = [&](int col, const std::string& text) {
        // Strictly less: a text that starts exactly where the last one ended is joined to it
        // without a carriage return. For example, "Total......... Cr$" at 30 ends at 48, so an
        // amount at 48 follows directly.
        if (static_cast<std::size_t>(col) < cur) {
            out += '\r';
            // After the carriage return the row fills from column 0 again. "Jrs.Mora Tx:" ends at
            // 12, so a text at column 9 becomes a carriage return, nine blanks and the text.
            // Without the reset the subtraction below would wrap round, both sides being unsigned.
            cur = 0;
        }
        out.append(static_cast<std::size_t>(col) - cur, ' ');
        out += text;
        cur = static_cast<std::size_t>(col) + text.size();
    };
    for (const At& a : items) put(a.col, a.text);
    // The row end obeys the same rule as the texts, so in a row that already holds more than
    // `par_col` bytes it would also come after a carriage return.
    put(par_col, R"(\par)");
    return out;
}
// The length is compared before the subtraction because sizes are unsigned. A text already wider
// than `w` comes back whole, neither cut nor padded.
std::string rjust(const std::string& s, std::size_t w) { return std::string(w > s.size() ? w - s.size() : 0, ' ') + s; }
// Amounts take 18 places: "1,00" gets 14 blanks in front, so at column 48 it ends at 66.
std::string amt(const std::string& brazilian) { return rjust(brazilian, 18); }

std::vector<std::string> rows_of(const std::string& file) { return trq::testing::crlf_rows(file); }
// Finds the first row, from `from` on, that begins with `start`; a match further inside a row does
// not count. Leading blanks are part of `start`, which is how the tests pick out labels standing
// at column 30.
std::size_t find_row(const std::vector<std::string>& rows, const std::string& start, std::size_t from = 0) {
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i].rfind(start, 0) == 0) return i;
    // "Not found" is the row count, so `ASSERT_LT` against `rows.size()`, or against a later
    // landmark, turns a missing row into a test failure before it is used as an index.
    return rows.size();
}
// The row as the page shows it from its last carriage return on.
std::string tail(const std::string& row) {
    // Only the last carriage return counts. In a row such as 80 blanks, `\par `, a carriage return
    // and a heading, the tail is the heading alone, with its columns counted from 0 again.
    const std::size_t cr = row.rfind('\r');
    return cr == std::string::npos ? row : row.substr(cr + 1);
}
// Like `find_row`, but matches the part after the last carriage return, so a label is found even
// when its row opens with something else. The index returned is that of the whole row; the caller
// applies `tail` again before taking columns.
std::size_t find_tail(const std::vector<std::string>& rows, const std::string& start, std::size_t from = 0) {
    for (std::size_t i = from; i < rows.size(); ++i)
        if (tail(rows[i]).rfind(start, 0) == 0) return i;
    return rows.size();
}
// Counts matches that do not overlap, since the search goes on behind each hit. `what` must not be
// empty: the position would then never move on and the loop would not end.
std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A stored worksheet set and the program around it, as the reports find them.
struct Stored {
    // Holds the database, the public variables, the program object, the launcher and the directory
    // the test runs in. Each `Stored` makes its own, so the tables and variables of one case do
    // not reach the next.
    ProgramFixture f;
    // With `temp` false the directory for the reports is not created, which gives the refusal
    // tests a place that cannot be written to.
    Stored(const std::vector<HeaderSpec>& headers, const std::vector<RecordSpec>& records, bool temp = true) {
        if (temp) fs::create_directory(f.dir / "temp");
        open_worksheet_tables(f, headers, records);
        f.pub.DEN_ASS = "Assinante";
        // Already in RTF form. The record print is expected to show it unchanged, unlike the typed
        // header texts, whose backslashes and accented letters are escaped on the way out.
        f.pub.ASSINANTE = R"(Escrit\'f3rio Modelo)";
    }
    fs::path file(const std::string& name) const { return f.dir / "temp" / name; }
    std::string read(const std::string& name) const { return trq::testing::read_file(file(name)); }
    // The headers stand in `PLAN2`, the area the comments here call 3, and the records in `PLAN1`,
    // area 2. The references point into `f.db`, so moving them moves the same record pointer the
    // reports work with.
    platform::Table& ger() { return f.db.area(area::PLAN2); }
    platform::Table& esp() { return f.db.area(area::PLAN1); }
};

// What every report must be: closed by "}}", free of raw bytes from 0x80, readable by
// pandoc with its accented letters intact.
void expect_sound_report(const fs::path& path, const std::vector<std::string>& utf8_texts) {
    const std::string bytes = trq::testing::read_file(path);
    // Must come before `front()` and `substr`, which need a file with content. A failed `ASSERT`
    // leaves only this helper: the calling test runs on.
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(bytes.front(), '{');
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "}}") << "the closing is the file's last bytes";
    // Read as `unsigned char` on purpose. Where plain `char` is signed, bytes from 0x80 on would
    // be negative and pass the comparison.
    for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << path;
    // The error output is merged into the text so that warnings can be searched for, and the exit
    // status is appended as "rc=". Wrapping is switched off because a line break inserted inside
    // an expected phrase would hide it. The test machine needs pandoc on its path.
    const std::string out = trq::testing::run_command("pandoc -f rtf -t plain --wrap=none '" + path.string() +
                                                      "' 2>&1; echo \"rc=$?\"");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
    for (const auto& t : utf8_texts) EXPECT_NE(out.find(t), std::string::npos) << t << "\n" << out;
}

// Meant for one digit: 7 gives "0007-26", seven characters, while 10 would give eight. The record
// count is set to the same number, so the headers differ in more than their key.
HeaderSpec numbered(int n) {
    HeaderSpec h;
    h.planilha = "000" + std::to_string(n) + "-26";
    h.registros = n;
    return h;
}

// Three blocks of 21 lines fill a sheet: the next block, and the grand totals, start a new
// sheet after 63 lines.
TEST(WorksheetSummaries, ThreeBlocksFillASheet) {
    struct Case {
        int worksheets;
        std::vector<int> sheet_of_block;   // 1-based sheet of each worksheet's block
        int totals_sheet;
    };
    // The counts sit around the sheet limit. Three worksheets fill sheet 1 exactly, so the totals
    // move to sheet 2; with four, sheet 2 has one block and room for the totals; six fill two
    // sheets and the totals open a third, which they share with a block when there are seven.
    const Case cases[] = {
        {1, {1}, 1},
        {3, {1, 1, 1}, 2},
        {4, {1, 1, 1, 2}, 2},
        {6, {1, 1, 1, 2, 2, 2}, 3},
        {7, {1, 1, 1, 2, 2, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        std::vector<HeaderSpec> headers;
        for (int i = 1; i <= c.worksheets; ++i) headers.push_back(numbered(i));
        Stored r(headers, {});
        r.f.pub.TIPO = "G";
        GERALD(r.f.prg);
        const std::string file = r.read("res-0001.rtf");
        std::vector<std::string> sheets;
        // Cuts the file at each `\page`. The text behind the last one is a sheet too, so n page
        // breaks give n + 1 sheets, and a file without any gives one.
        for (std::size_t from = 0;;) {
            const std::size_t at = file.find(R"(\page)", from);
            sheets.push_back(file.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            // Steps over the five bytes of `\page`; otherwise the next search would find the same
            // break again.
            from = at + 5;
        }
        // Fatal, because the loops below index `sheets` by the sheet numbers of the case.
        ASSERT_EQ(static_cast<int>(sheets.size()), c.totals_sheet) << c.worksheets;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const auto rows = rows_of(sheets[s]);
            const std::size_t head = find_row(rows, R"(\b\f1\fs24 RESUMO DE TODAS AS PLANILHAS \b0\par)");
            ASSERT_LT(head, rows.size()) << "every sheet has its head";
            const std::size_t date = find_row(rows, R"(Data da Impress\'e3o:  21.12.2026)");
            ASSERT_LT(date, rows.size());
            // Takes everything from byte 63 to the row's end, so it also proves that nothing
            // follows the sheet number. The number is right-aligned in three places: "  1" on the
            // first sheet.
            EXPECT_EQ(rows[date].substr(63), "Folha:" + rjust(std::to_string(s + 1), 3) + R"(  \par)");
        }
        for (int i = 1; i <= c.worksheets; ++i) {
            const std::string block = "Planilha: 000" + std::to_string(i) + "-26";
            const auto sheet = static_cast<std::size_t>(c.sheet_of_block[static_cast<std::size_t>(i - 1)] - 1);
            EXPECT_EQ(count_of(sheets[sheet], block), 1u) << c.worksheets << " " << block;
        }
        EXPECT_EQ(count_of(sheets[static_cast<std::size_t>(c.totals_sheet - 1)], "SOMA DE TODAS AS PLANILHAS"), 1u);
        // The counters are left at their final values: `MFOLHA` at the last sheet, `CONTADOR` at
        // the number of worksheets printed, 3 and 7 in the last case.
        EXPECT_EQ(r.f.pub.MFOLHA, c.totals_sheet);
        EXPECT_EQ(r.f.pub.CONTADOR.num(), c.worksheets);
        EXPECT_EQ(r.f.pub.LI_NHAS, "74");
    }
}

// The grand totals are the sums of the totals stored in the headers. The blocks' amounts
// are read back and added here in cents; the expected texts were worked out by hand.
TEST(WorksheetSummaries, GrandTotalsAreTheSumsOfTheStoredTotals) {
    HeaderSpec a, b, c;
    a.planilha = "0001-26", a.registros = 3;
    a.tot_corr = 1234.56, a.tot_comp = 100.10, a.tot_mora = 50.05, a.tot_multa = 24.69, a.tot_hono = 140.94;
    b.planilha = "0002-26", b.registros = 12;
    b.tot_corr = 987654.32, b.tot_mora = 12345.67, b.tot_hono = 99999.99;
    // Stored last but printed first, because its year is earlier. Its negative amounts make the
    // sums subtract, and its own currency symbol shows that a block prints the stored symbol.
    c.planilha = "0003-25", c.registros = 1, c.simb_pg = "Cr$";
    c.tot_corr = -500.00, c.tot_comp = -10.25, c.tot_hono = -51.03;
    Stored r({a, b, c}, {});
    r.f.pub.TIPO = "G";
    GERALD(r.f.prg);
    const auto rows = rows_of(r.read("res-0001.rtf"));
    // Worksheets in key order, year first: 0003-25 before those of 2026.
    const std::size_t first = find_row(rows, "Planilha: 0003-25");
    ASSERT_LT(first, find_row(rows, "Planilha: 0001-26"));
    ASSERT_LT(find_row(rows, "Planilha: 0001-26"), find_row(rows, "Planilha: 0002-26"));

    const char* labels[] = {"Vlr. Corrigido", "Vlr. Jrs. Comp", "Vlr. Jrs. Mora", "Vlr. da  multa", R"(Vlr.Honor\'e1rios)",
                            "Total........."};
    // Drops the points and the comma and keeps the minus sign: "1.249,36" becomes 124936 and
    // "-561,28" becomes -56128. Whole cents add up exactly, so no rounding can hide a difference.
    // It relies on two decimals being printed, and `stoll` throws if no digit is found.
    auto cents = [](const std::string& text) {
        std::string digits;
        for (char ch : text)
            if ((ch >= '0' && ch <= '9') || ch == '-') digits += ch;
        return std::stoll(digits);
    };
    auto value_at = [&](std::size_t row, std::size_t col) { return rows[row].substr(col, 18); };
    long long sums[6] = {};
    // The empty line and the heading of the grand totals share one row of the file: 80 blanks,
    // `\par `, a carriage return, then the heading. That is why the search text starts with the
    // blanks.
    const std::size_t totals = find_row(rows, std::string(80, ' ') + R"(\par )" + "\rSOMA DE TODAS AS PLANILHAS");
    ASSERT_LT(totals, rows.size());
    std::size_t from = 0;
    for (int block = 0; block < 3; ++block) {
        for (int k = 0; k < 6; ++k) {
            // `from` moves past each row found, so the same label in the next block is not read
            // twice. The limit at `totals` keeps the grand totals themselves out of the sums.
            const std::size_t i = find_row(rows, std::string(30, ' ') + labels[k], from);
            ASSERT_LT(i, totals);
            // Label 4 is the fee, whose escaped letter takes four bytes instead of one, so its
            // amount starts at 51 and not at 48.
            sums[k] += cents(value_at(i, k == 4 ? 51 : 48));
            from = i + 1;
        }
    }
    // The corrected values, for example: 1.234,56 + 987.654,32 - 500,00 = 988.388,88. The last
    // text is the sum of the five before it, 1.100.989,04.
    const std::string expected[6] = {"988.388,88", "89,85", "12.395,72", "24,69", "100.089,90", "1.100.989,04"};
    from = totals;
    for (int k = 0; k < 6; ++k) {
        const std::size_t i = find_tail(rows, std::string(30, ' ') + labels[k], from);
        ASSERT_LT(i, rows.size()) << labels[k];
        const std::string shown = tail(rows[i]).substr(k == 4 ? 51 : 48, 18);
        EXPECT_EQ(shown, amt(expected[k])) << labels[k];
        EXPECT_EQ(cents(shown), sums[k]) << labels[k];
        from = i + 1;
    }
    // Checks down as well as across: the total row, added up over the blocks, must equal the five
    // partial sums.
    EXPECT_EQ(sums[5], sums[0] + sums[1] + sums[2] + sums[3] + sums[4]);
    // The label is 19 bytes long, so the count follows it directly, right-aligned in six places.
    // The records below add up as 3 + 12 + 1 = 16.
    EXPECT_EQ(rows[find_row(rows, "Total de Planilhas:", totals)], layout({{0, "Total de Planilhas:"}, {19, "     3"}}));
    EXPECT_EQ(rows[find_row(rows, "Total de Registros:", totals)], layout({{0, "Total de Registros:"}, {19, "    16"}}));
    // Each block's own total row with its currency symbol, right-aligned in 4.
    EXPECT_EQ(rows[find_row(rows, std::string(30, ' ') + "Total.........")],
              layout({{30, "Total......... Cr$"}, {48, amt("-561,28")}}));
    EXPECT_EQ(r.f.pub.TREGISTROS, 16);
    EXPECT_DOUBLE_EQ(r.f.pub.TVLR_CORR, 988388.88);
    expect_sound_report(r.file("res-0001.rtf"), {"SOMA DE TODAS AS PLANILHAS", "Honorários", "Impressão"});
}

// The block of the header work area 3 stands on, whatever an earlier summary, print or
// search left in the variables.
TEST(WorksheetSummaries, OneWorksheetSummaryPrintsTheHeaderTheAreaStandsOn) {
    // Three worksheets, with the wanted one in the middle, so that printing the first or the last
    // by mistake would show.
    HeaderSpec a = numbered(1), b = numbered(2), c = numbered(3);
    b.autor = "Maria Conceição";
    b.tot_corr = 10.0;
    Stored r({a, b, c}, {});
    auto& v = r.f.pub;
    v.TIPO = "G";
    GERALD(r.f.prg);   // leaves the area at its end and the variables on the last worksheet
    ASSERT_EQ(v.MPLANILHA, "0003-26");
    // Needed because the run above went through the whole area; the summary of one worksheet
    // prints the header it finds under the pointer.
    ASSERT_TRUE(r.ger().seek(worksheet_key("0002-26")));
    v.TIPO = "I";
    v.MPLANILHA = "0002-26";
    GERALD(r.f.prg);
    const std::string file = r.read("D0002-26.RTF");
    EXPECT_EQ(count_of(file, "Planilha: "), 1u);
    EXPECT_EQ(count_of(file, "Planilha: 0002-26"), 1u);
    EXPECT_EQ(count_of(file, R"(\b\f1\fs24 RESUMO DA PLANILHA 0002-26 \b0\par)"), 1u);
    EXPECT_EQ(count_of(file, "SOMA DE TODAS"), 0u) << "no grand totals for one worksheet";
    EXPECT_EQ(count_of(file, R"(Credor: Maria Concei\'e7\'e3o)"), 1u);
    // The count starts afresh: the first run counted three worksheets, and this one must give 1,
    // not 4.
    EXPECT_EQ(v.CONTADOR.num(), 1);
    EXPECT_EQ(r.ger().get_text(fld::PLANILHA), "0002-26") << "the pointer stays on the header";
    expect_sound_report(r.file("D0002-26.RTF"), {"RESUMO DA PLANILHA 0002-26", "Maria Conceição", "Honorários"});
}

// The identification rows: the parties and the venue row with its three labels, filled
// or empty, every typed text escaped.
TEST(WorksheetSummaries, VenueRowKeepsItsLabelsWhenEmpty) {
    struct Case {
        const char* name;
        std::string comarca, vara, autos;
        std::string row;
        // The creditor and its expected row have defaults, so only the case about leading blanks
        // has to give its own.
        std::string autor = "José da Silva";
        std::string party = R"(Credor: Jos\'e9 da Silva)";
    };
    // The expected rows show the escaping: a brace gets a backslash in front, a single backslash
    // is doubled, and each accented letter becomes a four-byte escape. An empty text still leaves
    // its label and the blanks around it.
    const Case cases[] = {
        {"no venue", "", "", "", "Comarca:  Vara:  Autos: "},
        {"venue", "São Paulo", "2ª", "1002345-67.2026", R"(Comarca: S\'e3o Paulo Vara: 2\'aa Autos: 1002345-67.2026)"},
        {"braces and backslash", "A{b}", "1\\", "", R"(Comarca: A\{b\} Vara: 1\\ Autos: )"},
        // A typed text loses its trailing blanks only; blanks typed in front stay.
        {"leading blanks", "  Campinas", " 3ª", " 12/2020", R"(Comarca:   Campinas Vara:  3\'aa Autos:  12/2020)",
         " José da Silva", R"(Credor:  Jos\'e9 da Silva)"},
    };
    for (const Case& c : cases) {
        HeaderSpec h;
        h.comarca = c.comarca, h.vara = c.vara, h.autos = c.autos, h.autor = c.autor;
        Stored r({h}, {});
        r.f.pub.TIPO = "I";
        GERALD(r.f.prg);
        const auto rows = rows_of(r.read("D0001-26.RTF"));
        const std::size_t i = find_row(rows, "Planilha: 0001-26");
        ASSERT_LT(i + 6, rows.size()) << c.name;
        EXPECT_EQ(rows[i - 1], layout({})) << "an empty row before the block";
        EXPECT_EQ(rows[i + 1], layout({{0, c.party}})) << c.name;
        EXPECT_EQ(rows[i + 2], layout({{0, "Devedor: Banco Alfa S.A."}})) << c.name;
        EXPECT_EQ(rows[i + 3], layout({{0, c.row}})) << c.name;
        EXPECT_EQ(rows[i + 4], layout({})) << c.name;
        EXPECT_EQ(rows[i + 5], layout({{0, "Indice: IPCA-E"}})) << c.name;
        expect_sound_report(r.file("D0001-26.RTF"), {"José da Silva"});
    }
}

// The condition rows of a block, byte for byte; a text left of what its row holds comes
// after a carriage return.
TEST(WorksheetSummaries, ConditionRows) {
    struct Case {
        const char* name;
        HeaderSpec h;
        std::string comp, mora, fine, fee, note;   // note: "" when no row
    };
    // Lets each case build its header inside the table's initializer: it starts from the default
    // header and changes only the fields under test.
    auto header_with = [](auto&& set) {
        HeaderSpec h;
        set(h);
        return h;
    };
    // The row when no compensatory interest is charged: a bare "0,00%" with no word for the kind
    // of interest. Two other cases share it.
    const std::string none_comp = layout({{0, "Jrs.Comp.Tx:"}, {13, "0,00%"}});
    const std::string no_fine = layout({{0, R"(Multa  morat\'f3ria:)"}, {22, "0,00%"}}, 83);
    const std::string no_fee = layout({{0, R"(Honor\'e1rios  adv.:)"}, {22, "0,00%"}}, 83);
    const Case cases[] = {
        {"nothing charged", HeaderSpec{}, none_comp, layout({{0, "Jrs.Mora Tx:"}, {13, "0,00%"}}), no_fine, no_fee, ""},
        {"own rates, simple and compound",
         header_with([](HeaderSpec& h) {
             // The rate takes eight places from column 13 and so ends at 21, past column 19 where
             // "Simples" goes. `layout` therefore puts a carriage return before the word. The kind
             // "S" prints "Simples", and "C" in the moratory row "Compostos".
             h.dev_comp = "S", h.tax_comp = 1.0, h.esp_comp = "S";
             h.dev_mora = "S", h.tax_mora = 0.5, h.esp_mora = "C";
             h.multa_deve = "S", h.multa_perc = 2.0, h.hon_deve = "S", h.hon_perc = 10.0;
         }),
         layout({{0, "Jrs.Comp.Tx:"}, {13, " 1,0000%"}, {19, "Simples"}}),
         layout({{0, "Jrs.Mora Tx:"}, {13, " 0,5000%"}, {19, "Compostos"}}),
         layout({{0, R"(Multa  morat\'f3ria:)"}, {22, "  2,00%"}}, 83),
         layout({{0, R"(Honor\'e1rios  adv.:)"}, {22, " 10,00%"}}, 83), ""},
        {"Selic and the daily fine",
         header_with([](HeaderSpec& h) {
             // With the daily fine the row shows only "(*)", and the 20% moves to a note as the
             // maximum. The date in that note is the print date, 21.12.2026, not the 30.11.2026 of
             // the "Atualizado" row.
             h.dev_mora = "E", h.multa_deve = "E", h.multa_perc = 20.0;
         }),
         none_comp, "Jrs.Mora Tx:\r         = Taxa Selic" + std::string(59, ' ') + R"(\par)",
         layout({{0, R"(Multa  morat\'f3ria:)"}, {22, "(*)"}}, 83), no_fee,
         layout({{0, R"((*) 0,33% ao dia (m\'e1ximo 20,00%) atualizada at\'e9 21.12.2026)"}})},
        {"mixed moratory rate", header_with([](HeaderSpec& h) { h.dev_mora = "M"; }), none_comp,
         layout({{0, "Jrs.Mora Tx:"}, {9, R"(= At\'e9 Jan/2003 0,5%, ap\'f3s 1,0% (Simples).)"}}), no_fine, no_fee, ""},
    };
    for (const Case& c : cases) {
        Stored r({c.h}, {});
        r.f.pub.TIPO = "I";
        GERALD(r.f.prg);
        const auto rows = rows_of(r.read("D0001-26.RTF"));
        // The compensatory row anchors the rest: the moratory rate, the fine, the fee and the
        // "Atualizado" row follow it in this fixed order.
        const std::size_t i = find_row(rows, "Jrs.Comp.Tx:");
        ASSERT_LT(i + 6, rows.size()) << c.name;
        EXPECT_EQ(rows[i], c.comp) << c.name;
        EXPECT_EQ(rows[i + 1], c.mora) << c.name;
        EXPECT_EQ(rows[i + 2], c.fine) << c.name;
        EXPECT_EQ(rows[i + 3], c.fee) << c.name;
        EXPECT_EQ(rows[i + 4], layout({{0, R"(Atualizado at\'e9...:        )"}, {30, "30.11.2026"}}, 83)) << c.name;
        const std::size_t regs = find_row(rows, "Total de Registros:");
        ASSERT_LT(regs + 2, rows.size());
        // The note stands between the record count and the closing rule. Without a note the rule
        // must follow at once, so a stray empty row would also fail here.
        if (c.note.empty()) {
            EXPECT_EQ(rows[regs + 1], layout({{0, kRule69}})) << c.name;
        } else {
            EXPECT_EQ(rows[regs + 1], c.note) << c.name;
            EXPECT_EQ(rows[regs + 2], layout({{0, kRule69}})) << c.name;
        }
        expect_sound_report(r.file("D0001-26.RTF"), {"Honorários", "moratória", "Atualizado até"});
    }
}

// The index line by the stored name; a code-C worksheet stores "OTN/BT" and its four purge
// marks (1/89, 3/90, 4/90 with 5/90, 2/91) in characters 7 to 10.
TEST(WorksheetSummaries, IndexLineByStoredName) {
    struct Case {
        // Eleven characters, padded with blanks or cut: "SEM CORRECA" has lost its last letter,
        // and the line printed restores it.
        const char* stored;
        const char* line;
        const char* months;   // nullptr: the purge months are left as they were
    };
    // Two names are easy to confuse. "OTN/BTN/IPC" starts like a marked name but is the plain
    // index and leaves the months alone, while "OTN/BTNNNN " has four marks, none of them set, and
    // empties the months. A blank mark counts as not set, and the third mark adds both 4/90 and
    // 5/90.
    const Case cases[] = {
        {"OTN/BTN/IPC", R"(Indice: OTN/BTN/IPCr + m\'e9dia IGP/INPC)", nullptr},
        {"OTN/BTSSSS ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 1/89 3/90 4/90 5/90 2/91))", " 1/89 3/90 4/90 5/90 2/91"},
        {"OTN/BTNNNN ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC))", ""},
        {"OTN/BTSNNN ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 1/89))", " 1/89"},
        {"OTN/BTNSNN ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 3/90))", " 3/90"},
        {"OTN/BTNNSN ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 4/90 5/90))", " 4/90 5/90"},
        {"OTN/BTNNNS ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 2/91))", " 2/91"},
        {"OTN/BT     ", R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC))", ""},
        {"PREVIDENC. ", R"(Indice: PREVIDENCI\'c1RIO)", nullptr},
        {"MISTO/IPCA ", "Indice: MISTO/IPCA-E", nullptr},
        {"SEM CORRECA", "Indice: SEM CORRECAO", nullptr},
        {"IGP-M/FGV  ", "Indice: IGP-M/FGV", nullptr},
        {"POUPANÇA   ", R"(Indice: POUPAN\'c7A)", nullptr},
        {"TR {2}\\    ", R"(Indice: TR \{2\}\\)", nullptr},
    };
    for (const Case& c : cases) {
        // A value the function would not produce, so that months set to an empty text can be told
        // from months not written at all.
        std::string months = "untouched";
        // The names are converted first because the tables store their text in code page 850. The
        // "Ç" of "POUPANÇA" must then come out as `\'c7`.
        EXPECT_EQ(summary_index_line(platform::cp850(c.stored), &months), c.line) << c.stored;
        EXPECT_EQ(months, c.months ? c.months : "untouched") << c.stored;
    }
    // Through the report: the code-C worksheet's line, and the months kept in MESIPC.
    HeaderSpec h;
    // The marks read S, N, S, S: 1/89 is in, 3/90 is out, 4/90 and 5/90 come in together, and 2/91
    // is in.
    h.indice = "OTN/BTSNSS ", h.indc = "C";
    Stored r({h}, {});
    r.f.pub.TIPO = "I";
    GERALD(r.f.prg);
    const auto rows = rows_of(r.read("D0001-26.RTF"));
    EXPECT_EQ(rows[find_row(rows, "Indice: ")],
              layout({{0, R"(Indice: OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC 1/89 4/90 5/90 2/91))"}}));
    // Every month carries its blank in front, which is why the text starts with one and can follow
    // "*IPC" directly in the index line.
    EXPECT_EQ(r.f.pub.MESIPC, " 1/89 4/90 5/90 2/91");
    expect_sound_report(r.file("D0001-26.RTF"), {"média IGP/INPC (*IPC 1/89 4/90 5/90 2/91)"});
}

// Labels holding an escape stand three bytes further on, so on the page their values
// line up with those of the plain labels.
TEST(WorksheetSummaries, FeeAmountLinesUpOnThePage) {
    HeaderSpec h;
    h.tot_corr = 1.0, h.tot_hono = 2.0;
    Stored r({h}, {});
    r.f.pub.TIPO = "I";
    GERALD(r.f.prg);
    const auto rows = rows_of(r.read("D0001-26.RTF"));
    const std::string corr = rows[find_row(rows, std::string(30, ' ') + "Vlr. Corrigido")];
    std::string fee = rows[find_row(rows, std::string(30, ' ') + R"(Vlr.Honor\'e1rios)")];
    EXPECT_EQ(corr, layout({{30, "Vlr. Corrigido  R$"}, {48, amt("1,00")}}));
    EXPECT_EQ(fee, layout({{30, R"(Vlr.Honor\'e1rios  R$)"}, {51, amt("2,00")}}, 83));
    // Four bytes become one, so all that follows moves three places to the left: the amount from
    // 51 to 48 and `\par` from 83 to 80, level with the row of the corrected value.
    fee.replace(fee.find(R"(\'e1)"), 4, "a");   // one letter on the page
    EXPECT_EQ(fee, corr.substr(0, 30) + "Vlr.Honorarios  R$" + amt("2,00") + std::string(14, ' ') + R"(\par)");
    EXPECT_EQ(fee.find("2,00"), corr.find("1,00"));
}

// --- the record print

HeaderSpec record_header() {
    HeaderSpec h;
    // Different from the default worksheet 0001-26, so the tests can tell the header that is
    // printed from the one the program returns to.
    h.planilha = "0007-26";
    h.comarca = "São Paulo", h.vara = "2ª", h.autos = "1002345-67.2026";
    h.dev_comp = "S", h.tax_comp = 1.0, h.esp_comp = "S";
    h.dev_mora = "S", h.tax_mora = 0.5, h.esp_mora = "C";
    h.multa_deve = "S", h.multa_perc = 2.0, h.hon_deve = "S", h.hon_perc = 10.0;
    return h;
}

RecordSpec fixture_record() {
    RecordSpec r;
    r.planilha = "0007-26", r.fls = 3;
    r.dt_vencto = "15.03.2025", r.simb_vc = "Cz$", r.vlr_vencto = 1000.00;
    r.ini_comp = "15.03.2025", r.ini_mora = "01.04.2025", r.dt_atualiz = "30.11.2026";
    // The coefficients give the factor 3,1234 / 2,5 = 1,24936, and 1.000,00 times that is the
    // corrected value 1.249,36.
    r.meses_atra = 20, r.coef_vc = 2.5, r.coef_pg = 3.1234;
    // The accumulated rate does not match the interest of 249,87, which is about 20% of the
    // corrected value. The print is expected to show the stored rate, here with a thousands point
    // and four decimals.
    r.vlr_corr = 1249.36, r.meses_comp = 20, r.jrs_comp = 1234.5678, r.vlr_comp = 249.87;
    r.meses_mora = 19, r.jrs_mora = 20.8109, r.vlr_mora = 260.00;
    // The parts add up to the payment: 1.249,36 + 249,87 + 260,00 + 35,19 + 179,44 = 1.973,86.
    r.vlr_multa = 35.19, r.vlr_hono = 179.44, r.vlr_pagto = 1973.86;
    return r;
}

// Work area 3 on worksheet 0007-26, area 2 on its record 3, `MPOSI` on 0001-26.
void stand_on_record(Stored& r) {
    ASSERT_TRUE(r.ger().seek(worksheet_key("0007-26")));
    // The order is chosen before the seek because a seek searches by the order in force, and the
    // key is made of worksheet and record number.
    r.esp().set_order(1);
    ASSERT_TRUE(r.esp().seek(record_key("0007-26", 3)));
    // Leaves the records' area selected, so that finding `PLAN2` selected afterwards shows the
    // print itself changed it.
    r.f.db.select(area::PLAN1);
    r.f.pub.MPLANILHA = "0007-26";
    // A worksheet other than the printed one, so that the return to it can be seen in area 3.
    r.f.pub.MPOSI = worksheet_key("0001-26");
}

// Every row of the record print of the fixture record, its values at their columns.
TEST(RecordPrint, PrintsTheRecordWithItsWorksheet) {
    Stored r({HeaderSpec{}, record_header()}, {fixture_record()});
    stand_on_record(r);
    GERALE(r.f.prg);
    EXPECT_EQ(r.f.db.selected(), area::PLAN2);
    EXPECT_EQ(r.ger().get_text(fld::PLANILHA), "0001-26") << "area 3 sought again on MPOSI";
    EXPECT_EQ(r.f.pub.MVLR_CORR, 1249.36);
    const auto rows = rows_of(r.read("E0007-26.RTF"));
    const std::size_t head = find_row(rows, R"(\b\f1\fs24 REGISTRO )");
    // The list below has 29 rows, so the last index used is `head + 28`.
    ASSERT_LT(head + 28, rows.size());
    const std::string pard = R"(\pard\li1136\cf1\b\i0\f4\fs16)";
    // The compensatory and moratory rates share one row of the file: the first part ends with
    // `\par ` at column 80, and the second starts again at column 0 after a carriage return. The
    // months in the two coefficient labels come from the due date and the update date.
    const std::vector<std::string> want = {
        R"(\b\f1\fs24 REGISTRO     3  DA PLANILHA  0007-26 \b0\par)",
        R"(\b0\i Assinante: \b\i0 Escrit\'f3rio Modelo\par)",
        R"(\pard\cf0\b0\f0\fs16\par)",
        pard,
        "(date row)",
        layout({{0, kRule69}}),
        pard,
        layout({}),
        layout({{0, "Planilha: 0007-26"}}),
        layout({{0, R"(Credor: Jos\'e9 da Silva)"}}),
        layout({{0, "Devedor: Banco Alfa S.A."}}),
        layout({{0, R"(Comarca: S\'e3o Paulo Vara: 2\'aa Autos: 1002345-67.2026)"}}),
        layout({}),
        layout({{0, "Indice: IPCA-E"}}),
        layout({{0, "Jrs.Comp.Tx:"}, {13, " 1,0000%"}, {19, "Simples,   a contar de: 15.03.2025"}, {80, R"(\par )"},
                {0, "Jrs.Mora Tx:"}, {13, " 0,5000%"}, {19, "Compostos, a contar de: 01.04.2025"}}),
        layout({{0, R"(Multa  morat\'f3ria:)"}, {22, "  2,00%"}}, 83),
        layout({{0, R"(Honor\'e1rios  adv.:)"}, {22, " 10,00%"}, {33, R"(Atualizado at\'e9...:        30.11.2026)"}}, 83),
        layout({{30, "Vlr. Corrigido  R$"}, {48, amt("1.249,36")}}),
        layout({{0, "Numero.......:"}, {21, "    3"}, {30, "Vlr. Jrs. Comp  R$"}, {48, amt("249,87")}}),
        layout({{0, "Vencimento...:"}, {16, "15.03.2025"}, {30, "Vlr. Jrs. Mora  R$"}, {48, amt("260,00")}}),
        layout({{0, "Vlr: Cz$"}, {8, amt("1.000,00")}, {30, "Vlr. da  multa  R$"}, {48, amt("35,19")}}),
        layout({{0, "Coef. 03.2025:"}, {14, "     2,5000"}, {30, R"(Vlr.Honor\'e1rios  R$)"}, {51, amt("179,44")}}, 83),
        layout({{0, "Coef. 11.2026:"}, {14, "     3,1234"}, {30, "Total.........  R$"}, {48, amt("1.973,86")}}),
        layout({{0, "Meses  atraso:"}, {23, " 20"}, {30, "Jrs. Comp. Acum..:"}, {48, "( 20)"}, {53, "  1.234,5678%"}}),
        layout({{30, "Jrs. Mora  Acum..:"}, {48, "( 19)"}, {53, "     20,8109%"}}),
        layout({}),
        layout({{0, "Fator atualiz:"}, {14, "  1,24936000"}}),
        layout({{0, kRule69}}),
        "}}",
    };
    for (std::size_t k = 0; k < want.size(); ++k) {
        // The list holds only a placeholder for this row because it shows the time of the run. It
        // is checked in pieces instead.
        if (k == 4) {
            const std::string& d = rows[head + k];
            EXPECT_EQ(d.substr(0, 33), R"(Data da Impress\'e3o:  21.12.2026)");
            // The eight characters of the time are taken from the row itself, so this line fixes
            // everything around them and the next one only their form.
            EXPECT_EQ(d.substr(33), "  Hora:  " + d.substr(42, 8) + "             Folha:  1  \\par");
            EXPECT_TRUE(std::regex_match(d.substr(42, 8), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
            continue;
        }
        EXPECT_EQ(rows[head + k], want[k]) << "row " << k;
    }
    // The closing braces are the last of the expected rows, so equal counts mean the file ends
    // there.
    EXPECT_EQ(head + want.size(), rows.size()) << "nothing after the closing";
    expect_sound_report(r.file("E0007-26.RTF"),
                        {"José da Silva", "São Paulo", "2ª", "moratória", "Honorários", "Atualizado até", "Impressão"});
}

// The coefficient rows by the index code (both in the wider form when either needs seven
// integer places), and the factor rows: the converter for code H, nothing when a
// coefficient is zero, asterisks from 1000 on.
TEST(RecordPrint, CoefficientAndFactorRows) {
    struct Case {
        const char* name;
        const char* code;
        // The factor is `coef_pg / coef_vc`: 3,1234 / 2,5 = 1,24936000. For code H the same
        // division is shown as a converter with twelve decimals: 1 / 2750 = 0,000363636364.
        double coef_vc, coef_pg;
        std::string due, update;            // the coefficient texts at column 14
        std::vector<std::string> factor;    // rows between the moratory sums and the rule
    };
    // A zero coefficient leaves an empty row in place of the factor, but for code H no row at all,
    // so only one empty row remains. 5 / 0,001 = 5000 needs four integer places where there are
    // three, hence the asterisks. With seven integer places even code A falls back to four
    // decimals.
    const Case cases[] = {
        {"code I", "I", 2.5, 3.1234, "Coef. 03.2025:     2,5000", "Coef. 11.2026:     3,1234",
         {layout({}), layout({{0, "Fator atualiz:"}, {14, "  1,24936000"}})}},
        {"code A", "A", 2.5, 3.1234, "Coef. 03.2025:  2,50000000", "Coef. 11.2026:  3,12340000",
         {layout({}), layout({{0, "Fator atualiz:"}, {14, "  1,24936000"}})}},
        {"wages, code B", "B", 1518.0, 1518.0, "S. M. 03.2025:    1518,00", "S. M. 11.2026:    1518,00",
         {layout({}), layout({{0, "Fator atualiz:"}, {14, "  1,00000000"}})}},
        {"converter, code H", "H", 2750.0, 1.0, "Coef. 03.2025:  2750,0000", "Coef. 11.2026:     1,0000",
         {layout({}), layout({{0, "Conversor:"}, {10, "  0,000363636364"}})}},
        {"zero coefficient", "I", 0.0, 3.1234, "Coef. 03.2025:     0,0000", "Coef. 11.2026:     3,1234",
         {layout({}), layout({})}},
        {"zero coefficient, code H", "H", 2750.0, 0.0, "Coef. 03.2025:  2750,0000", "Coef. 11.2026:     0,0000",
         {layout({})}},
        {"factor of 1000 or more", "I", 0.001, 5.0, "Coef. 03.2025:     0,0010", "Coef. 11.2026:     5,0000",
         {layout({}), layout({{0, "Fator atualiz:"}, {14, "***.********"}})}},
        // Seven integer places (IPCA of 07/1993 and 07/2026, python3 decimal: the factor
        // 365,3966 / 2.241.313,1061 is 0,00016303): both coefficients in the wider form.
        {"seven integer places", "5", 2241313.1061, 365.3966, "Coef. 03.2025: 2241313,1061",
         "Coef. 11.2026:     365,3966", {layout({}), layout({{0, "Fator atualiz:"}, {14, "  0,00016303"}})}},
        {"seven integer places, code A", "A", 2647276.83779345, 50.47142901, "Coef. 03.2025: 2647276,8378",
         "Coef. 11.2026:      50,4714", {layout({}), layout({{0, "Fator atualiz:"}, {14, "  0,00001907"}})}},
    };
    for (const Case& c : cases) {
        HeaderSpec h = record_header();
        h.indc = c.code;
        RecordSpec rec = fixture_record();
        rec.coef_vc = c.coef_vc, rec.coef_pg = c.coef_pg;
        Stored r({HeaderSpec{}, h}, {rec});
        stand_on_record(r);
        GERALE(r.f.prg);
        const auto rows = rows_of(r.read("E0007-26.RTF"));
        const std::size_t due = find_row(rows, c.due.substr(0, 14));
        // Covers the furthest row read: the two coefficient rows, the two rows of accumulated
        // interest, the factor rows and then the rule.
        ASSERT_LT(due + 4 + c.factor.size(), rows.size()) << c.name;
        // Only the left half is compared, up to column 30 where the amounts begin. Padding the
        // text with blanks shows that nothing else stands between.
        EXPECT_EQ(rows[due].substr(0, 30), c.due + std::string(30 - c.due.size(), ' ')) << c.name;
        EXPECT_EQ(rows[due + 1].substr(0, 30), c.update + std::string(30 - c.update.size(), ' ')) << c.name;
        const std::size_t first = find_row(rows, std::string(30, ' ') + "Jrs. Mora  Acum..:") + 1;
        for (std::size_t k = 0; k < c.factor.size(); ++k) EXPECT_EQ(rows[first + k], c.factor[k]) << c.name << " " << k;
        EXPECT_EQ(rows[first + c.factor.size()], layout({{0, kRule69}})) << c.name;
        expect_sound_report(r.file("E0007-26.RTF"), {"Honorários"});
    }
}

// The moratory kinds of the record print, on the printer row of the compensatory rate.
TEST(RecordPrint, MoratoryKindsAndTheDailyFine) {
    struct Case {
        const char* kind;
        const char* fine;
        int mora_col;       // the text after the label, from this column
        const char* mora;   // (plain text: GCC 12 at -O3 takes strings in this array for uninitialized)
        std::string note;   // the row before the rule, "" when none
    };
    const Case cases[] = {
        {"E", "E", 9, "= Taxa Selic a contar de: 01.04.2025",
         layout({{0, R"((*) 0,33% ao dia (m\'e1ximo  2,00%) atualizada at\'e9 21.12.2026)"}})},
        {"M", "N", 9, R"(= At\'e9 Jan/2003 0,5%, ap\'f3s 1,0%, a contar de: 01.04.2025)", ""},
        {"N", "N", 13, "0,00%", ""},
    };
    // The compensatory rate stays the same in all three cases; only the moratory kind and the fine
    // change, so the first part of the row can be checked against one fixed text.
    for (const Case& c : cases) {
        HeaderSpec h = record_header();
        h.dev_mora = c.kind, h.multa_deve = c.fine;
        Stored r({HeaderSpec{}, h}, {fixture_record()});
        stand_on_record(r);
        GERALE(r.f.prg);
        const auto rows = rows_of(r.read("E0007-26.RTF"));
        const std::size_t i = find_row(rows, "Jrs.Comp.Tx:");
        ASSERT_LT(i, rows.size());
        const std::string& row = rows[i];
        const std::string comp_part = layout({{0, "Jrs.Comp.Tx:"}, {13, " 1,0000%"}, {19, "Simples,   a contar de: 15.03.2025"}},
                                             80);
        // `layout` ends with the four bytes `\par`, but here a blank follows them because the row
        // goes on. The last four bytes are therefore swapped for five, and the rest starts at
        // `size() + 1`.
        ASSERT_EQ(row.substr(0, comp_part.size() + 1), comp_part.substr(0, comp_part.size() - 4) + R"(\par )") << c.kind;
        const std::string rest = row.substr(comp_part.size() + 1);
        EXPECT_EQ(rest, "\r" + layout({{0, "Jrs.Mora Tx:"}, {c.mora_col, c.mora}})) << c.kind;
        // Searched from the rates on, because an identical rule already stands under the date row.
        const std::size_t rule = find_row(rows, kRule69, i);
        ASSERT_LT(rule, rows.size());
        if (c.note.empty()) {
            EXPECT_EQ(rows[rule - 1].find("(*)"), std::string::npos) << c.kind;
        } else {
            EXPECT_EQ(rows[rule - 1], c.note) << c.kind;
        }
        expect_sound_report(r.file("E0007-26.RTF"), {"Jrs.Mora Tx:"});
    }
}

// --- the report road

// Each report is opened exactly when it was written whole; every abandoned one leaves
// `SAI2` "S", opens nothing and, refused before writing, leaves no file.
TEST(SummaryReports, OpenedExactlyWhenWritten) {
    enum class Report { All, One, Record };
    enum class Setup { Fine, AfterARefusal, NoTemp, HeldOpen, NothingToPrint };
    const Report reports[] = {Report::All, Report::One, Report::Record};
    const Setup setups[] = {Setup::Fine, Setup::AfterARefusal, Setup::NoTemp, Setup::HeldOpen, Setup::NothingToPrint};
    for (Report rep : reports) {
        for (Setup setup : setups) {
            // Each report has its own file name: a fixed one for all worksheets, and "D" or "E"
            // followed by the worksheet number for the summary of one and the record print.
            const std::string name = rep == Report::All ? "res-0001.rtf" : rep == Report::One ? "D0001-26.RTF" : "E0001-26.RTF";
            const std::string label = name + " setup " + std::to_string(static_cast<int>(setup));
            const bool nothing = setup == Setup::NothingToPrint;
            // "Nothing to print" differs by report: no headers for the full summary, no records
            // for the record print. The summary of one worksheet keeps its only header, and the
            // area is moved past it below.
            Stored r(nothing && rep == Report::All ? std::vector<HeaderSpec>{} : std::vector<HeaderSpec>{HeaderSpec{}},
                     nothing && rep == Report::Record ? std::vector<RecordSpec>{} : std::vector<RecordSpec>{RecordSpec{}},
                     setup != Setup::NoTemp);
            auto& v = r.f.pub;
            v.MPLANILHA = "0001-26";
            v.MPOSI = worksheet_key("0001-26");
            v.TIPO = rep == Report::All ? "G" : "I";
            if (nothing && rep == Report::One) r.ger().skip(1);   // the area at its end
            // A refusal left over from an earlier report must not stop this one: the run has to
            // end with "N" and an opened file.
            if (setup == Setup::AfterARefusal) v.SAI2 = "S";
            // A lock file beside the report, named after it, stands for a report that another
            // program holds open.
            if (setup == Setup::HeldOpen) trq::testing::write_file(r.file(".~lock." + name + "#"), "1,user,host,;");
            if (rep == Report::Record) GERALE(r.f.prg);
            else GERALD(r.f.prg);
            const bool written = setup == Setup::Fine || setup == Setup::AfterARefusal;
            EXPECT_EQ(v.SAI2, written ? "N" : "S") << label;
            // Fatal, because the first entry is read below when the report was written.
            ASSERT_EQ(r.f.launcher.opened.size(), written ? 1u : 0u) << label;
            EXPECT_EQ(fs::exists(r.file(name)), written) << label;
            if (written) {
                EXPECT_EQ(r.f.launcher.opened[0], r.file(name).string()) << label;
                expect_sound_report(r.file(name), {"José da Silva"});
            }
            if (rep == Report::Record) {
                // Holds for the refused prints as well: the headers' area is selected however the
                // print ends.
                EXPECT_EQ(r.f.db.selected(), area::PLAN2) << label;
            }
        }
    }
}

// A write error while the report is written (the file may not grow past 2 KiB): the
// report is abandoned, nothing opened, and nothing of it is left in temp.
TEST(SummaryReports, WriteErrorAbandonsTheReport) {
    Stored r({HeaderSpec{}}, {});
    r.f.pub.TIPO = "G";
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. When it is ignored, the write past the limit fails
    // with an error instead, which is what the report has to handle.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    small.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    GERALD(r.f.prg);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler belong to the whole process, so both are put back before the
    // checks; a check that failed earlier could otherwise leave later tests with the small limit.
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(r.f.pub.SAI2, "S");
    EXPECT_TRUE(r.f.launcher.opened.empty());
    EXPECT_EQ(r.f.pub.ARQ, "temp\\res-0001.rtf") << "the writable test passed; the writing failed";
    EXPECT_FALSE(fs::exists(r.file("res-0001.rtf")));
    // Looks for leftovers under other names too: the report's own name being free does not prove
    // that `temp` is empty of its parts.
    EXPECT_TRUE(trq::testing::temporaries_in(r.file("res-0001.rtf").parent_path()).empty());
}

}  // namespace
}  // namespace trq::reports::testing
