// How a run of the program ends, as the entry routine MAIN reports it to main(): the
// orderly shutdown, a start-up refusal, or a work table that could not be used.
#pragma once

namespace trq {

enum class RunEnd {
    Orderly,        // FECHA wrote the settings file with the clean-exit mark and closed the tables
    Refused,        // wrong directory, read-only index table or another copy running: nothing written
    TableFailure,   // a work table could not be used: ended at once, settings file as it was
};

/// Thrown once the closing screen is shown, to unwind every routine up to MAIN. It is not
/// a std::exception, so no screen that catches failures to show them can take it for
/// one; no routine may swallow it with `catch (...)`.
class ProgramFinished {
public:
    explicit ProgramFinished(RunEnd how) : how_(how) {}
    [[nodiscard]] RunEnd how() const { return how_; }

private:
    RunEnd how_;
};

/// The process exit status of a run: 0 orderly, 3 refused, 4 table failure.
[[nodiscard]] constexpr int exit_status(RunEnd how) {
    switch (how) {
        case RunEnd::Orderly: return 0;
        case RunEnd::Refused: return 3;
        case RunEnd::TableFailure: return 4;
    }
    return 4;
}

}  // namespace trq
