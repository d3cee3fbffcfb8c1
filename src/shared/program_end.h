// The end of the program as an outcome a routine hands to the entry routine: thrown
// once the user has been told, it carries whether the orderly shutdown runs (settings
// file written with the clean-exit mark, tables committed and closed) or the program
// ends at once, with the settings file as it was.
//
// It is deliberately not a std::exception: a screen that catches std::exception (or
// platform::UserError) to show a failure and go on cannot take it for one. No routine
// may swallow it with `catch (...)`; only the entry routine catches it. Tables still
// open are closed by their owner on the way out, with what was already done to them.
#pragma once

namespace trq {

class ProgramEnd {
public:
    enum class Shutdown {
        Orderly,     // the caller runs the orderly shutdown, then ends
        Immediate,   // the caller ends without it: the settings file is not written
    };

    explicit ProgramEnd(Shutdown how) : how_(how) {}
    [[nodiscard]] Shutdown shutdown() const { return how_; }
    [[nodiscard]] bool orderly() const { return how_ == Shutdown::Orderly; }

private:
    Shutdown how_;
};

}  // namespace trq
