// A normal print run as the print menu drives it: the report name, the writable test,
// the print with its two answers, and the opening when the print was not abandoned.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/memory_backend.h"
#include "reports/normal_print.h"
#include "shared/report_file.h"
#include "support/temp_dir.h"
#include "worksheet_fixture.h"

namespace trq::reports::testing {

struct NormalRun {
    trq::testing::ProgramFixture f;
    std::function<void()> before_print;   // runs after the writable test

    NormalRun(const std::vector<HeaderSpec>& headers, const std::vector<RecordSpec>& records) {
        std::filesystem::create_directories(f.dir / "temp");
        open_worksheet_tables(f, headers, records);
        auto& v = f.pub;
        v.OP = 1;
        v.OP34 = 1;
        v.OP41 = 2;
        v.LI_NHAS = "74";
        v.MRESP = "A";
        v.MPLANILHA = "0001-26";
        v.DEN_REU = "Devedor";
        v.DEN_ASS = "Assinante";
        v.ASSINANTE = R"(Escrit\'f3rio Modelo)";
    }

    /// The print of `planilha`; `answers` are the letters typed at the questions, then
    /// `after` (an Esc between records, say).
    void run(const std::string& planilha, std::string_view answers = "NN",
             std::optional<platform::Key> after = std::nullopt) {
        auto& v = f.pub;
        v.MPLANILHA = planilha;
        set_report_name(f.prg, worksheet_report_name('A', planilha));
        v.SAI2 = "N";
        TESTE2(f.prg);
        if (before_print) before_print();
        // The answers, a pause between them.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) f.keys({platform::Pause{std::chrono::seconds(2)}});
            f.keys({platform::Event::character(static_cast<unsigned char>(answers[i]))});
        }
        // A key after the answers: the last answer's press effect takes two (its two
        // timed waits end early), the print the third.
        if (after) f.keys({platform::Event::of(*after), platform::Event::of(*after), platform::Event::of(*after)});
        IMPR1D(f.prg);
        f.env.printer.route("prn");
        if (v.SAI2 == "N") ABRE_IMP(f.prg);
    }

    [[nodiscard]] std::filesystem::path path() const { return f.dir / ("temp/A" + f.pub.MPLANILHA + ".RTF"); }
    [[nodiscard]] std::string file() const { return trq::testing::read_file(path()); }
    [[nodiscard]] std::string plain() const {
        return trq::testing::run_command("pandoc -f rtf -t plain --wrap=none '" + path().string() + "' 2>&1");
    }
};

}  // namespace trq::reports::testing
