/*
 * Computes one record from the public variables and shows the outcome. IND_VENC copies the input
 * out of them, computes against the two index tables, and stores the result back before it looks
 * at the status, so a failed record sets them too. The status then picks the progress line or the
 * notice.
 */
#include "worksheet/ui/ind_venc.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/index_source.h"
#include "worksheet/record_routines.h"

namespace trq {

using namespace platform::literals;

namespace {

// Codes 'Q', 'R', 'S' and 'T' only; lower-case letters do not match.
bool exclusive_code(char code) { return code >= 'Q' && code <= 'T'; }

void failure_screen(Program& p, worksheet::RecordStatus status) {
    p.pub.MENS.clear();
    MENSAGEM(p);
    p.pub.TEXTO = std::string(worksheet::status_notice(status));
    AVISO3(p);
    p.con.clear(2, 0, 22, 79);
    p.con.move_cursor(2, 0);
}

// The correction factor on the record's grid row and the date updated to above the grid.
void progress_screen(Program& p) {
    const auto& v = p.pub;
    // The picture has three places before the point, so a factor of 1000 or more is left off the
    // row.
    if (v.MFATOR < 1000.0) p.con.say(15 + v.N1, 70, platform::picture_text(v.MFATOR, "999.99999"));
    p.con.clear(12, 0, 12, 79);
    // Drawn on every record: the line put together in place, for the date it always holds.
    constexpr std::string_view label = "Atualizado até: "_cp;
    const std::string colors = "r/w" + v.BRILHO;
    std::array<char, 32> line;
    // With a date of 10 characters the text takes 16 + 10 = 26 of the 32 places; a longer one goes
    // through a string instead.
    if (label.size() + v.MDT_ATUALIZ.size() <= line.size()) {
        std::copy(label.begin(), label.end(), line.begin());
        std::copy(v.MDT_ATUALIZ.begin(), v.MDT_ATUALIZ.end(), line.begin() + static_cast<std::ptrdiff_t>(label.size()));
        p.con.say(12, 52, std::string_view(line.data(), label.size() + v.MDT_ATUALIZ.size()), colors);
    } else {
        p.con.say(12, 52, std::string(label) + v.MDT_ATUALIZ, colors);
    }
    COR_MENU(p);
}

}  // namespace

worksheet::RecordStatus IND_VENC(Program& p) {
    const worksheet::RecordInput in = worksheet::record_input(p.pub);
    const worksheet::WorkAreaIndexSource official(p.db, area::TABELAS);
    const worksheet::WorkAreaIndexSource exclusive(p.db, area::EXCL);
    const worksheet::RecordResult r = worksheet::calculate_record(in, official, exclusive);
    worksheet::store_result(p.pub, in, r);
    // Done before the status test, so the caller finds the same area selected after a failure.
    p.db.select(exclusive_code(in.index_code) ? area::EXCL : area::TABELAS);
    if (!r.ok()) {
        failure_screen(p, r.status);
        return r.status;
    }
    progress_screen(p);
    return r.status;
}

}  // namespace trq
