// Work tables that cannot be used: each cause gets its own notice and the program ends
// at once; a pack that fails keeps the old file; a table that cannot be created is named.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dbf/error.h"
#include "shared/program_end.h"
#include "shared/table_setup.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"
#include "table_fixtures.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using platform::TableError;
using platform::TableFault;
using testing::ProgramFixture;

// Leaves a directory in which the opening succeeds, so a test that then spoils one thing knows the
// failure comes from that. The tables must all be there before `run_arquivos`, because a missing
// one ends the program.
void first_start(ProgramFixture& f) {
    testing::make_tabelasb(f, 2);
    CRIA_DBF(f.prg);
    CRIA_TAB(f.prg);
    platform::Table::create(f.dir / "DADOSB.DBF", field_specs(kDadosbLayout), f.clock);
}

// Turns the exception that ends the program into a value: an empty result means the opening ran
// through, a filled one carries the end that was thrown. Other exceptions are not caught and fail
// the test.
std::optional<ProgramEnd> run_arquivos(ProgramFixture& f, const OpenHooks& hooks = {}) {
    try {
        open_work_tables(f.prg, hooks);
    } catch (const ProgramEnd& e) {
        return e;
    }
    return std::nullopt;
}

// Another process holding an exclusive flock on a file for as long as this object lives.
class OtherProcessLock {
public:
    // Returns only after the child has reported on its lock, so the file is already held when the
    // test goes on. One pipe brings a single byte from the child; the other never carries data,
    // and closing it is the signal to finish.
    explicit OtherProcessLock(const std::filesystem::path& file) {
        const std::string path = file.string();
        int ready[2], release[2];
        // On this early return `pid_` and `release_` keep -1, so the destructor has nothing to
        // close or wait for and `locked()` answers false.
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // Without O_CREAT a missing file is not made: `fd` becomes -1 and the child answers
            // 'X'.
            const int fd = ::open(path.c_str(), O_RDWR);
            // LOCK_NB gives an answer at once. A waiting flock would leave the parent blocked in
            // its read for as long as someone else held the file.
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'L' : 'X';
            (void)!::write(ready[1], &ok, 1);
            // The child sleeps here with the lock held. It closed its own copy of the write end
            // above; with that copy open the read would never see end of file. Leaving by `_exit`
            // skips the exit handlers inherited from the test process.
            char c;
            (void)!::read(release[0], &c, 1);   // ends when the parent closes its side
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // Stays 0 if the child dies before it writes: the parent has closed its copy of the write
        // end, so the read returns nothing and `locked_` becomes false.
        char ok = 0;
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        locked_ = ok == 'L';
        release_ = release[1];
    }
    // The pipe is closed before the wait; in the other order the child would sleep for ever and so
    // would the parent. Once `waitpid` returns the child is gone and its lock with it.
    ~OtherProcessLock() {
        if (release_ >= 0) ::close(release_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;
    [[nodiscard]] bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// The blanks at both ends do not count, as the tests trim these texts before they compare them.
const char* const kNetworkOrMemory1 = " O programa está aberto na Rede, neste Micro ou a memória remanescente ";
const char* const kNetworkOrMemory2 = " é insuficiente. Feche os demais programas abertos e tente novamente ! ";
const char* const kAlreadyOpen1 = " O programa já está aberto na Rede ou neste Micro ! ";
const char* const kAlreadyOpen2 = " Tente mais tarde ou utilize o programa já aberto ! ";

// A line of the notice box (rows 18 and 19) without its frame and the blanks around it.
std::string notice_row(const testing::ScreenGrab& g, int row) {
    // Offsets are in bytes and the bar takes several in UTF-8, hence `side.size()`. For "│ ab │"
    // the bars stand at 0 and 7, so 4 bytes from offset 3 are taken and trimmed to "ab".
    std::string r = g.row(0, row);
    const std::string side = "│";
    const auto first = r.find(side), last = r.rfind(side);
    // With fewer than two bars the whole row comes back, so the failed comparison shows what was
    // on the screen.
    if (first == std::string::npos || last == first) return "frame missing: " + r;
    return platform::trim(r.substr(first + side.size(), last - first - side.size()));
}

TEST(TableFailure, EachCauseHasItsNoticeAndTheProgramEndsAtOnce) {
    struct Case {
        const char* what;
        // Returns the lock to hold during the opening, or null when the case changes a file
        // instead.
        std::function<std::unique_ptr<OtherProcessLock>(ProgramFixture&)> setup;
        const char* line1;
        const char* line2;
    };
    auto held = [](const char* file) {
        return [file](ProgramFixture& f) { return std::make_unique<OtherProcessLock>(f.dir / file); };
    };
    // PANVEN2.NTX is written empty first because `first_start` does not make it and the locking
    // child opens only files that exist.
    const Case cases[] = {
        {"TABELASB held", held("TABELASB.DBF"), kNetworkOrMemory1, kNetworkOrMemory2},
        {"PLAN_ESP held", held("PLAN_ESP.DBF"), kAlreadyOpen1, kAlreadyOpen2},
        {"PLAN_GER held", held("PLAN_GER.DBF"), kAlreadyOpen1, kAlreadyOpen2},
        {"DADOSB held", held("DADOSB.DBF"), kAlreadyOpen1, kAlreadyOpen2},
        {"TAB_EXCL held", held("TAB_EXCL.DBF"), kNetworkOrMemory1, kNetworkOrMemory2},
        {"PANVEN2.NTX held",
         [](ProgramFixture& f) {
             testing::write_file(f.dir / "PANVEN2.NTX", "");
             return std::make_unique<OtherProcessLock>(f.dir / "PANVEN2.NTX");
         },
         kAlreadyOpen1, kAlreadyOpen2},
        {"PLAN_ESP missing",
         [](ProgramFixture& f) {
             std::filesystem::remove(f.dir / "PLAN_ESP.DBF");
             return nullptr;
         },
         " O arquivo PLAN_ESP.DBF não foi encontrado ! ", " Reinicie o programa para que ele seja criado novamente ! "},
        {"TAB_EXCL damaged",
         [](ProgramFixture& f) {
             testing::write_file(f.dir / "TAB_EXCL.DBF", "isto nao e uma tabela");
             return nullptr;
         },
         " Não foi possível abrir o arquivo TAB_EXCL.DBF ! ", nullptr},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        first_start(f);
        // Declared after the fixture, so it is destroyed first: the child lets go of the file
        // before the directory is cleared away.
        auto lock = c.setup(f);
        if (lock) {
            ASSERT_TRUE(lock->locked()) << c.what;
        }
        testing::ScreenGrab grab(f);
        // F10 photographs the notice while it waits and Enter then closes it. Exactly one shot
        // therefore means that one notice was waiting when the keys came.
        f.keys({Event::of(Key::F10), Event::of(Key::Enter)});
        const auto end = run_arquivos(f);
        ASSERT_TRUE(end) << c.what;
        EXPECT_FALSE(end->orderly()) << c.what;
        ASSERT_EQ(grab.shots.size(), 1u) << c.what;
        EXPECT_EQ(notice_row(grab, 18), platform::trim(c.line1)) << c.what;
        if (c.line2) {
            EXPECT_EQ(notice_row(grab, 19), platform::trim(c.line2)) << c.what;
        } else {
            // The first line names the file; the second, what is wrong with it.
            EXPECT_EQ(notice_row(grab, 19), "arquivo menor que o cabeçalho") << c.what;
        }
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(" Este programa será fechado... "));
        EXPECT_EQ(f.at(24, 30, 20), "Programa concluído !");
    }
}

// Runs `body` in a child process as the user nobody and returns what it answered.
std::string as_nobody(const std::function<std::string()>& body) {
    // A process that gives up root cannot take it back, so the change happens in a child. What
    // `body` alters in memory stays in that child; only the returned string crosses the pipe.
    int out[2];
    if (::pipe(out) != 0) return "pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        // The group goes first, since after `setuid` the process no longer has the right to change
        // it.
        std::string answer = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "setuid";
        (void)!::write(out[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(out[1]);
    // Read to end of file before the wait, so that a long answer cannot block the child on a full
    // pipe. A child that dies early leaves this empty.
    std::string answer;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return answer;
}

TEST(TableFailure, ATableThatCannotBeWrittenGetsTheReadOnlyNotice) {
    ProgramFixture f;
    first_start(f);
    testing::ScreenGrab grab(f);
    f.keys({Event::of(Key::F10), Event::of(Key::Enter)});
    // Answers with text instead of using expectations, because a failure recorded in the child
    // process would not reach the parent's test result.
    auto body = [&]() -> std::string {
        const auto end = run_arquivos(f);
        if (!end || end->orderly() || grab.shots.size() != 1) return "no immediate end";
        return notice_row(grab, 18) + "|" + notice_row(grab, 19);
    };
    std::string answer;
    if (::geteuid() == 0) {
        // Root writes any file: the opening runs as another user, who may read the
        // directory and its tables but not write them.
        std::filesystem::permissions(f.dir.path(), std::filesystem::perms(0755));
        answer = as_nobody(body);
    } else {
        // For an ordinary user one write-protected table is enough to bring the notice.
        std::filesystem::permissions(f.dir / "TABELASB.DBF", std::filesystem::perms(0444));
        answer = body();
    }
    EXPECT_EQ(answer, "Encontrados arquivos com atributo SOMENTE LEITURA  !|"
                      "É necessário alterar o atributo para retornar ao Programa.");
}

TEST(TableFailure, CausesOfEngineErrors) {
    struct Case {
        TableFault fault;
        int os_error;
        TableTrouble trouble;
    };
    // Within Io the system error decides: EACCES, EPERM and EROFS mean read-only, while a full
    // disk (ENOSPC) or a device error (EIO) falls under Other.
    const Case cases[] = {
        {TableFault::Locked, 0, TableTrouble::HeldByAnother},  {TableFault::Missing, ENOENT, TableTrouble::Missing},
        {TableFault::Io, EACCES, TableTrouble::ReadOnly},      {TableFault::Io, EPERM, TableTrouble::ReadOnly},
        {TableFault::Io, EROFS, TableTrouble::ReadOnly},       {TableFault::Io, ENOSPC, TableTrouble::Other},
        {TableFault::Io, EIO, TableTrouble::Other},            {TableFault::BadHeader, 0, TableTrouble::Other},
        {TableFault::Truncated, 0, TableTrouble::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify(TableError(c.fault, "PLAN_ESP", 0, "", "x", c.os_error)), c.trouble)
            << static_cast<int>(c.fault) << " " << c.os_error;
}

TEST(TableFailure, APackThatFailsKeepsTheOldFileAndGoesOn) {
    ProgramFixture f;
    first_start(f);
    // The list of marked rows counts from 0, so {1} marks the record with FLS 2 and gives the pack
    // something to remove.
    testing::append_rows(f.dir / "PLAN_ESP.DBF", f.clock,
                         {{{"PLANILHA", "0001-24"}, {"FLS", nullptr, 1}},
                          {{"PLANILHA", "0001-24"}, {"FLS", nullptr, 2}},
                          {{"PLANILHA", "0001-24"}, {"FLS", nullptr, 3}}},
                         {1});
    testing::append_rows(f.dir / "PLAN_GER.DBF", f.clock, {{{"PLANILHA", "0001-24"}}});
    const std::string before = testing::read_file(f.dir / "PLAN_ESP.DBF");
    testing::ScreenGrab grab(f);
    f.keys({Event::of(Key::F10), Event::of(Key::Enter)});
    OpenHooks hooks;
    hooks.before_pack_rename = [] {
        throw TableError(TableFault::Io, "PLAN_ESP", 0, "", "erro ao gravar (disco cheio)", ENOSPC);
    };
    // An empty result is wanted here: unlike the causes above, a failed pack gives its notice and
    // the opening carries on.
    ASSERT_FALSE(run_arquivos(f, hooks));
    ASSERT_EQ(grab.shots.size(), 1u);
    EXPECT_EQ(notice_row(grab, 18), "Não foi possível compactar o arquivo PLAN_ESP.DBF !");
    EXPECT_EQ(notice_row(grab, 19), "Tabela PLAN_ESP: erro ao gravar (disco cheio)");
    EXPECT_EQ(testing::read_file(f.dir / "PLAN_ESP.DBF"), before) << "the old file, whole";
    // The dot at the end matters: it finds names with something appended to PLAN_ESP.DBF but not
    // the table itself.
    for (const auto& name : testing::file_names(f.dir.path()))
        EXPECT_EQ(name.find("PLAN_ESP.DBF."), std::string::npos) << "temporary file left: " << name;
    auto& records = f.db.area(area::PLAN1);
    // `record_count` includes the marked record, which is still in the file, while `count` leaves
    // it out: 3 against 2.
    EXPECT_EQ(records.record_count(), 3u);
    EXPECT_EQ(records.count(), 2u) << "the marked record stays hidden";
    EXPECT_EQ(records.order_name(1), "DADOS2");
    EXPECT_TRUE(f.db.is_open(area::EXCL));
}

TEST(TableFailure, ATableThatCannotBeCreatedIsNamed) {
    ProgramFixture f;
    std::filesystem::remove_all(f.dir.path());   // nowhere to create anything
    testing::ScreenGrab grab(f);
    // The creation notice waits first; the pause keeps the keys for the failure notice.
    f.keys({platform::Pause{std::chrono::milliseconds(2000)}, Event::of(Key::F10), Event::of(Key::Enter)});
    // Caught here and not through `run_arquivos`, since the end comes from the creation, before
    // any opening.
    std::optional<ProgramEnd> end;
    try {
        CRIA_DBF(f.prg);
    } catch (const ProgramEnd& e) {
        end = e;
    }
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->orderly());
    ASSERT_EQ(grab.shots.size(), 1u);
    // The cause does not fit one row: the headline, then the cause whole on two.
    EXPECT_EQ(notice_row(grab, 17), "Não foi possível criar o arquivo PLAN_GER.DBF !");
    // Only the first 16 bytes are compared, up to and including the colon; the remainder of this
    // row is left unchecked.
    EXPECT_EQ(notice_row(grab, 18).substr(0, 16), "Tabela PLAN_GER:");
    EXPECT_EQ(notice_row(grab, 19), "não encontrado)");
    EXPECT_EQ(f.pub.COPIAR, "N");
}

}  // namespace
}  // namespace trq
