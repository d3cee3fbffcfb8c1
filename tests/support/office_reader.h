// Reports read as a word processor lays them out: LibreOffice headless converts RTF files
// to PDF (several in one run, with a profile of its own so parallel runs never share
// one), pdfinfo gives the pages and pdftotext the text of each.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trq::testing {

struct PdfReading {
    int pages = 0;          // 0: no PDF came out
    std::string text;       // pdftotext, blanks run together into one
    std::vector<std::string> page_text;   // the same, page by page
    std::string log;        // what the conversion said, for a failure message
};

/// Converts `files` into PDFs under `work` in one LibreOffice run; the reading of each,
/// by its file name.
[[nodiscard]] std::map<std::string, PdfReading> read_with_office(const std::vector<std::filesystem::path>& files,
                                                                 const std::filesystem::path& work);

/// True when soffice, pdfinfo and pdftotext are installed.
[[nodiscard]] bool office_reader_installed();

/// The group depth of an RTF text at its end ("{" opens, "}" closes, the byte after a
/// backslash counts as text), and where the outermost group first closed (the offset of
/// its "}"; npos when it never did). A sound file closes it with its last byte.
struct GroupDepth {
    int end = 0;
    std::size_t closed_at = std::string_view::npos;
};
[[nodiscard]] GroupDepth rtf_group_depth(std::string_view rtf);

/// The pages an RTF report asks for: one more than its "\page" words.
[[nodiscard]] int rtf_pages(std::string_view rtf);

}  // namespace trq::testing
