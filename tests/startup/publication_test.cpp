// The publication check at start-up, the update screen and the update installer, which
// is never run nor deleted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "install_dir.h"
#include "scenario.h"
#include "startup/internal.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// A calendar for 2026 whose slot 12 (the publication of December, the month after the
// last month with data, 11.2026) is `slot12`; the other slots are dates of 2026.
void write_calendar(const fs::path& dir, const std::string& slot12) {
    std::string text;
    // Each slot is a ten-character date and a space, so slot n starts at byte (n - 1) * 11: slot
    // 12 at byte 121, in a text of 143 bytes.
    for (int n = 1; n <= 13; ++n) text += (n == 12 ? slot12 : std::string("05.01.2026")) + " ";
    fs::create_directories(dir / "ajuda");
    write_file(dir / "ajuda" / "div2026.txt", text);
}

// The modification time of a file set to noon (UTC, the manual clock's local time) of a day.
void set_file_day(const fs::path& file, int y, int m, int d) {
    // Noon keeps the file on the intended day even if the time is read with an offset of a few
    // hours.
    const auto day = std::chrono::sys_days(std::chrono::year{y} / m / d) + std::chrono::hours(12);
    const timespec t{std::chrono::system_clock::to_time_t(day), 0};
    const timespec times[2] = {t, t};
    // The two entries are the access and the modification time. A failed ASSERT in a helper leaves
    // only the helper, so the calling test would go on with the file's old date.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(Publication, AFutureDateIsKeptAndTheUpdateItemSaysWhen) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    write_calendar(d.path(), "08.01.2027");
    ASSERT_EQ(rig.run({k::Settle, k::ch('T'), k::ch('F'), k::Settle, k::Esc, k::Esc}), RunEnd::Orderly)
        << rig.screen_dump();
    // The rig's clock stands at 21.12.2026, so 08.01.2027 is still to come. The calendar's year
    // stays 2026 although the date in its slot 12 lies in 2027.
    EXPECT_EQ(rig.pub.MANO_C, "2026");
    EXPECT_EQ(rig.pub.DIVULGA, "08.01.2027");
    EXPECT_FALSE(rig.tape.showed("desatualizada"));
    EXPECT_TRUE(rig.tape.showed("   A próxima atualização será em 08.01.2027 !   ", 18));
    EXPECT_FALSE(rig.tape.showed("Atualização da Tabela de Índices via Internet"));
}

TEST(Publication, APastDateSaysTheTableIsOutOfDateAndShowsTheUpdateScreen) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    // Eleven days before the rig's 21.12.2026, so this publication counts as already out.
    write_calendar(d.path(), "10.12.2026");
    // The notice, then the update screen's question: Não goes on to the menu.
    ASSERT_EQ(rig.run({k::Settle, k::Enter, k::Grab, k::ch('N'), k::Settle, k::Esc, k::Esc}), RunEnd::Orderly)
        << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed("    A Tabela de Índices está desatualizada !    "));
    // An ASSERT, because grabs[0] is read next and must exist.
    ASSERT_EQ(rig.grabs.size(), 1u);
    const Grab& g = rig.grabs[0];
    EXPECT_NE(g.row(1).find(" Atualização da Tabela de Índices via Internet "), std::string::npos);
    EXPECT_NE(g.row(4).find("Para atualizar a Tabela de Índices:"), std::string::npos);
    // Row 6, column 13, 43 cells: an accented letter is one cell, though the expected text takes
    // 46 bytes in UTF-8.
    EXPECT_EQ(g.at(6, 13, 43), "1) É necessário estar conectado à Internet;");
    // The scratch directory changes from run to run, so only the fixed text up to the leading
    // slash is compared.
    EXPECT_NE(g.row(10).find("Atenção: O diretório de instalação é /"), std::string::npos) << g.row(10);
    EXPECT_NE(g.row(12).find("Este programa será fechado, automaticamente."), std::string::npos);
    EXPECT_NE(g.row(17).find("Deseja atualizar a Tabela de Índices (S/N) ?"), std::string::npos);
    EXPECT_TRUE(rig.recorder.opened.empty());
}

TEST(Publication, SimOnTheUpdateScreenOpensTheUpdatePageAndEndsWithoutTheClosingBox) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    // No calendar: Tabela de Indices > F goes straight to the update screen.
    ASSERT_EQ(rig.run({k::Settle, k::ch('T'), k::ch('F'), k::ch('S')}), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_EQ(rig.pub.DIVULGA, "");
    ASSERT_EQ(rig.recorder.opened, std::vector<std::string>{std::string(kUpdatePage)});
    EXPECT_EQ(rig.pub.OP6, 8);
    EXPECT_TRUE(rig.tape.showed(" -   O TRQ será fechado  !   - ", 18));
    // Index 105 of the stored settings holds 'S' after a clean end; leaving through the update
    // screen has to store it as the ordinary exit does.
    EXPECT_EQ(stored_settings(d.path())[105], 'S');
    EXPECT_FALSE(rig.tape.showed(" Programa fechado corretamente ! ", 18)) << "no closing box for an update";
    EXPECT_TRUE(rig.tape.showed("Programa fechado corretamente !", 24));
}

TEST(Publication, ANewerInstallerSendsTheUserToTheUpdatePageAndIsNeitherRunNorDeleted) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    write_calendar(d.path(), "08.01.2027");
    write_file(d.path() / "TABELAS.EXE", "MZ");
    // One day after the publication of 08.01.2027, the smallest difference in days that makes the
    // installer newer.
    set_file_day(d.path() / "TABELAS.EXE", 2027, 1, 9);
    ASSERT_EQ(rig.run({k::Settle, k::Enter}), RunEnd::Orderly) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed(" Atualização da Tabela de Índices ! "));
    EXPECT_TRUE(rig.tape.showed(" O Programa será fechado. Pressione qualquer tecla ! "));
    EXPECT_EQ(rig.recorder.opened, std::vector<std::string>{std::string(kUpdatePage)});
    // The recorder keeps documents and pages opened apart from programs started, so the page above
    // does not count here.
    EXPECT_TRUE(rig.recorder.started.empty());
    EXPECT_TRUE(fs::exists(d.path() / "TABELAS.EXE"));
    EXPECT_EQ(stored_settings(d.path())[105], 'S');
}

TEST(Publication, AnInstallerDatedOnOrBeforeThePublicationIsLeftAlone) {
    // Day 8 is the publication day itself, the edge of the comparison, and day 1 is a week
    // earlier. Both are later than the clock's 21.12.2026, so the file is measured against the
    // publication and not against today.
    for (int day : {8, 1}) {
        ScratchDir d;
        Rig rig(d.path());
        make_delivered_tables(d.path(), rig.clock);
        write_calendar(d.path(), "08.01.2027");
        write_file(d.path() / "TABELAS.EXE", "MZ");
        set_file_day(d.path() / "TABELAS.EXE", 2027, 1, day);
        ASSERT_EQ(rig.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << rig.screen_dump();
        EXPECT_FALSE(rig.tape.showed("Atualização da Tabela de Índices !"));
        EXPECT_TRUE(rig.recorder.opened.empty());
        EXPECT_TRUE(fs::exists(d.path() / "TABELAS.EXE"));
    }
}

}  // namespace
}  // namespace trq::testing
