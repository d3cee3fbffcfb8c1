// A public variable that some routines use as a number and others as an "S"/"N" text
// (the shared go-on flags reuse one name for both).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/text/number.h"

namespace trq {

class Var {
public:
    Var() = default;
    Var(double n) : v_(n) {}                       // NOLINT: assigned like the original's variables
    Var(int n) : v_(static_cast<double>(n)) {}     // NOLINT
    Var(std::string s) : v_(std::move(s)) {}       // NOLINT
    Var(const char* s) : v_(std::string(s)) {}     // NOLINT

    [[nodiscard]] bool is_number() const { return std::holds_alternative<double>(v_); }
    /// The number, or 0 while the variable holds a text.
    [[nodiscard]] double num() const { return is_number() ? std::get<double>(v_) : 0.0; }
    /// The text, or "" while the variable holds a number.
    [[nodiscard]] std::string text() const { return is_number() ? std::string() : std::get<std::string>(v_); }
    friend bool operator==(const Var&, const Var&) = default;

private:
    std::variant<double, std::string> v_{0.0};
};

}  // namespace trq
