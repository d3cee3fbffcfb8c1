/*
 * Runs the two screens that copy the worksheet tables out to a backup directory and bring them
 * back, leaving the file work to startup/backup. GERAR and RECUP share one path: refuse on a
 * network path, ask for a letter, map it to a directory, close the tables, confirm, copy, open the
 * tables again. The letter stays in `p.pub.DRI_VE`, from which the later helpers build their
 * texts, so ask_letter has to run before them. Once tables_closed has been tried, both screens
 * leave only through reopen, whether or not something was copied.
 */
#include "startup/backup_screens.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/console/console.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/drive_map.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/table_setup.h"
#include "startup/backup.h"
#include "startup/environment.h"
#include "startup/file_errors.h"

namespace trq {

namespace fs = std::filesystem;
using namespace platform::literals;

namespace {


void say_centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

// AVISO takes no text argument, so the message has to be in `TEXTO` before the call; it replaces
// whatever an earlier message left there.
void notice(Program& p, std::string text) {
    p.pub.TEXTO = std::move(text);
    AVISO(p);
}

// A failure the user must acknowledge: two lines and the Continuar button.
void failure(Program& p, std::string line1, std::string line2) {
    p.pub.TEXTO = std::move(line1);
    p.pub.TEXTO2 = std::move(line2);
    MENS4(p);
}

// The order of the calls matters: the title colour is set before row 1 is cleared and written, and
// COR_MENU runs before the working area, rows 2 to 22, is cleared.
void title(Program& p, std::string_view text) {
    p.con.set_color(bright(p, "w+/r"));
    p.con.clear(1, 0, 1, 79);
    say_centred(p, 1, text);
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
}

// The program's side as the texts name it: its drive where there is one, else its path.
std::string program_side(const Program& p) { return p.pub.UNIDADE.empty() ? program_dir_text(p) : p.pub.UNIDADE; }
// The same in the 3-character cells of the comparison headings.
std::string program_heading(const Program& p) { return p.pub.UNIDADE.empty() ? "TRQ" : p.pub.UNIDADE; }

// The backup letter edited at (row, col): one letter A-Z, upper-cased. False after Esc,
// which resets `DRI_VE` to "A".
bool ask_letter(Program& p, int row, int col, std::string_view message) {
    p.pub.MENS = std::string(message);
    MENSAGEM(p);
    // The form edits this local copy, so `DRI_VE` changes only once the read has ended. An empty
    // `DRI_VE` becomes one blank, which the check below refuses until a letter is typed.
    std::string letter = platform::pad_right(p.pub.DRI_VE, 1);
    platform::Form form;
    form.text(row, col, letter, "!", [](const platform::FieldValue& v) {
        return !v.text.empty() && v.text[0] >= 'A' && v.text[0] <= 'Z';
    });
    if (form.read(p.con).escaped) {
        p.pub.DRI_VE = "A";
        return false;
    }
    p.pub.DRI_VE = letter;
    return true;
}

// The directory the letter stands for; a notice when UNIDADES.TXT does not map it.
std::optional<fs::path> backup_directory(Program& p) {
    // An empty `DRI_VE` is looked up as "A", the same letter ask_letter falls back to after Esc.
    const char letter = p.pub.DRI_VE.empty() ? 'A' : p.pub.DRI_VE[0];
    if (auto dir = platform::DriveMap::load(p.env.dir).directory(letter)) return dir;
    // The second line shows the user the exact entry to add: for the letter B it asks for
    // "B=/diretório".
    failure(p, " A unidade " + p.pub.DRI_VE + std::string(": não está definida em UNIDADES.TXT ! "_cp),
            " Acrescente ao arquivo UNIDADES.TXT do programa a linha " + p.pub.DRI_VE + std::string("=/diretório "_cp));
    return std::nullopt;
}

// A commit waiting in the tables' journal goes in place before a table file is copied or
// replaced, so that the copies hold every operation the program said it stored; when it
// cannot be put in place (the disk still full), nothing is copied and the notice says why.
bool journal_settled(Program& p, std::string_view nothing_done) {
    try {
        platform::settle_journal(p.env.dir);
        return true;
    } catch (const platform::TableError& e) {
        tell_cause(p, e.what(), nothing_done);
        return false;
    }
}

// The tables closed for the copies; a commit that fails on the way is told, and the tables
// are opened again as they were.
bool tables_closed(Program& p, std::string_view nothing_done) {
    try {
        p.db.close_all();
        return true;
    } catch (const platform::TableError& e) {
        tell_cause(p, e.what(), nothing_done);
        return false;
    }
}

// Each table is exported and reported by itself, so a failure of the first does not stop the
// second, and the backup directory may end up with only one new file. The directory is added to
// the cause because the letter alone does not show where the copy was going.
void export_one(Program& p, const fs::path& dir, WorksheetFile f, std::string_view done, std::string_view failed) {
    if (auto ec = export_table(p.env.dir, dir, f))
        tell_failure(p, failed, file_error_text(ec) + " (" + dir.string() + ")");
    else
        notice(p, std::string(done));
}

// --- the comparison table of the import

struct Stamp {
    std::uint64_t size = 0;
    platform::Date day;
    int hour = 0, minute = 0, second = 0;
};

// Size and modification time of a file, split into day and clock time for the comparison; nothing
// when the file information cannot be read, and compare_pairs then leaves that row out.
std::optional<Stamp> stamp_of(const Program& p, const fs::path& file) {
    const auto info = platform::file_info(file);
    if (!info) return std::nullopt;
    const std::time_t t = std::chrono::system_clock::to_time_t(info->modified);
    std::tm tm{};
    // The time is broken down in the zone the program's clock works in, so that the day and hour
    // shown agree with it; both files go through the same conversion.
    if (p.env.clock.local_is_utc())
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    // `tm_year` counts from 1900 and `tm_mon` from 0, so 124 and 2 stand for March 2024.
    return Stamp{info->size, platform::Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), tm.tm_hour,
                 tm.tm_min, tm.tm_sec};
}

std::string clock_text(const Stamp& s) {
    return platform::zero_pad(s.hour, 2) + ":" + platform::zero_pad(s.minute, 2) + ":" + platform::zero_pad(s.second, 2);
}

struct Warnings {
    bool smaller = false;   // the file to import is smaller than the program's
    bool older = false;     // ... or of an earlier day
};

// Writes one row and derives its warnings. The sign between two values reads from the program's
// file to the backup: with 5000 bytes here and 4200 there it is ">", and `smaller` is set. Equal
// sizes or days give "=" and no warning.
Warnings comparison_row(Program& p, int row, std::string_view name, const Stamp& mine, const Stamp& theirs) {
    auto& con = p.con;
    con.say(row, 2, name);
    con.say(row, 14, platform::pad_left(std::to_string(mine.size), 10));
    con.say(row, 24, platform::pad_left(std::to_string(theirs.size), 10));
    // Column 25 lies inside the ten cells just written for the second size, so the sign must come
    // after the number. The number is right-aligned, and the cell is blank for sizes of up to
    // eight digits.
    con.say(row, 25, mine.size == theirs.size ? "=" : mine.size > theirs.size ? ">" : "<");
    con.say(row, 37, mine.day.text());
    con.say(row, 48, theirs.day.text());
    con.say(row, 47, mine.day == theirs.day ? "=" : mine.day > theirs.day ? ">" : "<");
    con.say(row, 61, clock_text(mine));
    con.say(row, 70, clock_text(theirs));
    // Only hour and minute are compared, so 10:15:02 and 10:15:58 count as equal. The sign says
    // nothing about which is later, and a difference in time alone raises no warning, even on the
    // same day.
    con.say(row, 69, mine.hour == theirs.hour && mine.minute == theirs.minute ? "=" : "*");
    return Warnings{mine.size > theirs.size, mine.day > theirs.day};
}

// Draws the headings and rules around rows 6 and 7, which comparison_row has already filled. The
// headings come after the vertical rules because they write over some of the same cells in row 4.
void comparison_frame(Program& p) {
    auto& con = p.con;
    const std::string color = bright(p, "n/bg");
    for (int r : {3, 4, 8}) con.say(r, 0, std::string(80, ' '), color);
    for (int r = 4; r <= 8; ++r)
        for (int c : {0, 15, 35, 59, 79}) con.say(r, c, " ", color);
    const std::string mine = program_heading(p);
    const std::string theirs = p.pub.DRI_VE + ":";
    con.say(4, 2, "Nome Arquivo", color);
    con.say(3, 14, "        Tamanho", color);
    con.say(4, 14, "      " + mine + "    ", color);
    con.say(4, 24, "      " + theirs + "   ", color);
    con.say(3, 37, "         Data", color);
    con.say(4, 37, "     " + mine + "    ", color);
    con.say(4, 48, "     " + theirs + "   ", color);
    con.say(3, 61, "       Hora", color);
    con.say(4, 61, "    " + mine + "  ", color);
    con.say(4, 70, "    " + theirs + " ", color);
}

// Both rows of the table with their warnings; the warnings of PLAN_GER choose the question.
Warnings compare_pairs(Program& p, const fs::path& dir) {
    const std::array<WorksheetFile, 2> files{WorksheetFile::General, WorksheetFile::Records};
    std::array<Warnings, 2> w{};
    // The index ties file, screen row and warnings together: 0 is PLAN_GER in row 6, 1 is PLAN_ESP
    // in row 7. A pair with a missing stamp keeps its default warnings, both false.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = std::string(table_name(files[i])) + ".DBF";
        auto mine = stamp_of(p, table_file(p.env.dir, table_name(files[i])));
        auto theirs = stamp_of(p, platform::resolve_program_path(dir, name));
        if (mine && theirs) w[i] = comparison_row(p, 6 + static_cast<int>(i), name, *mine, *theirs);
    }
    comparison_frame(p);
    COR_MENU(p);
    p.con.clear(10, 0, 10, 79);
    // Each warning has a fixed row from 11 to 14, so all four can stand at once without covering
    // one another.
    if (w[0].smaller) p.con.say(11, 2, "O Arquivo Geral de Planilhas a recuperar é menor que o atual !"_cp);
    if (w[0].older) p.con.say(12, 2, "O Arquivo Geral de Planilhas a recuperar é mais antigo que o atual !"_cp);
    if (w[1].smaller) p.con.say(13, 2, "O Arquivo Especial de Planilhas a recuperar é menor que o atual !"_cp);
    if (w[1].older) p.con.say(14, 2, "O Especial de Planilhas   a recuperar é mais antigo que o atual !"_cp);
    return w[0];
}

// Builds the question from the warnings passed in: only `smaller` gives "MENOR ", only `older`
// gives "MAIS ANTIGAS ", both give the combined text, and none leaves the plain question.
std::string import_question(const Program& p, const Warnings& w) {
    const std::string kind = w.smaller && w.older ? "MENOR E MAIS ANTIGAS " : w.smaller ? "MENOR " : w.older ? "MAIS ANTIGAS " : "";
    return std::string("Confirma a recuperação das Planilhas "_cp) + kind + "da Unidade " + p.pub.DRI_VE + ": ?";
}

// The drive must hold both tables; a notice for the first one missing.
bool sources_present(Program& p, const fs::path& dir) {
    // With the error code overload a directory that cannot be reached does not throw; the test is
    // just false, and the file is reported as not being there.
    std::error_code ec;
    if (!fs::is_regular_file(platform::resolve_program_path(dir, "PLAN_GER.DBF"), ec)) {
        notice(p, std::string("O Arquivo Geral de Planilhas não esta na Unidade "_cp) + p.pub.DRI_VE + ": ");
        return false;
    }
    if (!fs::is_regular_file(platform::resolve_program_path(dir, "PLAN_ESP.DBF"), ec)) {
        notice(p, std::string("O Arquivo Especial de Planilhas não esta na Unidade  "_cp) + p.pub.DRI_VE + ": ");
        return false;
    }
    return true;
}

// Checks both tables before the user is asked to confirm, stopping at the first bad one.
// import_tables repeats the check before it copies, so this one serves to tell the user early and
// does not replace the other.
bool sources_sound(Program& p, const fs::path& dir) {
    for (auto [f, layout] : {std::pair{WorksheetFile::General, std::span<const FieldLayout>(kPlanGerLayout)},
                             std::pair{WorksheetFile::Records, std::span<const FieldLayout>(kPlanEspLayout)}}) {
        const std::string name = std::string(table_name(f)) + ".DBF";
        if (auto problem = worksheet_table_problem(platform::resolve_program_path(dir, name), layout)) {
            tell_failure(p, " " + name + " da unidade " + p.pub.DRI_VE + std::string(": está danificado; nada foi recuperado ! "_cp),
                               *problem);
            return false;
        }
    }
    return true;
}

// No journal_settled call is needed here, since import_tables settles the tables' journal itself
// before it copies.
void run_import(Program& p, const fs::path& dir) {
    say_centred(p, 13, " Aguarde o final da recuperação ! "_cp);
    const ImportOutcome out = import_tables(p.env.dir, dir);
    if (out.replaced) {
        notice(p, " Arquivo Geral de Planilhas recuperado ! ");
        notice(p, " Arquivo eSPECIAL de Planilhas recuperado ! ");
    } else if (out.restore_failed) {
        tell_cause(p, std::string("A recuperação falhou e as planilhas atuais não puderam ser repostas: "_cp) + out.problem,
                   std::string(" Elas estão guardadas em PLAN_GER.BAK e PLAN_ESP.BAK. "_cp));
    } else {
        tell_cause(p, std::string("A recuperação falhou; as planilhas atuais foram mantidas ! "_cp) + out.problem,
                   std::string(" Nada foi recuperado. "_cp));
    }
}

// RECUP passes true for `coverage` on all its ways out, GERAR false; PESQIND runs only after
// ARQUIVOS has finished.
void reopen(Program& p, bool coverage) {
    ARQUIVOS(p);
    if (coverage) PESQIND(p);
}

}  // namespace

void GERAR(Program& p) {
    if (on_network_path(p)) return notice(p, std::string(" Não é possível gerar o backup a partir da Rede ! "_cp));
    title(p, " Gerar Dados ");
    say_centred(p, 8, "Copiar os Arquivos de Planilhas da Unidade " + program_side(p));
    p.con.say(10, 28, "Destino: Unidade  :");
    // Leaving here or at the directory lookup needs no reopen, because the tables have not been
    // closed yet.
    if (!ask_letter(p, 10, 45, "Confirme ou altere a Unidade de destino: <ENTER> confirma; <ESC> Abandona...")) return;
    const auto dir = backup_directory(p);
    if (!dir) return;
    const std::string_view not_copied = " Nenhum arquivo foi copiado. "_cp;
    if (!tables_closed(p, not_copied)) return reopen(p, false);
    p.pub.MENS = " Tecla S = Sim; tecla N = Não "_cp;
    MENSAGEM(p);
    if (CONFIRMA(p, std::string("Confirma a cópia dos Arquivos de Planilhas para a unidade "_cp) + p.pub.DRI_VE + ": ?") == 1) {
        say_centred(p, 13, " Aguarde o final da gravação ! "_cp);
        // The journal is settled after the tables are closed, since closing can itself commit, and
        // before the first copy, so both exports see the same settled state.
        if (journal_settled(p, not_copied)) {
            export_one(p, *dir, WorksheetFile::General, " Arquivo com as Condicoes Gerais copiado ! ",
                       " O Arquivo com as Condicoes Gerais NÃO foi copiado ! "_cp);
            export_one(p, *dir, WorksheetFile::Records, " Arquivo com as Condicoes Especificas copiado ! ",
                       " O Arquivo com as Condicoes Especificas NÃO foi copiado ! "_cp);
        }
    } else {
        notice(p, std::string(" Planilhas não copiadas ! "_cp));
    }
    reopen(p, false);
}

void RECUP(Program& p) {
    if (on_network_path(p)) return notice(p, std::string(" Não é possível recuperar o backup a partir da Rede ! "_cp));
    title(p, " Recuperar Dados ");
    say_centred(p, 8, "Copiar as Planilhas para a unidade " + program_side(p));
    p.con.say(10, 28, "Origem Unidade  :");
    if (!ask_letter(p, 10, 43, "Confirme ou altere a Unidade de origem: <ENTER> confirma; <ESC> Abandona...")) return;
    const auto dir = backup_directory(p);
    if (!dir) return;
    // The tables are closed before the comparison, so the sizes and times shown are those of the
    // closed files, and they stay closed through the import, as import_tables requires.
    if (!tables_closed(p, " Nada foi recuperado. ")) return reopen(p, true);
    p.con.clear(8, 0, 8, 79);
    say_centred(p, 2, "Copiar os Arquivos de Planilhas para a unidade " + program_side(p) + " da unidade " + p.pub.DRI_VE + ":");
    if (sources_present(p, *dir)) {
        const Warnings general = compare_pairs(p, *dir);
        // The question is reached only with two sound files; the size and age warnings, by
        // contrast, do not block the import and leave the choice to the user.
        if (sources_sound(p, *dir)) {
            p.pub.MENS = " Tecla S = Sim; tecla N = Não "_cp;
            MENSAGEM(p);
            if (CONFIRMA(p, import_question(p, general)) == 1)
                run_import(p, *dir);
            else
                notice(p, std::string(" Planilhas não recuperadas ! "_cp));
            p.con.clear(15, 10, 15, 79);
        }
    }
    reopen(p, true);
}

}  // namespace trq
