// A fresh temporary directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trq::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Whole content of a file as bytes ("" when missing).
[[nodiscard]] std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& bytes);

/// The rows of a report file, split at its CR LF line ends (the last row is what follows
/// the last one, "" when the file ends with it).
[[nodiscard]] std::vector<std::string> crlf_rows(const std::string& bytes);

/// Names of the whole-file writer's temporaries (".tmp") in a folder, none when it is
/// missing: after a write that ended, finished or not, there must be none.
[[nodiscard]] std::vector<std::string> temporaries_in(const std::filesystem::path& folder);

/// Runs a command through the shell and returns what it wrote on its standard output.
[[nodiscard]] std::string run_command(const std::string& command);

}  // namespace trq::testing
