/*
 * Registers every themed group of session procedures in one catalogue; registraContador comes
 * through Contador.h, the other groups through ProcedimentosSessao.h.
 */
#include "ProcedimentosSessao.h"

#include "Contador.h"
#include "Registro.h"

namespace quiral::suitedb {

void registraProcedimentosSessao(db::tsql::Catalogue& catalogo) {
    sessao::registraContador(catalogo);
    sessao::registraAcesso(catalogo);
    sessao::registraIntegracao(catalogo);
    sessao::registraEmail(catalogo);
    sessao::registraValidade(catalogo);
    sessao::registraContratos(catalogo);
    sessao::registraResumo(catalogo);
}

} // namespace quiral::suitedb
