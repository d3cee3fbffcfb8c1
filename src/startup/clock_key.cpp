/*
 * Lends F2 to the clock page for the length of one browse call and gives it back on return or on
 * an exception.
 */
#include "startup/clock_key.h"

#include "exclusive/ui/exclusive_routines.h"
#include "indices/ui/browse.h"
#include "platform/console/console.h"
#include "startup/hot_keys.h"

namespace trq {

void with_clock_key(Program& p, void (*routine)(Program&)) {
    // Noted before binding, so that a nested call leaves F2 bound for the outer one.
    const bool bound = p.con.is_bound(platform::Key::F2);
    if (!bound) p.con.bind(platform::Key::F2, [&p] { HORA_DIA(p); });
    try {
        routine(p);
    } catch (...) {
        if (!bound) p.con.unbind(platform::Key::F2);
        throw;
    }
    if (!bound) p.con.unbind(platform::Key::F2);
}

void browse_indices(Program& p) { with_clock_key(p, INDICES); }

void browse_exclusive(Program& p) { with_clock_key(p, TABELAS); }

}  // namespace trq
