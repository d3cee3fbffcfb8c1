// A summary print run for the tests: the worksheet tables with the values a test gives,
// the report file named and tested as the print dispatcher does, the print itself, and
// the report read back row by row.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reports/summary_print.h"
#include "shared/report_file.h"
#include "worksheet_fixture.h"

namespace trq::reports::testing {

struct SummaryRun {
    trq::testing::ProgramFixture f;
    std::string planilha;

    SummaryRun() {
        std::filesystem::create_directories(f.dir / "temp");
        f.pub.DEN_REU = R"(R\'e9u)";
        f.pub.DEN_ASS = "Assinante";
        f.pub.ASSINANTE = R"(Escrit\'f3rio Modelo)";
        f.pub.OP34 = 2;
    }

    /// The dispatcher's steps (name, writable test), then the keys, then IMPRD.
    void print(const HeaderSpec& h, const std::vector<RecordSpec>& records, int op41,
               std::initializer_list<platform::MemoryBackend::Step> keys) {
        open_worksheet_tables(f, {h}, records);
        planilha = h.planilha;
        f.pub.MPLANILHA = h.planilha;
        f.pub.OP41 = op41;
        set_report_name(f.prg, worksheet_report_name('B', h.planilha));
        TESTE2(f.prg);
        f.keys(keys);
        IMPRD(f.prg);
    }

    [[nodiscard]] std::filesystem::path report() const { return f.dir / "temp" / ("B" + planilha + ".RTF"); }
    [[nodiscard]] std::string bytes() const { return trq::testing::read_file(report()); }

    /// The report's rows (the printer route ends each with CR LF).
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> out;
        const std::string b = bytes();
        std::size_t start = 0;
        for (std::size_t at; (at = b.find("\r\n", start)) != std::string::npos; start = at + 2)
            out.push_back(b.substr(start, at - start));
        out.push_back(b.substr(start));
        return out;
    }
};

/// A row as the printer route lays it out: each text at its column, blanks before it.
inline std::string placed(const std::vector<std::pair<int, std::string>>& items) {
    std::string out;
    for (const auto& [col, text] : items) {
        if (out.size() < static_cast<std::size_t>(col)) out.resize(static_cast<std::size_t>(col), ' ');
        out += text;
    }
    return out;
}

/// A Brazilian number ("-1.234,56") as a number of cents, exactly.
inline long long cents(std::string text) {
    std::string digits;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        else if (c >= '0' && c <= '9') digits += c;
    }
    const long long v = digits.empty() ? 0 : std::stoll(digits);
    return negative ? -v : v;
}

/// The pandoc reading of a report: its plain text, with "EXIT=<status>" at the end.
inline std::string pandoc_plain(const std::filesystem::path& file) {
    return trq::testing::run_command("pandoc -f rtf -t plain --wrap=none '" + file.string() + "' 2>&1; echo EXIT=$?");
}

/// The checks every produced report passes: pandoc reads it without error and finds the
/// accented head, and the file holds no byte of 0x80 or more.
inline void expect_readable(const SummaryRun& run) {
    const std::string text = pandoc_plain(run.report());
    EXPECT_NE(text.find("EXIT=0"), std::string::npos) << text;
    EXPECT_NE(text.find("MEMÓRIA DO CÁLCULO"), std::string::npos) << text;
    for (unsigned char c : run.bytes()) ASSERT_LT(c, 0x80) << "a raw byte in the report";
}

}  // namespace trq::reports::testing
