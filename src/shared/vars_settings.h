// Public variables of the settings file TRQ5.CFG: the party labels, the user's name, the
// backup drive, the screen intensity, the clean-exit mark, the last worksheet key, the
// index option flags and the reserved positions carried from read to write. The page
// format `LI_NHAS`, the Selic mode `TX_SELIC` and the captions `XX`/`XY` belong to other
// groups; the settings routines read and set them there.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "shared/text_vars.h"

namespace trq {

/// The seven labels `VARIA`, numbered 1 to 7 as the settings record and the screens
/// number them: 1 user title, 2 plaintiff, 3 defendant, 4 district, 5 court, 6 case file,
/// 7 a copy of 1 for the status rows. std::out_of_range outside 1-7.
class Labels {
public:
    static constexpr int kCount = 7;
    [[nodiscard]] std::string& operator[](int n) { return v_.at(index(n)); }
    [[nodiscard]] const std::string& operator[](int n) const { return v_.at(index(n)); }
    friend bool operator==(const Labels&, const Labels&) = default;

private:
    static std::size_t index(int n) {
        if (n < 1 || n > kCount) throw std::out_of_range("VARIA[" + std::to_string(n) + "]");
        return static_cast<std::size_t>(n - 1);
    }
    std::array<std::string, kCount> v_{"Assinante", "Credor   ", "Devedor  ", "Comarca  ", "Vara     ", "Autos    ",
                                       "Assinante"};
};

/// Members start at the defaults of a first run (no settings file).
struct SettingsVars {
    Labels VARIA;
    std::string MINDICENA = "N";               // reserved, position 55
    std::string MINDICENN = std::string(35, ' ');   // the user's or firm's name
    std::string DRI_VE = "A";                  // backup drive letter
    std::string PA_REDE = "0";                 // reserved, position 104
    std::string COR_FUNDO = "0";               // "0" bright (Branco), "1" plain (Cinza)
    std::string NORMAL = "S";                  // "S" the last run ended through the shutdown
    std::string MPOSI = "0000-00";             // key of the last worksheet used, year first

    // Purge flags of the savings index ("S" applied) and of the mixed index's IPC months,
    // and the INPC in place of the TR in the mixed index.
    std::string EXP_0687 = "S", EXP_0189 = "S", EXP_0291 = "S", EXP_0490 = "S", EXP_0590 = "S";
    std::string EXP2_0687 = "N", EXP2_0189 = "S", EXP2_0289 = "N", EXP2_0390 = "S", EXP2_0490 = "S",
                EXP2_0590 = "S", EXP2_0291 = "S";
    std::string TRXINPC = "N";

    std::string DEN_REU;                       // defendant label for reports, accents as RTF escapes

    // Positions 91-100 and 126-135 of the record: read and written back unchanged.
    std::string settings_reserved_91 = std::string(10, ' ');
    std::string settings_reserved_126 = std::string(10, ' ');

    /// The support mailbox of the e-mail of Utilitários > Dúvidas / Sugestões.
    std::string EMAIL_SUPORTE = "suporte@trq.example";

    static TextVarList<SettingsVars> text_vars();
};

}  // namespace trq
