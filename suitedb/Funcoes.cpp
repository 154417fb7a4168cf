#include "Registro.h"

#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraFuncoes(db::tsql::Catalogue&) {}

} // namespace quiral::suitedb
