// Utilitários > Exportar Planilhas and Importar Planilhas: the two worksheet tables
// copied to, or back from, the directory of a backup letter (`DRI_VE`, mapped in
// UNIDADES.TXT), with all tables closed meanwhile and reopened afterwards.
#pragma once

#include "shared/program.h"

namespace trq {

/// Export: the letter asked and confirmed (Esc: `DRI_VE` := "A", nothing done), the
/// tables closed, both copied and checked with a notice each, the tables reopened
/// (ARQUIVOS). Refused on a network filesystem and for an unmapped letter.
void GERAR(Program& p);

/// Import: the letter asked (Esc: `DRI_VE` := "A"), the tables closed, both files of the
/// other directory compared with the program's (size, date, time) with the warnings for
/// smaller or older files, the question, then the whole pair replaced or, on any failure,
/// kept as it was; the tables reopened (ARQUIVOS) and the coverage months recomputed
/// (PESQIND). Refused on a network filesystem and for an unmapped letter.
void RECUP(Program& p);

}  // namespace trq
