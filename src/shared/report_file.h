// The report road every report follows: its file name under `temp`, the writable test,
// the writer that routes printer output into the file and back, and the opening of the
// finished file in the application the desktop associates with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "shared/program.h"

namespace trq {

namespace platform {
class SystemProbes;
}  // namespace platform

/// A report file as `ARQ` (with its folder, relative to the program directory) and `ARQ2`
/// (without "temp\", for the notices) name it.
struct ReportName {
    std::string arq;
    std::string arq2;
};

/// Worksheet reports: "temp\" + letter + the worksheet number as shown + ".RTF"
/// (A normal, B summary, C current account, D summary of one worksheet, E one record);
/// worksheet 0012-25 gives temp\A0012-25.RTF. A second print writes the same file again.
[[nodiscard]] ReportName worksheet_report_name(char letter, std::string_view planilha);

/// Other reports: "temp\" + prefix + the first number 0001-9999 under which `temp` holds
/// no file (any letter case) + "." + extension, so numbers of deleted files are used
/// again; "temp\" + prefix + "." + extension when all 9999 exist.
[[nodiscard]] ReportName numbered_report_name(const std::filesystem::path& program_dir, std::string_view prefix,
                                              std::string_view extension);

/// `ARQ` and `ARQ2` set to a name.
void set_report_name(Program& p, const ReportName& name);

/// Why a report file cannot be written.
enum class WriteRefusal {
    None,            // a new report can be put in its place (the old one untouched)
    NoFolder,        // its folder (`temp`) is missing
    ReadOnly,        // the folder or the file is read-only (owner write bit, immutable, read-only mount)
    HeldOpen,        // an office suite holds it open (".~lock.<name>#" beside it)
    WriteFailed,     // the write itself failed
};

/// Whether a report can be written to `file`: the refusals above, then a try of the
/// writer's temporary beside it (made and removed at once). An old report under that
/// name is never emptied or changed here. Read-only is judged by the probes, not by
/// trying: root may write anywhere.
[[nodiscard]] WriteRefusal prepare_report_file(const platform::SystemProbes& probes, const std::filesystem::path& file);

/// The writable test of `ARQ`: `SAI2` "N" and the notice " Aguarde: Gerando <ARQ2> !"
/// when it could be written; otherwise the message row and a two-line notice tell that
/// the file is open elsewhere, and `SAI2` := "S". Sets `MENS`, `TEXTO`, `TEXTO2`.
void TESTE2(Program& p);

/// Writes one report through the printer route. Construction is the route-in: `MLINHA`
/// and `N` := 0, printer output into a new file beside `ARQ`, row and column 0. close()
/// writes the closing "}}", puts the new file in the place of `ARQ` (replacing an old
/// report at once, whole) and routes back to `DISP_IMP`; the report may then be opened
/// only when the file had no I/O error. A writer destroyed or abandoned before close()
/// routes back too and leaves `SAI2` at "S", so ABRE_IMP never opens a partial report;
/// an I/O error does the same. Both tell the user with a notice, and in both the new
/// file is removed and an old report under the name keeps its bytes.
///
/// The road, as a report writes it:
///     set_report_name(p, numbered_report_name(p.env.dir, "res-", "rtf"));
///     TESTE2(p);                     // or SAI2 := "N" for a report written without it
///     if (p.pub.SAI2 != "N") return;
///     ReportWriter w(p);
///     CONF(p);
///     w.put(++p.pub.MLINHA, 0, "...\\par");
///     if (w.close(++p.pub.MLINHA, 0)) ABRE_IMP(p);
/// `SAI2` is set to "N" before the writer, never after close(): that would undo its verdict.
class ReportWriter {
public:
    explicit ReportWriter(Program& p);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    /// A text at a row and column of the report (see PrinterRoute::put).
    void put(long row, long col, std::string_view text);
    /// "}}" at (row, col), the last bytes of the file, then the route back. True when the
    /// file was written without error; otherwise `SAI2` := "S" and a notice.
    bool close(long row, long col);
    /// The route back of a plain-text or HTML report, which has no closing text; true
    /// when the file was written without error (otherwise as close()).
    bool close_plain();
    /// Stops the report without its closing: route back, `SAI2` := "S", a notice.
    void abandon();
    [[nodiscard]] bool is_open() const { return open_; }

private:
    std::error_code route_back(bool complete);
    void refuse(std::string_view notice);

    Program& p_;
    bool open_ = true;
    bool has_file_ = false;   // the route-in reached a file (not "prn" or an empty name)
    int exceptions_;
};

/// Commits every open table and, when `SAI2` is "N", shows " Aguarde: Abrindo <ARQ> !"
/// (with `/` between its folders, whichever separator ARQ holds) and opens `ARQ` (a file
/// under the program directory, or an address) with its associated application, not
/// waiting for it. Sets `TEXTO`.
void ABRE_IMP(Program& p);

/// The shell's open call: `file` (a name under the program directory or an address)
/// handed to the launcher as an absolute path. Only the default action exists (`verb`
/// none or "open"); window, parameters, directory and show mode have no meaning here.
/// Returns above 32 when the application was started, 2 for a missing file, 31 when no
/// application could be started (the shell's numbers).
int SHELLEXECUTE(Program& p, long window, std::optional<std::string_view> verb, std::string_view file,
                 std::optional<std::string_view> parameters, std::optional<std::string_view> directory, int show);

}  // namespace trq
