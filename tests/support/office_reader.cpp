#include "support/office_reader.h"

#include <cctype>

#include "support/temp_dir.h"

namespace trq::testing {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool office_reader_installed() {
    return run_command("command -v soffice >/dev/null && command -v pdfinfo >/dev/null && "
                       "command -v pdftotext >/dev/null && echo yes") == "yes\n";
}

std::map<std::string, PdfReading> read_with_office(const std::vector<fs::path>& files, const fs::path& work) {
    const fs::path out = work / "pdf";
    const fs::path profile = work / "perfil";
    fs::create_directories(out);
    std::string command = "HOME=" + quoted(work) + " timeout 600 soffice -env:UserInstallation=file://" +
                          profile.string() + " --headless --norestore --convert-to pdf --outdir " + quoted(out);
    for (const auto& f : files) command += " " + quoted(f);
    const std::string log = run_command(command + " 2>&1");
    std::map<std::string, PdfReading> readings;
    for (const auto& f : files) {
        PdfReading r;
        r.log = log;
        const fs::path pdf = out / f.filename().replace_extension(".pdf");
        if (fs::exists(pdf)) {
            const std::string info = run_command("pdfinfo " + quoted(pdf) + " 2>&1");
            const auto at = info.find("Pages:");
            if (at != std::string::npos) r.pages = std::stoi(info.substr(at + 6));
            const std::string text = run_command("pdftotext -enc UTF-8 " + quoted(pdf) + " - 2>&1");
            r.text = squeezed(text);
            std::size_t from = 0;
            for (std::size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
                r.page_text.push_back(squeezed(text.substr(from, ff - from)));
            if (from < text.size()) r.page_text.push_back(squeezed(text.substr(from)));
        }
        readings[f.filename().string()] = std::move(r);
    }
    return readings;
}

GroupDepth rtf_group_depth(std::string_view rtf) {
    GroupDepth d;
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth <= 0 && d.closed_at == std::string_view::npos) d.closed_at = i;
        }
    }
    d.end = depth;
    return d;
}

int rtf_pages(std::string_view rtf) {
    int pages = 1;
    for (std::size_t at = rtf.find("\\page"); at != std::string_view::npos; at = rtf.find("\\page", at + 5)) {
        const std::size_t next = at + 5;
        // "\page" and not "\pagebb" or the like: a word ends at a non-letter.
        if (next >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[next]))) ++pages;
    }
    return pages;
}

}  // namespace trq::testing
