// Opening the five work tables at start-up: what the opening does to each table, the
// progress bar of the index builds, and the instruction screen when a delivered table
// is missing.
#include <gtest/gtest.h>

#include <optional>

#include "platform/console/color.h"
#include "shared/program_end.h"
#include "shared/table_setup.h"
#include "shared/work_tables.h"
#include "table_fixtures.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramFixture;

// The tables of a first start: TABELASB with `months` records, the created worksheet and
// exclusive tables, and the delivered, empty DADOSB.
void first_start(ProgramFixture& f, int months) {
    testing::make_tabelasb(f, months);
    CRIA_DBF(f.prg);
    CRIA_TAB(f.prg);
    platform::Table::create(f.dir / "DADOSB.DBF", field_specs(kDadosbLayout), f.clock);
    // Set after the creation calls, so that the "N" found at the end of the first opening test
    // speaks of ARQUIVOS alone.
    f.pub.COPIAR = "N";
}

// Turns the exception that ends the program into a value: nullopt means that ARQUIVOS returned
// normally, a ProgramEnd that it stopped the start-up. An exception of another type passes through
// and fails the test.
std::optional<ProgramEnd> run_arquivos(ProgramFixture& f) {
    try {
        ARQUIVOS(f.prg);
    } catch (const ProgramEnd& e) {
        return e;
    }
    return std::nullopt;
}

// Reads the DBF record count from bytes 4 to 7, low byte first: 2C 01 00 00 gives 44 + 256 = 300.
// The casts to uint8_t keep a signed char of 0x80 or more from setting the higher bits, and the
// top byte is widened to 32 bits before the shift by 24, which could overflow an int. The file
// must hold at least eight bytes.
std::uint32_t count_in_header(const std::filesystem::path& file) {
    const std::string b = testing::read_file(file);
    return static_cast<std::uint8_t>(b[4]) | static_cast<std::uint8_t>(b[5]) << 8 |
           static_cast<std::uint8_t>(b[6]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[7])) << 24;
}

// The worksheet numbers and record numbers along the controlling order.
std::vector<std::string> walk(platform::Table& t) {
    // Follows the order the caller has set and leaves the table at its end. FLS goes through int
    // because to_string of a double would give "1.000000".
    std::vector<std::string> out;
    for (t.go_top(); !t.eof(); t.skip())
        out.push_back(t.get_text("PLANILHA") + "/" + std::to_string(static_cast<int>(t.get_number("FLS"))));
    return out;
}

TEST(Opening, PacksTheRecordsEmptiesTheEventsAndKeepsTheHeaders) {
    ProgramFixture f;
    first_start(f, 3);
    // Records in no particular physical order; the second and the fifth are marked.
    testing::append_rows(f.dir / "PLAN_ESP.DBF", f.clock,
                         {{{"PLANILHA", "0002-24"}, {"FLS", nullptr, 1}, {"DT_VENCTO", "10.01.2024"}},
                          {{"PLANILHA", "0001-24"}, {"FLS", nullptr, 1}, {"DT_VENCTO", "10.01.2024"}},
                          {{"PLANILHA", "0001-25"}, {"FLS", nullptr, 2}, {"DT_VENCTO", "01.02.2025"}},
                          {{"PLANILHA", "0001-25"}, {"FLS", nullptr, 1}, {"DT_VENCTO", "15.03.2025"}},
                          {{"PLANILHA", "0002-24"}, {"FLS", nullptr, 2}, {"DT_VENCTO", "01.01.2024"}},
                          {{"PLANILHA", "0002-24"}, {"FLS", nullptr, 3}, {"DT_VENCTO", "05.01.2024"}}},
                         {1, 4});
    // The list of marks counts from 0, so {1} marks 0001-24, which must stay in the file but be
    // left out of count().
    testing::append_rows(f.dir / "PLAN_GER.DBF", f.clock,
                         {{{"PLANILHA", "0002-24"}}, {{"PLANILHA", "0001-24"}}, {{"PLANILHA", "0001-25"}}}, {1});
    testing::append_rows(f.dir / "DADOSB.DBF", f.clock, {{{"PLANILHA", "0002-24"}}, {{"PLANILHA", "0002-24"}}});

    ASSERT_FALSE(run_arquivos(f));

    const char* const aliases[] = {"TABELAS", "PLAN1", "PLAN2", "DADOS", "EXCL"};
    for (int a = 1; a <= 5; ++a) {
        EXPECT_TRUE(f.db.is_open(a));
        EXPECT_EQ(f.db.alias(a), aliases[a - 1]);
        EXPECT_EQ(f.db.area(a).order(), 1u) << "order 1 controls area " << a;
    }
    EXPECT_EQ(f.db.selected(), area::EXCL);
    // The marked records are gone from the file, its header and both orders.
    EXPECT_EQ(count_in_header(f.dir / "PLAN_ESP.DBF"), 4u);
    // The header takes 32 + 25 fields * 32 + 1 = 833 bytes and a record 267 with its deletion
    // flag; with the end mark that makes 833 + 1068 + 1 = 1902. Marking without packing would
    // leave six records and 2436 bytes.
    EXPECT_EQ(testing::read_file(f.dir / "PLAN_ESP.DBF").size(), 833u + 4 * 267 + 1);
    auto& records = f.db.area(area::PLAN1);
    EXPECT_EQ(records.order_name(1), "DADOS2");
    EXPECT_EQ(records.order_name(2), "DADOS3");
    // Order 1 compares the year part before the number, so 0002-24 comes ahead of 0001-25, and FLS
    // decides within a worksheet.
    EXPECT_EQ(walk(records), (std::vector<std::string>{"0002-24/1", "0002-24/3", "0001-25/1", "0001-25/2"}));
    records.set_order(2);
    // Order 2 compares PLANILHA as stored, then the due date: FLS 2 of 0001-25 is due on
    // 01.02.2025, ahead of FLS 1 on 15.03.2025.
    EXPECT_EQ(walk(records), (std::vector<std::string>{"0001-25/2", "0001-25/1", "0002-24/3", "0002-24/1"}));
    // The seek uses the controlling order, so order 1 is put back before looking for a key in its
    // form.
    records.set_order(1);
    EXPECT_TRUE(records.seek("25-000100002"));
    // Headers keep their marked record in the file, hidden.
    auto& headers = f.db.area(area::PLAN2);
    EXPECT_EQ(headers.record_count(), 3u);
    EXPECT_EQ(headers.count(), 2u);
    EXPECT_EQ(headers.order_name(1), "DADOS4");
    // The event list starts empty.
    EXPECT_EQ(f.db.area(area::DADOS).record_count(), 0u);
    EXPECT_EQ(count_in_header(f.dir / "DADOSB.DBF"), 0u);
    for (const char* ntx : {"ANOMES_C", "DADOS2", "DADOS3", "DADOS4", "PANVEN2", "ANOMES_B"})
        EXPECT_TRUE(std::filesystem::exists(f.dir / (std::string(ntx) + ".NTX"))) << ntx;
    // The index files on disk, walked by an independent reader (Perl XBase::Index):
    // record number and key, in key order.
    auto ntx_walk = [&](const char* ntx) {
        // Error output is joined to the rows, so a missing Perl or module shows in the failed
        // comparison instead of as an empty list. The paths stand in single quotes and must not
        // contain one themselves.
        return testing::command_lines("/usr/bin/perl '" TRQ_SHARED_TEST_DIR "/../platform/dbf/walk_ntx.pl' '" +
                                      (f.dir / ntx).string() + "' 2>&1");
    };
    // Record numbers are those after packing: with the second and fifth rows gone, the old third,
    // fourth and sixth become 2, 3 and 4.
    EXPECT_EQ(ntx_walk("DADOS2.NTX"),
              (std::vector<std::string>{"1\t24-000200001", "4\t24-000200003", "3\t25-000100001", "2\t25-000100002"}));
    EXPECT_EQ(ntx_walk("DADOS3.NTX"), (std::vector<std::string>{"2\t0001-2520250201", "3\t0001-2520250315",
                                                                 "4\t0002-2420240105", "1\t0002-2420240110"}));
    // Record 2 is the marked header. The index holds it too, so hiding it is a matter of reading
    // the table, not of building the order.
    EXPECT_EQ(ntx_walk("DADOS4.NTX"), (std::vector<std::string>{"2\t24-0001", "1\t24-0002", "3\t25-0001"}));
    EXPECT_EQ(f.pub.COPIAR, "N") << "opening creates nothing";
}

TEST(Opening, AMissingEventTableIsCreatedEmpty) {
    ProgramFixture f;
    first_start(f, 1);
    std::filesystem::remove(f.dir / "DADOSB.DBF");
    ASSERT_FALSE(run_arquivos(f));
    const std::string b = testing::read_file(f.dir / "DADOSB.DBF");
    ASSERT_EQ(b.size(), 194u);   // 32 + 5 * 32 + 1 header bytes and the end mark
    EXPECT_EQ(static_cast<std::uint8_t>(b[8]) | static_cast<std::uint8_t>(b[9]) << 8, 193);
    EXPECT_EQ(static_cast<std::uint8_t>(b[10]), 53);   // 1 + 7 + 10 + 15 + 15 + 5
    const auto fields = f.db.area(area::DADOS).fields();
    ASSERT_EQ(fields.size(), 5u);
    const char* const names[] = {"PLANILHA", "DT_VENCTO", "HIST", "VLR_VENCTO", "FLS"};
    const int widths[] = {7, 10, 15, 15, 5};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fields[i].name, names[i]);
        EXPECT_EQ(fields[i].width, widths[i]);
    }
    EXPECT_EQ(fields[3].decimals, 2);
    EXPECT_EQ(fields[3].type, 'N');
}

TEST(ProgressBar, CellsAndPercentOfEachStep) {
    struct Case {
        int rn;
        int calls;
        const char* brilho;
        int cells;            // worked out by hand: int(LN * 100 / RN / 1.28)
        const char* percent;  // cells * 1.28, rounded, in 3 places
    };
    // For {3, 2}, 2 * 100 / 3 / 1.28 = 52.08 gives 52 cells, and 52 * 1.28 = 66.56 shows as 67.
    // The percentage follows the cells and not LN / RN, so 1 of 200, worth 0.39 of a cell, shows
    // 0. A complete build fills 78 cells, whose 99.84 shows as 100.
    const Case cases[] = {
        {1, 1, "+*", 78, "100"}, {3, 1, "+*", 26, " 33"}, {3, 2, "", 52, " 67"},
        {3, 3, "", 78, "100"},   {200, 1, "+*", 0, "  0"}, {128, 82, "", 50, " 64"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.BRILHO = c.brilho;
        // The dots and the x are put there first, so that a cell the bar fails to overwrite, or a
        // text one column too wide, shows up.
        f.con.say(22, 0, std::string(80, '.'));
        f.con.say(24, 79, "x");
        f.pub.RN = c.rn;
        f.pub.LN = 0;
        f.pub.LC = "2";
        for (int i = 0; i < c.calls; ++i) EXPECT_TRUE(CDXPROGRESS(f.prg));
        EXPECT_EQ(f.pub.LN, c.calls);
        EXPECT_EQ(f.pub.CX, c.cells);
        const std::string row22 = f.row(22);
        EXPECT_EQ(f.at(22, 0, 1), " ");
        for (int col = 1; col <= 79; ++col)
            EXPECT_EQ(f.at(22, col, 1), col <= c.cells ? "█" : " ") << c.rn << "/" << c.calls << " col " << col;
        const bool bright = *c.brilho != '\0';
        // With no cell filled, column 1 does not carry the bar's colours. Where it does,
        // brightening leaves 12 as it is, since that already includes the 8, and raises 7 to 15.
        if (c.cells > 0) {
            EXPECT_EQ(f.con.screen().at(22, 1).attr, platform::make_attr(12, bright ? 15 : 7));
        }
        EXPECT_EQ(f.con.screen().at(22, 0).attr, platform::make_attr(0, 7));
        const std::string text = std::string("Indexação:  Índice 2  ") + c.percent + "%";
        // The text takes 22 + 3 + 1 = 26 columns of the 79, leaving 53 blanks: 26 go before it and
        // the odd one falls behind it.
        EXPECT_EQ(f.at(24, 0, 79), std::string(26, ' ') + text + std::string(27, ' '));
        EXPECT_EQ(f.at(24, 79, 1), "x") << "the text is centred in 79 columns";
        // "+" and "*" of the suffix brighten both colours of the last pair.
        EXPECT_EQ(f.con.screen().at(24, 30).attr, bright ? platform::make_attr(8, 15) : platform::make_attr(0, 7));
    }
}

TEST(ProgressBar, OneBuildPerIndexFileAndNoneForAnEmptyTable) {
    struct Case {
        int months;            // records of TABELASB; every other table is empty
        bool bar_drawn;
        const char* row24;
    };
    // With one record only the TABELASB build calls the bar, 1 of 1 giving 100%; the later builds
    // are of empty tables and leave that picture standing.
    const Case cases[] = {
        {0, false, nullptr},
        {1, true, "Indexação:  Índice 1  100%"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        first_start(f, c.months);
        f.con.say(22, 0, std::string(80, '.'));
        ASSERT_FALSE(run_arquivos(f));
        if (!c.bar_drawn) {
            EXPECT_EQ(f.row(22), std::string(80, '.')) << "no record, no call: row 22 keeps what it showed";
            EXPECT_EQ(f.pub.LN, 0);
            EXPECT_EQ(f.pub.LC, "7") << "the last build was ANOMES_B";
        } else {
            std::string bar;
            for (int i = 0; i < 78; ++i) bar += "█";
            EXPECT_EQ(f.row(22), " " + bar + " ");
            EXPECT_EQ(f.at(24, 26, 26), c.row24);
        }
    }
}

TEST(InstructionScreen, AMissingDeliveredTableEndsTheProgramWritingNothing) {
    // PLAN_GER belongs to area 3, so this second case has TABELASB present and still expects no
    // index file for it: a missing table has to be noticed before the first build writes anything.
    for (const char* missing : {"TABELASB", "PLAN_GER"}) {
        ProgramFixture f;
        first_start(f, 2);
        std::filesystem::remove(f.dir / (std::string(missing) + ".DBF"));
        f.pub.DIR_INST = "srv/TRQ";
        const auto before = testing::file_names(f.dir.path());
        std::vector<std::string> bytes;
        // Contents are kept in the order of the names, so the loop after the run can pair them by
        // position and catch a table rewritten under an unchanged name.
        for (const auto& n : before) bytes.push_back(testing::read_file(f.dir / n));
        testing::ScreenGrab grab(f);
        // Keys are queued before the run because ARQUIVOS does not return until the screen has
        // been answered; F10 goes in ahead of the Enter that the screen asks for.
        f.keys({Event::of(Key::F10), Event::of(Key::Enter)});

        const auto end = run_arquivos(f);
        ASSERT_TRUE(end) << missing;
        EXPECT_FALSE(end->orderly());
        EXPECT_EQ(testing::file_names(f.dir.path()), before) << "no index file, no table";
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(testing::read_file(f.dir / before[i]), bytes[i]) << before[i];
        for (int a = 1; a <= 5; ++a) EXPECT_FALSE(f.db.is_open(a));

        ASSERT_EQ(grab.shots.size(), 1u);
        EXPECT_EQ(grab.row(0, 1), std::string(35, ' ') + " Atenção ! " + std::string(34, ' '));
        EXPECT_EQ(grab.shots[0].at(1, 0).attr, platform::make_attr(15, 4));
        EXPECT_EQ(grab.text(0, 3, 2, 1), "┌");
        EXPECT_EQ(grab.text(0, 17, 77, 1), "┘");
        EXPECT_EQ(grab.text(0, 4, 11, 59), " A última atualização da Tabela de Índices foi incompleta. ");
        EXPECT_EQ(grab.text(0, 6, 12, 45), "1) Acesse a rotina de atualização, novamente;");
        EXPECT_EQ(grab.text(0, 8, 12, 49), "2) Clique no botão PRÓXIMO nas 2 primeiras telas;");
        EXPECT_EQ(grab.text(0, 10, 12, 44), "3) Habilite o botão ACEITO na terceira tela;");
        EXPECT_EQ(grab.text(0, 12, 12, 53), "4) Prossiga na atualização clicando em PRÓXIMO, etc.;");
        // DIR_INST was given without a leading slash, so the one shown here comes from the screen
        // routine.
        EXPECT_EQ(grab.text(0, 14, 18, 45), "Atenção: O diretório de instalação é /srv/TRQ");
        EXPECT_EQ(grab.text(0, 16, 18, 44), "Este programa será fechado, automaticamente.");
        EXPECT_EQ(grab.text(0, 24, 14, 53), " Clique em Continuar ou Pressione a tecla <Enter> ...");
        EXPECT_EQ(grab.text(0, 24, 67, 13), " Continuar > ");
        EXPECT_EQ(f.pub.TEXTO, " Programa Fechado ! ");
    }
}

}  // namespace
}  // namespace trq
