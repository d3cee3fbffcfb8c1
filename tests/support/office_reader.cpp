/*
 * Checks RTF reports by having LibreOffice lay them out as PDF and reading the result back with
 * poppler's command-line tools. The check converts the files of all cases in one soffice run, then
 * sets two views of each file side by side: a plain scan of its bytes for groups and page breaks,
 * and the page count and text taken from its PDF. Readings are keyed by bare file name and PDFs by
 * stem, so the files of one call need distinct stems.
 */
#include "support/office_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/temp_dir.h"

namespace trq::testing {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Layout decides where lines wrap, so each run of whitespace becomes one space and leading
// whitespace goes: " a \n b\f" gives "a b ", where one trailing space stays.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool office_reader_installed() {
    return run_command("command -v soffice >/dev/null && command -v pdfinfo >/dev/null && "
                       "command -v pdftotext >/dev/null && echo yes") == "yes\n";
}

std::map<std::string, PdfReading> read_with_office(const std::vector<fs::path>& files, const fs::path& work) {
    const fs::path out = work / "pdf";
    const fs::path profile = work / "perfil";
    fs::create_directories(out);
    // HOME and the profile both lie under the work directory, which keeps the run apart from the
    // user's own LibreOffice settings. The 600 seconds cover all files together.
    std::string command = "HOME=" + quoted(work) + " timeout 600 soffice -env:UserInstallation=file://" +
                          profile.string() + " --headless --norestore --convert-to pdf --outdir " + quoted(out);
    for (const auto& f : files) command += " " + quoted(f);
    const std::string log = run_command(command + " 2>&1");
    std::map<std::string, PdfReading> readings;
    for (const auto& f : files) {
        PdfReading r;
        r.log = log;
        const fs::path pdf = out / f.filename().replace_extension(".pdf");
        if (fs::exists(pdf)) {
            const std::string info = run_command("pdfinfo " + quoted(pdf) + " 2>&1");
            const auto at = info.find("Pages:");
            // 6 is the length of "Pages:"; stoi skips the padding before the number and stops at
            // the line end.
            if (at != std::string::npos) r.pages = std::stoi(info.substr(at + 6));
            const std::string text = run_command("pdftotext -enc UTF-8 " + quoted(pdf) + " - 2>&1");
            r.text = squeezed(text);
            // pdftotext ends each page with a form feed. The split must use the raw text, since
            // squeezing turns form feeds into spaces. "A\f\fB\f" gives "A", "" and "B": a blank
            // page keeps its entry, so index + 1 stays the page number.
            std::size_t from = 0;
            for (std::size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
                r.page_text.push_back(squeezed(text.substr(from, ff - from)));
            if (from < text.size()) r.page_text.push_back(squeezed(text.substr(from)));
        }
        readings[f.filename().string()] = std::move(r);
    }
    return readings;
}

// The first brace that brings the depth to zero sets closed_at: "{a{b}}" gives 5, its last byte,
// while "{a}{b}" gives 2 although it also ends at depth 0.
GroupDepth rtf_group_depth(std::string_view rtf) {
    GroupDepth d;
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Skips the character after a backslash, so the escaped braces \{ and \} don't count as
        // groups.
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth <= 0 && d.closed_at == std::string_view::npos) d.closed_at = i;
        }
    }
    d.end = depth;
    return d;
}

// Breaks separate pages, hence the start at 1: two breaks make three pages.
int rtf_pages(std::string_view rtf) {
    int pages = 1;
    for (std::size_t at = rtf.find("\\page"); at != std::string_view::npos; at = rtf.find("\\page", at + 5)) {
        const std::size_t next = at + 5;
        // "\page" and not "\pagebb" or the like: a word ends at a non-letter.
        if (next >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[next]))) ++pages;
    }
    return pages;
}

void check_office_reading(const std::vector<OfficeCase>& cases, const fs::path& work) {
    ASSERT_TRUE(office_reader_installed()) << "tools/install-deps.sh installs libreoffice-writer-nogui and poppler-utils";
    std::vector<fs::path> files;
    for (const OfficeCase& c : cases) files.push_back(c.file);
    const auto readings = read_with_office(files, work);
    for (const OfficeCase& c : cases) {
        const std::string name = c.file.filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = read_file(c.file);
        const GroupDepth depth = rtf_group_depth(bytes);
        EXPECT_EQ(depth.end, 0);
        EXPECT_EQ(depth.closed_at, bytes.size() - 1) << "the outermost group closes with the last byte";
        const auto high = std::find_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
        EXPECT_EQ(high, bytes.end()) << "a byte of 0x80 or more at " << (high - bytes.begin());
        const PdfReading& r = readings.at(name);
        ASSERT_GT(r.pages, 0) << r.log;
        // A negative count skips both page comparisons, zero compares only with the breaks in the
        // file, and a positive one adds the program's own count.
        if (c.counted_pages >= 0) {
            EXPECT_EQ(r.pages, rtf_pages(bytes)) << "the pages laid out are the pages the report asks for";
        }
        if (c.counted_pages > 0) {
            EXPECT_EQ(r.pages, c.counted_pages) << "the sheets the program counted";
        }
        // Must stop here on a mismatch, because the loop below indexes page_text up to r.pages.
        ASSERT_EQ(static_cast<int>(r.page_text.size()), r.pages);
        if (!c.sheet_label.empty()) {
            for (int page = 1; page <= r.pages; ++page) {
                const std::string& text = r.page_text[static_cast<std::size_t>(page - 1)];
                const std::string wanted = c.sheet_label + " " + std::to_string(page);
                const auto at = text.find(c.sheet_label);
                ASSERT_NE(at, std::string::npos) << "page " << page << ": " << text;
                EXPECT_EQ(text.substr(at, wanted.size()), wanted) << "page " << page;
            }
        }
        // Expected texts need single spaces between words, as r.text is squeezed.
        for (const std::string& t : c.texts) EXPECT_NE(r.text.find(t), std::string::npos) << t;
    }
}

}  // namespace trq::testing
