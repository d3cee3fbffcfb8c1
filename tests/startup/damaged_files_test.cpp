// Damaged files met by a start: each is told in a notice that names what is wrong, and
// the damaged file is left byte for byte as it was (a settings file is kept beside).
#include <gtest/gtest.h>

#include <functional>

#include "install_dir.h"
#include "platform/dbf/table.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/crash_points.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// Handed to the makers of the tables and worksheets, so the files of each case start from the same
// fixed date whatever day the test runs on.
const platform::ManualClock kClock{platform::Date::parse("21.12.2026")};

// PLAN_ESP.DBF: header of 32 + 25 * 32 + 1 bytes, records of 1 + 266 bytes (0x010B).
constexpr std::size_t kEspHeader = 833, kEspRecord = 267;

// Writes v low byte first, the order in which a DBF header keeps its numbers: 900 (0x0384) becomes
// 84 03 00 00. The string must already hold at + 4 bytes, since nothing here makes it longer.
void set_u32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Changes the bytes of a file in the directory.
void damage(const fs::path& file, const std::function<void(std::string&)>& change) {
    // The change works on the whole file in memory, so it may shorten the file as well as alter
    // bytes; the case cut in the middle of a record does so with resize.
    std::string b = file_bytes(file);
    change(b);
    write_file(file, b);
}

TEST(DamagedFiles, EachIsToldAndLeftAsItWas) {
    struct Case {
        const char* what;
        const char* file;                          // the file damaged (its bytes are checked)
        std::function<void(const fs::path&)> make;
        // Each line is looked for on its own, so a case may list only the part of the notice that
        // sets it apart.
        std::vector<std::string> notice;           // lines shown (UTF-8); empty: no notice
        std::vector<Step> keys;
        RunEnd end;
        const char* kept_as = nullptr;             // where the damaged bytes must be afterwards
    };
    // Takes f into the returned function by value: the std::function made from the lambda in the
    // table is a temporary, and a reference to it would dangle by the time make is called.
    const auto esp = [](const std::function<void(std::string&)>& f) {
        return [f](const fs::path& dir) { damage(dir / "PLAN_ESP.DBF", f); };
    };
    // A failed table ends the run by itself once the notice is answered, so no Esc follows. Where
    // the program goes on to its menu, two more Escs are needed to leave it.
    const std::vector<Step> answer_and_end{k::Settle, k::Enter};
    const std::vector<Step> answer_and_leave{k::Settle, k::Enter, k::Settle, k::Esc, k::Esc};
    const std::vector<Step> leave{k::Settle, k::Esc, k::Esc};
    // Offsets in the DBF header: record count at 4, header length at 8, record length at 10, low
    // byte first. Header length 833 is 0x0341, so 0x50 in the low byte gives 0x0350, or 848.
    // Record length 0x010B becomes 0x010C (268, one above the fields) or 0x0102 (258, nine below).
    // The cut file has 833 + 4 * 267 + 100 = 2001 bytes: four whole records and a piece of the
    // fifth. A count of 4 for five records passes without a word, while a count of 2 is refused.
    const Case cases[] = {
        {"count one above the file", "PLAN_ESP.DBF", esp([](std::string& b) { set_u32(b, 4, 6); }),
         {"Não foi possível abrir o arquivo PLAN_ESP.DBF !",
          "arquivo truncado: o cabeçalho conta 6 registros, o arquivo tem 5"},
         answer_and_end, RunEnd::TableFailure},
        {"count many above the file", "PLAN_ESP.DBF", esp([](std::string& b) { set_u32(b, 4, 900); }),
         {"arquivo truncado: o cabeçalho conta 900 registros, o arquivo tem 5"}, answer_and_end, RunEnd::TableFailure},
        {"count one below the file: an unfinished append, left out", "PLAN_ESP.DBF",
         esp([](std::string& b) { set_u32(b, 4, 4); }), {}, leave, RunEnd::Orderly},
        {"count many below the file", "PLAN_ESP.DBF", esp([](std::string& b) { set_u32(b, 4, 2); }),
         {"Não foi possível abrir o arquivo PLAN_ESP.DBF !", "cabeçalho danificado: conta 2 registros, o arquivo tem 5"},
         answer_and_end, RunEnd::TableFailure},
        {"wrong header length", "PLAN_ESP.DBF", esp([](std::string& b) { b[8] = static_cast<char>(0x50); }),
         {"tamanho do cabeçalho errado: 848 bytes; os campos acabam no byte 833"}, answer_and_end,
         RunEnd::TableFailure},
        {"record length above the fields", "PLAN_ESP.DBF", esp([](std::string& b) { b[10] = static_cast<char>(0x0C); }),
         {"tamanho do registro difere da soma dos campos"}, answer_and_end, RunEnd::TableFailure},
        {"record length below the fields", "PLAN_ESP.DBF", esp([](std::string& b) { b[10] = static_cast<char>(0x02); }),
         {"campo RES_N: campo ultrapassa o fim do registro"}, answer_and_end, RunEnd::TableFailure},
        {"cut in the middle of a record", "PLAN_ESP.DBF",
         esp([](std::string& b) { b.resize(kEspHeader + 4 * kEspRecord + 100); }),
         {"arquivo truncado: o cabeçalho conta 5 registros, o arquivo tem 4"}, answer_and_end, RunEnd::TableFailure},
        {"an index file missing: built again, no word", "PLAN_ESP.DBF",
         [](const fs::path& dir) { fs::remove(dir / "DADOS2.NTX"); }, {}, leave, RunEnd::Orderly},
        {"empty settings file", "TRQ5.CFG", [](const fs::path& dir) { write_file(dir / "TRQ5.CFG", ""); },
         {"O arquivo de configurações TRQ5.CFG está danificado (0 bytes) !",
          "Configurações iniciais em uso; o arquivo foi guardado em TRQ5.CFG.bak"},
         answer_and_leave, RunEnd::Orderly, "TRQ5.CFG.bak"},
        {"settings file of 10 bytes", "TRQ5.CFG", [](const fs::path& dir) { write_file(dir / "TRQ5.CFG", "Credor  Re"); },
         {"O arquivo de configurações TRQ5.CFG está danificado (10 bytes) !"}, answer_and_leave, RunEnd::Orderly,
         "TRQ5.CFG.bak"},
        {"worksheet headers missing beside their records", "PLAN_ESP.DBF",
         [](const fs::path& dir) { fs::remove(dir / "PLAN_GER.DBF"); },
         {"Encontrados registros sem cabeçalho no arquivo PLAN_ESP.DBF !",
          "Planilhas 0001-26, 0002-26, 0003-26, 0004-26, 0005-26",
          "Foram mantidos; esses números não serão usados em Planilhas novas."},
         answer_and_leave, RunEnd::Orderly},
    };
    for (const auto& c : cases) {
        ScratchDir d;
        make_delivered_tables(d.path(), kClock);
        make_worksheets(d.path(), kClock, {"0001-26", "0002-26", "0003-26", "0004-26", "0005-26"});
        write_settings_file(d.path(), 'S');
        // Comes after all the makers, because the changes need the sound files in place to alter,
        // replace or remove.
        c.make(d.path());
        // Taken between the damage and the run, so the comparison at the end is with the damaged
        // bytes and not with the sound file.
        const std::string before = file_bytes(d.path() / c.file);
        Rig rig(d.path());
        const auto end = rig.run(c.keys);
        EXPECT_EQ(end, c.end) << c.what << "\n" << rig.screen_dump();
        // Searches what was shown during the run, since the notice has been answered and is gone
        // from the screen by the end.
        for (const auto& line : c.notice) EXPECT_TRUE(rig.tape.showed(line)) << c.what << ": " << line << "\n" << rig.screen_dump();
        // For a settings case the bytes are looked for in the .bak file, because an orderly end
        // stores the settings again under TRQ5.CFG.
        EXPECT_EQ(file_bytes(d.path() / (c.kept_as ? c.kept_as : c.file)), before) << c.what;
    }
}

}  // namespace
}  // namespace trq::testing
