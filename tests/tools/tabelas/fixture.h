// Small data directories for the builder's tests, written into a temporary directory:
// 05/1994 to 08/1994 (the open month 09/1994), across the real of 07/1994; 12/1966 to
// 02/1967 (open 03/1967), across the cruzeiro novo of 02/1967; 12/1995 to 02/1996, where
// the IGP-DI/INPC mean and the Selic come in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace trq::tabelas::fixture {

using Files = std::vector<std::pair<std::string, std::string>>;

inline void write_files(const testing::TempDir& dir, const Files& files) {
    for (const auto& [name, text] : files) testing::write_file(dir / name, text);
}

inline std::string variations(const std::string& lines) { return "# teste\n# tipo: variação\n" + lines; }
inline std::string levels(const std::string& lines) { return "# teste\n# tipo: nível\n" + lines; }

/// 05/1994 to 08/1994: each series feeds the composite codes of its period (TR for 1, A,
/// 0 and C up to 06/1994; IPC-r for 0, C, G, J and P from 07/1994; the UFIR for D and E;
/// the URV for G in 05 and 06/1994; the INPC for F, J, P), the savings on the TR, the
/// wage across the real, a lone FGTS anchor and the publication days of two months.
inline Files real_window() {
    return {
        {"tr.txt", variations("1994-05 40.1\n1994-06 46.8754\n1994-07 5.0262\n1994-08 3.0\n")},
        {"igp_di.txt", variations("1994-05 42.73\n1994-06 47.43\n1994-07 24.71\n1994-08 3.34\n")},
        {"inpc.txt", variations("1994-05 42.73\n1994-06 48.24\n1994-07 7.75\n1994-08 1.85\n")},
        {"ipca.txt", variations("1994-06 47.43\n1994-07 6.84\n1994-08 1.86\n")},
        {"igp_m.txt", variations("1994-05 42.58\n1994-06 45.21\n1994-07 40.00\n1994-08 5.46\n")},
        {"ipc_fgv.txt", variations("1994-06 46.6\n1994-07 3.8\n")},
        {"ipc_r.txt", variations("1994-07 6.08\n1994-08 5.46\n")},
        {"selic.txt", variations("1994-05 45.00\n1994-06 50.00\n1994-07 6.00\n1994-08 5.00\n")},
        {"ufir.txt", levels("1994-05 740.63\n1994-06 1068.06\n1994-07 0.5618\n1994-08 0.5911\n1994-09 0.6207\n")},
        {"urv.txt", levels("1994-05 1323.92\n1994-06 1858.27\n1994-07 1.00\n")},
        {"salario_minimo.txt", levels("1994-06 178172.50\n1994-07 64.79\n1994-08 64.79\n1994-09 70.00\n")},
        {"calendario_ibge.txt", "# teste\n1994-07 1994-08-10\n1994-08 1994-09-09\n"},
        {"ancoras.txt",
         "INDICE2 1994-05 1000000\nINDICE3 1994-05 1000000\nINDICE4 1994-05 1000000\n"
         "INDICE5 1994-06 1000000\nIPC_FGV 1994-06 1000000\nBTN_TR 1994-05 100000\n"
         "IND_TRAB 1994-05 100000\nBTN_TRIPCR 1994-05 1000000\nBTN_TRIPC2 1994-05 1000000\n"
         "IND_J_FED 1994-05 100000\nIND_J_FED2 1994-05 1000000\nIND_J_FED3 1994-05 1000000\n"
         "IND_J_FED4 1994-05 1000000\nIND_POUP 1994-05 100000\nIND_TAASP 1994-05 1000000\n"
         "IND_APADEC 1994-05 1000000\nJAM_3 1994-05 2.5\nJAM_6 1994-05 3 isolado\nJAM_6 1994-07 0.002\n"},
    };
}

/// 12/1966 to 02/1967: the IGP-DI and the ORTN in old cruzeiros up to 01/1967.
inline Files cruzeiro_novo_window() {
    return {
        {"igp_di.txt", variations("1966-12 0.68\n1967-01 4.45\n1967-02 2.43\n")},
        {"ortn.txt", levels("1966-12 22690.00\n1967-01 23230.00\n1967-02 23.78\n1967-03 24.28\n")},
        {"ancoras.txt", "INDICE2 1966-12 1000000\nBTN_TR 1966-12 1000000\nBTN_TRIPC2 1966-12 1000000\n"
                        "IND_TAASP 1966-12 1000000\n"},
    };
}

/// 12/1995 to 02/1996: the IGP-DI/INPC mean of codes 0, C and P from 07/1995, the UFIR
/// of codes D and E, the Selic of code D from 01/1996 (compounded), the INPC of G and J,
/// and three series of their own.
inline Files selic_window() {
    return {
        {"igp_di.txt", variations("1995-12 0.84\n1996-01 1.79\n1996-02 0.76\n")},
        {"inpc.txt", variations("1995-12 1.24\n1996-01 1.46\n1996-02 0.71\n")},
        {"tr.txt", variations("1995-12 1.9\n1996-01 1.6\n1996-02 1.2\n")},
        {"selic.txt", variations("1995-12 2.78\n1996-01 2.58\n1996-02 2.35\n")},
        {"ufir.txt", levels("1995-12 0.7952\n1996-01 0.8287\n1996-02 0.8287\n1996-03 0.8287\n")},
        {"cdi.txt", variations("1995-12 2.68\n")},
        {"ancoras.txt", "BTN_TRIPCR 1995-12 1000000\nBTN_TRIPC2 1995-12 1000000\nIND_APADEC 1995-12 1000000\n"
                        "IND_J_FED 1995-12 100000\nIND_J_FED2 1995-12 1000000\nIND_J_FED4 1995-12 1000000\n"
                        "IND_TAASP 1995-12 1000000\nIND_CDI 1995-12 100\n"},
    };
}

}  // namespace trq::tabelas::fixture
