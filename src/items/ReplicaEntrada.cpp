/*
 * Hooks a copy step onto an editing object and runs the copy's SQL. replicaGravadas saves the
 * column's value on beforeEdit in a shared QVariant and reads it when gravada fires. The callback
 * thus gets the value held before the edit began. executaReplica binds four named parameters and
 * hands the query to AdoExecuteSQL.
 */
#include "items/ReplicaEntrada.h"

#include "data/RotinasSql.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "items/EdicaoEntradas.h"

#include <QVariant>
#include <memory>

namespace quiral {

// Only a whole number is a former code.
static QVariant codigoAnterior(const QVariant& valor) {
    // "12" gives 12; "12.5", "abc" or NULL give a null QVariant.
    bool numero = false;
    const qint64 codigo = valor.toLongLong(&numero);
    return numero ? QVariant(codigo) : QVariant();
}

void replicaGravadas(EdicaoEntradas& edicao, const QString& colunaChave, const QString& colunaAnterior,
                     std::function<void(qint64 chave, const QVariant& anterior)> replica) {
    db::DataSet& dados = edicao.dados();
    // Shared by both lambdas, and kept alive as long as either connection holds it.
    auto anterior = std::make_shared<QVariant>();
    QObject::connect(&dados, &db::DataSet::beforeEdit, &edicao, [&dados, colunaAnterior, anterior] {
        *anterior = dados.value(colunaAnterior);
    });
    // With edicao as context, the connection ends when edicao is destroyed; dados is captured by
    // reference and must live as long.
    QObject::connect(&edicao, &EdicaoEntradas::gravada, &edicao,
                     [&dados, colunaChave, anterior, replica = std::move(replica)](bool inserida) {
                         // A new entry gets NULL whatever was saved on beforeEdit.
                         replica(dados.value(colunaChave).toLongLong(),
                                 inserida ? QVariant() : codigoAnterior(*anterior));
                     });
}

void executaReplica(AmbienteSql& ambiente, db::Connection& conexao, const QString& sql,
                    const ValoresReplica& valores) {
    db::Query replica(conexao);
    replica.setText(sql);
    replica.setParam("chave", valores.chave);
    replica.setParam("cdPesq", valores.cdPesq);
    replica.setParam("cdOp", valores.cdOp);
    replica.setParam("anterior", valores.anterior);
    AdoExecuteSQL(ambiente, replica, sql);
}

} // namespace quiral
