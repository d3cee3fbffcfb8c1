// Every kind of report reached through the menus, printed when an earlier report of the
// same kind is in temp, and stopped before it is complete: left by the user, or its
// file failing as it is written (one write refused, as a full disk would). What was
// in temp stays byte for byte, nothing is left beside it, and nothing is opened.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "install_dir.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// F5, bound on the rig's console so that it acts inside whatever wait state the program
// is in, makes the next write that reaches past 512 bytes into any file fail (EFBIG), as
// a full disk would; the signal of that failure puts the limit back, so only that one
// write fails. The prints below write nothing else that far before their report.
const Step kFailNextWrite = platform::Event::of(platform::Key::F5);

rlimit& saved_limit() {
    static rlimit limit{};
    return limit;
}

extern "C" void limit_reached(int) { ::setrlimit(RLIMIT_FSIZE, &saved_limit()); }

class OneFailingWrite {
public:
    explicit OneFailingWrite(platform::Console& con) {
        ::getrlimit(RLIMIT_FSIZE, &saved_limit());
        struct sigaction act {};
        act.sa_handler = limit_reached;
        ::sigaction(SIGXFSZ, &act, &old_action_);
        con.bind(platform::Key::F5, [] {
            rlimit small = saved_limit();
            small.rlim_cur = 512;
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
    }
    ~OneFailingWrite() {
        ::setrlimit(RLIMIT_FSIZE, &saved_limit());
        ::sigaction(SIGXFSZ, &old_action_, nullptr);
    }
    OneFailingWrite(const OneFailingWrite&) = delete;
    OneFailingWrite& operator=(const OneFailingWrite&) = delete;

private:
    struct sigaction old_action_ {};
};

// The files of temp by name, the calculators' last queries left out (they have a rule of
// their own and are written before the report).
std::map<std::string, std::string> reports_in(const fs::path& temp) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(temp)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".CFG") out[name] = read_file(e.path());
    }
    return out;
}

struct Print {
    const char* what;
    std::vector<std::string> earlier;   // reports of earlier prints in temp
    std::map<std::string, std::string> queries;   // last queries in temp
    std::vector<Step> keys;             // from the menu bar back to it
    std::vector<const char*> shown;     // texts that show the print got that far
};

// From the menu bar: Planilha > Impressão, a kind, a page format, the worksheet picked.
std::vector<Step> worksheet_print(char kind, char format) {
    return {k::ch('P'), k::ch('E'), k::Settle, k::ch(kind), k::Settle, k::ch(format), k::Settle, k::Enter, k::Settle};
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The characters of a text typed one by one, "\r" as Enter.
std::vector<Step> typed(std::string_view text) {
    std::vector<Step> keys;
    for (char c : text) keys.push_back(c == '\r' ? k::Enter : k::ch(c));
    return keys;
}

TEST(ReportsKept, AStoppedPrintOfEveryKindLeavesTheEarlierReport) {
    const Print prints[] = {
        {"normal print, the file failing", {"A0001-26.RTF"}, {},
         worksheet_print('A', 'B') + std::vector<Step>{k::ch('N'), k::Settle, kFailNextWrite, k::ch('N'), k::Settle},
         {" Erro na gravação de A0001-26.RTF: o relatório não será aberto ! "}},
        {"summary print, the file failing", {"B0001-26.RTF"}, {},
         worksheet_print('B', 'B') + std::vector<Step>{kFailNextWrite, k::ch('N'), k::Settle},
         {" Erro na gravação de B0001-26.RTF: o relatório não será aberto ! "}},
        {"current account, Esc at the correction question", {"C0001-26.RTF"}, {},
         worksheet_print('C', 'B') + std::vector<Step>{k::Enter, k::Settle, k::Esc, k::Settle},
         {" Aguarde: Gerando C0001-26.RTF !", "Correção Monet.. (S/N):"}},
        {"index table, Esc at the first month", {"tabA0001.rtf"}, {},
         {k::ch('T'), k::ch('B'), k::ch('C'), k::ch('A'), k::Settle, k::Esc, k::Settle},
         {" Aguarde: Gerando tabA0002.rtf !"}},
        {"Price ledger, the file failing", {"jrsB0001.rtf"},
         {{"PRICE.CFG", "     1000.00       88.85          12   1.0002100\x1A"}},
         std::vector<Step>{k::ch('J'), k::ch('B'), k::Settle} + typed("15012025") +
             std::vector<Step>{k::Settle, kFailNextWrite, k::ch('I'), k::Settle},
         {" Erro na gravação de jrsB0002.rtf: o relatório não será aberto ! "}},
        {"record consultation, normal print, the file failing", {"A0001-26.RTF"}, {},
         {k::ch('P'), k::ch('F'), k::ch('A'), k::Settle, k::Enter, k::Settle, k::ch('E'), k::Settle, k::ch('N'),
          k::Settle, kFailNextWrite, k::ch('N'), k::Settle, k::Esc, k::Settle},
         {" Erro na gravação de A0001-26.RTF: o relatório não será aberto ! "}},
        {"message to the support, the file failing", {"email.eml"}, {},
         {k::ch('U'), k::Settle, kFailNextWrite, k::ch('I'), k::Settle, k::Enter, k::Settle},   // Enter: Continuar
         {" Não foi possível gravar a mensagem EMAIL.EML ! "}},
        {"FGTS losses, the file failing", {"fgts0001.rtf"}, {},
         std::vector<Step>{k::ch('U'), k::ch('K'), k::Settle} + typed("3100000\r100000\r") +
             std::vector<Step>{k::Settle, kFailNextWrite, k::ch('I'), k::Settle},
         {" Aguarde: Gerando fgts0002.rtf !",
          " Erro na gravação de fgts0002.rtf: o relatório não será aberto ! "}},
    };
    for (const Print& print : prints) {
        SCOPED_TRACE(print.what);
        ScratchDir d;
        Rig rig(d.path());
        OneFailingWrite failing(rig.con);
        make_delivered_tables(d.path(), rig.clock);
        make_worksheets(d.path(), rig.clock, {"0001-26"});
        const fs::path temp = d.path() / "temp";
        fs::create_directories(temp);
        for (const std::string& name : print.earlier) write_file(temp / name, "{\\rtf1 " + name + " anterior}}");
        for (const auto& [name, bytes] : print.queries) write_file(temp / name, bytes);
        const auto before = reports_in(temp);
        const auto end = rig.run(std::vector<Step>{k::Settle} + print.keys + std::vector<Step>{k::Esc, k::Esc});
        EXPECT_EQ(end, RunEnd::Orderly) << rig.screen_dump();
        EXPECT_EQ(reports_in(temp), before) << rig.screen_dump();
        EXPECT_TRUE(temporaries_in(temp).empty());
        EXPECT_TRUE(rig.recorder.opened.empty()) << rig.recorder.opened.front();
        for (const char* text : print.shown) EXPECT_TRUE(rig.tape.showed(text)) << text << "\n" << rig.screen_dump();
    }
}

}  // namespace
}  // namespace trq::testing
