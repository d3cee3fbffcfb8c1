/*
 * Answers the worksheet edit with a notice and opens no table itself.
 */
#include "maintenance/atualiz.h"

#include "platform/text/cp850.h"
#include "shared/dialogs.h"

namespace trq {

using namespace platform::literals;

void ATUALIZ(Program& p) { AVISO(p, " Função não disponível nesta versão ! "_cp); }


}  // namespace trq
