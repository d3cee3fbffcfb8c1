// Entry point: the real Program (the terminal console, the work areas, the public
// variables, the environment of the current directory) handed to MAIN, and the way the
// run ended turned into the process's exit status.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/console/terminal_console.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "platform/os/write_faults.h"
#include "shared/program.h"
#include "shared/publics.h"
#include "startup/startup.h"

namespace {

using namespace trq;

int run(platform::Clock& clock, const std::filesystem::path& dir) {
    auto terminal = platform::make_terminal_console(clock);
    platform::Tables db(clock);
    Publics pub;
    platform::Env env(dir, clock);
    Program p{terminal->console(), db, pub, env};
    return exit_status(MAIN(p));
}

}  // namespace

int main() {
    // End-to-end tests stop the program at a chosen write to kill it there; unset, nothing.
    platform::faults::arm_from_environment();
    platform::SystemClock clock;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) {
        std::fprintf(stderr, "trq: o diretório atual não pode ser lido: %s\n", ec.message().c_str());
        return 1;
    }
    try {
        // The terminal is restored when run() unwinds, before anything is printed here.
        return run(clock, dir);
    } catch (const platform::TerminalError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Erro inesperado: memória insuficiente.\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro inesperado: %s\n", e.what());
        return 2;
    }
}
