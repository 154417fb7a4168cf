#include "Registro.h"

#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraProcedimentosSessao(db::tsql::Catalogue&) {}

} // namespace quiral::suitedb
