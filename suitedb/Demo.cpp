#include "Demo.h"

#include "DemoInsercao.h"
#include "DemoPartes.h"

namespace quiral::suitedb {

void criaDemo(db::SqliteConnection& conexao, const QDateTime& agora) {
    emTransacao(conexao, [&] {
        criaAcesso(conexao, agora);
        criaReferencias(conexao, agora);
        criaClientes(conexao, agora);
        criaPessoasEVeiculos(conexao, agora);
        criaSolicitacoes(conexao, agora);
        criaHistoricos(conexao, agora);
        atualizaContadores(conexao);
    });
}

} // namespace quiral::suitedb
