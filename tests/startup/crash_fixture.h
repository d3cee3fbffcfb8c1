// The program directory the crash and failure tests start each point from, and the checks
// every point must pass. A write path joins the fault-injection test with a few lines:
//
//     TEST(CrashSafety, MyWritePathIsWholeOrAbsent) {
//         Base base;                                   // or Base base({"0001-26", ...});
//         for_every_crash_point(
//             [&] { base.restore(); },
//             [&] { Working w(base.path()); /* set publics */ armed([&] { MY_ROUTINE(w.rig.prg); }); },
//             [&](std::uint64_t n) {
//                 next_start_works(base.path(), n);
//                 /* the tables hold the state before or after, e.g. with live_of() */
//             });
//     }
//
// for_every_failure_point (support/crash_points.h) takes the same three parts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "install_dir.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "scenario.h"
#include "scratch_dir.h"
#include "shared/table_setup.h"
#include "startup/leftovers.h"
#include "support/crash_points.h"
#include "support/temp_dir.h"

namespace trq::testing {

inline const platform::ManualClock kClock{platform::Date::parse("21.12.2026")};

// A program directory after a first start, with worksheets 0001-26 .. 0003-26 of one
// record each, kept as bytes so that every run starts from the very same files.
class Base {
public:
    explicit Base(const std::vector<std::string>& sheets = {"0001-26", "0002-26", "0003-26"}) {
        make_delivered_tables(dir.path(), kClock);
        make_worksheets(dir.path(), kClock, sheets);
        write_settings_file(dir.path(), 'S');
        EXPECT_EQ(Rig(dir.path()).run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly);
        image = dir_image(dir.path());
    }
    void restore() const {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
        for (const auto& [name, bytes] : image) write_file(dir.path() / name, bytes);
    }
    [[nodiscard]] const std::filesystem::path& path() const { return dir.path(); }

    ScratchDir dir;
    DirImage image;
};

// The publics of a record stored by worksheet::store_record: record `fls` of worksheet
// `number`, with its header when `first`.
inline void fill_record(Publics& v, std::string_view number, int fls, bool first) {
    v.MPLANILHA = std::string(number);
    v.MRESP5 = first ? "S" : "N";
    v.MFLS = fls;
    v.MAUTOR = "Ciclano";
    v.MDATA = v.MDATA2 = v.MDT_ATUALIZ = "21.12.2026";
    v.MDT_VENCTO = v.MINI_COMP = v.MINI_MORA = "10.01.2026";
    v.DESVIO = 0;
    v.MDEV_COMP = v.MDEV_MORA = "N";
    v.MHIST = "Principal";
    v.MVLR_VENCTO = 1234.56;
    v.MVLR_PAGTO = 1300.01;
}

// Live records of a worksheet in a table file, read as the next run would open it.
inline int live_of(const std::filesystem::path& file, std::string_view number) {
    platform::Table t = platform::Table::open(file, kClock);
    int n = 0;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        if (!t.deleted() && platform::trim(t.get_text("PLANILHA")) == number) ++n;
    }
    return n;
}

// What every point must leave: the next start runs to the menu and out again with no
// notice to answer, every table then opens, no temporary of ours outlives it and the
// tables' journal is left cleared.
inline void next_start_works(const std::filesystem::path& dir, std::uint64_t n) {
    Rig rig(dir);
    EXPECT_EQ(rig.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly) << "point " << n << "\n" << rig.screen_dump();
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".DBF") {
            EXPECT_NO_THROW((void)platform::Table::open(e.path(), kClock)) << e.path() << " at " << n;
        }
        EXPECT_FALSE(is_own_temporary(name)) << name << " left at point " << n;
        if (name == platform::kJournalFile) {
            const std::string head = file_bytes(e.path()).substr(0, 32);
            EXPECT_EQ(head.find_first_not_of('\0'), std::string::npos) << "a journal not cleared at point " << n;
        } else {
            EXPECT_NE(e.path().extension(), ".JNL") << name << " left at point " << n;
        }
    }
}

// Exclusive table 1 following the mixed series from 01/2026: four named months at 0,5 %
// from the coefficient 100, and 05/2026 open (its coefficient alone).
inline void append_followed_months(platform::Table& t) {
    double c = 100.0;
    for (int m = 1; m <= 5; ++m) {
        t.append_blank();
        t.put_text("MES_C", platform::zero_pad(m, 2));
        t.put_text("ANO_C", "2026");
        t.put_number("IND_01", c);
        if (m < 5) {
            t.put_number("VAR_01", 0.5);
            t.put_text("DES_01", "IGP-DI/INPC");
        }
        c = platform::round_to(c * 1.005, 4);
    }
}

// The program with its tables open for work, as the menus have it.
struct Working {
    explicit Working(const std::filesystem::path& dir) : rig(dir) { ARQUIVOS(rig.prg); }
    Rig rig;
};

}  // namespace trq::testing
