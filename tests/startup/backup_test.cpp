// Export and import of the worksheet tables: the check of a source table, the import as
// a whole-pair replacement with every failure undone, and the two screens through a
// backup letter mapped in UNIDADES.TXT.
#include "startup/backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/console/event.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/os/write_faults.h"
#include "platform/text/cp850.h"
#include "shared/catalog.h"
#include "shared/table_fixtures.h"
#include "shared/table_setup.h"
#include "startup/backup_screens.h"
#include "startup/startup_fixture.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using testing::ProgramFixture;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The first header is worksheet 0001-25 and any further one 0002-25, while every record belongs to
// 0001-25 with FLS counted from 1. Tests vary only the two counts, which changes the file sizes.
// Existing tables are created anew.
void make_worksheets(const fs::path& dir, const platform::Clock& clock, int headers, int records) {
    platform::Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), clock);
    platform::Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), clock);
    std::vector<testing::Row> ger, esp;
    for (int i = 0; i < headers; ++i) ger.push_back({{"PLANILHA", i == 0 ? "0001-25" : "0002-25"}, {"AUTOR", "João"}});
    for (int i = 0; i < records; ++i) esp.push_back({{"PLANILHA", "0001-25"}, {"FLS", nullptr, double(i + 1)}});
    testing::append_rows(dir / "PLAN_GER.DBF", clock, ger);
    testing::append_rows(dir / "PLAN_ESP.DBF", clock, esp);
}

// An index table with the columns the coverage scan reads and one month of values.
void make_index_table(ProgramFixture& f) {
    std::vector<platform::FieldDecl> fields{{"MES_C", 'C', 2, 0}, {"ANO_C", 'C', 4, 0}, {"VAR_SELIC", 'N', 8, 4}};
    // Remembers the columns already taken from the catalogue, so one named by several entries is
    // declared once.
    std::set<std::string> seen;
    for (const CatalogEntry& e : catalog()) {
        if (e.exclusive) continue;
        if (seen.insert(std::string(e.index_column)).second) fields.push_back({std::string(e.index_column), 'N', 15, 4});
        if (!e.variation_column.empty() && seen.insert(std::string(e.variation_column)).second)
            fields.push_back({std::string(e.variation_column), 'N', 8, 4});
    }
    platform::Table::create(f.dir / "TABELASB.DBF", fields, f.clock);
    // BTN_TR is not among the three columns declared by hand; it has to come from the catalogue
    // loop above.
    testing::append_rows(f.dir / "TABELASB.DBF", f.clock,
                         {{{"MES_C", "11"}, {"ANO_C", "2026"}, {"BTN_TR", nullptr, 1.5}, {"VAR_SELIC", nullptr, 0.9}}});
}

// The tables of a running program: the index table, the worksheets given, the
// exclusive tables and the events, all open as the start-up leaves them.
void running_program(ProgramFixture& f, int headers, int records) {
    // Every table must exist before ARQUIVOS, which opens them and ends the program when one is
    // missing.
    make_index_table(f);
    make_worksheets(f.dir.path(), f.clock, headers, records);
    CRIA_TAB(f.prg);
    platform::Table::create(f.dir / "DADOSB.DBF", field_specs(kDadosbLayout), f.clock);
    ARQUIVOS(f.prg);
}

// Uses its own handle and closes it before returning. The count includes records marked as
// deleted, since it is the number stored in the table.
int records_of(const fs::path& file, const platform::Clock& clock) {
    auto t = platform::Table::open(file, clock);
    const int n = static_cast<int>(t.record_count());
    t.close();
    return n;
}

// The files of a directory but the tables' journal, which every commit there leaves.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names = testing::file_names(dir);
    std::erase(names, std::string(platform::kJournalFile));
    return names;
}

// One sound pair of tables is made and then altered byte by byte or checked against the wrong
// layout, so each message can be tied to a single defect.
TEST(SourceCheck, TellsWhatIsWrongWithATable) {
    TempDir d;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    make_worksheets(d.path(), clock, 1, 2);
    const std::string ger = read_file(d / "PLAN_GER.DBF");
    const std::string esp = read_file(d / "PLAN_ESP.DBF");
    // A table of PLAN_GER's fields but for a narrower AUTOR.
    auto fields = field_specs(kPlanGerLayout);
    // Index 1 is the second field, which is why the message below speaks of "campo 2". Only its
    // width differs, 34 instead of 35.
    fields[1].width = 34;
    platform::Table::create(d / "NARROW.DBF", fields, clock);
    const std::string narrow = read_file(d / "NARROW.DBF");
    std::string bad_flag = esp;
    // Bytes 8-9 and 10-11 of a DBF header hold the header and record lengths, low byte first. The
    // casts to unsigned keep a byte of 0x80 or more from turning negative and spoiling the sum.
    const std::size_t header = static_cast<unsigned char>(esp[8]) | static_cast<unsigned char>(esp[9]) << 8;
    const std::size_t record = static_cast<unsigned char>(esp[10]) | static_cast<unsigned char>(esp[11]) << 8;
    // The first byte of a record is its deletion flag, a blank or an asterisk. With lengths 833
    // and 267 this is offset 1100, the flag of the second record.
    bad_flag[header + record] = 'X';
    // An empty `starts` means that the table must be accepted; otherwise it is the beginning of
    // the expected message, whose further details are not compared.
    struct Case { const char* what; std::string bytes; bool general; std::string starts; };
    // The two cuts fall in different places: 100 bytes end inside the 833-byte header, and 1110
    // bytes end ten bytes into the second record.
    const Case cases[] = {
        {"a header table", ger, true, ""},
        {"a records table", esp, false, ""},
        {"records checked as headers", esp, true, "tem 25 campos em vez de 30"},
        {"a narrower field", narrow, true, "o campo 2 (AUTOR) não é AUTOR C(35,0)"},
        {"a damaged record flag", bad_flag, false, "o registro 2 está danificado"},
        {"cut inside the header", esp.substr(0, 100), false, "não é uma tabela válida ("},
        {"cut inside the records", esp.substr(0, header + record + 10), false, "não é uma tabela válida ("},
        {"not a table", "isto não é uma tabela", false, "não é uma tabela válida ("},
    };
    for (const auto& c : cases) {
        write_file(d / "X.DBF", c.bytes);
        auto problem = worksheet_table_problem(d / "X.DBF", c.general ? std::span<const FieldLayout>(kPlanGerLayout)
                                                                       : std::span<const FieldLayout>(kPlanEspLayout));
        // `*problem` in the message is evaluated only when the expectation has failed, that is,
        // when there is a problem to show.
        if (std::string(c.starts).empty()) {
            EXPECT_FALSE(problem) << c.what << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.what;
            // The length is taken after the conversion: "não" has four bytes in UTF-8 but three in
            // code page 850, so the unconverted length would cut the message in the wrong place.
            EXPECT_EQ(problem->substr(0, platform::cp850(c.starts).size()), platform::cp850(c.starts)) << c.what;
        }
    }
    EXPECT_EQ(worksheet_table_problem(d / "NADA.DBF", kPlanGerLayout), platform::cp850("o arquivo não existe"));
}

// Runs the import once without a fault and once with a failure at each of its six steps: copying,
// setting aside and placing, for either table. Whatever the step, the directory must end with the
// new pair or with the old one, never with a mixture.
TEST(ImportTables, ReplacesThePairOrLeavesItAsItWas) {
    struct Case { const char* what; std::optional<ImportStep> fails; };
    const Case cases[] = {
        {"no failure", std::nullopt},
        {"copy of PLAN_GER", ImportStep::CopyGeneral},   {"copy of PLAN_ESP", ImportStep::CopyRecords},
        {"PLAN_GER kept", ImportStep::KeepGeneral},      {"PLAN_ESP kept", ImportStep::KeepRecords},
        {"PLAN_GER placed", ImportStep::PlaceGeneral},   {"PLAN_ESP placed", ImportStep::PlaceRecords},
    };
    for (const auto& c : cases) {
        TempDir program, medium;
        platform::ManualClock clock{platform::Date::parse("21.12.2026")};
        // The two pairs differ in their counts, 2 and 3 against 1 and 1, so old and new files
        // cannot be mistaken for one another.
        make_worksheets(program.path(), clock, 2, 3);
        make_worksheets(medium.path(), clock, 1, 1);
        const std::string old_ger = read_file(program / "PLAN_GER.DBF");
        const std::string old_esp = read_file(program / "PLAN_ESP.DBF");
        // Asked at each step of the import; an error code makes that step fail, an empty one lets
        // it go on.
        const ImportFault fault = [&](ImportStep s) {
            return c.fails && s == *c.fails ? std::make_error_code(std::errc::io_error) : std::error_code{};
        };
        const ImportOutcome out = import_tables(program.path(), medium.path(), fault);
        EXPECT_EQ(out.replaced, !c.fails) << c.what;
        // Required in every case: undoing the steps already taken must itself succeed.
        EXPECT_FALSE(out.restore_failed) << c.what;
        if (c.fails) {
            EXPECT_FALSE(out.problem.empty()) << c.what;
            EXPECT_EQ(read_file(program / "PLAN_GER.DBF"), old_ger) << c.what;
            EXPECT_EQ(read_file(program / "PLAN_ESP.DBF"), old_esp) << c.what;
            // The exact list of names shows that a failed import leaves neither a copy nor a .BAK
            // behind.
            EXPECT_EQ(names_in(program.path()), (std::vector<std::string>{"PLAN_ESP.DBF", "PLAN_GER.DBF"})) << c.what;
        } else {
            // The files are compared byte by byte, so the import must copy the tables and not
            // rewrite them. The former pair stays beside them as .BAK.
            EXPECT_EQ(read_file(program / "PLAN_GER.DBF"), read_file(medium / "PLAN_GER.DBF"));
            EXPECT_EQ(read_file(program / "PLAN_ESP.DBF"), read_file(medium / "PLAN_ESP.DBF"));
            EXPECT_EQ(read_file(program / "PLAN_GER.BAK"), old_ger);
            EXPECT_EQ(read_file(program / "PLAN_ESP.BAK"), old_esp);
            EXPECT_EQ(names_in(program.path()),
                      (std::vector<std::string>{"PLAN_ESP.BAK", "PLAN_ESP.DBF", "PLAN_GER.BAK", "PLAN_GER.DBF"}));
        }
    }
}

// After the new pair took its place the directory is synced, so that the swap holds before
// the import's journal that would undo it goes, and again once the journal is gone, so that
// no commit on the new pair is durable before the import is.
TEST(ImportTables, TheSwapIsDurableBeforeAndAfterItsJournalGoes) {
    TempDir program, medium;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    make_worksheets(program.path(), clock, 2, 3);
    make_worksheets(medium.path(), clock, 1, 1);
    std::uint64_t syncs_before_last_rename = 0;
    // Lets every step pass and only notes how many syncs had happened when the last placing was
    // reached, so the syncs that follow can be counted apart.
    const ImportFault seam = [&](ImportStep s) {
        if (s == ImportStep::PlaceRecords) syncs_before_last_rename = platform::faults::count(platform::faults::Op::Sync);
        return std::error_code{};
    };
    // Armed for the sake of the counter; the import itself has to succeed, as is asserted below.
    platform::faults::arm(0, platform::faults::Action::Fail);
    const ImportOutcome out = import_tables(program.path(), medium.path(), seam);
    const std::uint64_t syncs = platform::faults::count(platform::faults::Op::Sync);
    // The count is read before this and the assertions come after it, so a failed one cannot leave
    // the fault layer armed for later tests.
    platform::faults::disarm();
    ASSERT_TRUE(out.replaced) << out.problem;
    // A lower bound: further syncs do no harm, but fewer than two would leave one of the two
    // moments uncovered.
    EXPECT_GE(syncs - syncs_before_last_rename, 2u) << "the directory after the renames and after the journal";
    EXPECT_FALSE(fs::exists(program / std::string(kImportJournal)));
}

// A program with 2 worksheets of 3 records, the letter E mapped to a second directory.
struct BackupSetup {
    // The members are built before the constructor body runs, so the path of `medium` is known
    // when the mapping is written, and both directories last as long as the setup.
    ProgramFixture f;
    TempDir medium;
    BackupSetup() {
        running_program(f, 2, 3);
        // Written after the tables are open, which is early enough: the screens read the mapping
        // when they run.
        write_file(f.dir / "UNIDADES.TXT", "# unidades de backup\nE=" + medium.path().string() + "\n");
    }
    void keys(std::initializer_list<platform::MemoryBackend::Step> k) { f.keys(k); }
};

TEST(BackupScreens, ExportThenImportRoundTripThroughAMappedLetter) {
    BackupSetup s;
    auto& f = s.f;
    // The first key picks the unit and the second answers the question. Lower case is accepted,
    // and DRI_VE holds the capital.
    s.keys({Event::character('e'), Event::character('s')});
    GERAR(f.prg);
    EXPECT_EQ(f.pub.DRI_VE, "E");
    // The table of records is copied last, so its notice is the one left in TEXTO.
    EXPECT_EQ(f.pub.TEXTO, " Arquivo com as Condicoes Especificas copiado ! ");
    EXPECT_EQ(records_of(s.medium / "PLAN_GER.DBF", f.clock), 2);
    EXPECT_EQ(records_of(s.medium / "PLAN_ESP.DBF", f.clock), 3);
    for (int a = 1; a <= 5; ++a) EXPECT_TRUE(f.db.is_open(a)) << "reopened: area " << a;

    // More work after the backup, then the backup brought back.
    auto& esp = f.db.area(area::PLAN1);
    // A fourth record makes the program's table larger than the copy on the medium. The commit
    // puts it into the file, where the import screen compares sizes.
    esp.append_blank();
    esp.put_text("PLANILHA", "0002-25");
    f.db.commit_all();
    testing::ScreenGrab grab(f);
    // F10 stands between the letter and the answer, so the screen is taken while the question
    // waits with the comparison already drawn.
    s.keys({Event::character('e'), Event::of(Key::F10), Event::character('s')});
    RECUP(f.prg);
    ASSERT_EQ(grab.shots.size(), 1u);
    EXPECT_EQ(grab.text(0, 6, 2, 12), "PLAN_GER.DBF");
    EXPECT_EQ(grab.text(0, 7, 2, 12), "PLAN_ESP.DBF");
    EXPECT_EQ(grab.text(0, 7, 24, 2), " >") << "the program's records are larger than those to import";
    EXPECT_EQ(grab.text(0, 6, 24, 2), " =");
    EXPECT_EQ(grab.text(0, 6, 47, 1), "=") << "same day";
    EXPECT_EQ(grab.text(0, 13, 2, 65), "O Arquivo Especial de Planilhas a recuperar é menor que o atual !");
    EXPECT_NE(grab.row(0, 17).find("Confirma a recuperação das Planilhas da Unidade E: ?"), std::string::npos)
        << "the plain question: " << grab.row(0, 17);
    EXPECT_EQ(f.pub.TEXTO, " Arquivo eSPECIAL de Planilhas recuperado ! ");
    for (int a = 1; a <= 5; ++a) EXPECT_TRUE(f.db.is_open(a)) << "reopened: area " << a;
    // Back to the three records of the backup, read through the reopened area and not from a stale
    // one.
    EXPECT_EQ(f.db.area(area::PLAN1).record_count(), 3u);
    f.db.close_all();
    // The fourth record is not lost: it is in the .BAK made from the table that was replaced.
    EXPECT_EQ(records_of(f.dir / "PLAN_ESP.BAK", f.clock), 4) << "the replaced pair is kept";
}

TEST(BackupScreens, ADamagedSourceKeepsTheOldPairIntact) {
    BackupSetup s;
    auto& f = s.f;
    make_worksheets(s.medium.path(), f.clock, 1, 1);
    const std::string esp = read_file(s.medium / "PLAN_ESP.DBF");
    // Twenty bytes are missing at the end, which reaches into the table's only record of 267
    // bytes. The header is whole, so the damage shows only when the length is checked against it.
    write_file(s.medium / "PLAN_ESP.DBF", esp.substr(0, esp.size() - 20));
    // The tables are closed for the reading and opened again afterwards. The bytes compared at the
    // end are also taken from closed tables.
    f.db.close_all();
    const std::string ger_before = read_file(f.dir / "PLAN_GER.DBF");
    const std::string esp_before = read_file(f.dir / "PLAN_ESP.DBF");
    ARQUIVOS(f.prg);
    s.keys({Event::character('e'), Event::of(Key::Enter)});
    RECUP(f.prg);
    // The cause takes two rows under the headline.
    EXPECT_EQ(f.pub.TEXTO1, platform::cp850(" PLAN_ESP.DBF da unidade E: está danificado; nada foi recuperado ! "));
    EXPECT_NE(f.pub.TEXTO2.find(platform::cp850("não é uma tabela válida")), std::string::npos) << f.pub.TEXTO2;
    // The cause opens a bracket after "tabela válida", so a closing one in the last row shows that
    // the text was not cut off.
    EXPECT_NE(f.pub.TEXTO3.find(")"), std::string::npos) << "the whole cause: " << f.pub.TEXTO3;
    for (int a = 1; a <= 5; ++a) EXPECT_TRUE(f.db.is_open(a)) << "reopened: area " << a;
    f.db.close_all();
    EXPECT_EQ(read_file(f.dir / "PLAN_GER.DBF"), ger_before);
    EXPECT_EQ(read_file(f.dir / "PLAN_ESP.DBF"), esp_before);
    // The check comes before anything is set aside, so not even a .BAK exists.
    EXPECT_FALSE(fs::exists(f.dir / "PLAN_GER.BAK"));
}

// The wording of the question depends on the general table alone. When only the records table is
// smaller, row 13 warns about it but the question stays plain.
TEST(BackupScreens, ImportQuestionAndWarningsFollowTheFiles) {
    struct Case { const char* what; int headers, records; int days_older; const char* question; bool ger_smaller;
                  bool ger_older; bool esp_smaller; };
    // The program has 2 headers and 3 records, so a count of 1 makes the medium's file smaller,
    // while 2 and 3 give equal sizes.
    const Case cases[] = {
        {"same files", 2, 3, 0, "Confirma a recuperação das Planilhas da Unidade E: ?", false, false, false},
        {"general smaller and older", 1, 3, 3, "Confirma a recuperação das Planilhas MENOR E MAIS ANTIGAS da Unidade E: ?",
         true, true, false},
        {"general older", 2, 3, 1, "Confirma a recuperação das Planilhas MAIS ANTIGAS da Unidade E: ?", false, true,
         false},
        {"records smaller only", 2, 1, 0, "Confirma a recuperação das Planilhas da Unidade E: ?", false, false, true},
    };
    for (const auto& c : cases) {
        BackupSetup s;
        auto& f = s.f;
        make_worksheets(s.medium.path(), f.clock, c.headers, c.records);
        if (c.days_older) {
            // Counted back from the program's own file, so the result does not depend on the day
            // the test runs.
            const auto t = fs::last_write_time(f.dir / "PLAN_GER.DBF") - std::chrono::hours(24 * c.days_older);
            fs::last_write_time(s.medium / "PLAN_GER.DBF", t);
        }
        const std::string ger_before = read_file(f.dir / "PLAN_GER.DBF");
        testing::ScreenGrab grab(f);
        // The answer is no: the test looks at the question and then checks that the old table is
        // untouched.
        s.keys({Event::character('e'), Event::of(Key::F10), Event::character('n')});
        RECUP(f.prg);
        ASSERT_EQ(grab.shots.size(), 1u) << c.what;
        EXPECT_NE(grab.row(0, 17).find(c.question), std::string::npos) << c.what << ": " << grab.row(0, 17);
        // Each comparison works both ways: the warning must appear when its flag is set and must
        // be absent when it is not.
        EXPECT_EQ(grab.row(0, 11).find("menor") != std::string::npos, c.ger_smaller) << c.what;
        EXPECT_EQ(grab.row(0, 12).find("antigo") != std::string::npos, c.ger_older) << c.what;
        EXPECT_EQ(grab.row(0, 13).find("menor") != std::string::npos, c.esp_smaller) << c.what;
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(" Planilhas não recuperadas ! ")) << c.what;
        f.db.close_all();
        EXPECT_EQ(read_file(f.dir / "PLAN_GER.DBF"), ger_before) << c.what;
    }
}

TEST(BackupScreens, EscUnmappedLetterAndMissingFilesChangeNothing) {
    struct Case { const char* what; bool export_screen; std::vector<platform::MemoryBackend::Step> keys; const char* drive;
                  const char* texto; };
    // "antes" is put into TEXTO beforehand, so finding it again proves that no notice was given.
    // An unmapped letter is still stored in DRI_VE, whereas '1' is not taken and leaves "A" in
    // place until Esc ends the screen.
    const Case cases[] = {
        {"Esc at the letter (export)", true, {Event::of(Key::Esc)}, "A", "antes"},
        {"Esc at the letter (import)", false, {Event::of(Key::Esc)}, "A", "antes"},
        {"an unmapped letter", true, {Event::character('q'), Event::of(Key::Enter)}, "Q",
         " A unidade Q: não está definida em UNIDADES.TXT ! "},
        {"no tables on the medium", false, {Event::character('e')}, "E",
         "O Arquivo Geral de Planilhas não esta na Unidade E: "},
        {"export answered Não", true, {Event::character('e'), Event::character('n')}, "E", " Planilhas não copiadas ! "},
        {"a letter that is no letter", true, {Event::character('1'), Event::of(Key::Esc)}, "A", "antes"},
    };
    for (const auto& c : cases) {
        BackupSetup s;
        auto& f = s.f;
        f.pub.TEXTO = "antes";
        for (const auto& k : c.keys) f.backend.script(k);
        if (c.export_screen)
            GERAR(f.prg);
        else
            RECUP(f.prg);
        EXPECT_EQ(f.pub.DRI_VE, c.drive) << c.what;
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(c.texto)) << c.what;
        // Nothing may reach the medium, not even when the letter was valid and only the question
        // was declined.
        EXPECT_TRUE(names_in(s.medium.path()).empty()) << c.what;
        for (int a = 1; a <= 5; ++a) EXPECT_TRUE(f.db.is_open(a)) << c.what << ": area " << a;
    }
}

TEST(BackupScreens, AnExportThatFailsSaysWhy) {
    BackupSetup s;
    auto& f = s.f;
    // Replaces the mapping by one to a directory that does not exist, so the letter is accepted
    // and the copying is what fails.
    write_file(f.dir / "UNIDADES.TXT", "E=" + (s.medium / "nao-existe").string() + "\n");
    // The pressed-button effect of the question takes 0.8 s; then the two notices.
    s.keys({Event::character('e'), Event::character('s'), platform::Pause{1000ms}, Event::of(Key::Enter),
            Event::of(Key::Enter)});
    GERAR(f.prg);
    EXPECT_EQ(f.pub.TEXTO, platform::cp850(" O Arquivo com as Condicoes Especificas NÃO foi copiado ! "));
    // 36 is the length in code page 850, where each accented letter is one byte; what follows in
    // the row is not compared.
    EXPECT_EQ(f.pub.TEXTO2.substr(0, 36), platform::cp850(" arquivo ou diretório não encontrado"));
}

// No keys are scripted, so the refusal has to come before the screen asks for a letter.
TEST(BackupScreens, RefusedOnANetworkFilesystem) {
    for (bool export_screen : {true, false}) {
        testing::StartupFixture f;
        f.probes.network = true;
        if (export_screen)
            GERAR(f.prg);
        else
            RECUP(f.prg);
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(export_screen ? " Não é possível gerar o backup a partir da Rede ! "
                                                              : " Não é possível recuperar o backup a partir da Rede ! "));
    }
}

}  // namespace
}  // namespace trq
