#pragma once

#include <QString>

namespace quiral::sqlpesquisas {

// The fixed statement texts of the request data module, as it sends them.
QString solicitacoes();
// A queue load's two statements: every open request under the filter's condition, and their items.
QString solicitacoesFila(const QString& condicao);
QString pesquisasFila(const QString& condicao);
QString faixas();
QString pesquisas();
QString tarefas();
QString contarTl();
QString contarParcial();
QString concSolic();
QString verifConcRefPes();
QString infoAdOp();
QString verifPesq();
QString emailOp();
QString obsCli();
QString grupoPAS();
QString criarTarefa();
QString cancTarefa();
QString cancTarefaAdmin();
QString habilitaDlgEmail();

} // namespace quiral::sqlpesquisas

namespace quiral {

// The request statement with the condition placed just before its ORDER BY.
QString sqlSolicitacoesFiltrado(const QString& textoInicial, const QString& condicao);
// The count statement with the condition at its end.
QString sqlContarParcialFiltrado(const QString& textoInicial, const QString& condicao);

} // namespace quiral
