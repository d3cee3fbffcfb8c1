// The work tables as files: the exact headers of a first creation, the keys of the index
// files, and an independent reader (python3-dbf) reading what the program wrote.
#include "shared/work_tables.h"

#include <gtest/gtest.h>

#include <chrono>

#include "shared/table_setup.h"
#include "table_fixtures.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using testing::ProgramFixture;

// A type of its own, so the expected bytes do not depend on the layout types of the program being
// tested.
struct Field {
    const char* name;
    char type;
    int width;
    int decimals;
};

// The layouts as the table descriptions give them, written out again here.
const std::vector<Field> kHeaders = {
    {"PLANILHA", 'C', 7, 0},   {"AUTOR", 'C', 35, 0},      {"REU", 'C', 35, 0},        {"VARA", 'C', 3, 0},
    {"COMARCA", 'C', 20, 0},   {"AUTOS", 'C', 19, 0},      {"DATA", 'C', 10, 0},       {"INDICE", 'C', 11, 0},
    {"INDC", 'C', 1, 0},       {"DEV_COMP", 'C', 1, 0},    {"TAX_COMP", 'N', 8, 4},    {"ESP_COMP", 'C', 1, 0},
    {"TAX_MORA", 'N', 8, 4},   {"DEV_MORA", 'C', 1, 0},    {"ESP_MORA", 'C', 1, 0},    {"MULTA_DEVE", 'C', 1, 0},
    {"MULTA_PERC", 'N', 6, 2}, {"HON_DEVE", 'C', 1, 0},    {"HON_PERC", 'N', 6, 2},    {"DATA2", 'C', 10, 0},
    {"REGISTROS", 'N', 4, 0},  {"TOT_CORR", 'N', 15, 2},   {"TOT_COMP", 'N', 15, 2},   {"TOT_MORA", 'N', 15, 2},
    {"TOT_MULTA", 'N', 15, 2}, {"TOT_HONO", 'N', 15, 2},   {"TOT_PAGTO", 'N', 15, 2},  {"SIMB_PG", 'C', 4, 0},
    {"RES_C", 'C', 10, 0},     {"RES_N", 'N', 15, 2},
};
// The 25 widths add up to 266; with the deletion flag a record has 267 bytes, and the header takes
// 32 + 32 * 25 + 1 = 833.
const std::vector<Field> kRecords = {
    {"PLANILHA", 'C', 7, 0},    {"FLS", 'N', 5, 0},         {"DT_VENCTO", 'C', 10, 0},  {"SIMB_VC", 'C', 4, 0},
    {"VLR_VENCTO", 'N', 15, 2}, {"INI_COMP", 'C', 10, 0},   {"INI_MORA", 'C', 10, 0},   {"HISTORICO", 'C', 15, 0},
    {"DT_ATUALIZ", 'C', 10, 0}, {"MESES_ATRA", 'N', 3, 0},  {"COEF_VC", 'N', 16, 8},    {"COEF_PG", 'N', 16, 8},
    {"VLR_CORR", 'N', 15, 2},   {"MESES_COMP", 'N', 3, 0},  {"JRS_COMP", 'N', 10, 4},   {"VLR_COMP", 'N', 15, 2},
    {"MESES_MORA", 'N', 3, 0},  {"JRS_MORA", 'N', 10, 4},   {"VLR_MORA", 'N', 15, 2},   {"VLR_MULTA", 'N', 15, 2},
    {"VLR_HONO", 'N', 15, 2},   {"SIMB_PG", 'C', 4, 0},     {"VLR_PAGTO", 'N', 15, 2},  {"RES_C", 'C', 10, 0},
    {"RES_N", 'N', 15, 2},
};
// 14 fields: 2 + 4 for month and year, then four groups of 8 + 15 + 11, which makes 142 and a
// record of 143 bytes with its flag.
const std::vector<Field> kExclusive = {
    {"MES_C", 'C', 2, 0},   {"ANO_C", 'C', 4, 0},   {"VAR_01", 'N', 8, 4}, {"IND_01", 'N', 15, 4},
    {"DES_01", 'C', 11, 0}, {"VAR_02", 'N', 8, 4},  {"IND_02", 'N', 15, 4}, {"DES_02", 'C', 11, 0},
    {"VAR_03", 'N', 8, 4},  {"IND_03", 'N', 15, 4}, {"DES_03", 'C', 11, 0}, {"VAR_04", 'N', 8, 4},
    {"IND_04", 'N', 15, 4}, {"DES_04", 'C', 11, 0},
};

// Low byte first, as the DBF header stores its lengths: 993 is 0x03E1 and is written as E1 03.
// Values must fit in 16 bits.
void put_u16(std::string& s, std::size_t at, int v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// The whole file of an empty dBASE III+ table dated 21.12.2026: the 32-byte prefix, one
// descriptor per field, the 0x0D terminator and the 0x1A end mark.
std::string empty_table_file(const std::vector<Field>& fields, int header_length, int record_length) {
    // Every byte not set below stays zero, and the comparison is of whole files, so the created
    // table must have zeros there too.
    std::string f(32, '\0');
    f[0] = 0x03;
    f[1] = static_cast<char>(126);   // 2026 - 1900
    f[2] = 12;
    f[3] = 21;
    put_u16(f, 8, header_length);
    put_u16(f, 10, record_length);
    f[29] = 0x02;   // code page 850
    for (const auto& fd : fields) {
        std::string d(32, '\0');
        // Replaces as many bytes as the name has, so the descriptor stays 32 bytes long. The names
        // here have at most 10 letters, which leaves a zero to end the 11-byte name field.
        d.replace(0, std::string(fd.name).size(), fd.name);
        d[11] = fd.type;
        d[16] = static_cast<char>(fd.width);
        d[17] = static_cast<char>(fd.decimals);
        f += d;
    }
    // The 0x0D is counted in the header length, the 0x1A is not: an empty PLAN_GER has 993 + 1 =
    // 994 bytes.
    return f + '\x0D' + '\x1A';
}

TEST(TableCreation, FirstCreationWritesExactlyTheLayoutsAndMarksCopiar) {
    struct Case {
        std::vector<const char*> present;   // tables there before the creation
        std::vector<const char*> created;
        const char* copiar;
        std::chrono::milliseconds notices;   // 1.5 s per creation notice
    };
    // The cases cover everything missing, a missing part on either side, and nothing missing.
    // COPIAR becomes "S" as soon as one table had to be created and is "N" only in the last case.
    const Case cases[] = {
        {{}, {"PLAN_GER", "PLAN_ESP", "TAB_EXCL"}, "S", 4500ms},
        {{"PLAN_GER"}, {"PLAN_ESP", "TAB_EXCL"}, "S", 3000ms},
        {{"PLAN_ESP", "TAB_EXCL"}, {"PLAN_GER"}, "S", 1500ms},
        {{"PLAN_GER", "PLAN_ESP", "TAB_EXCL"}, {}, "N", 0ms},
    };
    struct Expected {
        const char* table;
        const std::vector<Field>* fields;
        int header_length, record_length;   // by hand: 32 + 32 n + 1 and 1 + the widths
    };
    const Expected expected[] = {
        {"PLAN_GER", &kHeaders, 993, 309}, {"PLAN_ESP", &kRecords, 833, 267}, {"TAB_EXCL", &kExclusive, 481, 143}};
    for (const auto& c : cases) {
        ProgramFixture f;
        // The content is deliberately no table: finding it unchanged shows that a file's mere
        // presence keeps the creation from touching it.
        for (const char* t : c.present) testing::write_file(f.dir / (std::string(t) + ".DBF"), "existente");
        // Taken from the fixture's clock, so the difference comes out exact: three notices give
        // 4500 ms, none gives 0.
        const auto t0 = f.clock.monotonic();
        CRIA_DBF(f.prg);
        CRIA_TAB(f.prg);
        EXPECT_EQ(f.clock.monotonic() - t0, c.notices);
        EXPECT_EQ(f.pub.COPIAR, c.copiar);
        for (const auto& e : expected) {
            const std::string bytes = testing::read_file(f.dir / (std::string(e.table) + ".DBF"));
            // Each case looks at all three tables, so a table created without need fails just as
            // one that was not created.
            const bool made = std::find_if(c.created.begin(), c.created.end(),
                                           [&](const char* t) { return std::string(t) == e.table; }) != c.created.end();
            if (made)
                EXPECT_EQ(bytes, empty_table_file(*e.fields, e.header_length, e.record_length)) << e.table;
            else
                EXPECT_EQ(bytes, "existente") << e.table << " is left alone";
        }
    }
}

TEST(TableCreation, TheLastNoticeNamesTheTableCreated) {
    ProgramFixture f;
    // CRIA_DBF creates two tables one after the other, and TEXTO is left with the notice of the
    // second.
    CRIA_DBF(f.prg);
    EXPECT_EQ(f.pub.TEXTO, " Primeiro acesso, criando o arquivo de Planilhas 2 ! ");
    CRIA_TAB(f.prg);
    EXPECT_EQ(f.pub.TEXTO, " Criando o arquivo de Tabelas Exclusivas ! ");
}

TEST(IndexKeys, KeysOfTheWorksheetRecords) {
    struct Case {
        const char* planilha;
        double fls;
        const char* due;
        const char* dados2;   // year, "-", sequence, record in 5 digits
        const char* dados3;   // number as stored, due date as yyyymmdd
        const char* dados4;   // year, "-", sequence
    };
    // For "0012-24" and record 3 the year comes first, so keys sort by year and then by sequence:
    // "24" + "-" + "0012" + "00003". The due date 05.03.2023 is turned round to 20230305. A blank
    // or impossible date gives eight blanks, which keeps the key at 15 characters.
    const Case cases[] = {
        {"0012-24", 3, "05.03.2023", "24-001200003", "0012-2420230305", "24-0012"},
        {"9999-99", 99999, "31.12.1999", "99-999999999", "9999-9919991231", "99-9999"},
        {"0001-25", 0, "  .  .    ", "25-000100000", "0001-25        ", "25-0001"},
        {"0001-25", 7, "31.02.2023", "25-000100007", "0001-25        ", "25-0001"},   // no such day: empty date
        {"0002-26", 40, "29.02.2024", "26-000200040", "0002-2620240229", "26-0002"},
    };
    ProgramFixture f;
    CRIA_DBF(f.prg);
    std::vector<testing::Row> rows;
    for (const auto& c : cases)
        rows.push_back({{"PLANILHA", c.planilha}, {"FLS", nullptr, c.fls}, {"DT_VENCTO", c.due}});
    testing::append_rows(f.dir / "PLAN_ESP.DBF", f.clock, rows);
    // Opened without an index, so `skip` goes through the records in the order they were written,
    // in step with the cases.
    platform::Table t = platform::Table::open(f.dir / "PLAN_ESP.DBF", f.clock);
    for (const auto& c : cases) {
        EXPECT_EQ(key_DADOS2(t), c.dados2);
        EXPECT_EQ(key_DADOS3(t), c.dados3);
        EXPECT_EQ(key_DADOS4(t), c.dados4);
        // The same key is built once from the stored record and once from loose values. Both must
        // agree, or a search would not find what the index holds.
        EXPECT_EQ(record_key(c.planilha, c.fls), c.dados2);
        EXPECT_EQ(dated_key(c.planilha, c.due), c.dados3);
        EXPECT_EQ(worksheet_key(c.planilha), c.dados4);
        t.skip();
    }
    // The order built from an index description keeps its name, and a lookup by that name must
    // lead back to the same area.
    for (const auto& ix : kIndexFiles) {
        const auto order = order_spec(ix);
        EXPECT_EQ(order.name, ix.name);
        EXPECT_EQ(index_file(ix.name).area, ix.area);
    }
    // The lengths follow from the parts: 2 + 1 + 4 + 5 = 12 for DADOS2, 7 + 8 = 15 for DADOS3 and
    // 2 + 1 + 4 = 7 for DADOS4.
    EXPECT_EQ(index_file("DADOS2").key_length, 12u);
    EXPECT_EQ(index_file("DADOS3").key_length, 15u);
    EXPECT_EQ(index_file("DADOS4").key_length, 7u);
    EXPECT_EQ(index_file("PANVEN2").key_length, 15u);
    EXPECT_EQ(index_file("ANOMES_C").key_length, 6u);
    EXPECT_EQ(index_file("ANOMES_B").key_length, 6u);
}

TEST(IndependentReader, PythonDbfReadsTheTablesTheProgramWrote) {
    ProgramFixture f;
    CRIA_DBF(f.prg);
    CRIA_TAB(f.prg);
    // The values fill their fields to the brim: -99999999999.99 takes all 15 characters of
    // TOT_PAGTO and 9999 all four of REGISTROS.
    testing::append_rows(f.dir / "PLAN_GER.DBF", f.clock,
                         {{{"PLANILHA", "0012-24"}, {"AUTOR", "João Açaí"}, {"TAX_COMP", nullptr, 1.5},
                           {"REGISTROS", nullptr, 9999}, {"TOT_PAGTO", nullptr, -99999999999.99}}});
    // 1234567.12345678 fills the 16 characters of COEF_VC. The second record is marked as deleted
    // and must not show up in the reader's output.
    testing::append_rows(f.dir / "PLAN_ESP.DBF", f.clock,
                         {{{"PLANILHA", "0012-24"}, {"FLS", nullptr, 3}, {"HISTORICO", "Honorários"},
                           {"COEF_VC", nullptr, 1234567.12345678}},
                          {{"PLANILHA", "0012-24"}, {"FLS", nullptr, 4}}},
                         {1});
    testing::append_rows(f.dir / "TAB_EXCL.DBF", f.clock,
                         {{{"MES_C", "07"}, {"ANO_C", "1994"}, {"IND_04", nullptr, 1234567890.25}, {"DES_04", "IGP-M"}}});
    platform::Table::create(f.dir / "DADOSB.DBF", field_specs(kDadosbLayout), f.clock);
    // "Honorários peric" has 16 letters for a field of 15, so the last one has to be cut without
    // spoiling the next field.
    testing::append_rows(f.dir / "DADOSB.DBF", f.clock,
                         {{{"PLANILHA", "0012-24"}, {"DT_VENCTO", "01.07.1994"}, {"HIST", "Honorários peric"},
                           {"VLR_VENCTO", nullptr, -9999999999.99}, {"FLS", nullptr, 99999}}});
    // Error output is joined to the normal output, so a Python traceback appears in the failure
    // message. `command_lines` also fails the test when the reader exits with an error.
    const auto lines = testing::command_lines(
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRQ_SHARED_TEST_DIR "/read_tables.py' '" +
        (f.dir / "PLAN_GER.DBF").string() + "' '" + (f.dir / "PLAN_ESP.DBF").string() + "' '" +
        (f.dir / "TAB_EXCL.DBF").string() + "' '" + (f.dir / "DADOSB.DBF").string() + "' 2>&1");
    // Two lines for each of the four tables, its structure and its one visible record. The lines
    // are indexed below, so the test stops here if the number differs.
    ASSERT_EQ(lines.size(), 8u);
    // `rfind` with position 0 matches only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(lines[0].rfind("planilha C(7);autor C(35);reu C(35);vara C(3);comarca C(20);", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("tax_comp N(8,4);esp_comp C(1);tax_mora N(8,4)"), std::string::npos);
    EXPECT_NE(lines[0].find("tot_pagto N(15,2);simb_pg C(4);res_c C(10);res_n N(15,2)"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("0012-24|João Açaí||", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("|1.5|"), std::string::npos);
    EXPECT_NE(lines[1].find("|9999|"), std::string::npos);
    EXPECT_NE(lines[1].find("|-99999999999.99|"), std::string::npos);
    EXPECT_NE(lines[2].find("coef_vc N(16,8);coef_pg N(16,8)"), std::string::npos);
    EXPECT_EQ(lines[3].substr(0, 10), "0012-24|3|");
    EXPECT_NE(lines[3].find("|Honorários|"), std::string::npos);
    EXPECT_NE(lines[3].find("|1234567.12345678|"), std::string::npos);
    EXPECT_EQ(lines[4], "mes_c C(2);ano_c C(4);var_01 N(8,4);ind_01 N(15,4);des_01 C(11);var_02 N(8,4);"
                        "ind_02 N(15,4);des_02 C(11);var_03 N(8,4);ind_03 N(15,4);des_03 C(11);var_04 N(8,4);"
                        "ind_04 N(15,4);des_04 C(11)");
    EXPECT_NE(lines[5].find("|1234567890.25|IGP-M"), std::string::npos);
    EXPECT_EQ(lines[5].substr(0, 8), "07|1994|");
    EXPECT_EQ(lines[6], "planilha C(7);dt_vencto C(10);hist C(15);vlr_vencto N(15,2);fls N(5,0)");
    EXPECT_EQ(lines[7], "0012-24|01.07.1994|Honorários peri|-9999999999.99|99999") << "the history cut at 15";
}

}  // namespace
}  // namespace trq
