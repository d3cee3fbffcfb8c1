/*
 * Writes the files a start expects to find and reads back what it left, using the program's own
 * layouts and settings routines so that both sides agree on the format. The table makers create an
 * empty file, open it, append records and close it, so the program can open the same files
 * afterwards. The settings pair are inverses: one scrambles the record and adds the end mark, the
 * other removes the mark and unscrambles.
 */
#include "install_dir.h"

#include <algorithm>
#include <cstdio>

#include "indices/index_table.h"
#include "platform/dbf/table.h"
#include "platform/text/strings.h"
#include "shared/publics.h"
#include "shared/work_tables.h"
#include "startup/settings.h"
#include "support/temp_dir.h"
#include "support/index_fields.h"

namespace trq::testing {

namespace fs = std::filesystem;

namespace {

std::string two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

void make_index_table(const fs::path& dir, const platform::Clock& clock, const std::vector<IndexMonth>& months) {
    const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
    const auto file = dir / "TABELASB.DBF";
    platform::Table::create(file, fields, clock);
    platform::Table t = platform::Table::open(file, clock);
    for (const IndexMonth& m : months) {
        t.append_blank();
        t.put_text("MES_C", two(m.month));
        t.put_text("ANO_C", std::to_string(m.year));
        t.put_number("BTN_TRIPCR", m.value);
        // Both series get the same value; the other columns stay as append_blank left them.
        t.put_number("BTN_TR", m.value);
    }
    t.close();
}

void make_event_table(const fs::path& dir, const platform::Clock& clock) {
    platform::Table::create(dir / "DADOSB.DBF", field_specs(kDadosbLayout), clock);
}

void make_delivered_tables(const fs::path& dir, const platform::Clock& clock) {
    std::vector<IndexMonth> months;
    // Values run from 101 in January to 111 in November, so each month differs and a ratio such as
    // 111 / 101 = 1.0990099 can be checked by hand.
    for (int m = 1; m <= 11; ++m) months.push_back({m, 2026, 100.0 + m});
    make_index_table(dir, clock, months);
    make_event_table(dir, clock);
}

void make_worksheets(const fs::path& dir, const platform::Clock& clock, const std::vector<std::string>& numbers) {
    platform::Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), clock);
    platform::Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), clock);
    platform::Table ger = platform::Table::open(dir / "PLAN_GER.DBF", clock);
    platform::Table esp = platform::Table::open(dir / "PLAN_ESP.DBF", clock);
    for (const std::string& n : numbers) {
        ger.append_blank();
        ger.put_text("PLANILHA", n);
        // Must agree with the single PLAN_ESP record appended below for the same number.
        ger.put_number("REGISTROS", 1);
        esp.append_blank();
        esp.put_text("PLANILHA", n);
        esp.put_number("FLS", 1);
        esp.put_text("DT_VENCTO", "05.03.2026");
        esp.put_number("VLR_VENCTO", 100);
    }
    ger.close();
    esp.close();
}

void write_settings_file(const fs::path& dir, char normal, const std::string& name) {
    Publics pub;
    take_settings_defaults(pub);
    pub.NORMAL = std::string(1, normal);
    // A shorter name is filled with blanks to 35 characters; an empty one keeps the default.
    if (!name.empty()) pub.MINDICENN = platform::pad_right(name, 35);
    // The end mark is added after scrambling, so it stands in the file as a plain 0x1A.
    write_file(dir / "TRQ5.CFG", ENCRYPTED(settings_record(pub)) + "\x1A");
}

std::string stored_settings(const fs::path& dir) {
    std::string raw = read_file(dir / "TRQ5.CFG");
    // The mark has to go before unscrambling, as it was never scrambled. The empty test comes
    // first because back() needs a character.
    if (!raw.empty() && raw.back() == '\x1A') raw.pop_back();
    return DECRYPTED(raw);
}

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order; sorting lets tests compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace trq::testing
