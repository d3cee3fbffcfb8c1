// The printed index table read by a word processor (LibreOffice, headless): the pages it
// lays out are the pages the table counts, and its text holds the last month and the
// validity line; the file's groups close with its last byte.
#include <gtest/gtest.h>

#include <map>

#include "browse_program.h"
#include "indices/ui/table_print.h"
#include "shared/index_choice.h"
#include "support/office_reader.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using indices::IndexTable;
using platform::Event;
using platform::Key;
using platform::Month;
using testing::BrowseProgram;

// BTN/TR from 01/2000, 300 months (to 12/2024).
IndexTable tr_months(int count) {
    // Row i holds 1 + i/1000, so the indices climb from 1,000 in the first month to 1,299 in the
    // 300th and none is zero.
    IndexTable t = testing::month_range(Month(2000, 1), count);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::BTN_TR, 1.0 + static_cast<double>(i) / 1000.0);
        t[i].set(Col::MENS_TR, 0.1);
    }
    return t;
}

// Two passes: the first prints each variant with a program of its own and collects the files, the
// second checks them after a single call to the reader.
TEST(PrintedTableRead, ThePagesLaidOutAreThePagesTheTableCounts) {
    ASSERT_TRUE(trq::testing::office_reader_installed());
    trq::testing::TempDir folder;
    struct Case {
        const char* name;
        const char* li_nhas;
        int op41;
    };
    // OP41 3 prints with page breaks and 2 without; LI_NHAS "68" is the Letter paper.
    const Case cases[] = {{"tabela_a4.rtf", "74", 3}, {"tabela_carta.rtf", "68", 3}, {"tabela_sem_quebras.rtf", "74", 2}};
    std::map<std::string, int> counted;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        BrowseProgram f;
        f.pub.OP41 = c.op41;
        f.pub.LI_NHAS = c.li_nhas;
        f.pub.DEN_ASS = "Assinante";
        f.pub.ASSINANTE = "Escrit\\'f3rio Modelo";
        f.open_tables(tr_months(300));
        PESQIND(f.prg);
        // The keys are queued before TABAUT3 consumes them: series A, the end of the notice, then
        // Enter twice to keep both proposed months.
        f.keys({Event::character('A'), testing::kNoticeOver, testing::key(Key::Enter), testing::key(Key::Enter)});
        TABAUT3(f.prg);
        ASSERT_EQ(f.pub.SAI2, "N") << c.name;
        // The program lasts one iteration, so its report is copied out under the case's name,
        // which later also finds its reading.
        fs::copy_file(f.report_path(), folder / c.name);
        // MFOLHA is the program's own page count; the 0 stored for the run without breaks is not
        // compared.
        counted[c.name] = c.op41 == 3 ? f.pub.MFOLHA : 0;
        files.push_back(folder / c.name);
    }
    const auto readings = trq::testing::read_with_office(files, folder / "office");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = trq::testing::read_file(folder / c.name);
        const auto depth = trq::testing::rtf_group_depth(bytes);
        EXPECT_EQ(depth.end, 0);
        // The outermost group must close on the last byte, so nothing may follow it.
        EXPECT_EQ(depth.closed_at, bytes.size() - 1);
        const auto& r = readings.at(c.name);
        ASSERT_GT(r.pages, 0) << r.log;
        EXPECT_NE(r.text.find("12/2024"), std::string::npos);
        EXPECT_NE(r.text.find("Fatores de Atualização válidos para 12.2024"), std::string::npos) << r.text.substr(0, 400);
        if (c.op41 == 3) {
            EXPECT_GT(counted[c.name], 3);
            EXPECT_EQ(r.pages, counted[c.name]);
            // A page too long for its paper would spill over and make the laid-out count exceed
            // both the program's and the file's.
            EXPECT_EQ(r.pages, trq::testing::rtf_pages(bytes));
            ASSERT_EQ(static_cast<int>(r.page_text.size()), r.pages);
            for (int page = 1; page <= r.pages; ++page) {
                const std::string& text = r.page_text[static_cast<std::size_t>(page - 1)];
                const auto at = text.find("Folha:");
                ASSERT_NE(at, std::string::npos) << "page " << page;
                // "Folha: " takes 7 characters, so page 3 compares 8.
                EXPECT_EQ(text.substr(at, 7 + std::to_string(page).size()), "Folha: " + std::to_string(page));
            }
        }
    }
}

}  // namespace
}  // namespace trq
