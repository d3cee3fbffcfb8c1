// The settings file TRQ5.CFG: one record of 140 characters at fixed positions, scrambled
// character by character and followed by 0x1A, read at start-up and written at start-up
// (mark "N", running) and at the orderly shutdown (mark "S", clean exit). Also the
// normalisation of the option flags and the display names of the series.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

/// Name of the settings file in the program directory.
inline constexpr std::string_view kSettingsFile = "TRQ5.CFG";
/// Length of the record, without the closing 0x1A.
inline constexpr std::size_t kSettingsRecordSize = 140;
/// The scrambling constant K: the character at 1-based position i with code c is stored
/// as (c + K + i) mod 256. Files written with another K read as garbage (then padded and
/// normalised like any damaged record).
inline constexpr unsigned char kSettingsKey = 0x5B;

/// The text scrambled: position i (1-based over the whole text) adds K + i, modulo 256.
[[nodiscard]] std::string ENCRYPTED(std::string_view plain);
/// The inverse of ENCRYPTED; both keep the length.
[[nodiscard]] std::string DECRYPTED(std::string_view scrambled);

/// The clean-exit mark a write gives `NORMAL`.
enum class ExitMark {
    Running,   // "N": written at start-up; a run that ends otherwise than by the shutdown leaves it
    Clean,     // "S": written by the orderly shutdown
};

/// Every variable of the record to its first-run default (`LI_NHAS` "68", `TX_SELIC` "C",
/// the labels, the flags, `NORMAL` "S" ...), `VARIA[7]` := `VARIA[1]`.
void take_settings_defaults(Publics& pub);
/// Every variable of the record from an unscrambled record. A record shorter than 140
/// characters is padded: a field it reaches only in part is completed with blanks, a
/// field it does not reach takes its default; a longer one is cut. `VARIA[7]` :=
/// `VARIA[1]`. The flags are not normalised here (SET_DIV does that).
void take_settings_record(Publics& pub, std::string_view plain);
/// The 140 characters of the record from the variables, every field padded with blanks or
/// cut to its width, "FIM" at 107-109; not scrambled.
[[nodiscard]] std::string settings_record(const Publics& pub);
/// Labels 1-4 lose every "." and their trailing blanks and are padded to 9 characters,
/// in memory (so "Reqte.   " becomes "Reqte    ").
void normalise_labels(Publics& pub);

/// How the settings file was found.
struct SettingsRead {
    bool damaged = false;     // present, but not of the record's size (140 bytes, or 141 with 0x1A)
    std::uint64_t size = 0;   // its size then
};

/// Start-up step 8: reads TRQ5.CFG (a final 0x1A ignored, unscrambled) or, when it is
/// missing, cannot be read or is not of the record's size, takes the defaults (a cut
/// record would save its cut values back at exit). No message here: the start-up tells
/// of a damaged file (keep_damaged_settings). Then `BRILHO` := "+*" when `COR_FUNDO` is
/// "0", else empty, and the menu colours.
SettingsRead read_settings(Program& p);

/// A damaged settings file is kept beside as TRQ5.CFG.bak and told in a notice naming its
/// size; the defaults read stay in use and are written at once as usual.
void keep_damaged_settings(Program& p, const SettingsRead& read);

/// Writes the settings file: `NORMAL` from the mark, labels 1-4 normalised, the record
/// scrambled with its 0x1A, written whole to a temporary file and renamed over TRQ5.CFG,
/// so the old file stays intact when anything fails. A failure shows a notice (with a
/// Continuar button) naming the file and the cause; false then.
bool write_settings(Program& p, ExitMark mark);

/// The start-up's write: `NORMAL` := "N", the file written, then every table committed.
void GRAVA(Program& p);

/// Normalisation after the read: `DEN_ASS` and `DEN_REU` from labels 1 and 3 (the
/// accented labels as RTF escapes), `TX_SELIC` "C" unless "S", every purge flag and
/// `TRXINPC` "N" unless "S", and the captions `XX`, `XY` and `MINDICE18` from the flags.
void SET_DIV(Program& p);

/// The display names of the official series (`MINDICEN1`-`MINDICEN9`,
/// `MINDICE11`-`MINDICE23`) to their start-up values from the index catalogue.
void INF_IND(Program& p);

}  // namespace trq
