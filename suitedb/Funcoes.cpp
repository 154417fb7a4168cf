/*
 * Adds an installer to the catalogue that registers the suite's SQL functions on each SQLite
 * handle, using the clock it is given.
 */
#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"
#include "Registro.h"
#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraFuncoes(db::tsql::Catalogue& catalogo) {
    catalogo.addInstaller([](sqlite3* banco, const std::function<QDateTime()>& relogio) {
        // Shared by the band, status and registry functions.
        const auto recursos = std::make_shared<RecursosConexao>(relogio);
        instalaFuncoesFaixa(banco, recursos);
        instalaFuncoesSituacao(banco, recursos);
        instalaFuncoesCadastro(banco, recursos);
        instalaFuncoesFormato(banco);
        instalaSplitChar(banco);
    });
}

} // namespace quiral::suitedb
