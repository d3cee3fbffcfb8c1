#include "startup/environment.h"

#include "platform/text/cp850.h"

namespace trq {

namespace {

// A path of this system (UTF-8 bytes, as a rule) as a CP850 text; characters CP850 lacks,
// and bytes that are not UTF-8, become '?'.
std::string screen_text(const std::string& system_bytes) {
    if (auto t = platform::utf8_to_cp850(system_bytes)) return *t;
    std::string out;
    for (char c : system_bytes) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
}

}  // namespace

std::string program_dir_text(const Program& p) {
    std::string dir = screen_text(p.env.dir.lexically_normal().string());
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

void take_directory_names(Program& p) {
    const std::string dir = program_dir_text(p);
    p.pub.UNIDADE.clear();
    const auto first = dir.find_first_not_of('/');
    p.pub.DIR_INST = first == std::string::npos ? std::string() : dir.substr(first);
    p.pub.DIR_NAME = "/" + p.pub.DIR_INST;
}

std::string installation_path_text(const Program& p) {
    if (p.pub.UNIDADE.empty()) return "/" + p.pub.DIR_INST;
    return p.pub.UNIDADE + "\\" + p.pub.DIR_INST;
}

bool on_network_path(const Program& p) { return p.env.probes.is_network_path(p.env.dir); }

}  // namespace trq
