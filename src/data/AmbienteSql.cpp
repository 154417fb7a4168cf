/*
 * Keeps references to the services, which must outlive it, and owns its copy of the location.
 */
#include "AmbienteSql.h"

namespace quiral {

AmbienteSql::AmbienteSql(MessageBoxes& caixas, ProgramLocation local, Clock& relogio, AreaTransferencia& area)
    : caixas_(caixas), local_(std::move(local)), relogio_(relogio), area_(area) {}

} // namespace quiral
