/*
 * Settles for each service whether the caller's object or one made and owned here is used.
 */
#include "platform/os/env.h"

namespace trq::platform {

namespace {

// Null means the caller gave one, and nothing is built.
template <typename T, typename Real, typename... Args>
std::unique_ptr<T> unless_given(T* given, Args&&... args) {
    return given ? nullptr : std::make_unique<Real>(std::forward<Args>(args)...);
}

}  // namespace

// Members are initialised in declaration order: dir must precede own_printer_, which is built from
// it, and the owned pointers must precede the references bound to them.
Env::Env(std::filesystem::path program_dir, Clock& c, EnvServices services)
    : dir(std::move(program_dir)),
      clock(c),
      own_launcher_(unless_given<Launcher, SpawnLauncher>(services.launcher)),
      own_probes_(unless_given<SystemProbes, LinuxProbes>(services.probes)),
      own_printer_(unless_given<PrinterRoute, PrinterRoute>(services.printer, dir)),
      launcher(services.launcher ? *services.launcher : *own_launcher_),
      probes(services.probes ? *services.probes : *own_probes_),
      printer(services.printer ? *services.printer : *own_printer_) {}

}  // namespace trq::platform
