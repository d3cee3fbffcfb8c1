// Stand-ins for routines of the settings, help and backup code that is not
// merged into this branch yet. Each does the least the start-up and the menu rely on.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "startup/pending.h"

namespace trq {

namespace fs = std::filesystem;

namespace {

// Base shift shared by ENCRYPTED and DECRYPTED; with another value, settings files already written
// no longer decode.
constexpr unsigned char kKey = 0x5B;

// `pos` counts from 1. The padding keeps the full width when the record ends early.
std::string field(std::string_view record, std::size_t pos, std::size_t width) {
    return platform::pad_right(platform::substr1(record, static_cast<long long>(pos), static_cast<long long>(width)), width);
}

// Builds the fixed-column record that read_settings cuts up again, so a width changed here moves
// the positions there. Six labels of 9 fill columns 1-54, which puts MINDICENN at 56, LI_NHAS at
// 102, COR_FUNDO at 105, NORMAL at 106 and, after "FIM", MPOSI at 110.
std::string record_of(const Publics& v) {
    std::string r;
    for (int i = 1; i <= 6; ++i) r += platform::pad_right(v.VARIA[i], 9);
    r += platform::pad_right(v.MINDICENA, 1) + platform::pad_right(v.MINDICENN, 35) + std::string(10, ' ');
    r += platform::pad_right(v.DRI_VE, 1) + platform::pad_right(v.LI_NHAS, 2) + platform::pad_right(v.PA_REDE, 1);
    r += platform::pad_right(v.COR_FUNDO, 1) + platform::pad_right(v.NORMAL, 1) + "FIM" + platform::pad_right(v.MPOSI, 7);
    r += std::string(23, 'S');
    return r.substr(0, 140);
}

}  // namespace

std::string ENCRYPTED(std::string_view plain) {
    std::string out(plain);
    // The shift grows with the position and wraps at 256: "S" (0x53) as the first byte becomes
    // 0x53 + 0x5B + 1 = 0xAF, as the second 0xB0.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + kKey + i + 1);
    return out;
}

// Undoes ENCRYPTED byte by byte. The shift depends on the offset, so the text must be passed from
// its first byte, not as a slice.
std::string DECRYPTED(std::string_view scrambled) {
    std::string out(scrambled);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) - kKey - i - 1);
    return out;
}

// Sets the defaults first, so that they stand when TRQ5.CFG cannot be opened; otherwise the fields
// read from the file replace them.
void read_settings(Program& p) {
    auto& v = p.pub;
    v.VARIA = {"", "Assinante", "Credor   ", "Devedor  ", "Comarca  ", "Vara     ", "Autos    ", "Assinante"};
    v.MINDICENN = std::string(35, ' ');
    v.COR_FUNDO = "0";
    v.NORMAL = "S";
    v.LI_NHAS = "68";
    v.MPOSI = "0000-00";
    std::ifstream in(p.env.dir / "TRQ5.CFG", std::ios::binary);
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string raw = ss.str();
        // write_settings adds this end mark after scrambling, so it has to go before DECRYPTED
        // runs.
        if (!raw.empty() && raw.back() == '\x1A') raw.pop_back();
        const std::string r = DECRYPTED(raw);
        for (int i = 1; i <= 6; ++i) v.VARIA[i] = field(r, 1 + 9 * static_cast<std::size_t>(i - 1), 9);
        v.MINDICENN = field(r, 56, 35);
        v.LI_NHAS = field(r, 102, 2);
        v.COR_FUNDO = field(r, 105, 1);
        v.NORMAL = field(r, 106, 1);
        v.MPOSI = field(r, 110, 7);
    }
    // Slot 7 is the label show_user_name prints. It is not in the record, so it is copied once
    // label 1 is final.
    v.VARIA[7] = v.VARIA[1];
    v.BRILHO = platform::equals_lit(v.COR_FUNDO, "0") ? "+*" : "";
    COR_MENU(p);
}

// True when the file was replaced. NORMAL changes in memory too, before the record is built from
// it, and keeps the new value even if the write fails.
bool write_settings(Program& p, ExitMark mark) {
    p.pub.NORMAL = mark == ExitMark::Clean ? "S" : "N";
    return !platform::replace_file(p.env.dir / "TRQ5.CFG", ENCRYPTED(record_of(p.pub)) + "\x1A");
}

// Marks the settings file as running ("N") until a write with ExitMark::Clean puts "S" back, then
// commits the tables.
void GRAVA(Program& p) {
    write_settings(p, ExitMark::Running);
    p.db.commit_all();
}

void SET_DIV(Program& p) {
    for (std::string* flag : {&p.pub.TX_SELIC}) if (!platform::equals_lit(*flag, "S")) *flag = "C";
}

void INF_IND(Program& p) { p.pub.set_start_up_names(); }

void ALTERAR(Program&) {}

// For "/opt/trq/" this gives DIR_INST "opt/trq" and DIR_NAME "/opt/trq"; for the root, an empty
// DIR_INST and "/".
void take_directory_names(Program& p) {
    std::string dir = p.env.dir.lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const auto first = dir.find_first_not_of('/');
    p.pub.UNIDADE.clear();
    p.pub.DIR_INST = first == std::string::npos ? std::string() : dir.substr(first);
    p.pub.DIR_NAME = "/" + p.pub.DIR_INST;
}

std::string installation_path_text(const Program& p) { return "/" + p.pub.DIR_INST; }

bool on_network_path(const Program& p) { return p.env.probes.is_network_path(p.env.dir); }

void TELA_ENT(Program& p) {
    p.con.set_color("w/b");
    p.con.clear(0, 0, 0, 79);
    p.con.clear(23, 0, 23, 79);
    p.con.set_color("n/w");
    p.con.clear(1, 0, 22, 79);
}

void embossed_frame(Program& p, int top, int left, int bottom, int right, bool) {
    p.con.frame(top, left, bottom, right, platform::kSingleFrame);
}

void show_user_name(Program& p, int row) {
    const std::string name = platform::trim(p.pub.MINDICENN);
    // The start column moves left with the name's length, so the end stays put: with the label
    // "Assinante" and a name of 20, the text runs from column 48 to 79, the last being its closing
    // blank.
    p.con.say(row, 68 - static_cast<int>(name.size()), platform::trim(p.pub.VARIA[7]) + ": " + name + " ");
}

void show_hot_key_line(Program& p) {
    constexpr std::string_view line = "<F1> = Ajuda;  <F8> = Calculadora;  <F6> =  Inf. Tabela;";
    p.con.say(19, platform::centre_column(line), line, "n+/w");
}

void HELP(Program&) {}
void INFORMA(Program&) {}
void MEMORIA(Program&) {}
void CALCUL(Program&) {}
void bind_help_keys(Program&) {}

void GERAR(Program&) {}
void RECUP(Program&) {}
void GERAMAIL(Program&) {}

}  // namespace trq
