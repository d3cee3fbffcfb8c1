/*
 * Checks how the settings record is scrambled, stored, read back and turned into report texts. The
 * tests put bytes on disk or values in pub, call read_settings, write_settings, GRAVA or SET_DIV,
 * and then compare pub and the file. The helpers scramble, unscramble and default_record restate
 * the format here, so that an error made alike in ENCRYPTED and DECRYPTED still shows. File tests
 * work in the directory of a ProgramFixture, and the round trip uses two of them so that values
 * travel through the file alone.
 */
#include "startup/settings.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/console/event.h"
#include "platform/text/cp850.h"
#include "scenario.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramFixture;
using testing::read_file;
using testing::write_file;

// Unscrambles a file's record the way the format defines it, independently of the code:
// the byte at 1-based position i is (c - 0x5B - i) mod 256.
std::string unscramble(const std::string& bytes) {
    std::string out;
    // Adding 512 keeps the difference from going below zero up to position 421, well past the 140
    // of a record. Byte 0x13 at position 106 gives 19 + 512 - 91 - 106 = 334, and 334 mod 256 =
    // 78, an 'N'.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out += static_cast<char>((static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) + 256 * 2 - 0x5B - (i + 1)) % 256);
    return out;
}

// The inverse of unscramble, with the position again counted from 1. It covers the record only:
// the 0x1A end mark is stored plain, so callers append it afterwards.
std::string scramble(const std::string& plain) {
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i)
        out += static_cast<char>((static_cast<unsigned char>(plain[i]) + 0x5B + (i + 1)) % 256);
    return out;
}

// The record of a first run, field by field from the format's table, with the mark "N".
std::string default_record(char normal) {
    // The widths must add up to 140. Six labels of 9 fill positions 1 to 54, the two blank runs
    // after the "N" fill 56 to 90 and 91 to 100, and `normal` lands at 106. A field of another
    // width would shift the ones behind it and change their scrambled bytes too.
    return std::string("Assinante") + "Credor   " + "Devedor  " + "Comarca  " + "Vara     " + "Autos    " + "N" +
           std::string(35, ' ') + std::string(10, ' ') + "A" + "68" + "0" + "0" + normal + "FIM" + "0000-00" + "C" +
           "SSS" + "SSSSS" + std::string(10, ' ') + "SS" + "NN" + "N";
}

std::filesystem::path cfg(const ProgramFixture& f) { return f.dir / "TRQ5.CFG"; }

TEST(SettingsScrambling, AddsKeyAndPositionModulo256) {
    struct Case { std::string plain; std::string scrambled; };
    // The zero byte needs the count constructor, since a string built from the literal "\0" would
    // be empty.
    const Case cases[] = {
        {"AB", "\x9D\x9F"},                 // 65+91+1, 66+91+2
        {"\xFF", "\x5B"},                   // 255+91+1 = 347 = 256+91
        {"AA", "\x9D\x9E"},                 // the same letter differs by position
        {std::string(1, '\0'), "\x5C"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ENCRYPTED(c.plain), c.scrambled) << c.plain;
        EXPECT_EQ(DECRYPTED(c.scrambled), c.plain) << c.plain;
    }
    // Every byte at every position of a record comes back.
    for (int b = 0; b < 256; ++b) {
        // 140 is the length of a record without its end mark. The highest sum is 255 + 91 + 140 =
        // 486, which wraps once to 230.
        std::string plain(140, static_cast<char>(b));
        EXPECT_EQ(DECRYPTED(ENCRYPTED(plain)), plain) << b;
        EXPECT_EQ(ENCRYPTED(plain), scramble(plain)) << b;
    }
}

TEST(SettingsFile, FirstStartTakesDefaultsAndWritesThemWithTheRunningMark) {
    ProgramFixture f;
    // These values differ from the defaults expected below, so the checks pass only if
    // read_settings assigns the fields even without a file.
    f.pub.VARIA[1] = "";
    f.pub.LI_NHAS = "";
    f.pub.TX_SELIC = " ";
    read_settings(f.prg);
    EXPECT_EQ(f.pub.NORMAL, "S") << "no unclean-exit notice after a first start";
    EXPECT_EQ(f.pub.VARIA[1], "Assinante");
    EXPECT_EQ(f.pub.VARIA[7], "Assinante");
    EXPECT_EQ(f.pub.LI_NHAS, "68");
    EXPECT_EQ(f.pub.TX_SELIC, "C");
    EXPECT_EQ(f.pub.BRILHO, "+*");
    EXPECT_FALSE(std::filesystem::exists(cfg(f))) << "reading writes nothing";

    // GRAVA changes the mark in memory as well as on disk: NORMAL was "S" after the read and is
    // "N" from here on, so a run that stops without a clean write leaves "N" in the file.
    GRAVA(f.prg);
    const std::string bytes = read_file(cfg(f));
    // 140 bytes of record and the end mark.
    ASSERT_EQ(bytes.size(), 141u);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(unscramble(bytes.substr(0, 140)), default_record('N'));
    EXPECT_EQ(bytes[105], '\x13') << "'N' at 106: 78 + 91 + 106 = 275 = 0x113";
    EXPECT_EQ(f.pub.NORMAL, "N");
}

TEST(SettingsFile, RoundTripKeepsEveryFieldButTheDotsOfLabelsOneToFour) {
    ProgramFixture f;
    auto& v = f.pub;
    v.VARIA[1] = "Eng.     ";
    v.VARIA[2] = "Reqte.   ";
    v.VARIA[3] = "Recldo.  ";
    v.VARIA[4] = "Cidade";                  // short: padded
    v.VARIA[5] = "Ref.1    ";               // 5 and 6 keep their dots
    v.VARIA[6] = "Ref.2 muito longo";       // long: cut to 9
    v.MINDICENN = "Jo\xC6o da Silva";       // João, CP850
    v.settings_reserved_91 = "reservado1";
    v.settings_reserved_126 = "0123456789";
    v.DRI_VE = "E";
    v.LI_NHAS = "74";
    v.PA_REDE = "1";
    v.COR_FUNDO = "1";
    v.MPOSI = "2025-12";
    v.TX_SELIC = "S";
    v.EXP_0687 = "N";
    v.EXP2_0289 = "S";
    v.TRXINPC = "S";
    // ExitMark::Clean is what makes NORMAL come back as "S" below; ExitMark::Running would store
    // "N".
    ASSERT_TRUE(write_settings(f.prg, ExitMark::Clean));

    ProgramFixture g;
    std::filesystem::copy_file(cfg(f), cfg(g));
    read_settings(g.prg);
    const auto& w = g.pub;
    struct Case { const std::string& got; std::string expected; };
    // VARIA[7] is not set above: it comes back as a copy of label 1, with the dot already gone.
    // MINDICENN is padded to its 35 positions, 13 characters and 22 blanks. EXP_0189, EXP2_0687
    // and MINDICENA are not set by this test either and show that untouched flags survive.
    const Case cases[] = {
        {w.VARIA[1], "Eng      "}, {w.VARIA[2], "Reqte    "}, {w.VARIA[3], "Recldo   "}, {w.VARIA[4], "Cidade   "},
        {w.VARIA[5], "Ref.1    "}, {w.VARIA[6], "Ref.2 mui"}, {w.VARIA[7], "Eng      "},
        {w.MINDICENN, "Jo\xC6o da Silva" + std::string(22, ' ')},
        {w.settings_reserved_91, "reservado1"}, {w.settings_reserved_126, "0123456789"},
        {w.DRI_VE, "E"}, {w.LI_NHAS, "74"}, {w.PA_REDE, "1"}, {w.COR_FUNDO, "1"}, {w.NORMAL, "S"},
        {w.MPOSI, "2025-12"}, {w.TX_SELIC, "S"}, {w.EXP_0687, "N"}, {w.EXP_0189, "S"}, {w.EXP2_0289, "S"},
        {w.EXP2_0687, "N"}, {w.TRXINPC, "S"}, {w.MINDICENA, "N"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(w.BRILHO, "") << "plain screen for COR_FUNDO 1";
    // The labels in memory were normalised by the write too.
    EXPECT_EQ(v.VARIA[2], "Reqte    ");
}

// A file that is not of the record's size is damaged: its cut values are not taken (they
// would be saved back at exit), the defaults are; the file itself stays as it was until
// the start-up keeps it aside.
TEST(SettingsFile, OnlyAWholeRecordIsReadAndADamagedFileGivesTheDefaults) {
    struct Case {
        const char* what;
        std::string plain;
        bool end_mark;
        bool damaged;
        std::string varia2, normal;
    };
    // The mark 'N' tells the two outcomes apart: a record that was read gives NORMAL "N", while
    // the defaults give "S". The second label does the same in other_labels, where offset 9 is
    // position 10, the start of label 2.
    const std::string full = default_record('N');
    std::string other_labels = full;
    other_labels.replace(9, 9, "Reqte    ");
    const Case cases[] = {
        {"empty file", "", false, true, "Credor   ", "S"},
        {"ten bytes", "Advogado A", false, true, "Credor   ", "S"},
        {"cut inside label 2", "Advogado Au", true, true, "Credor   ", "S"},
        {"cut after position 103", full.substr(0, 103), true, true, "Credor   ", "S"},
        {"longer than a record", full + "lixo lixo lixo", true, true, "Credor   ", "S"},
        {"whole, no end mark", other_labels, false, false, "Reqte    ", "N"},
        {"whole, with its end mark", other_labels, true, false, "Reqte    ", "N"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        // The end mark is optional for a whole record but counts towards the file size. "Advogado
        // Au" makes 11 bytes and the mark a twelfth, and 12 is the size the read must report.
        const std::string bytes = scramble(c.plain) + (c.end_mark ? "\x1A" : "");
        write_file(cfg(f), bytes);
        const SettingsRead read = read_settings(f.prg);
        EXPECT_EQ(read.damaged, c.damaged) << c.what;
        if (c.damaged) {
            EXPECT_EQ(read.size, bytes.size()) << c.what;
        }
        EXPECT_EQ(f.pub.VARIA[2], c.varia2) << c.what;
        EXPECT_EQ(f.pub.NORMAL, c.normal) << c.what;
        // The name field keeps its full width on either path, so a later write still lines up.
        EXPECT_EQ(f.pub.MINDICENN.size(), 35u) << c.what;
        EXPECT_EQ(read_file(cfg(f)), bytes) << c.what << ": reading changes nothing";
    }
}

TEST(SettingsFile, ADamagedFileIsKeptBesideAndTold) {
    ProgramFixture f;
    write_file(cfg(f), "0123456789");
    const SettingsRead read = read_settings(f.prg);
    // The key is queued before the call because the notice waits for one.
    f.keys({platform::Event::of(platform::Key::Enter)});
    keep_damaged_settings(f.prg, read);
    EXPECT_EQ(f.pub.TEXTO, trq::testing::cp(" O arquivo de configurações TRQ5.CFG está danificado (10 bytes) ! "));
    EXPECT_EQ(f.pub.TEXTO2, trq::testing::cp(" Configurações iniciais em uso; o arquivo foi guardado em TRQ5.CFG.bak "));
    // The damaged file is moved, not copied: its old name is free again and its bytes are
    // unchanged under the new one.
    EXPECT_FALSE(std::filesystem::exists(cfg(f)));
    EXPECT_EQ(read_file(f.dir / "TRQ5.CFG.bak"), "0123456789");
}

TEST(SettingsFile, AFileOfAnotherKeyReadsAsGarbageThatTheFlagsNormalise) {
    ProgramFixture f;
    std::string other;
    const std::string plain = default_record('S');
    // The file has the right size, so it is accepted as a whole record, but it was written with
    // 0x11 in place of 0x5B. Each character therefore reads 74 too low: 'S' (83) becomes 9 and 'N'
    // (78) becomes 4. Only SET_DIV turns such flags back into permitted values.
    for (std::size_t i = 0; i < plain.size(); ++i)
        other += static_cast<char>((static_cast<unsigned char>(plain[i]) + 0x11 + (i + 1)) % 256);
    write_file(cfg(f), other + "\x1A");
    read_settings(f.prg);
    SET_DIV(f.prg);
    for (const std::string* flag : {&f.pub.EXP_0687, &f.pub.EXP2_0291, &f.pub.TRXINPC})
        EXPECT_TRUE(*flag == "S" || *flag == "N") << *flag;
    EXPECT_TRUE(f.pub.TX_SELIC == "S" || f.pub.TX_SELIC == "C");
}

// Files larger than the limit cannot be written by this process (EFBIG, SIGXFSZ ignored).
class FileSizeLimit {
public:
    // Saves the old limit and handler, then ignores the signal before lowering the limit. The
    // default action of SIGXFSZ ends the process; with it ignored, a write past the limit fails
    // with EFBIG, which the code under test can report. Only the soft limit is changed, so the
    // destructor can raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // Undoes the constructor in reverse, so the signal stays ignored until the old limit is back.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    // A copy would restore the process-wide limit and handler a second time, possibly in the
    // middle of another object's scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST(SettingsFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    ProgramFixture f;
    const std::string old = scramble(default_record('S')) + "\x1A";
    write_file(cfg(f), old);
    f.pub.VARIA[1] = "Perito   ";
    f.keys({Event::of(Key::Enter)});
    bool written = true;
    {
        // 64 bytes is less than the 141 of a settings file, so the write cannot complete. The
        // block ends the limit before the checks, which may themselves write to a log file.
        FileSizeLimit limit(64);
        written = write_settings(f.prg, ExitMark::Running);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(cfg(f)), old) << "the old settings stay whole";
    int files = 0;
    // Counts whatever is in the directory, so a leftover temporary file is noticed under any name.
    for (const auto& e : std::filesystem::directory_iterator(f.dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file left behind";
    EXPECT_EQ(f.pub.TEXTO, platform::cp850(" Não foi possível gravar as configurações em TRQ5.CFG ! "));
    EXPECT_EQ(f.pub.TEXTO2, " (tamanho de arquivo acima do limite) ");
    EXPECT_EQ(f.pub.SEGUIR.num(), 1) << "the notice waited for Continuar";
}

TEST(SetDiv, ReportLabelsFlagsAndCaptions) {
    struct Case {
        const char* title; const char* defendant;
        const char* exp_0687; const char* exp_0590; const char* exp2_0687; const char* exp2_0189; const char* selic;
        const char* den_ass; const char* den_reu; const char* flag_0687; const char* xx; const char* mindice18;
        const char* xy; const char* tx_selic;
    };
    // Labels lose their trailing blanks, gain accents as RTF escapes, and have braces and
    // backslashes escaped. Only a capital "S" counts as yes: " ", "x" and "s" do not. In the last
    // row EXP_0590 alone is enough for " com Expurgos" and the matching MINDICE18, and in the
    // second EXP2_0687 switches XY.
    const Case cases[] = {
        {"Usuario  ", "Reu      ", "S", "S", "N", "N", "S", R"(Usu\'e1rio)", R"(R\'e9u)", "S", " com Expurgos",
         "POUP. c/EXP.", " permite expurgos do IPC", "S"},
        {"Usuaria  ", "Mutuario ", " ", "x", "S", "N", "C", R"(Usu\'e1ria)", R"(Mutu\'e1rio)", "N", " sem Expurgos",
         "POUPANCA    ", " com expurgos do IPC", "C"},
        {"Tecnico  ", "Devedor  ", "N", "N", "N", "S", "", R"(T\'e9cnico)", "Devedor", "N", " sem Expurgos",
         "POUPANCA    ", " permite expurgos do IPC", "C"},
        {"Tecnica  ", "Reqdo    ", "s", "N", "n", "N", "x", R"(T\'e9cnica)", "Reqdo", "N", " sem Expurgos",
         "POUPANCA    ", " permite expurgos do IPC", "C"},
        {"Ad{v}\\  ", "Reu", "N", "S", "N", "N", "S", R"(Ad\{v\}\\)", R"(R\'e9u)", "N", " com Expurgos",
         "POUP. c/EXP.", " permite expurgos do IPC", "S"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        auto& v = f.pub;
        // INF_IND has to come first: it sets MINDICE18 back to the plain POUPANCA name and would
        // wipe out the caption that SET_DIV chooses.
        INF_IND(f.prg);
        v.VARIA[1] = c.title;
        v.VARIA[3] = c.defendant;
        // Starts the twelve flags from "N", so that the four set from the case are the only ones
        // that can change the captions.
        for (std::string* flag : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0291, &v.EXP_0490, &v.EXP_0590, &v.EXP2_0687,
                                  &v.EXP2_0189, &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291})
            *flag = "N";
        v.EXP_0687 = c.exp_0687;
        v.EXP_0590 = c.exp_0590;
        v.EXP2_0687 = c.exp2_0687;
        v.EXP2_0189 = c.exp2_0189;
        v.TX_SELIC = c.selic;
        SET_DIV(f.prg);
        EXPECT_EQ(v.DEN_ASS, c.den_ass) << c.title;
        EXPECT_EQ(v.DEN_REU, c.den_reu) << c.defendant;
        EXPECT_EQ(v.EXP_0687, c.flag_0687) << c.exp_0687;
        EXPECT_EQ(v.XX, c.xx) << c.title;
        EXPECT_EQ(v.MINDICE18, c.mindice18) << c.title;
        EXPECT_EQ(v.XY, c.xy) << c.title << ": EXP2_0189 does not count";
        EXPECT_EQ(v.TX_SELIC, c.tx_selic) << c.selic;
    }
}

TEST(InfInd, DisplayNamesOfTheOfficialSeries) {
    ProgramFixture f;
    // Filled with other texts first, to show that INF_IND overwrites the series names but leaves
    // NOM_IND2 alone.
    f.pub.MINDICEN1 = "x";
    f.pub.MINDICE16 = "IGP-DI (tabela)";
    f.pub.MINDICE18 = "POUP. c/EXP.";
    f.pub.NOM_IND2 = "MINHA TABELA ";
    INF_IND(f.prg);
    struct Case { const std::string& got; const char* expected; };
    // The trailing blanks are part of the names: the first three here are 11 characters wide, the
    // next three 12.
    const Case cases[] = {
        {f.pub.MINDICEN1, "BTN/TR     "}, {f.pub.MINDICEN9, "ICV/DIEESE "}, {f.pub.MINDICE11, "TRABALHISTA"},
        {f.pub.MINDICE16, "PREVIDENC.  "}, {f.pub.MINDICE18, "POUPANCA    "}, {f.pub.MINDICE23, "MED-IGP/INPC"},
        {f.pub.NOM_IND2, "MINHA TABELA "},   // the exclusive tables are named by their own routine
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace trq
