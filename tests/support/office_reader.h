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

/// One report for check_office_reading: the file, the pages the program counted for it
/// (0: only its "\page" words count; -1: a report without breaks, whose pages the
/// reader lays out as the text flows), the texts its PDF must hold, and the label before
/// each page's sheet number ("Folha:"; empty when the pages carry none).
struct OfficeCase {
    std::filesystem::path file;
    int counted_pages = 0;
    std::vector<std::string> texts;
    std::string sheet_label;
};

/// Every case converted in one LibreOffice run under `work`, each checked: its groups
/// close with its last byte, it holds no byte of 0x80 or more, the PDF has as many
/// pages as its "\page" words ask for (and as the program counted), each numbered page
/// shows its own number, and the texts are in the PDF. Failures are gtest failures.
void check_office_reading(const std::vector<OfficeCase>& cases, const std::filesystem::path& work);

}  // namespace trq::testing
