#include "items/ReplicaEntrada.h"

#include "db/DataSet.h"
#include "items/EdicaoEntradas.h"

#include <QVariant>
#include <memory>

namespace quiral {

// The copy's statement takes the former value as written: only a whole number goes as itself.
static QString codigoAnterior(const QVariant& valor) {
    bool numero = false;
    const qint64 codigo = valor.toLongLong(&numero);
    return numero ? QString::number(codigo) : QString("null");
}

void replicaGravadas(EdicaoEntradas& edicao, const QString& colunaChave, const QString& colunaAnterior,
                     std::function<void(qint64 chave, const QString& anterior)> replica) {
    db::DataSet& dados = edicao.dados();
    auto anterior = std::make_shared<QVariant>();
    QObject::connect(&dados, &db::DataSet::beforeEdit, &edicao, [&dados, colunaAnterior, anterior] {
        *anterior = dados.value(colunaAnterior);
    });
    QObject::connect(&edicao, &EdicaoEntradas::gravada, &edicao,
                     [&dados, colunaChave, anterior, replica = std::move(replica)](bool inserida) {
                         replica(dados.value(colunaChave).toLongLong(),
                                 inserida ? QString("null") : codigoAnterior(*anterior));
                     });
}

} // namespace quiral
