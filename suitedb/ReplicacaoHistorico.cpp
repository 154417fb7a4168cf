/*
 * Copies a saved commercial or criminal history entry onto the other open items of the same kind
 * and subject. A Historico holds one table's statements. replica reads the entry's row into named
 * values, finds the target items with itensAbertos and, for each target, updates the matching
 * entry or inserts one under a code from BuscaID. Points are refreshed on the source item and on
 * each target, all inside one transaction. Both entry points differ only in the Historico they
 * pass, and both return one cell with the number of targets.
 */
#include "ApoioProcedimentos.h"
#include "ArgumentosSessao.h"
#include "PontosNegativos.h"
#include "ProcedimentosPesquisa.h"
#include "db/DbError.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

// One findings table whose entries are replicated. The entry read gives the values copied, each
// under the parameter name the update and the insert use.
struct Historico {
    // Name of the procedure argument carrying the saved entry's code, which is also the table's
    // key column.
    const char* chave;
    // Argument with the entry's kind before this save; without it the entry's current kind, read
    // as tipo, is used.
    const char* tipoAnterior;
    // Compared with Pesquisa.TpPesq to find target items, and passed to atualizaPontos.
    int tpPesq;
    // Counter name given to BuscaID when a target has no entry yet.
    const char* contador;
    // Each column read becomes a parameter under its name or alias, so the kind column is aliased
    // tipo in both tables.
    const char* leitura;
    // Looks for the target's entry by subject, consultation moment and previous kind, so an entry
    // whose kind just changed is still found.
    const char* replica;
    // The update and the insert take the same parameters; :replica is the existing code or a new
    // one.
    const char* atualiza;
    const char* insere;
};

// Commercial history, item kind 1; cdTpRestr is the kind that tipoAnterior is compared with.
const Historico comercial{
    "cdHistComerc",
    "cdTpRestrAnt",
    1,
    "cdhistcomerc",
    "SELECT cdPesq, CdPFJ, dtConsulta, cdTpRestr tipo, cdTpRestrComerc, dsOrgaoInf, dsObs, CdOp"
    " FROM HistComercial WHERE cdHistComerc = :chave",
    "SELECT TOP 1 cdHistComerc FROM HistComercial"
    " WHERE cdPesq = :alvo AND CdPFJ = :CdPFJ AND dtConsulta = :dtConsulta AND cdTpRestr = :tipoAnterior",
    "UPDATE HistComercial SET cdTpRestr = :tipo, cdTpRestrComerc = :cdTpRestrComerc, dsOrgaoInf = "
    ":dsOrgaoInf,"
    " dsObs = :dsObs, CdOp = :operador, dtAlter = GETDATE() WHERE cdHistComerc = :replica",
    "INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs,"
    " dtConsulta, CdOp, dtIncl, dtAlter) VALUES (:replica, :alvo, :CdPFJ, :tipo, :cdTpRestrComerc, "
    ":dsOrgaoInf,"
    " :dsObs, :dtConsulta, :operador, GETDATE(), GETDATE())",
};

// Criminal history, item kind 2; cdEnquadLegal is the kind here, and cdTpRestr is copied as a
// plain value.
const Historico criminal{
    "cdHistCrim",
    "cdEnquadLegalAnt",
    2,
    "cdhistcrim",
    "SELECT cdPesq, CdPFJ, dtConsulta, cdEnquadLegal tipo, dsOrgaoInf, dsObs, cdTpRestr, dsNomeVitima,"
    " cdResultProces, CdCid, CdOp FROM HistCriminal WHERE cdHistCrim = :chave",
    "SELECT TOP 1 cdHistCrim FROM HistCriminal"
    " WHERE cdPesq = :alvo AND CdPFJ = :CdPFJ AND dtConsulta = :dtConsulta AND cdEnquadLegal = :tipoAnterior",
    "UPDATE HistCriminal SET cdEnquadLegal = :tipo, dsOrgaoInf = :dsOrgaoInf, dsObs = :dsObs,"
    " cdTpRestr = :cdTpRestr, dsNomeVitima = :dsNomeVitima, cdResultProces = :cdResultProces, CdCid = :CdCid,"
    " CdOp = :operador, dtAlter = GETDATE() WHERE cdHistCrim = :replica",
    "INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, cdTpRestr,"
    " dsNomeVitima, cdResultProces, CdCid, dtConsulta, CdOp, dtIncl, dtAlter) VALUES (:replica, :alvo, "
    ":CdPFJ,"
    " :tipo, :dsOrgaoInf, :dsObs, :cdTpRestr, :dsNomeVitima, :cdResultProces, :CdCid, :dtConsulta, :operador,"
    " GETDATE(), GETDATE())",
};

// Items of the same kind and subject still being worked, in requests not yet concluded. The
// subject of these kinds is the request's person, or the vehicle owner when there is none.
const char* const itensAbertos = R"(
SELECT p.cdPesq FROM Pesquisa p INNER JOIN SolicitacaoPesquisa sp ON sp.cdSolPesq = p.cdSolPesq
WHERE p.TpPesq = :tpPesq AND p.cdPesq <> :cdPesq AND p.stPesq IN (0, 1) AND sp.stSolPesq < 6
  AND ISNULL(sp.CdPFJ, sp.cdPropVeic) = :CdPFJ)";

// Turns the entry's first row into name/value pairs, one per column; the comercial read gives
// cdPesq, CdPFJ, dtConsulta, tipo, cdTpRestrComerc, dsOrgaoInf, dsObs and CdOp.
db::Params valoresDaEntrada(db::tsql::Engine& engine, const Historico& historico, qint64 chave,
                            const sessao::Argumentos& argumentos) {
    const db::ResultSet linhas = engine.run(historico.leitura, {{"chave", chave}});
    // An unknown code is refused, with the code in the message.
    if (linhas.rowCount() == 0)
        argumentos.recusa(QString("registro %1 não encontrado.").arg(chave));
    db::Params valores;
    for (qsizetype coluna = 0; coluna < linhas.columnCount(); ++coluna)
        valores.emplace_back(linhas.columns[coluna], linhas.value(0, coluna));
    return valores;
}

// Case-insensitive because parameter names and column names differ in case, as cdOp and CdOp do;
// an unknown name gives a null QVariant.
QVariant valorEm(const db::Params& valores, const QString& nome) {
    for (const auto& [chave, valor] : valores)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

// A code below 1 counts as a BuscaID failure, so no insert goes ahead with a zero or negative key.
qint64 novoCodigo(db::tsql::Engine& engine, const Historico& historico) {
    const qint64 codigo =
        valorDe(engine, "EXEC BuscaID :campo, 1", {{"campo", historico.contador}}).toLongLong();
    if (codigo < 1)
        throw db::DbError(QString("BuscaID não deu um novo código para %1.").arg(historico.contador));
    return codigo;
}

// A replica is the entry with the same subject and consultation moment, of the kind the saved
// entry had before this save; found, it takes the new values, otherwise one is created.
void replicaEm(db::tsql::Engine& engine, const Historico& historico, db::Params valores, qint64 alvo) {
    // valores is a by-value copy, so each target starts from the source values alone, plus its own
    // alvo.
    valores.emplace_back("alvo", alvo);
    const QVariant replica = valorDe(engine, historico.replica, valores);
    // A new code is drawn only when no replica exists, so updates use no counter values.
    valores.emplace_back("replica", replica.isNull() ? QVariant(novoCodigo(engine, historico)) : replica);
    engine.run(replica.isNull() ? historico.insere : historico.atualiza, valores);
}

// cdPesq is accepted as an argument but is never read; the source item comes from the entry's own
// row.
db::ResultSet replica(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada,
                      const Historico& historico) {
    const sessao::Argumentos argumentos(
        chamada, {{historico.chave}, {"cdPesq", true}, {"cdOp", true}, {historico.tipoAnterior, true}});
    const qint64 chave = argumentos.inteiroObrigatorio(historico.chave);
    const auto operador = argumentos.inteiro("cdOp");
    const auto tipoAnterior = argumentos.inteiro(historico.tipoAnterior);
    db::Params valores = valoresDaEntrada(engine, historico, chave, argumentos);
    const qint64 cdPesq = valorEm(valores, "cdPesq").toLongLong();
    // An explicit cdOp wins; otherwise the entry's own operator is kept, so no cdOp and CdOp 7 in
    // the row gives operador 7.
    valores.emplace_back("operador", operador ? QVariant(*operador) : valorEm(valores, "CdOp"));
    // Without a previous kind, the replica is looked for under the entry's current kind.
    valores.emplace_back("tipoAnterior", tipoAnterior ? QVariant(*tipoAnterior) : valorEm(valores, "tipo"));

    // The target query, every write and every points update run before confirma, which comes only
    // after the loop.
    db::Transacao transacao(engine);
    // The source item is left out (cdPesq <> :cdPesq) and only items with stPesq 0 or 1 whose
    // request has stSolPesq below 6 count.
    const db::ResultSet alvos =
        engine.run(itensAbertos,
                   {{"tpPesq", historico.tpPesq}, {"cdPesq", cdPesq}, {"CdPFJ", valorEm(valores, "CdPFJ")}});
    // The source item's points are refreshed even when there are no targets.
    atualizaPontos(engine, cdPesq, historico.tpPesq);
    for (qsizetype linha = 0; linha < alvos.rowCount(); ++linha) {
        const qint64 alvo = alvos.value(linha, 0).toLongLong();
        replicaEm(engine, historico, valores, alvo);
        atualizaPontos(engine, alvo, historico.tpPesq);
    }
    transacao.confirma();

    db::ResultSet resultado;
    resultado.columns = QStringList{"qtReplicas"};
    // One row and one column, so two open targets give qtReplicas 2.
    resultado.cells = {QVariant(qint64(alvos.rowCount()))};
    return resultado;
}

} // namespace

// The item passed by the windows is the entry's own; the entry's row is what counts.
db::ResultSet replicaHistoricoComercial(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    return replica(engine, chamada, comercial);
}

// Same path as the commercial entry point, over HistCriminal.
db::ResultSet replicaHistoricoCriminal(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    return replica(engine, chamada, criminal);
}

} // namespace quiral::suitedb
