#include "FuncoesInternas.h"
#include "Registro.h"
#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraFuncoes(db::tsql::Catalogue& catalogo) {
    catalogo.addInstaller([](sqlite3* banco) {
        instalaFuncoesFaixa(banco);
        instalaFuncoesSituacao(banco);
        instalaFuncoesCadastro(banco);
        instalaFuncoesFormato(banco);
        instalaSplitChar(banco);
    });
}

} // namespace quiral::suitedb
