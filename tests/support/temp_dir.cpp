/*
 * Gives a test a directory of its own, with small helpers to read, write and list files and to run
 * shell commands. TempDir throws when it cannot create the directory, while the reading helpers
 * turn a missing file, a missing folder or a failed popen into an empty result. They share no
 * state but the file system.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace trq::testing {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "trq-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so tmpl holds the real path only after this
    // call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the directory's own permissions away, and removal needs them. The ec
    // forms keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> temporaries_in(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".tmp") out.push_back(it->path().filename().string());
    return out;
}

std::vector<std::string> crlf_rows(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(bytes.substr(from, at - from));
    out.push_back(bytes.substr(from));
    return out;
}

std::string run_command(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

}  // namespace trq::testing
