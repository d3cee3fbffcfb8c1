// The one-time copy of a legacy worksheet table into the header and record tables: what
// is copied and in which order, the journal, the retries, the legacy table set aside.
#include "shared/migration.h"

#include <gtest/gtest.h>

#include "support/screen_recorder.h"

#include <algorithm>
#include <set>

#include "platform/dbf/error.h"
#include "shared/table_setup.h"
#include "shared/work_tables.h"
#include "table_fixtures.h"

namespace trq {
namespace {

using platform::FieldDecl;
using testing::ProgramFixture;
using testing::Row;

// The legacy layout, in the order of the older program's table.
std::vector<FieldDecl> legacy_layout() {
    return {{"DATA", 'C', 10, 0},      {"COMARCA", 'C', 20, 0},    {"VARA", 'C', 3, 0},       {"AUTOR", 'C', 35, 0},
            {"REU", 'C', 35, 0},       {"FLS", 'N', 5, 0},         {"DT_VENCTO", 'C', 10, 0}, {"VLR_VENCTO", 'N', 15, 2},
            {"SIMB_VC", 'C', 4, 0},    {"MULTA_DEVE", 'C', 1, 0},  {"MULTA_PERC", 'N', 6, 2}, {"HON_DEVE", 'C', 1, 0},
            {"HON_PERC", 'N', 6, 2},   {"COEF_VC", 'N', 16, 8},    {"COEF_PG", 'N', 16, 8},   {"VLR_PAGTO", 'N', 15, 2},
            {"SIMB_PG", 'C', 4, 0},    {"DT_ATUALIZ", 'C', 10, 0}, {"MESES_ATRA", 'N', 3, 0}, {"INDICE", 'C', 11, 0},
            {"I", 'C', 1, 0},          {"INI_COMP", 'C', 10, 0},   {"DEV_COMP", 'C', 1, 0},   {"TAX_COMP", 'N', 8, 4},
            {"ESP_COMP", 'C', 1, 0},   {"JRS_COMP", 'N', 10, 4},   {"DATA2", 'C', 10, 0},     {"MESES_COMP", 'N', 3, 0},
            {"AUTOS", 'C', 19, 0},     {"PLANILHA", 'C', 7, 0},    {"VLR_CORR", 'N', 15, 2},  {"VLR_HONO", 'N', 15, 2},
            {"VLR_MULTA", 'N', 15, 2}, {"VLR_COMP", 'N', 15, 2},   {"INI_MORA", 'C', 10, 0},  {"TAX_MORA", 'N', 8, 4},
            {"DEV_MORA", 'C', 1, 0},   {"ESP_MORA", 'C', 1, 0},    {"JRS_MORA", 'N', 10, 4},  {"MESES_MORA", 'N', 3, 0},
            {"VLR_MORA", 'N', 15, 2},  {"HISTORICO", 'C', 15, 0}};
}

// Text values take the second place of an entry and numbers the third, behind a null text. The
// fields not passed in are the same in every row, so the expected tables repeat TR, 0.5000 and 12
// throughout.
Row legacy_row(const char* planilha, double fls, const char* autor, const char* hist, double value) {
    return {{"PLANILHA", planilha}, {"FLS", nullptr, fls},      {"AUTOR", autor},        {"REU", "Banco S.A."},
            {"I", "A"},             {"INDICE", "TR"},           {"TAX_COMP", nullptr, 0.5}, {"DEV_MORA", "S"},
            {"DT_VENCTO", "05.03.2023"}, {"VLR_VENCTO", nullptr, value}, {"HISTORICO", hist},
            {"COEF_VC", nullptr, 1.12345678}, {"MESES_ATRA", nullptr, 12}, {"SIMB_PG", "R$"}};
}

// Three worksheets of 4, 1 and 2 records, mixed in the file, and one marked record.
std::vector<Row> three_worksheets() {
    // The order is chosen to tell sorting rules apart: by year and sequence 0002-24 precedes
    // 0001-25, while plain text order would reverse them. The second row of 0002-24 has another
    // AUTOR, so a header taken from that record instead of the first shows up.
    return {legacy_row("0002-24", 1, "Maria", "Aluguel", 100.5),
            legacy_row("0001-25", 1, "Ana", "Principal", -20),
            legacy_row("0002-24", 2, "Maria Outra", "Condomínio", 200.25),
            legacy_row("0001-24", 1, "José", "Emolumentos", 3),
            legacy_row("0009-24", 1, "Apagada", "", 1),
            legacy_row("0002-24", 3, "Maria", "Água", 300),
            legacy_row("0001-25", 2, "Ana", "", 40.75),
            legacy_row("0002-24", 4, "Maria", "Luz", 400)};
}
// Positions count from 0, so 4 is the row of 0009-24; were it copied, the totals would be 4
// worksheets and 8 records.
const std::vector<int> kMarked = {4};

void make_legacy(ProgramFixture& f, std::vector<FieldDecl> layout, const std::vector<Row>& rows,
                 const std::vector<int>& marked = kMarked) {
    platform::Table::create(f.dir / "PLANILHA.DBF", layout, f.clock);
    testing::append_rows(f.dir / "PLANILHA.DBF", f.clock, rows, marked);
}

// Rows come back in physical order, as no order is selected on this freshly opened table. Only
// trailing blanks are cut, so numbers keep their left padding, and text is converted from code
// page 850 to match the UTF-8 literals. The first field should not be blank, because the separator
// is left out while the line is still empty.
std::vector<std::string> table_rows(ProgramFixture& f, const char* table, std::vector<const char*> fields) {
    platform::Table t = platform::Table::open(f.dir / table, f.clock);
    std::vector<std::string> out;
    for (t.go_top(); !t.eof(); t.skip()) {
        std::string line;
        for (const char* fd : fields) line += (line.empty() ? "" : "|") + platform::cp850_to_utf8(platform::rtrim(t.get_text(fd)));
        out.push_back(line);
    }
    return out;
}

// The journal's lines without their date and time, after checking that every line has them.
std::vector<std::string> journal_texts(ProgramFixture& f) {
    const std::string j = testing::read_file(f.dir / "copia.log");
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < j.size();) {
        const std::size_t end = j.find("\r\n", at);
        // Without the break below, npos + 2 would wrap round to 1 and the scan would begin again
        // near the start of the file.
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF: " << j.substr(at);
            break;
        }
        const std::string line = j.substr(at, end - at);
        // The stamp takes the last 22 characters: two blanks, 10 for the date, two blanks and 8
        // for the time. The 14 checked here stop before the time, which depends on how many
        // notices ran before the line.
        EXPECT_EQ(line.substr(line.size() - 22, 14), "  21.12.2026  ") << line;
        texts.push_back(platform::cp850_to_utf8(line.substr(0, line.size() - 22)));
        at = end + 2;
    }
    return texts;
}

TEST(Migration, ThreeWorksheetsGiveThreeHeadersSevenRecordsAndTwoJournalLines) {
    auto reversed = legacy_layout();
    std::reverse(reversed.begin(), reversed.end());
    for (const auto& layout : {legacy_layout(), reversed}) {   // only the field names count
        ProgramFixture f;
        CRIA_DBF(f.prg);
        f.pub.COPIAR = "N";
        make_legacy(f, layout, three_worksheets());
        // The old journal ends with the byte 1A, and the contents expected below lack it: new
        // lines must take its place, not follow it.
        testing::write_file(f.dir / "copia.log", "linha antiga  01.01.2020  10:00:00\r\n\x1A");
        const auto legacy_bytes = testing::read_file(f.dir / "PLANILHA.DBF");
        COPIADBF(f.prg);

        // Headers by year and sequence, each from the first record of its worksheet.
        EXPECT_EQ(table_rows(f, "PLAN_GER.DBF", {"PLANILHA", "AUTOR", "REU", "INDC", "INDICE", "TAX_COMP", "DEV_MORA",
                                                 "REGISTROS", "SIMB_PG"}),
                  (std::vector<std::string>{"0001-24|José|Banco S.A.|A|TR|  0.5000|S||",
                                            "0002-24|Maria|Banco S.A.|A|TR|  0.5000|S||",
                                            "0001-25|Ana|Banco S.A.|A|TR|  0.5000|S||"}));
        // Records in the same order, each worksheet's in their physical order.
        EXPECT_EQ(table_rows(f, "PLAN_ESP.DBF", {"PLANILHA", "FLS", "HISTORICO", "VLR_VENCTO", "COEF_VC", "MESES_ATRA",
                                                 "SIMB_PG", "RES_N"}),
                  (std::vector<std::string>{
                      "0001-24|    1|Emolumentos|           3.00|      1.12345678| 12|R$|",
                      "0002-24|    1|Aluguel|         100.50|      1.12345678| 12|R$|",
                      "0002-24|    2|Condomínio|         200.25|      1.12345678| 12|R$|",
                      "0002-24|    3|Água|         300.00|      1.12345678| 12|R$|",
                      "0002-24|    4|Luz|         400.00|      1.12345678| 12|R$|",
                      "0001-25|    1|Principal|         -20.00|      1.12345678| 12|R$|",
                      "0001-25|    2||          40.75|      1.12345678| 12|R$|"}));
        // The journal keeps its old line and gains two, at the times of the notices: the
        // copy starts at 12:00:03 (after the two creation notices), then 1.5 s for each
        // notice and the 0.5 s pause after the first result, which comes before the
        // notice of the record pass: 03 + 1.5 + 1.5 + 0.5 = 06.5; + 1.5 + 1.5 = 09.5.
        EXPECT_EQ(testing::read_file(f.dir / "copia.log"),
                  "linha antiga  01.01.2020  10:00:00\r\n"
                  " Todas as 3 Planilhas foram copiadas !   21.12.2026  12:00:06\r\n"
                  " Todos os 7 Registros foram copiados !   21.12.2026  12:00:09\r\n");
        EXPECT_EQ(f.pub.TEXTO, " Todos os 7 Registros foram copiados ! ");
        EXPECT_EQ(f.pub.COPIAR, "S");
        EXPECT_EQ(f.pub.CONT1, 7);
        EXPECT_EQ(f.pub.CONT2, 7);
        // CONT3 counts the failed attempts, as the retry test below shows with 3 and 1.
        EXPECT_EQ(f.pub.CONT3, 0);
        EXPECT_EQ(f.pub.RES1, "S");
        EXPECT_EQ(f.pub.RES2, "S");
        EXPECT_EQ(testing::read_file(f.dir / "PLANILHA.DBF"), legacy_bytes) << "the legacy table stays as it was";
        // The copy must clear up after itself: neither its temporary index file nor a table in
        // areas 1 to 5 may be left behind.
        EXPECT_FALSE(std::filesystem::exists(f.dir / "TEMP.NTX"));
        for (int a = 1; a <= 5; ++a) EXPECT_FALSE(f.db.is_open(a));
    }
}

// The header pass's result shows before the notice that the records are being copied.
TEST(Migration, TheHeaderResultComesBeforeTheRecordPass) {
    ProgramFixture f;
    // The recorder sits in front of the fixture's backend, and the second Program shares the
    // fixture's db, pub and env, so the same copy runs while the order of its screen texts can be
    // checked.
    testing::ScreenRecorder rec{f.backend};
    platform::Console con{rec, f.clock};
    Program prg{con, f.db, f.pub, f.env};
    CRIA_DBF(prg);
    make_legacy(f, legacy_layout(), three_worksheets());
    COPIADBF(prg);
    const std::size_t headers = rec.first(" Todas as 3 Planilhas foram copiadas ! ");
    const std::size_t second = rec.first(" Copiando as Planilhas para o novo arquivo de Planilhas 2 ! ");
    const std::size_t records = rec.first(" Todos os 7 Registros foram copiados ! ");
    ASSERT_TRUE(rec.showed(" Copiando as Planilhas para o novo arquivo de Planilhas 2 ! "));
    EXPECT_LT(rec.first(" Copiando as Planilhas para o novo arquivo de Planilhas 1 ! "), headers);
    EXPECT_LT(headers, second);
    EXPECT_LT(second, records);
}

// Simulates a write error through the append hook and compares the whole journal, so a success
// line for a pass that failed would break the comparison. The copy gets three attempts; after the
// third failure the legacy table is renamed and the new tables stay empty.
TEST(Migration, FailedAppendsAreRetriedAndNeverAnnouncedAsSuccess) {
    struct Case {
        // Attempts count from 1; an attempt not listed succeeds and ends the retries.
        std::set<int> failing_attempts;   // attempts whose second record append fails
        bool plan_ant_exists;
        std::vector<std::string> journal;
        const char* renamed_to;           // nullptr: the legacy table stays
        // Counts left after the run. A success on the second attempt must leave 3 and 7, not 6 and
        // 13, so what a failed attempt stored has to be gone before the next one.
        std::uint32_t headers, records;
    };
    // The header pass is told before the records are copied; the record pass fails.
    const std::vector<std::string> failed_attempt = {" Todas as 3 Planilhas foram copiadas ! ",
                                                     " Tabela PLAN_ESP: falha simulada ", " Copiados 6 Registros de  7 ! "};
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The line about the new file name follows these two and is given by each case, because the
    // name depends on whether PLAN_ANT.DBF is taken.
    const std::vector<std::string> give_up = {" O arquivo PLANILHA.DBF deve estar corrompido ! ",
                                              " O TRQ iniciará com novos arquivos (sem os dados antigos) ! "};
    const Case cases[] = {
        {{1, 2, 3}, false,
         join({failed_attempt, {" A rotina será repetida (1/3) ! "}, failed_attempt, {" A rotina será repetida (2/3) ! "},
               failed_attempt, give_up, {" O arquivo PLANILHA.DBF foi renomeado para PLAN_ANT.DBF ! "}}),
         "PLAN_ANT.DBF", 0, 0},
        {{1, 2, 3}, true,
         join({failed_attempt, {" A rotina será repetida (1/3) ! "}, failed_attempt, {" A rotina será repetida (2/3) ! "},
               failed_attempt, give_up, {" O arquivo PLANILHA.DBF foi renomeado para PLAN_ANT-1.DBF ! "}}),
         "PLAN_ANT-1.DBF", 0, 0},
        {{1}, false,
         join({failed_attempt,
               {" A rotina será repetida (1/3) ! ", " Todas as 3 Planilhas foram copiadas ! ",
                " Todos os 7 Registros foram copiados ! "}}),
         nullptr, 3, 7},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        CRIA_DBF(f.prg);
        make_legacy(f, legacy_layout(), three_worksheets());
        const auto legacy_bytes = testing::read_file(f.dir / "PLANILHA.DBF");
        if (c.plan_ant_exists) testing::write_file(f.dir / "PLAN_ANT.DBF", "anterior");
        int header_appends = 0, record_appends = 0;
        MigrationHooks hooks;
        hooks.before_append = [&](std::string_view table) {
            if (table == "PLAN_GER") {
                ++header_appends;
                return;
            }
            ++record_appends;
            // An attempt makes 7 record appends, since a failed one does not stop the rest. Call 9
            // gives (9 - 1) / 7 + 1 = 2 and 8 % 7 = 1, so it is the second append of attempt 2.
            // Counting before the throw keeps the failed calls in the total.
            const int attempt = (record_appends - 1) / 7 + 1;
            if ((record_appends - 1) % 7 == 1 && c.failing_attempts.count(attempt))
                throw platform::TableError(platform::TableFault::Io, "PLAN_ESP", 0, "", "falha simulada", EIO);
        };
        copy_legacy_worksheets(f.prg, hooks);

        // A run that is not given up has one good attempt after the failed ones: {1} makes 1 + 1 =
        // 2 attempts, hence 6 header and 14 record appends, while {1, 2, 3} makes 3, hence 9 and
        // 21.
        const int attempts = static_cast<int>(c.failing_attempts.size()) + (c.renamed_to ? 0 : 1);
        EXPECT_EQ(header_appends, 3 * attempts);
        EXPECT_EQ(record_appends, 7 * attempts);
        EXPECT_EQ(journal_texts(f), c.journal);
        EXPECT_EQ(f.pub.CONT3, static_cast<int>(c.failing_attempts.size()));
        EXPECT_EQ(platform::Table::open(f.dir / "PLAN_GER.DBF", f.clock).record_count(), c.headers);
        EXPECT_EQ(platform::Table::open(f.dir / "PLAN_ESP.DBF", f.clock).record_count(), c.records);
        if (c.renamed_to) {
            EXPECT_FALSE(std::filesystem::exists(f.dir / "PLANILHA.DBF"));
            // Renaming must keep the old data byte for byte, and a PLAN_ANT.DBF from before must
            // not be overwritten.
            EXPECT_EQ(testing::read_file(f.dir / c.renamed_to), legacy_bytes);
            if (c.plan_ant_exists) {
                EXPECT_EQ(testing::read_file(f.dir / "PLAN_ANT.DBF"), "anterior");
            }
            // The rename line comes later in the journal, yet TEXTO still holds the line before
            // it. TEXTO is in code page 850, hence the conversion of the accented literal.
            EXPECT_EQ(f.pub.TEXTO, platform::cp850(" O TRQ iniciará com novos arquivos (sem os dados antigos) ! "));
        } else {
            EXPECT_EQ(testing::read_file(f.dir / "PLANILHA.DBF"), legacy_bytes);
        }
        EXPECT_FALSE(std::filesystem::exists(f.dir / "TEMP.NTX"));
    }
}

// A value that does not fit fails in the same way on every attempt, so the run uses up its three
// attempts and ends as a lasting write error does: new tables emptied, legacy table set aside.
TEST(Migration, ANumberTooLargeForItsFieldIsRefusedAndNothingIsStored) {
    auto layout = legacy_layout();
    // The legacy column has to be wide enough to hold the number, or the test table could not
    // carry it to the copy.
    for (auto& s : layout)
        if (s.name == "VLR_VENCTO") s.width = 19;   // an older, wider field
    auto rows = three_worksheets();
    // This row, the second of 0002-24, already has VLR_VENCTO 200.25; the entry added behind it
    // must be the one that stays in the table for the refusal to happen.
    rows[2].push_back({"VLR_VENCTO", nullptr, 1234567890123.25});   // 16 characters: no room in 15.2
    ProgramFixture f;
    CRIA_DBF(f.prg);
    make_legacy(f, layout, rows);
    COPIADBF(f.prg);
    const auto texts = journal_texts(f);
    ASSERT_GE(texts.size(), 3u);
    // The headers were copied whole and say so before the record pass; the records never.
    EXPECT_EQ(texts[0], " Todas as 3 Planilhas foram copiadas ! ");
    EXPECT_EQ(texts[1], " Valor grande demais para o campo VLR_VENCTO (planilha 0002-24) ! ");
    EXPECT_EQ(texts[2], " Copiados 6 Registros de  7 ! ");
    EXPECT_EQ(f.pub.CONT3, 3);
    for (const auto& t : texts) EXPECT_EQ(t.find("Todos os"), std::string::npos) << t;
    EXPECT_EQ(platform::Table::open(f.dir / "PLAN_ESP.DBF", f.clock).record_count(), 0u);
    EXPECT_EQ(platform::Table::open(f.dir / "PLAN_GER.DBF", f.clock).record_count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(f.dir / "PLAN_ANT.DBF"));
}

// In each case COPIADBF must return without a trace: same files, same clock, same COPIAR, no
// header and no open area.
TEST(Migration, NothingToMigrate) {
    struct Case {
        const char* what;
        bool legacy;
        std::vector<Row> rows;
        std::vector<int> marked;
        bool record_present;   // PLAN_ESP already holds a record
    };
    // The last case has seven records ready to copy; the single record in PLAN_ESP is enough to
    // hold the copy back.
    const Case cases[] = {
        {"no legacy table", false, {}, {}, false},
        {"empty legacy table", true, {}, {}, false},
        {"only marked records", true, {legacy_row("0001-24", 1, "X", "", 1)}, {0}, false},
        {"records already there", true, three_worksheets(), kMarked, true},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        CRIA_DBF(f.prg);
        f.pub.COPIAR = "N";
        if (c.legacy) make_legacy(f, legacy_layout(), c.rows, c.marked);
        if (c.record_present) testing::append_rows(f.dir / "PLAN_ESP.DBF", f.clock, {{{"PLANILHA", "0001-26"}}});
        const auto before = testing::file_names(f.dir.path());
        // Notices move the fixture's clock forward, as the times in the first test show, so an
        // unchanged clock means that none was shown.
        const auto t0 = f.clock.monotonic();
        COPIADBF(f.prg);
        EXPECT_EQ(testing::file_names(f.dir.path()), before) << c.what << ": no journal, no index, no rename";
        EXPECT_EQ(f.clock.monotonic(), t0) << c.what << ": no notice";
        EXPECT_EQ(f.pub.COPIAR, "N") << c.what;
        EXPECT_EQ(platform::Table::open(f.dir / "PLAN_GER.DBF", f.clock).record_count(), 0u) << c.what;
        for (int a = 1; a <= 5; ++a) EXPECT_FALSE(f.db.is_open(a)) << c.what;
    }
}

TEST(Journal, LinesAreAppendedWithDateAndTime) {
    testing::TempDir dir;
    platform::ManualClock clock(platform::Date::parse("03.01.2027"));
    // The clock starts at noon: 12:00 less 3 h, plus 7 min and 9.999 s, gives 09:07:09.999, and
    // the line must show 09:07:09, with the fraction cut and not rounded up. Adding 14 hours later
    // reaches 23:07:09 on the same day.
    clock.advance(std::chrono::hours(-3) + std::chrono::minutes(7) + std::chrono::seconds(9) +
                  std::chrono::milliseconds(999));
    // A false result means success. The text's own trailing blank is kept, which is why three
    // blanks precede the date here and two after Segunda.
    ASSERT_FALSE(append_journal(dir.path(), clock, " Primeira ! "));
    clock.advance(std::chrono::hours(14));
    ASSERT_FALSE(append_journal(dir.path(), clock, "Segunda"));
    EXPECT_EQ(testing::read_file(dir / "copia.log"),
              " Primeira !   03.01.2027  09:07:09\r\nSegunda  03.01.2027  23:07:09\r\n");
}

}  // namespace
}  // namespace trq
