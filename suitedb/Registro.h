#pragma once

namespace quiral::db::tsql {
class Catalogue;
}

namespace quiral::suitedb {

// Each part of the suite's database adds its procedures and functions to the catalogue.
void registraProcedimentosSessao(db::tsql::Catalogue& catalogo);
void registraProcedimentosPesquisa(db::tsql::Catalogue& catalogo);
void registraFuncoes(db::tsql::Catalogue& catalogo);

} // namespace quiral::suitedb
