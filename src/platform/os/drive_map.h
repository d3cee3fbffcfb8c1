// Backup drive letters. The program names the other medium of an export or import by a
// letter; UNIDADES.TXT in the program directory says which directory each letter is:
//     A=/media/usb
//     e = /mnt/pendrive
// one mapping a line, letters in either case, blanks around the parts ignored, empty
// lines and lines starting with '#' or ';' skipped. A letter given twice takes its last
// line. Directories must be absolute; they are kept as written (bytes of this system).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq::platform {

class DriveMap {
public:
    static constexpr const char* kFileName = "UNIDADES.TXT";

    /// The map of a file's text. Lines that say nothing usable are left out and reported.
    [[nodiscard]] static DriveMap parse(std::string_view text);
    /// The map of UNIDADES.TXT in `program_dir` (its name in any case); an empty map when
    /// there is no such file.
    [[nodiscard]] static DriveMap load(const std::filesystem::path& program_dir);

    /// The directory of a letter; nothing when it is not mapped (the caller tells the user).
    [[nodiscard]] std::optional<std::filesystem::path> directory(char letter) const;
    /// One CP850 text per line left out, naming the line and why.
    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }

private:
    void parse_line(std::string_view line, int number);

    std::array<std::optional<std::filesystem::path>, 26> dirs_{};
    std::vector<std::string> problems_;
};

}  // namespace trq::platform
