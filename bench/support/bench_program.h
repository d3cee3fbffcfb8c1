// A whole program for the benchmarks, over a scratch directory (in memory when the
// machine has /dev/shm), removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"

namespace trq::bench {

// Joins a manual clock, an in-memory console, tables and environment into one program that a
// benchmark can drive without a terminal. Members are built in declaration order, and each uses
// those above it: dir and clock come first, prg last. The destructor closes the tables before it
// removes the directory.
struct BenchProgram {
    std::filesystem::path dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    platform::Env env;
    Program prg{con, db, pub, env};

    BenchProgram() : dir(make_dir()), env(dir, clock) {}
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;
    ~BenchProgram() {
        db.close_all();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }

    static std::filesystem::path make_dir() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string t = (base / "trq-bench-XXXXXX").string();
        // mkdtemp replaces the six X in place, so t holds the real path afterwards.
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        return t;
    }
};

}  // namespace trq::bench
