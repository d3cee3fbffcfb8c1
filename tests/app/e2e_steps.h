// The steps every end-to-end test of the program takes on its pseudo-terminal: a fresh
// installation directory, waiting for texts, timed notices, the menu bar, the first start
// and the orderly exit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing::e2e {

namespace fs = std::filesystem;

// The installation directory (TRQ/ in `base`) as a delivery lays it out: the program, the index table
// and the empty event table made from data/, the help texts and the publication
// calendar, an empty temp/.
inline fs::path install(const fs::path& base) {
    const fs::path dir = base / "TRQ";
    fs::create_directories(dir / "temp");
    fs::copy(TRQ_DELIVERED "/ajuda", dir / "ajuda", fs::copy_options::recursive);
    for (const char* f : {"TABELASB.DBF", "DADOSB.DBF"}) fs::copy_file(fs::path(TRQ_DELIVERED) / f, dir / f);
    fs::copy_file(TRQ_PROGRAM, dir / "trq");
    fs::permissions(dir / "trq", fs::perms::owner_all, fs::perm_options::add);
    return dir;
}
inline fs::path install(const TempDir& d) { return install(d.path()); }

// Waits for a text anywhere on the screen; the screen in the failure message.
inline ::testing::AssertionResult shows(PtySession& s, std::string_view text) {
    if (s.wait_for_screen(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for \"" << text << "\"\n" << s.screen_text();
}

// Waits for a text on a row.
inline ::testing::AssertionResult shows(PtySession& s, int row, std::string_view text) {
    if (s.wait_for_text(row, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for \"" << text << "\" on row " << row << "\n"
                                         << s.screen_text();
}

// A timed notice ended at once by a key (the notice takes the key and then empties the
// type-ahead, so nothing else is sent before the next screen is there).
inline ::testing::AssertionResult end_notice(PtySession& s, std::string_view text) {
    auto r = shows(s, text);
    if (r) s.send(" ");
    return r;
}

// Enter on Planilha of the menu bar, then the item `letter` of its menu once shown.
inline ::testing::AssertionResult planilha_item(PtySession& s, std::string_view letter) {
    s.send("\r");
    auto r = shows(s, " A Nova ");
    if (r) s.send(letter);
    return r;
}

// The menu bar waiting with an item's message on the last row (Planilha's by default, or
// the start of another's).
inline constexpr std::string_view kPlanilhaItem = "Cadastrar, alterar, excluir e imprimir Planilhas !";
inline bool at_menu_bar(const PtySession& s, std::string_view item = kPlanilhaItem) {
    return s.row_text(24).find(item) != std::string::npos &&
           s.row_text(23).find("<Enter>=Seleciona; <Esc>=Finaliza") != std::string::npos;
}

// Waits for the menu bar back after a routine.
inline ::testing::AssertionResult back_at_menu_bar(PtySession& s, std::string_view item = kPlanilhaItem,
                                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    if (s.wait_until([&] { return at_menu_bar(s, item); }, timeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for the menu bar\n" << s.screen_text();
}

// A delivered table whose next month should already be published is reported as out of
// date (which depends on the machine date): Continuar, then Não to the update offer.
inline void past_the_publication_check(PtySession& s) {
    constexpr std::string_view stale = "A Tabela de Índices está desatualizada !";
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s) || s.screen_text().find(stale) != std::string::npos; }))
        << s.screen_text();
    if (at_menu_bar(s)) return;
    s.send("\r");
    ASSERT_TRUE(shows(s, "Deseja atualizar a Tabela de Índices (S/N) ?"));
    s.send("N");
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s); })) << s.screen_text();
}

// Esc on the menu bar, Esc (Sim) on the question, the two closing pauses.
inline void leave_program(PtySession& s) {
    s.send(keys::Esc);
    ASSERT_TRUE(shows(s, "Deseja finalizar o programa (S/N) ?"));
    s.send(keys::Esc);
    ASSERT_TRUE(shows(s, 18, "Programa fechado corretamente !"));
    s.send(" ");
    ASSERT_TRUE(shows(s, 24, "Programa fechado corretamente !"));
    s.send(" ");
    auto end = s.wait_exit();
    ASSERT_TRUE(end) << s.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 0);
}

// Whether the process is stopped (state T in /proc/<pid>/stat): a program run with
// TRQ_WRITE_FAULT=N:stop stops itself at its N-th write, sync or rename.
inline bool stopped(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

inline PtySession::Options program_in(const fs::path& dir) {
    PtySession::Options o;
    o.argv = {(dir / "trq").string()};
    o.cwd = dir;
    return o;
}

// A start in a directory whose worksheet tables exist: the opening screen's date notice,
// the publication check; then the menu bar.
inline void later_start(PtySession& s) {
    ASSERT_TRUE(shows(s, 18, "Data do Micro:"));
    s.send(" ");
    past_the_publication_check(s);
}

// The first start in a fresh directory: the worksheet and exclusive tables created, then
// as any later start.
inline void first_start(PtySession& s) {
    ASSERT_TRUE(end_notice(s, "Primeiro acesso, criando o arquivo de Planilhas 1 !"));
    ASSERT_TRUE(end_notice(s, "Primeiro acesso, criando o arquivo de Planilhas 2 !"));
    ASSERT_TRUE(end_notice(s, "Criando o arquivo de Tabelas Exclusivas !"));
    later_start(s);
}

// A stand-in xdg-open first on PATH that writes what it was given into `note` (aside,
// then renamed, so the note never exists half written).
inline PtySession::Options with_opener(PtySession::Options o, const fs::path& bin, const fs::path& note) {
    fs::create_directories(bin);
    write_file(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + note.string() + ".part' && mv '" +
                                     note.string() + ".part' '" + note.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all, fs::perm_options::add);
    const char* path = std::getenv("PATH");
    o.env = {"PATH=" + bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")};
    return o;
}

}  // namespace trq::testing::e2e
