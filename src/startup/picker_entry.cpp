#include "startup/picker_entry.h"

#include "platform/console/console.h"
#include "startup/hot_keys.h"
#include "worksheet/picker.h"

namespace trq {

void pick_worksheet(Program& p) {
    const bool bound = p.con.is_bound(platform::Key::F2);
    if (!bound) p.con.bind(platform::Key::F2, [&p] { HORA_DIA(p); });
    try {
        LEVANT3(p);
    } catch (...) {
        if (!bound) p.con.unbind(platform::Key::F2);
        throw;
    }
    if (!bound) p.con.unbind(platform::Key::F2);
}

}  // namespace trq
