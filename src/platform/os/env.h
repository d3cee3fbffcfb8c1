// What the program asks of its surroundings: its directory, the clock, the operating-
// system probes, the shell launcher, the printer route and the one-copy lock. Routines
// reach them through Program::env; tests put their own launcher and probes in place.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/os/instance_lock.h"
#include "platform/os/launcher.h"
#include "platform/os/printer_route.h"
#include "platform/os/probes.h"
#include "platform/text/clock.h"

namespace trq::platform {

/// Services to use in place of the real ones; a null member gets the real one.
struct EnvServices {
    Launcher* launcher = nullptr;
    SystemProbes* probes = nullptr;
    PrinterRoute* printer = nullptr;
};

struct Env {
    /// The real services (xdg-open, this machine, a printer route over `dir`) except
    /// those given in `services`. Tests that may open a report should pass a recording
    /// launcher, or xdg-open really runs.
    Env(std::filesystem::path dir, Clock& clock, EnvServices services = {});
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    /// The installation directory the program runs in; every table and file lives here.
    std::filesystem::path dir;
    Clock& clock;

private:
    std::unique_ptr<Launcher> own_launcher_;
    std::unique_ptr<SystemProbes> own_probes_;
    std::unique_ptr<PrinterRoute> own_printer_;

public:
    Launcher& launcher;
    SystemProbes& probes;
    PrinterRoute& printer;
    /// Taken by the start-up before it creates or opens anything; held for the run.
    InstanceLock lock;
};

}  // namespace trq::platform
