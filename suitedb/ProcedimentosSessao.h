#pragma once

namespace quiral::db::tsql {
class Catalogue;
}

// The session side of the suite's procedures, one group per theme.
namespace quiral::suitedb::sessao {

void registraAcesso(db::tsql::Catalogue& catalogo);
void registraIntegracao(db::tsql::Catalogue& catalogo);
void registraEmail(db::tsql::Catalogue& catalogo);
void registraValidade(db::tsql::Catalogue& catalogo);
void registraContratos(db::tsql::Catalogue& catalogo);
void registraResumo(db::tsql::Catalogue& catalogo);

} // namespace quiral::suitedb::sessao
