/*
 * Moves the program's options between the public variables and a fixed-width scrambled record on
 * disk. One field table drives both directions, so reading and writing agree on the positions.
 * read_settings fills the variables from the file or from the defaults, SET_DIV normalises the
 * flags and derives the captions, and write_settings saves the current values. A damaged file has
 * to be set aside before the first write, because that write replaces the file under the same
 * name.
 */
#include "startup/settings.h"

#include <array>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"
#include "shared/text_conv.h"
#include "startup/file_errors.h"

namespace trq {

using namespace platform::literals;
using platform::equals_lit;

namespace {

// One field of the record in file order: its width, the variable it holds (null for the
// fixed text) and its first-run default. Positions follow from the widths.
template <class S>
struct Field {
    int width;
    // Points into the Publics given to record_fields, so a Field must not outlive that object.
    S* var;
    std::string_view fallback;
};

// The layout of the record. P is Publics or const Publics.
template <class P>
auto record_fields(P& p) {
    using S = std::conditional_t<std::is_const_v<P>, const std::string, std::string>;
    using F = Field<S>;
    const std::string_view blanks10 = "          ";
    // The order and widths are the file format: the 31 widths add up to 140, and changing one
    // shifts every later field. NORMAL, for example, follows 105 characters and so sits at
    // position 106.
    return std::array<F, 31>{{
        {9, &p.VARIA[1], "Assinante"},   {9, &p.VARIA[2], "Credor   "},   {9, &p.VARIA[3], "Devedor  "},
        {9, &p.VARIA[4], "Comarca  "},   {9, &p.VARIA[5], "Vara     "},   {9, &p.VARIA[6], "Autos    "},
        {1, &p.MINDICENA, "N"},          {35, &p.MINDICENN, "                                   "},
        {10, &p.settings_reserved_91, blanks10},
        {1, &p.DRI_VE, "A"},             {2, &p.LI_NHAS, "68"},           {1, &p.PA_REDE, "0"},
        {1, &p.COR_FUNDO, "0"},          {1, &p.NORMAL, "S"},             {3, nullptr, "FIM"},
        {7, &p.MPOSI, "0000-00"},        {1, &p.TX_SELIC, "C"},
        {1, &p.EXP_0687, "S"},           {1, &p.EXP_0189, "S"},           {1, &p.EXP_0291, "S"},
        {1, &p.EXP2_0189, "S"},          {1, &p.EXP2_0390, "S"},          {1, &p.EXP2_0490, "S"},
        {1, &p.EXP2_0590, "S"},          {1, &p.EXP2_0291, "S"},
        {10, &p.settings_reserved_126, blanks10},
        {1, &p.EXP_0490, "S"},           {1, &p.EXP_0590, "S"},           {1, &p.EXP2_0687, "N"},
        {1, &p.EXP2_0289, "N"},          {1, &p.TRXINPC, "N"},
    }};
}

std::string file_bytes(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    // An empty file still opens, so ok stays true and the caller sees 0 bytes, not a missing file.
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = !in.bad();
    return bytes;
}

std::filesystem::path settings_path(const Program& p) { return platform::resolve_program_path(p.env.dir, kSettingsFile); }

// "S" stays "S"; anything else becomes `other`.
void normalise_flag(std::string& flag, std::string_view other) {
    flag = equals_lit(flag, "S") ? "S" : std::string(other);
}

}  // namespace

// The cast back to char keeps the low eight bits: "S" (83) at position 106 gives 83 + 91 + 106 =
// 280, stored as 24. The shift depends on the position, so the record must be passed whole, not
// field by field.
std::string ENCRYPTED(std::string_view plain) {
    std::string out(plain);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + kSettingsKey + (i + 1));
    return out;
}

// Undoes the shift with the same wrap: 24 at position 106 gives 24 - 91 - 106 = -173, which is 83
// modulo 256.
std::string DECRYPTED(std::string_view scrambled) {
    std::string out(scrambled);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) - kSettingsKey - (i + 1));
    return out;
}

void take_settings_record(Publics& pub, std::string_view plain) {
    std::size_t pos = 0;
    for (auto& f : record_fields(pub)) {
        const auto width = static_cast<std::size_t>(f.width);
        if (f.var) {
            // An empty text sends every variable here, which is how take_settings_defaults works.
            // A text of 102 characters gives LI_NHAS (102-103) one character and a blank, and
            // PA_REDE, at 104, its default.
            if (pos >= plain.size())
                *f.var = std::string(f.fallback);
            else
                *f.var = platform::pad_right(plain.substr(pos, width), width);
        }
        // Advances for the fixed text too: it has no variable but still takes up three positions.
        pos += width;
    }
    pub.VARIA[7] = pub.VARIA[1];
}

void take_settings_defaults(Publics& pub) { take_settings_record(pub, {}); }

std::string settings_record(const Publics& pub) {
    std::string out;
    out.reserve(kSettingsRecordSize);
    for (const auto& f : record_fields(pub))
        out += platform::pad_right(f.var ? std::string_view(*f.var) : f.fallback, static_cast<std::size_t>(f.width));
    return out;
}

void normalise_labels(Publics& pub) {
    for (int n = 1; n <= 4; ++n) {
        std::string label;
        for (char c : pub.VARIA[n])
            if (c != '.') label += c;
        // Trimmed once the dots are gone, then padded again, so the label keeps the width of its
        // field in the record.
        pub.VARIA[n] = platform::pad_right(platform::rtrim(label), 9);
    }
}

SettingsRead read_settings(Program& p) {
    bool ok = false;
    std::string bytes = file_bytes(settings_path(p), ok);
    SettingsRead read;
    const bool whole = bytes.size() == kSettingsRecordSize ||
                       (bytes.size() == kSettingsRecordSize + 1 && bytes.back() == '\x1A');
    // A file that is missing or cannot be read takes the defaults without being marked damaged, so
    // keep_damaged_settings does nothing for it.
    if (ok && !whole) read = {true, bytes.size()};
    if (!ok || !whole) {
        take_settings_defaults(p.pub);
    } else {
        // Drops the closing 0x1A, which is added after the scrambling and must not be unscrambled.
        bytes.resize(kSettingsRecordSize);
        take_settings_record(p.pub, DECRYPTED(bytes));
    }
    // Derived from COR_FUNDO, so it has to wait until one of the branches above has filled the
    // variables.
    p.pub.BRILHO = equals_lit(p.pub.COR_FUNDO, "0") ? "+*" : "";
    COR_MENU(p);
    return read;
}

void keep_damaged_settings(Program& p, const SettingsRead& read) {
    if (!read.damaged) return;
    const auto file = settings_path(p);
    std::error_code ec;
    // Must run before the next write_settings, which would put a fresh file under this name. A
    // failed rename only changes the notice below.
    std::filesystem::rename(file, std::filesystem::path(file.string() + ".bak"), ec);
    p.pub.TEXTO = std::string(" O arquivo de configurações TRQ5.CFG está danificado ("_cp) + std::to_string(read.size) +
                  " bytes) ! ";
    p.pub.TEXTO2 = ec ? " Serão usadas as configurações iniciais. "_cp
                      : " Configurações iniciais em uso; o arquivo foi guardado em TRQ5.CFG.bak "_cp;
    MENS4(p);
}

bool write_settings(Program& p, ExitMark mark) {
    // Set before the record is built, so that the mark reaches the file; the variable keeps it
    // even when the write fails.
    p.pub.NORMAL = mark == ExitMark::Clean ? "S" : "N";
    normalise_labels(p.pub);
    const std::string bytes = ENCRYPTED(settings_record(p.pub)) + '\x1A';
    const std::error_code ec = platform::replace_file(settings_path(p), bytes);
    if (!ec) return true;
    p.pub.TEXTO = " Não foi possível gravar as configurações em TRQ5.CFG ! "_cp;
    p.pub.TEXTO2 = " (" + file_error_text(ec) + ") ";
    MENS4(p);
    return false;
}

// The result of the write is not used: after a failure notice the tables are still committed.
void GRAVA(Program& p) {
    write_settings(p, ExitMark::Running);
    p.db.commit_all();
}

void SET_DIV(Program& p) {
    auto& v = p.pub;
    const std::string title = platform::trim(v.VARIA[1]);
    const std::string defendant = platform::trim(v.VARIA[3]);
    // The report forms of the labels: the accented ones spelled out, any other made safe
    // for RTF (a damaged settings file could hold braces or backslashes).
    v.DEN_ASS = equals_lit(title, "Usuario")   ? R"(Usu\'e1rio)"
              : equals_lit(title, "Usuaria")   ? R"(Usu\'e1ria)"
              : equals_lit(title, "Tecnico")   ? R"(T\'e9cnico)"
              : equals_lit(title, "Tecnica")   ? R"(T\'e9cnica)"
                                               : rtf_text(v.VARIA[1]);
    v.DEN_REU = equals_lit(defendant, "Reu")        ? R"(R\'e9u)"
              : equals_lit(defendant, "Mutuario")   ? R"(Mutu\'e1rio)"
                                                    : rtf_text(v.VARIA[3]);

    v.TX_SELIC = equals_lit(v.TX_SELIC, "S") ? "S" : "C";
    // Changes the variables themselves, so the next write_settings saves the normalised flags: a
    // blank EXP_0687 becomes "N" here and in the file.
    for (std::string* flag : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0291, &v.EXP_0490, &v.EXP_0590, &v.TRXINPC,
                              &v.EXP2_0687, &v.EXP2_0289, &v.EXP2_0189, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590,
                              &v.EXP2_0291})
        normalise_flag(*flag, "N");

    const bool savings_purged = v.EXP_0687 == "S" || v.EXP_0189 == "S" || v.EXP_0291 == "S" || v.EXP_0490 == "S" ||
                                v.EXP_0590 == "S";
    // One flag at "S" is enough. Without any, MINDICE18 keeps the name it has; an INF_IND run
    // after this would put the catalogue's start name back.
    if (savings_purged) {
        v.MINDICE18 = "POUP. c/EXP.";
        v.XX = " com Expurgos";
    } else {
        v.XX = " sem Expurgos";
    }
    // EXP2_0189 is not on the purge screen and does not count here.
    const bool mixed_purged = v.EXP2_0687 == "S" || v.EXP2_0289 == "S" || v.EXP2_0390 == "S" || v.EXP2_0490 == "S" ||
                              v.EXP2_0590 == "S" || v.EXP2_0291 == "S";
    v.XY = mixed_purged ? " com expurgos do IPC" : " permite expurgos do IPC";
}

// Exclusive series and entries without a variable are skipped; the others lose whatever name they
// had.
void INF_IND(Program& p) {
    for (const CatalogEntry& e : catalog())
        if (!e.exclusive && !e.name_variable.empty()) p.pub.name_variable(e) = std::string(e.start_name);
}

}  // namespace trq
