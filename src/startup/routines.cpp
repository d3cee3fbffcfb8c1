/*
 * Copies the constant routine table into replaceable per-run slots and calls them by the numeric
 * value of Later, with or without a notice when a slot is empty.
 */
#include "startup/routines.h"

#include "platform/text/cp850.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;

namespace {

// An enumerator added without its row also fails here: the unfilled last row is zeroed, so its id
// is 0 instead of its index.
constexpr bool in_order() {
    for (std::size_t i = 0; i < kLaterCount; ++i)
        if (static_cast<std::size_t>(kLaterRoutines[i].id) != i) return false;
    return true;
}
static_assert(in_order(), "kLaterRoutines must list the routines in the order of Later");

// Later::Count is one past the last slot and must not be passed.
std::size_t slot(Later id) { return static_cast<std::size_t>(id); }

}  // namespace

Routines::Routines() {
    for (const LaterEntry& e : kLaterRoutines)
        if (e.routine != nullptr) routines_[slot(e.id)] = e.routine;
}

void Routines::set(Later id, Routine routine) { routines_[slot(id)] = std::move(routine); }

bool Routines::has(Later id) const { return static_cast<bool>(routines_[slot(id)]); }

std::string_view Routines::name(Later id) { return kLaterRoutines[slot(id)].name; }

bool Routines::run(Program& p, Later id) const {
    if (!has(id)) {
        p.pub.TEXTO = " Função não disponível nesta versão ! "_cp;
        AVISO(p);
        return false;
    }
    routines_[slot(id)](p);
    return true;
}

void Routines::run_if_present(Program& p, Later id) const {
    if (has(id)) routines_[slot(id)](p);
}

}  // namespace trq
