// Public variables the start-up declares for the main loop: the highlighted item of every
// menu, the worksheet-entry and print modes the menu hands to the routines it calls, the
// machine date and the index-table work flags set at start-up.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct LoopVars {
    // Highlighted item of each menu (the bar `OP`, Planilha `OP3`, Impressão `OP34`,
    // Tabela de Indices `OP6` and the page format `OP41` live with the reports and the
    // catalogue). 0 after Esc or a click outside the box; OPCAO puts 1 back.
    int OP31 = 1;   // Editar
    int OP32 = 1;   // Atualizar
    int OP33 = 1;   // Excluir
    int OP35 = 1;   // Consultar
    int OP42 = 1;   // Alterar Índices
    int OP43 = 1;   // Tabela Exclusiva
    int OP5 = 1;    // Utilitários
    int OP7 = 1;    // Juros
    int OP8 = 1;    // kept for the routines that reuse it

    int P = 0;                // worksheet-entry mode: 1 new worksheet or print, 0 records added
    std::string TIPO;         // "G" before the summary of all worksheets
    int S = 0;                // 1 when a print was abandoned
    std::string IMPR_TAB = " ";   // "S" when a worksheet print appends the index tables
    int MREGISTROS = 0;       // records of the current worksheet
    int MINHA_TAB = 1;        // exclusive table being edited (1-4)
    std::string AT = "S";     // "S" when an index option screen changed the index table
    std::string DAT_HOJE;     // today, "dd.mm.yyyy", set by the date notice and every menu pass
    std::string MINI_CONV;    // today at start-up, "dd.mm.yyyy" (first date of the currency table)

    static TextVarList<LoopVars> text_vars();
};

}  // namespace trq
