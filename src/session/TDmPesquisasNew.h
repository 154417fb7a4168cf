#pragma once

#include "db/Query.h"
#include "session/ConexaoNomeada.h"

#include <QObject>
#include <QVariant>
#include <optional>

namespace quiral {

class AmbienteSql;

// The request data module: the queue's connection, its statements and three routines for
// ad-hoc statements. The task statements run on the general connection.
class TDmPesquisasNew {
public:
    // AdoDb opens the data link file through the factory; the entry sequence builds both.
    TDmPesquisasNew(AmbienteSql& ambiente, db::Connection& adoDbGeral, const QString& dataLink,
                    FabricaConexao fabrica);
    TDmPesquisasNew(const TDmPesquisasNew&) = delete;
    TDmPesquisasNew& operator=(const TDmPesquisasNew&) = delete;

    ConexaoNomeada& AdoDb() { return AdoDb_; }

    db::Query& qrySolicitacoes() { return qrySolicitacoes_; }
    db::Query& qryPAS() { return qryPAS_; }
    db::Query& qryPesquisas() { return qryPesquisas_; }
    db::Query& qryTarefas() { return qryTarefas_; }
    db::Query& qryContarTl() { return qryContarTl_; }
    db::Query& qryContarParcial() { return qryContarParcial_; }
    db::Query& qryCountPesqFaixa() { return qryCountPesqFaixa_; }
    // A queue load's requests and items, read once per load.
    db::Query& qrySolicitacoesFila() { return qrySolicitacoesFila_; }
    db::Query& qryPesquisasFila() { return qryPesquisasFila_; }
    db::Query& qryConcSolic() { return qryConcSolic_; }
    db::Query& qryVerifConcRefPes() { return qryVerifConcRefPes_; }
    db::Query& qryInfoAdOp() { return qryInfoAdOp_; }
    db::Query& qryVerifPesq() { return qryVerifPesq_; }
    db::Query& QryEmailOp() { return QryEmailOp_; }
    db::Query& qryObsCli() { return qryObsCli_; }
    db::Query& qryGrupoPAS() { return qryGrupoPAS_; }
    db::Query& qryClientes() { return qryClientes_; }
    db::Query& qryCriarTarefa() { return qryCriarTarefa_; }
    db::Query& qryCancTarefa() { return qryCancTarefa_; }
    db::Query& qryCancTarefaAdmin() { return qryCancTarefaAdmin_; }
    db::Query& qryHabilitaDlgEmail() { return qryHabilitaDlgEmail_; }
    db::Query& QueryAux() { return QueryAux_; }

    // The texts the filter rewrites, as they were when the module was created.
    const QString& sqlInicialSolicitacoes() const { return sqlInicialSolicitacoes_; }
    const QString& sqlInicialContarParcial() const { return sqlInicialContarParcial_; }

    // The filter's condition placed into the request and partial count statements; the request
    // statement also goes to the clipboard, for the operator to paste.
    void defineCondicaoFiltro(const QString& condicao);
    // Open requests of the families asked for, under the filter's condition; errors reach the caller.
    qint64 contaExibidas(bool pessoas, bool veiculos);
    // Every open request; errors reach the caller.
    qint64 contaTodas();

    // The task statements; errors reach the caller.
    // The operator holding the item, none when it is free (qryVerifPesq).
    std::optional<int> operadorAtual(int cdPesq);
    // An open task of the operator for the item (qryCriarTarefa).
    void criaTarefa(int cdTarefa, int cdPesq, int cdOp);
    // Closes the task as cancelled, with the operator's remark (qryCancTarefa).
    void cancelaTarefa(int cdTarefa, const QString& observacao);
    // A closed release task in the operator's name frees or reopens the item (qryCancTarefaAdmin).
    void liberaPesquisa(int cdTarefa, int cdPesq, int cdOp);
    // Personal references of the person still without a classification (qryVerifConcRefPes).
    qint64 referenciasSemClassificacao(int cdPfj);

    // Runs a statement on AdoDb; errors reach the caller.
    void executaSql(const QString& texto);
    // The first column of the first row (NULL when nothing was read); errors reach the caller.
    QVariant selecionaValor(const QString& texto);
    // Replaces the query's text and opens it; a failure is logged, shown and answered with false.
    bool selecionaEm(db::Query& query, const QString& texto);

private:
    void tipaParametros();

    AmbienteSql& ambiente_;
    ConexaoNomeada AdoDb_;
    // Named for the traces; the application owns the module.
    QObject dono_;
    db::Query qrySolicitacoes_;
    db::Query qryPAS_;
    db::Query qryPesquisas_;
    db::Query qryTarefas_;
    db::Query qryContarTl_;
    db::Query qryContarParcial_;
    db::Query qryCountPesqFaixa_;
    db::Query qrySolicitacoesFila_;
    db::Query qryPesquisasFila_;
    db::Query qryConcSolic_;
    db::Query qryVerifConcRefPes_;
    db::Query qryInfoAdOp_;
    db::Query qryVerifPesq_;
    db::Query QryEmailOp_;
    db::Query qryObsCli_;
    db::Query qryGrupoPAS_;
    db::Query qryClientes_;
    db::Query qryCriarTarefa_;
    db::Query qryCancTarefa_;
    db::Query qryCancTarefaAdmin_;
    db::Query qryHabilitaDlgEmail_;
    db::Query QueryAux_;
    QString sqlInicialSolicitacoes_;
    QString sqlInicialContarParcial_;
};

} // namespace quiral
