// Independent readers agree with our files: python3-dbf and python3-dbfread read every
// row and deletion mark, and Perl's XBase::Index walks our NTX trees in our order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "fixtures.h"
#include "platform/dbf/ntx.h"
#include "platform/text/cp850.h"

namespace trq::platform::testing {
namespace {

using namespace literals;

const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// Output lines of a command run with fixed arguments; fails the test on a non-zero exit.
std::vector<std::string> run(const std::string& command) {
    std::vector<std::string> lines;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "popen " << command;
        return lines;
    }
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << command;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t nl = out.find('\n', at);
        lines.push_back(out.substr(at, nl - at));
        at = nl == std::string::npos ? out.size() : nl + 1;
    }
    return lines;
}

std::string script(const char* name) { return std::string(TRQ_DBF_TEST_DIR) + "/" + name; }

std::vector<std::string> dbf_readers(const std::filesystem::path& file) {
    return run("/usr/bin/python3 '" + script("read_dbf.py") + "' '" + file.string() + "' 2>&1");
}

std::vector<std::string> ntx_walk(const std::filesystem::path& file) {
    return run("/usr/bin/perl '" + script("walk_ntx.pl") + "' '" + file.string() + "' 2>&1");
}

int height_of(const std::filesystem::path& file) {
    const std::string b = read_file(file);
    return read_ntx(std::as_bytes(std::span(b.data(), b.size())), file.string()).height;
}

TEST(IndependentReaders, PythonDbfAndDbfreadReadEveryRowAndMark) {
    struct Row {
        const char* planilha;
        const char* date;
        const char* hist;   // UTF-8 here, CP850 in the table
        double value;
        double fls;
        bool deleted;
        const char* shown;  // the value rounded to 2 places, by hand
    };
    const Row rows[] = {
        {"0012-24", "05.03.2023", "Correção Monet.", 1234.56, 1, false, "1234.56"},
        {"0012-24", "05.04.2023", "Pagamento", -500.005, 2, true, "-500.01"},
        {"0013-24", "31.12.2023", "Honorários", 0, 3, false, "0.00"},
        {"0013-24", "01.01.2024", "Multa ½ açúcar", 999999999999.99, 99999, false, "999999999999.99"},
        {"0014-24", "  .  .    ", "", -0.004, 0, false, "0.00"},
    };
    TempDir dir;
    const auto file = dir / "DADOSB.DBF";
    Table::create(file, dadosb_fields(), kClock);
    {
        Table t = Table::open(file, kClock);
        for (const auto& r : rows) {
            t.append_blank();
            t.put_text("PLANILHA", r.planilha);
            t.put_text("DT_VENCTO", r.date);
            t.put_text("HIST", cp850(r.hist));
            t.put_number("VLR_VENCTO", r.value);
            t.put_number("FLS", r.fls);
            if (r.deleted) t.mark_deleted();
        }
        t.go_to(5);
        t.mark_deleted();
        t.unmark_deleted();
        t.append_blank();   // a record left blank: N fields read as no value
        t.close();
    }
    std::vector<std::string> expected{"dbf codepage cp850"}, live, dead;
    for (const auto& r : rows) {
        const std::string fields = std::string(r.planilha) + "|" + rtrim(r.date) + "|" + r.hist + "|" + r.shown + "|" +
                                   std::to_string(static_cast<int>(r.fls));
        expected.push_back(std::string("dbf ") + (r.deleted ? "D " : "L ") + fields);
        (r.deleted ? dead : live).push_back(std::string("dbfread ") + (r.deleted ? "D " : "L ") + fields);
    }
    expected.push_back("dbf L ||||");
    live.push_back("dbfread L ||||");
    expected.push_back("dbfread encoding cp850");
    expected.insert(expected.end(), live.begin(), live.end());
    expected.insert(expected.end(), dead.begin(), dead.end());
    EXPECT_EQ(dbf_readers(file), expected);
}

TEST(IndependentReaders, XbaseWalksAOnePageTreeInOurOrder) {
    TempDir dir;
    const auto file = dir / "DADOSB.DBF";
    Table::create(file, dadosb_fields(), kClock);
    Table t = Table::open(file, kClock);
    const char* rows[][2] = {{"0012-24", "05.03.2023"}, {"0012-24", "05.04.2023"}, {"0013-24", "31.12.2023"},
                             {"0013-24", "01.01.2024"}, {"0014-24", "  .  .    "}, {"", ""}, {"0012-24", "05.03.2023"}};
    for (const auto& r : rows) {
        t.append_blank();
        t.put_text("PLANILHA", r[0]);
        t.put_text("DT_VENCTO", r[1]);
    }
    t.go_to(2);
    t.mark_deleted();   // marked records stay in the index file, as Clipper keeps them
    ASSERT_TRUE(t.add_order(panven2()));
    t.commit();
    // Keys by hand: the blank record first (blanks sort below digits), the tie 1 then 7.
    const std::vector<std::string> expected{
        "6\t" + std::string(15, ' '), "1\t0012-2420230305", "7\t0012-2420230305", "2\t0012-2420230405",
        "3\t0013-2420231231",         "4\t0013-2420240101", "5\t0014-24        "};
    EXPECT_EQ(ntx_walk(dir / "PANVEN2.NTX"), expected);
    EXPECT_EQ(height_of(dir / "PANVEN2.NTX"), 1);
}

TEST(IndependentReaders, XbaseWalksAMultiLevelTreeInOurOrder) {
    TempDir dir;
    const auto file = dir / "PLAN_ESP.DBF";
    Table::create(file, plan_esp_fields(), kClock);
    Table t = Table::open(file, kClock);
    ASSERT_TRUE(t.add_order(dados2()));   // built empty, then kept up to date record by record
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (std::uint32_t r = 1; r <= 3000; ++r) {
        const int fls = static_cast<int>((r * 7919) % 1000) + 1;   // every FLS three times: ties
        t.append_blank();
        t.put_text("PLANILHA", "0001-24");
        t.put_number("FLS", fls);
        keys.emplace_back("24-0001" + zero_pad(fls, 5), r);
    }
    t.clear_orders();   // the index files reach the disk when the orders close
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected;
    for (const auto& [k, r] : keys) expected.push_back(std::to_string(r) + "\t" + k);
    EXPECT_EQ(ntx_walk(dir / "DADOS2.NTX"), expected);
    EXPECT_EQ(height_of(dir / "DADOS2.NTX"), 3);   // 44 keys a page: two levels hold 2024
    // A fresh build of the same order gives the same walk.
    ASSERT_TRUE(t.add_order(dados2()));
    EXPECT_EQ(ntx_walk(dir / "DADOS2.NTX"), expected);
}

// Commits write the records only; the index files are written once, at close, and then
// agree with the table for Perl's XBase::Index: the cost of a stored record does not grow
// with the index files.
TEST(IndependentReaders, IndexFilesWrittenAtCloseAgreeWithTheTable) {
    TempDir dir;
    const auto file = dir / "PLAN_ESP.DBF";
    Table::create(file, plan_esp_fields(), kClock);
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    {
        Table t = Table::open(file, kClock);
        ASSERT_TRUE(t.add_order(dados2()));
        const std::string built = read_file(dir / "DADOS2.NTX");
        for (std::uint32_t r = 1; r <= 300; ++r) {
            const int fls = static_cast<int>((r * 37) % 100) + 1;
            t.append_blank();
            t.put_text("PLANILHA", r % 2 ? "0001-24" : "0002-23");
            t.put_number("FLS", fls);
            keys.emplace_back((r % 2 ? "24-0001" : "23-0002") + zero_pad(fls, 5), r);
            t.commit();
        }
        t.go_to(7);
        t.put_number("FLS", 99999);   // a key changed in place
        keys[6].first = "24-000199999";
        t.commit();
        EXPECT_EQ(read_file(dir / "DADOS2.NTX"), built) << "no index file written at a commit";
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected;
    for (const auto& [k, r] : keys) expected.push_back(std::to_string(r) + "\t" + k);
    EXPECT_EQ(ntx_walk(dir / "DADOS2.NTX"), expected);
}

}  // namespace
}  // namespace trq::platform::testing
