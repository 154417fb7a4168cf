/*
 * Holds the request screens' data access. It owns a connection opened through the factory from the
 * data link file, plus named queries parented to one owner object. The three task queries run on
 * the general connection passed in. The constructor sets every statement text, gives parameters
 * typed empty values, applies timeouts and saves the unfiltered request and count texts.
 * defineCondicaoFiltro later rebuilds those two statements from the saved texts. The reading
 * methods close, bind and reopen their query, and treat an empty result as 0 or absent.
 */
#include "TDmPesquisasNew.h"

#include "SqlPesquisas.h"
#include "data/AmbienteSql.h"
#include "data/ArquivoLog.h"
#include "data/TraceSql.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "session/EventosConexao.h"
#include "session/TemposLimite.h"

#include <QCoreApplication>

namespace quiral {

namespace {

// The leading blank is kept for rastreia. The trace calls use the trimmed form.
const QString rotulo = " (AdoSelectSQL)";

// An empty value of the parameter's type, so the statement is bound as the windows expect.
template <typename T> QVariant vazio() {
    // vazio<int>() is a null QVariant that still carries the int type, so the parameter is bound
    // as an int before any value is given.
    return QVariant(QMetaType::fromType<T>());
}

void defineParametros(db::Query& query, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    for (const auto& [nome, valor] : parametros)
        query.setParam(nome, valor);
}

} // namespace

// Every query is parented to dono_, which is itself owned by the application instance. AdoDb_ uses
// the given factory when it connects.
TDmPesquisasNew::TDmPesquisasNew(AmbienteSql& ambiente, db::Connection& adoDbGeral, const QString& dataLink,
                                 FabricaConexao fabrica)
    : ambiente_(ambiente), AdoDb_("AdoDb", std::move(fabrica)), dono_(QCoreApplication::instance()),
      qrySolicitacoes_(AdoDb_, &dono_, "qrySolicitacoes"), qryPAS_(AdoDb_, &dono_, "qryPAS"),
      qryPesquisas_(AdoDb_, &dono_, "qryPesquisas"), qryTarefas_(AdoDb_, &dono_, "qryTarefas"),
      qryContarTl_(AdoDb_, &dono_, "qryContarTl"), qryContarParcial_(AdoDb_, &dono_, "qryContarParcial"),
      qryCountPesqFaixa_(AdoDb_, &dono_, "qryCountPesqFaixa"),
      qrySolicitacoesFila_(AdoDb_, &dono_, "qrySolicitacoesFila"),
      qryPesquisasFila_(AdoDb_, &dono_, "qryPesquisasFila"), qryConcSolic_(AdoDb_, &dono_, "qryConcSolic"),
      qryVerifConcRefPes_(AdoDb_, &dono_, "qryVerifConcRefPes"), qryInfoAdOp_(AdoDb_, &dono_, "qryInfoAdOp"),
      qryVerifPesq_(AdoDb_, &dono_, "qryVerifPesq"), QryEmailOp_(AdoDb_, &dono_, "QryEmailOp"),
      qryObsCli_(AdoDb_, &dono_, "qryObsCli"), qryGrupoPAS_(AdoDb_, &dono_, "qryGrupoPAS"),
      qryClientes_(AdoDb_, &dono_, "qryClientes"), qryCriarTarefa_(adoDbGeral, &dono_, "qryCriarTarefa"),
      qryCancTarefa_(adoDbGeral, &dono_, "qryCancTarefa"),
      qryCancTarefaAdmin_(adoDbGeral, &dono_, "qryCancTarefaAdmin"),
      qryHabilitaDlgEmail_(AdoDb_, &dono_, "qryHabilitaDlgEmail"), QueryAux_(AdoDb_, &dono_, "QueryAux") {
    dono_.setObjectName("DmPesquisasNew");
    // The string only names the data link file, so the factory's textoBase takes the file's
    // content as the connection string.
    AdoDb_.configuracao().connectionString = "FILE NAME=" + dataLink + ";";
    AdoDb_.setReadUncommitted();
    AdoDb_.setDepoisDeConectar(AdoDbConnectComplete);

    qrySolicitacoes_.setText(sqlpesquisas::solicitacoes());
    qryPAS_.setText(sqlpesquisas::faixas());
    qryPesquisas_.setText(sqlpesquisas::pesquisas());
    qryTarefas_.setText(sqlpesquisas::tarefas());
    qryContarTl_.setText(sqlpesquisas::contarTl());
    qryContarParcial_.setText(sqlpesquisas::contarParcial());
    qryConcSolic_.setText(sqlpesquisas::concSolic());
    qryVerifConcRefPes_.setText(sqlpesquisas::verifConcRefPes());
    qryInfoAdOp_.setText(sqlpesquisas::infoAdOp());
    qryVerifPesq_.setText(sqlpesquisas::verifPesq());
    QryEmailOp_.setText(sqlpesquisas::emailOp());
    qryObsCli_.setText(sqlpesquisas::obsCli());
    qryGrupoPAS_.setText(sqlpesquisas::grupoPAS());
    qryCriarTarefa_.setText(sqlpesquisas::criarTarefa());
    qryCancTarefa_.setText(sqlpesquisas::cancTarefa());
    qryCancTarefaAdmin_.setText(sqlpesquisas::cancTarefaAdmin());
    qryHabilitaDlgEmail_.setText(sqlpesquisas::habilitaDlgEmail());
    tipaParametros();
    // The connection's own timeout and the timeout of the queries under dono_ are separate
    // settings.
    AdoDb_.setCommandTimeout(tempoLimiteComandoConexoes);
    db::setQueriesCommandTimeout(dono_, tempoLimiteComandoFila);
    // Saved after the texts are set, so every filter starts from the unfiltered statements.
    sqlInicialSolicitacoes_ = qrySolicitacoes_.text();
    sqlInicialContarParcial_ = qryContarParcial_.text();
}

void TDmPesquisasNew::tipaParametros() {
    defineParametros(qrySolicitacoes_,
                     {{"PFJ", vazio<bool>()}, {"FaixaHora", vazio<int>()}, {"TipoPesq", vazio<int>()}});
    defineParametros(qryPesquisas_, {{"cdSolPesq", vazio<int>()}});
    defineParametros(qryTarefas_, {{"cdOp", vazio<int>()}});
    defineParametros(qryContarParcial_, {{"PFJ", vazio<bool>()}, {"Veic", vazio<bool>()}});
    defineParametros(qryConcSolic_, {{"stSolPesq", vazio<int>()},
                                     {"cdOpConc", vazio<int>()},
                                     {"dsObs", vazio<QString>()},
                                     {"cdSolPesq", vazio<int>()}});
    defineParametros(qryVerifConcRefPes_, {{"cdpfj", vazio<int>()}});
    defineParametros(qryInfoAdOp_, {{"cdop", vazio<int>()}});
    defineParametros(qryVerifPesq_, {{"cdPesq", vazio<int>()}});
    defineParametros(QryEmailOp_, {{"cdop", vazio<int>()}});
    defineParametros(qryObsCli_, {{"cdSolPesq", vazio<int>()}});
    defineParametros(qryCriarTarefa_,
                     {{"cdTarefa", vazio<int>()}, {"cdPesq", vazio<int>()}, {"cdOp", vazio<int>()}});
    defineParametros(qryCancTarefa_, {{"dsObs", vazio<QString>()}, {"cdTarefa", vazio<int>()}});
    defineParametros(qryCancTarefaAdmin_,
                     {{"cdTarefa", vazio<int>()}, {"cdPesq", vazio<int>()}, {"cdOp", vazio<int>()}});
    defineParametros(qryHabilitaDlgEmail_, {{"cdSolPesq", vazio<int>()}});
}

// Always built from the saved texts, so a new condition replaces the previous one instead of
// adding to it. The request statement is also copied to the clipboard area.
void TDmPesquisasNew::defineCondicaoFiltro(const QString& condicao) {
    const QString sql = sqlSolicitacoesFiltrado(sqlInicialSolicitacoes_, condicao);
    qrySolicitacoes_.setText(sql);
    ambiente_.areaTransferencia().copia(sql);
    qryContarParcial_.setText(sqlContarParcialFiltrado(sqlInicialContarParcial_, condicao));
}

// Closed first so the new parameters apply when the query reopens. An empty result counts as 0.
qint64 TDmPesquisasNew::contaExibidas(bool pessoas, bool veiculos) {
    qryContarParcial_.close();
    qryContarParcial_.setParam("PFJ", pessoas);
    qryContarParcial_.setParam("Veic", veiculos);
    qryContarParcial_.open();
    return qryContarParcial_.isEmpty() ? 0 : qryContarParcial_.field(0).asInteger();
}

qint64 TDmPesquisasNew::contaTodas() {
    qryContarTl_.close();
    qryContarTl_.open();
    return qryContarTl_.isEmpty() ? 0 : qryContarTl_.field(0).asInteger();
}

// Gives nullopt both for an item that does not exist and for one with no current operator.
std::optional<int> TDmPesquisasNew::operadorAtual(int cdPesq) {
    qryVerifPesq_.close();
    qryVerifPesq_.setParam("cdPesq", cdPesq);
    qryVerifPesq_.open();
    if (qryVerifPesq_.isEmpty() || qryVerifPesq_.field(0).isNull())
        return std::nullopt;
    return static_cast<int>(qryVerifPesq_.field(0).asInteger());
}

void TDmPesquisasNew::criaTarefa(int cdTarefa, int cdPesq, int cdOp) {
    qryCriarTarefa_.setParam("cdTarefa", cdTarefa);
    qryCriarTarefa_.setParam("cdPesq", cdPesq);
    qryCriarTarefa_.setParam("cdOp", cdOp);
    qryCriarTarefa_.exec();
}

void TDmPesquisasNew::cancelaTarefa(int cdTarefa, const QString& observacao) {
    qryCancTarefa_.setParam("dsObs", observacao);
    qryCancTarefa_.setParam("cdTarefa", cdTarefa);
    qryCancTarefa_.exec();
}

// Records the release as a task that is already closed with status 4 for the given operator.
void TDmPesquisasNew::liberaPesquisa(int cdTarefa, int cdPesq, int cdOp) {
    qryCancTarefaAdmin_.setParam("cdTarefa", cdTarefa);
    qryCancTarefaAdmin_.setParam("cdPesq", cdPesq);
    qryCancTarefaAdmin_.setParam("cdOp", cdOp);
    qryCancTarefaAdmin_.exec();
}

qint64 TDmPesquisasNew::referenciasSemClassificacao(int cdPfj) {
    qryVerifConcRefPes_.close();
    qryVerifConcRefPes_.setParam("cdpfj", cdPfj);
    qryVerifConcRefPes_.open();
    return qryVerifConcRefPes_.isEmpty() ? 0 : qryVerifConcRefPes_.field(0).asInteger();
}

// Errors from exec reach the caller, unlike selecionaEm.
void TDmPesquisasNew::executaSql(const QString& texto) {
    TraceSQL(ambiente_, texto, rotulo.trimmed());
    db::Query query(AdoDb_);
    query.setText(texto);
    query.exec();
}

// Gives an invalid QVariant when the statement returns no row, and otherwise the first column of
// the first row.
QVariant TDmPesquisasNew::selecionaValor(const QString& texto) {
    TraceSQL(ambiente_, texto, rotulo.trimmed());
    db::Query query(AdoDb_);
    query.setText(texto);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

// On a DbError the statement and error text go to the routine's log file and the translated error
// is shown. It then returns false. On success it returns whether the query is active.
bool TDmPesquisasNew::selecionaEm(db::Query& query, const QString& texto) {
    try {
        query.close();
        query.setText(texto);
        rastreia(ambiente_, query, texto, rotulo);
        query.open();
        return query.isActive();
    } catch (const db::DbError& erro) {
        const ProgramLocation& local = ambiente_.local();
        GravaArquivoLog(local, ambiente_.relogio(), nomeLogRotina(local, "ADOSelectSQL_"), texto,
                        erro.text());
        TraduzErroBanco(erro.text(), ambiente_.caixas());
        return false;
    }
}

} // namespace quiral
