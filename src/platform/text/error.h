// The base of every failure the user is told about. Its message is the Portuguese
// notice text in CP850; the main-menu dispatch catches it, shows it and goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace trq::platform {

class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& notice) : std::runtime_error(notice) {}
};

}  // namespace trq::platform
