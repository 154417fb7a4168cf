/*
 * Writes the demo working set inside one transaction, part by part from access rights to
 * histories, then calls atualizaContadores before confirming.
 */
#include "Demo.h"

#include "DemoInsercao.h"
#include "DemoPartes.h"
#include "db/Transacao.h"

namespace quiral::suitedb {

void criaDemo(db::SqliteConnection& conexao, const QDateTime& agora) {
    db::Transacao transacao(conexao);
    criaAcesso(conexao, agora);
    criaReferencias(conexao, agora);
    criaClientes(conexao, agora);
    criaPessoasEVeiculos(conexao, agora);
    criaSolicitacoes(conexao, agora);
    criaHistoricos(conexao, agora);
    atualizaContadores(conexao);
    transacao.confirma();
}

} // namespace quiral::suitedb
