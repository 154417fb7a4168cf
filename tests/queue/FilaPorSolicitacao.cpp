/*
 * Reads the queue one query at a time through the data module's statements, giving a reference to
 * compare with a load in one go. prepara must run first, because condicao_ filters the count and
 * request statements. solicitacoes and pesquisas refill member vectors and return views of them.
 * Each result is therefore valid only until the next call of the same method.
 */
#include "FilaPorSolicitacao.h"

#include "db/Query.h"
#include "queue/tree/CarregadorArvore.h"
#include "session/SqlPesquisas.h"
#include "session/TDmPesquisasNew.h"

namespace quiral::test {

std::vector<LinhaFaixa> FilaPorSolicitacao::faixas() {
    db::Query& pas = dm_.qryPAS();
    // Closing before opening makes each call reread the band list.
    pas.close();
    pas.open();
    std::vector<LinhaFaixa> faixas;
    for (pas.first(); !pas.eof(); pas.next())
        faixas.push_back({static_cast<int>(pas.field("flOrderBy").asInteger()),
                          static_cast<int>(pas.field("fltipopesq").asInteger()),
                          pas.field("cdFaixaHora").value(), pas.field("dsFaixaHora").asString()});
    return faixas;
}

bool FilaPorSolicitacao::temSolicitacoes(const LinhaFaixa& faixa) {
    db::Query& conta = dm_.qryCountPesqFaixa();
    conta.setText(sqlContaFaixa(faixa.codigo.toString(), faixa.tipo, condicao_));
    conta.open();
    // An empty result counts as a band without requests.
    return !conta.isEmpty() && conta.field(0).asInteger() > 0;
}

const std::vector<TDadosSolic>& FilaPorSolicitacao::solicitacoes(const LinhaFaixa& faixa, bool pessoas) {
    db::Query& query = dm_.qrySolicitacoes();
    query.close();
    // The filter is applied to the module's initial text, not to the query's current text, so
    // repeated calls don't stack conditions.
    query.setText(sqlSolicitacoesFiltrado(dm_.sqlInicialSolicitacoes(), condicao_));
    query.setParam("PFJ", pessoas);
    query.setParam("FaixaHora", faixa.codigo.toInt());
    query.setParam("TipoPesq", faixa.tipo);
    query.open();
    solicitacoes_.clear();
    const LeitorSolicitacoes leitor(query);
    for (query.first(); !query.eof(); query.next())
        solicitacoes_.push_back(leitor.le());
    return solicitacoes_;
}

std::span<const LinhaPesquisa> FilaPorSolicitacao::pesquisas(int cdSolPesq) {
    db::Query& query = dm_.qryPesquisas();
    query.close();
    query.setParam("cdSolPesq", cdSolPesq);
    query.open();
    // The span returned below points into this vector, so clearing it invalidates the previous
    // call's result.
    pesquisas_.clear();
    const LeitorPesquisas leitor(query);
    for (query.first(); !query.eof(); query.next())
        pesquisas_.push_back(leitor.le());
    return pesquisas_;
}

} // namespace quiral::test
