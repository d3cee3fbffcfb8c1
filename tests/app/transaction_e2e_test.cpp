// The real program killed (kill -9) inside the one commit of an operation over both
// worksheet tables: the first record of a new worksheet with its header, the deletion of
// a worksheet, Atualizar > Todas. TRQ_WRITE_FAULT=N:stop makes the program stop itself at
// its N-th write, sync or rename; the test then kills it, starts it again (it reaches the
// menu bar asking nothing about its tables) and leaves it. Read back by python3-dbfread,
// PLAN_ESP and PLAN_GER together are then exactly as they were laid or exactly as a run
// without the fault leaves them, never a mix, and the journal's head is cleared. A commit
// that the disk refuses before it is made is told, and stores nothing, now or later.
//
// The points, counted on the real program (strace -f -y of a run without the fault: each
// pwrite64, ftruncate, fsync, rename, and write to a file is one): the start in the laid
// directory makes 28 (five index files, ANOMES_B, the settings file; the event table is
// empty already and is left alone); each of the three operations then commits as 29
// the journal written, 30 the journal synced, 31 PLAN_ESP's records, 32 its header, 33 its
// sync, 34 PLAN_GER's records, 35 its header, 36 its sync, 37 the journal's head cleared;
// 38 on is the exit (the settings file, the index files). What each stop finds on disk is
// checked too, so a point that moved is told as such. And a real full disk: the
// installation on a small memory filesystem, filled while the program runs.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../startup/scratch_dir.h"
#include "e2e_steps.h"
#include "laid_worksheets.h"
#include "platform/dbf/journal.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

using namespace e2e;

// What a step waits for on the screen before it types its keys: a text on a row (-1:
// anywhere), or with `menu` a condition's boxed menu open beside its label.
struct Step {
    int row;
    std::string_view text;
    std::string_view keys;
    bool menu = false;
};

// An operation from the menu bar back to it; the keys of step `commits` set off its
// commit, and the steps after it may take their time (timed notices go by themselves).
struct Operation {
    std::string_view name;
    std::span<const Step> steps;
    std::size_t commits;
};

// Planilha > Nova in the laid directory: the first free number, the parties, IPCA/IBGE,
// no interest, fine or fees, one record stored with the header; no more records, no view.
constexpr Step kNewWorksheet[] = {
    {24, kPlanilhaItem, "\r"},
    {-1, " A Nova ", "A"},
    {24, " Cadastre o número da Planilha (obrigatório)... <ESC> Abandona... ", "\r"},
    {-1, " Aguarde a Seleção Automática do primeiro número disponível. ", " "},
    {24, " Cadastre os dados solicitados (não obrigatórios); <ESC> Abandona !",
     "Fulano de Tal\rBeltrano Comercio Ltda\rCuritiba\r3a\r0012345-67.2024\r"},
    {-1, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;", "E"},
    {8, "Juros Compensat..(S/N)", "N", true},
    {9, "Juros Moratórios(SNEMG)", "N", true},
    {10, "Multa  Moratória (SNE)", "N", true},
    {11, "Honorários  adv. (S/N)", "N", true},
    {24, " Informe termo final da atualização... <ENTER> Confirma a data, acima...", "30062025"},
    {24, " Informe um número de Referência... <ENTER> Confirma o número sugerido...", "\r"},
    {24, " Digite a Data do Vencimento do Título... <ESC> Abandona...", "10012025"},
    {24, " Informe o valor Original do T", "1000\r"},
    {24, " Informe o histórico do Título ou Dívida", "Parcela 1"},
    {-1, "Confirma os Dados para Gravação (S/N) ?", "S"},
    {-1, " Continua atualizando verbas para as mesmas partes ? ", "N"},
    {-1, " Deseja visualizar a Planilha cadastrada ? ", "N"},
};
constexpr Operation kNew{"Planilha > Nova", kNewWorksheet, 15};

// Planilha > Consultar > por Planilha (its recount finds the laid totals right and writes
// nothing): down from the first worksheet to 0002-25, D and Sim.
constexpr Step kDeletion[] = {
    {24, kPlanilhaItem, "\r"},
    {-1, " A Nova ", "F"},
    {-1, " B por Planilha ", "B"},
    {-1, " Aguarde o levantamento das Planilhas ! ", " "},
    {-1, "<F1> = Ajuda;  <Esc> = Menu !", " "},
    {24, "Enter=Editar;", keys::Down},
    {4, "Maria Souza", "\r"},
    {-1, " D-Deletar esta Planilha (todos Registros) ", "D"},
    {-1, "Confirma a exclusão da Planilha 0002-25 (S/N)", "\r"},
    {-1, " Total: 2 registros.", ""},
    {5, "João Pereira", keys::Esc},
};
constexpr Operation kDelete{"Consultar > por Planilha, D", kDeletion, 8};

// Planilha > Atualizar > Todas as Planilhas: every worksheet recomputed up to the last
// month of the index, one commit at the end of the run.
constexpr Step kUpdateAll[] = {
    {24, kPlanilhaItem, "\r"},
    {-1, " A Nova ", "C"},
    {-1, " B Todas as Planilhas ", "B"},
};
constexpr Operation kUpdate{"Atualizar > Todas", kUpdateAll, 2};

// Sair from the menu bar, for a point that falls in the exit.
constexpr Step kLeaving[] = {
    {24, kPlanilhaItem, keys::Esc},
    {-1, "Deseja finalizar o programa (S/N) ?", keys::Esc},
    {18, "Programa fechado corretamente !", " "},
    {24, "Programa fechado corretamente !", " "},
};
constexpr Operation kLeave{"the exit", kLeaving, 1};

bool ready(const PtySession& s, const Step& step) {
    const std::string text = step.row < 0 ? s.screen_text() : s.row_text(step.row);
    const auto at = text.find(step.text);
    if (at == std::string::npos) return false;
    return !step.menu || text.find(" Sim ", at + step.text.size()) != std::string::npos;
}

// Types the steps, each once its screen is there; with `until_stop` it ends as soon as
// the program stopped itself. The steps typed.
std::size_t type_steps(PtySession& s, const Operation& op, bool until_stop) {
    std::size_t typed = 0;
    auto halted = [&] { return until_stop && stopped(s.pid()); };
    for (const Step& step : op.steps) {
        const bool there = s.wait_until([&] { return ready(s, step) || halted(); }, 20s);
        if (halted()) return typed;
        EXPECT_TRUE(there) << op.name << ": waiting for \"" << step.text << "\"\n" << s.screen_text();
        if (!there) return typed;
        s.send(step.keys);
        ++typed;
    }
    return typed;
}

// The installation with the three worksheets, in `base`.
fs::path laid(const fs::path& base) {
    const fs::path dir = install(base);
    lay_worksheets(dir);
    return dir;
}

constexpr std::initializer_list<const char*> kBoth = {"PLAN_ESP.DBF", "PLAN_GER.DBF"};

// The lines of one table, or only its live records (a start packs the marked ones away).
std::vector<std::string> of_table(const std::vector<std::string>& lines, std::string_view table, bool live = false) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find("|" + std::string(table) + "|") == 1 && (!live || l[0] == 'L')) out.push_back(l);
    return out;
}
std::vector<std::string> live(const std::vector<std::string>& lines) {
    std::vector<std::string> out = of_table(lines, "PLAN_ESP.DBF", true);
    for (std::string& l : of_table(lines, "PLAN_GER.DBF", true)) out.push_back(std::move(l));
    return out;
}

// The whole operation's two ends, as the reader sees the tables.
enum class Image { Laid, Done, Neither };
enum class Journal { Cleared, Complete, Torn };

std::string_view name(Image i) { return i == Image::Laid ? "as laid" : i == Image::Done ? "as done" : "a mix"; }
std::string_view name(Journal j) { return j == Journal::Cleared ? "cleared" : j == Journal::Complete ? "complete" : "torn"; }

Image image_of(const std::vector<std::string>& lines, const std::vector<std::string>& laid,
               const std::vector<std::string>& done) {
    return lines == laid ? Image::Laid : lines == done ? Image::Done : Image::Neither;
}

std::string journal_head(const fs::path& dir) { return read_file(platform::detail::journal_path(dir)).substr(0, 32); }

Journal journal_of(const fs::path& dir) {
    const std::string image = read_file(platform::detail::journal_path(dir));
    if (image.substr(0, 32) == std::string(32, '\0')) return Journal::Cleared;
    return platform::detail::parse_journal(image) ? Journal::Complete : Journal::Torn;
}

// A point of the commit, what the stop finds on disk there, and what the next start makes
// of it: a complete journal is applied again, a cleared one leaves the tables as they are.
struct Point {
    int n;
    std::string_view where;
    Journal journal;
    Image esp, ger;
    Image restarted;
};

// What a killed run left.
struct Killed {
    std::size_t typed = 0;
    bool killed = false;
    Journal journal = Journal::Torn;
    std::vector<std::string> at_stop, restarted;
    std::string head;
    std::vector<std::string> leftovers;
};

// The start after the kill: the opening screen's date notice, the notice that the program
// was not left through Sair, the publication check that any start makes on this date;
// then the menu bar, with nothing asked about the tables.
void start_after_the_kill(PtySession& s) {
    ASSERT_TRUE(shows(s, 18, "Data do Micro:"));
    s.send(" ");
    ASSERT_TRUE(shows(s, " Não feche este programa pelo botão fechar [X] do Windows. "));
    s.send("\r");   // Continuar
    past_the_publication_check(s);
}

Killed kill_at(const Operation& op, int point, const fs::path& dir) {
    Killed k;
    {
        PtySession::Options o = program_in(dir);
        o.env = {"TRQ_WRITE_FAULT=" + std::to_string(point) + ":stop"};
        PtySession s(o);
        later_start(s);
        if (!at_menu_bar(s)) return k;
        k.typed = type_steps(s, op, true);
        if (k.typed == op.steps.size()) (void)type_steps(s, kLeave, true);
        if (!s.wait_until([&] { return stopped(s.pid()); }, 30s)) {
            ADD_FAILURE() << op.name << ", point " << point << ": no stop\n" << s.screen_text();
            return k;
        }
        k.journal = journal_of(dir);
        k.at_stop = dump(dir, kBoth);
        s.signal(SIGKILL);
        const auto end = s.wait_exit();
        k.killed = end && !end->exited && end->signal == SIGKILL;
    }
    PtySession s(program_in(dir));
    start_after_the_kill(s);
    if (!at_menu_bar(s)) return k;
    leave_program(s);
    if (!s.wait_exit(0ms)) return k;
    k.restarted = dump(dir, kBoth);
    k.head = journal_head(dir);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp") k.leftovers.push_back(e.path().filename().string());
    return k;
}

// The operation run to its end without a fault, then the exit: the tables as done.
std::vector<std::string> run_whole(const Operation& op, const fs::path& dir) {
    PtySession s(program_in(dir));
    later_start(s);
    if (!at_menu_bar(s)) return {};
    EXPECT_EQ(type_steps(s, op, false), op.steps.size());
    EXPECT_TRUE(back_at_menu_bar(s, kPlanilhaItem, 30s));
    leave_program(s);
    return dump(dir, kBoth);
}

// Every point in a directory of its own, all of them and the run without a fault at once
// (each run spends most of its time in the program's own pauses).
void killed_in(const Operation& op, std::span<const Point> points) {
    ScratchDir d;   // a memory filesystem where there is one: syncs would set the pace
    const std::vector<std::string> laid_tables = dump(laid(d.path() / "laid"), kBoth);
    const fs::path reference = laid(d.path() / "done");
    std::vector<fs::path> dirs;
    for (const Point& p : points) dirs.push_back(laid(d.path() / std::to_string(p.n)));
    std::vector<std::string> done;
    std::vector<Killed> killed(points.size());
    {
        std::vector<std::jthread> runs;
        runs.emplace_back([&] { done = run_whole(op, reference); });
        for (std::size_t i = 0; i < points.size(); ++i)
            runs.emplace_back([&, i] { killed[i] = kill_at(op, points[i].n, dirs[i]); });
    }
    for (const char* t : kBoth)
        ASSERT_NE(of_table(done, t), of_table(laid_tables, t)) << op.name << " changes " << t;

    auto at_stop = [&](const Killed& k, const char* table) {
        return name(image_of(of_table(k.at_stop, table), of_table(laid_tables, table), of_table(done, table)));
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Killed& k = killed[i];
        SCOPED_TRACE(std::string(op.name) + ", point " + std::to_string(p.n) + " (" + std::string(p.where) + ")");
        if (k.typed <= op.commits || !k.killed) {
            ADD_FAILURE() << "not stopped and killed in the operation's commit (" << k.typed << " steps typed)";
            continue;
        }
        EXPECT_EQ(name(k.journal), name(p.journal)) << "the journal at the stop";
        EXPECT_EQ(at_stop(k, "PLAN_ESP.DBF"), name(p.esp)) << "PLAN_ESP at the stop";
        EXPECT_EQ(at_stop(k, "PLAN_GER.DBF"), name(p.ger)) << "PLAN_GER at the stop";
        if (k.restarted.empty()) {
            ADD_FAILURE() << "the start after the kill did not end well";
            continue;
        }
        EXPECT_EQ(name(image_of(live(k.restarted), live(laid_tables), live(done))), name(p.restarted))
            << "both tables after the next start:\n" << ::testing::PrintToString(k.restarted);
        EXPECT_EQ(k.head, std::string(32, '\0')) << "the journal's head cleared";
        EXPECT_TRUE(k.leftovers.empty()) << k.leftovers.front() << " left";
    }
}

TEST(KilledInATransaction, FirstRecordOfANewWorksheet) {
    // The record and the header are appended: until the header's count is written,
    // the reader sees a table as it was.
    constexpr Point points[] = {
        {29, "the journal not yet written", Journal::Cleared, Image::Laid, Image::Laid, Image::Laid},
        {31, "the journal synced, no table written", Journal::Complete, Image::Laid, Image::Laid, Image::Done},
        {34, "PLAN_ESP synced, PLAN_GER not written", Journal::Complete, Image::Done, Image::Laid, Image::Done},
        {37, "both tables synced, the journal not cleared", Journal::Complete, Image::Done, Image::Done,
         Image::Done},
    };
    killed_in(kNew, points);
}

TEST(KilledInATransaction, DeletionOfAWorksheet) {
    // The deletion marks are written in place, before the header that ends each table.
    constexpr Point points[] = {
        {30, "the journal written, not synced (a kill keeps what was written)", Journal::Complete, Image::Laid,
         Image::Laid, Image::Done},
        {32, "PLAN_ESP's marks written, not its header", Journal::Complete, Image::Done, Image::Laid, Image::Done},
        {34, "PLAN_ESP synced, PLAN_GER not written", Journal::Complete, Image::Done, Image::Laid, Image::Done},
        {38, "the exit's settings file, after the commit", Journal::Cleared, Image::Done, Image::Done, Image::Done},
    };
    killed_in(kDelete, points);
}

TEST(KilledInATransaction, UpdateOfEveryWorksheet) {
    constexpr Point points[] = {
        {30, "the journal written, not synced", Journal::Complete, Image::Laid, Image::Laid, Image::Done},
        {33, "PLAN_ESP written, not synced", Journal::Complete, Image::Done, Image::Laid, Image::Done},
        {34, "PLAN_ESP synced, PLAN_GER not written", Journal::Complete, Image::Done, Image::Laid, Image::Done},
        {35, "PLAN_GER's records written, not its header", Journal::Complete, Image::Done, Image::Done,
         Image::Done},
        {37, "both tables synced, the journal not cleared", Journal::Complete, Image::Done, Image::Done,
         Image::Done},
    };
    killed_in(kUpdate, points);
}

// The commit of the first record refused by the disk before it is made: the journal
// write puts half its bytes and the disk is full, or the journal written cannot be
// synced. The program tells that nothing of the operation was stored, and so it is: after
// the exit the tables are as laid, with nothing in the journal that the next start would
// apply, and they stay so through that start.
TEST(KilledInATransaction, ACommitTheDiskRefusesStoresNothing) {
    // The cause on the rows above the outcome: one, or two where one does not hold it.
    struct Case {
        std::string_view fault;
        int row;
        std::string_view told, rest;
    };
    constexpr Case cases[] = {
        {"29:short", 18, "Tabela TRQ.JNL: erro ao gravar (disco cheio)", ""},
        {"30:fail", 17, "Tabela TRQ.JNL: erro ao gravar no disco (erro de leitura ou grava", "disco)"},
    };
    const Operation first_record{kNew.name, std::span(kNewWorksheet).first(kNew.commits + 1), kNew.commits};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ScratchDir d;
        const fs::path dir = laid(d.path());
        const std::vector<std::string> laid_tables = dump(dir, kBoth);
        {
            PtySession::Options o = program_in(dir);
            o.env = {"TRQ_WRITE_FAULT=" + std::string(c.fault)};
            PtySession s(o);
            later_start(s);
            if (HasFatalFailure()) return;
            ASSERT_EQ(type_steps(s, first_record, false), first_record.steps.size());
            ASSERT_TRUE(shows(s, 19, " A operação não foi feita: nada dela foi gravado. "));
            EXPECT_TRUE(shows(s, c.row, c.told));
            if (!c.rest.empty()) {
                EXPECT_TRUE(shows(s, 18, c.rest));
            }
            s.send("\r");   // Continuar
            ASSERT_TRUE(back_at_menu_bar(s));
            leave_program(s);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(dump(dir, kBoth), laid_tables) << "after the exit";
        EXPECT_NE(name(journal_of(dir)), name(Journal::Complete)) << "a journal the next start would apply";
        PtySession s(program_in(dir));
        later_start(s);
        if (HasFatalFailure()) return;
        leave_program(s);
        if (HasFatalFailure()) return;
        EXPECT_EQ(dump(dir, kBoth), laid_tables) << "after the next start";
    }
}

// ---- a real full disk

// A memory filesystem of `bytes` mounted on `at` for as long as the object lives (tests run
// as root here and in CI); unmounted whatever happens.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, std::uint64_t bytes) : at_(at) {
        fs::create_directories(at_);
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
        else error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) (void)::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

// Fills the filesystem of `file`'s directory to its last byte.
void fill(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string block(1 << 16, '\0');
    for (std::size_t chunk = block.size(); chunk > 0; chunk /= 2)
        while (::write(fd, block.data(), chunk) > 0) {
        }
    ::close(fd);
}

// The laid worksheets and one more, 0009-25, of as many records that PLAN_ESP then ends
// where one record more takes a page the filesystem does not have yet: a full disk then
// refuses the record itself, not only a later file.
std::vector<Sheet> sheets_to_a_page_end(const fs::path& probe) {
    fs::create_directories(probe);
    lay_worksheets(probe);
    const std::string esp = read_file(probe / "PLAN_ESP.DBF");
    const std::uint64_t size = esp.size();
    const std::uint64_t record = static_cast<unsigned char>(esp[10]) | static_cast<unsigned char>(esp[11]) << 8;
    const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    int more = 1;
    while ((size + more * record - 1) / page == (size + (more + 1) * record - 1) / page) ++more;
    EXPECT_LE(more, 9) << "the laid records have one-digit months";
    std::vector<Sheet> sheets(std::begin(kSheets), std::end(kSheets));
    sheets.push_back({"0009-25", "Empresa Delta", "Banco Epsilon", more});
    return sheets;
}

// Planilha > Utilitários > Exportar Planilhas to the letter E, Sim, the two notices.
void export_to_letter_e(PtySession& s) {
    s.send("U");
    ASSERT_TRUE(shows(s, " E Exportar Planilhas "));
    s.send("E");
    ASSERT_TRUE(shows(s, "Confirme ou altere a Unidade de destino"));
    s.send("E");
    ASSERT_TRUE(shows(s, "Confirma a cópia dos Arquivos de Planilhas para a unidade E: ?"));
    s.send("S");
    ASSERT_TRUE(end_notice(s, " Arquivo com as Condicoes Gerais copiado ! "));
    ASSERT_TRUE(end_notice(s, " Arquivo com as Condicoes Especificas copiado ! "));
    ASSERT_TRUE(back_at_menu_bar(s, "Calculadora, Calendário, Data, Hora, Ajuda, Saída", 30s));
}

// The installation on a small memory filesystem filled to its last byte while the program
// runs: the first record of a new worksheet is refused by the disk as it is put in place,
// and the program says it is stored and will be completed. Room is made, and the export
// puts the commit in place before it copies: read back by python3-dbfread, the copies hold
// the record and are the program's tables, and the next start finds nothing to complete.
TEST(FullDisk, AStoreTheDiskRefusedIsInTheExportedCopies) {
    ScratchDir d;
    const fs::path mount = d.path() / "disco";
    SmallDisk disk(mount, fs::file_size(TRQ_PROGRAM) + (8u << 20));
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.error() << ")";
    const fs::path dir = install(mount);
    lay_worksheets(dir, sheets_to_a_page_end(d.path() / "probe"));
    // The journal as a longer commit left it, so that a commit writes it in place.
    write_file(platform::detail::journal_path(dir), std::string(1 << 16, '\0'));
    const fs::path medium = d.path() / "pendrive";
    fs::create_directories(medium);
    write_file(dir / "UNIDADES.TXT", "E=" + medium.string() + "\n");
    const std::vector<std::string> laid_tables = dump(dir, kBoth);
    std::map<std::string, std::string> laid_counts;   // the record counts of the headers
    for (const char* t : kBoth) laid_counts[t] = read_file(dir / t).substr(4, 4);
    const Operation first_record{kNew.name, std::span(kNewWorksheet).first(kNew.commits + 1), kNew.commits};
    {
        PtySession s(program_in(dir));
        later_start(s);
        if (HasFatalFailure()) return;
        fill(mount / "ENCHE.BIN");
        if (HasFatalFailure()) return;
        ASSERT_EQ(type_steps(s, first_record, false), first_record.steps.size());
        ASSERT_TRUE(shows(s, " A operação foi gravada e será completada na próxima abertura. "));
        // What the disk took of the record lies past the records the header counts.
        for (const char* t : kBoth)
            EXPECT_EQ(read_file(dir / t).substr(4, 4), laid_counts.at(t)) << t << " counts the record refused";
        EXPECT_EQ(name(journal_of(dir)), name(Journal::Complete)) << "the commit is not in the journal";
        s.send("\r");   // Continuar
        ASSERT_TRUE(back_at_menu_bar(s));
        fs::remove(mount / "ENCHE.BIN");
        export_to_letter_e(s);
        if (HasFatalFailure()) return;
        leave_program(s);
        if (HasFatalFailure()) return;
    }
    const std::vector<std::string> tables = dump(dir, kBoth);
    EXPECT_EQ(of_table(tables, "PLAN_ESP.DBF").size(), of_table(laid_tables, "PLAN_ESP.DBF").size() + 1);
    bool header = false;
    for (const std::string& l : of_table(tables, "PLAN_GER.DBF")) header = header || l.find("|Fulano de Tal|") != std::string::npos;
    EXPECT_TRUE(header) << "the new worksheet's header is not in PLAN_GER\n" << ::testing::PrintToString(tables);
    EXPECT_EQ(dump(medium, kBoth), tables) << "the copies are not the program's tables";
    EXPECT_EQ(journal_head(dir), std::string(32, '\0'));
    PtySession s(program_in(dir));
    later_start(s);
    if (HasFatalFailure()) return;
    leave_program(s);
    EXPECT_EQ(dump(dir, kBoth), tables) << "the next start changed the tables";
}

}  // namespace
}  // namespace trq::testing
