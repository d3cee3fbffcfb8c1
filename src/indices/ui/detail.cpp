#include "indices/ui/detail.h"

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq::indices::detail {

platform::Table& index_area(Program& p) {
    p.db.select(area::TABELAS);
    return p.db.current();
}

void show_refusal(Program& p, const Refusal& r) {
    p.pub.TEXTO = r.line1;
    p.pub.TEXTO2 = r.line2;
    MENS4(p);
}

TableChange change_index_table(Program& p, std::span<const Col> columns, const std::function<void(IndexTable&)>& change) {
    platform::Table& t = index_area(p);
    IndexFile file = IndexFile::read(t, columns);
    change(file.rows);
    if (file.pending_months() == 0) return TableChange::Unchanged;
    platform::Transaction rebuild(p.db);
    if (auto refused = file.write(t)) {
        show_refusal(p, *refused);
        return TableChange::Refused;
    }
    rebuild.commit();
    return TableChange::Written;
}

void timed_notice(Program& p, std::string_view text) {
    p.pub.TEXTO = std::string(text);
    AVISO(p);
}

std::string flag_text(bool on) { return on ? "S" : "N"; }

bool yes_no_answer(const platform::FieldValue& v) {
    return v.text.empty() || v.text == "S" || v.text == "N" || v.text == " ";
}

void say_centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

}  // namespace trq::indices::detail
