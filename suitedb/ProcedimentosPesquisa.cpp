#include "Registro.h"

#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraProcedimentosPesquisa(db::tsql::Catalogue&) {}

} // namespace quiral::suitedb
