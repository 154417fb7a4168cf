#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"
#include "Registro.h"
#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraFuncoes(db::tsql::Catalogue& catalogo) {
    catalogo.addInstaller([](sqlite3* banco) {
        const auto comandos = std::make_shared<ComandosPreparados>();
        instalaFuncoesFaixa(banco, comandos);
        instalaFuncoesSituacao(banco, comandos);
        instalaFuncoesCadastro(banco, comandos);
        instalaFuncoesFormato(banco);
        instalaSplitChar(banco);
    });
}

} // namespace quiral::suitedb
