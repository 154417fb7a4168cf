#include "items/ReplicaEntrada.h"

#include "db/DataSet.h"
#include "items/EdicaoEntradas.h"

#include <memory>

namespace quiral {

void replicaGravadas(EdicaoEntradas& edicao, const QString& colunaChave, const QString& colunaAnterior,
                     std::function<void(qint64 chave, const QString& anterior)> replica) {
    db::DataSet& dados = edicao.dados();
    auto anterior = std::make_shared<QString>();
    QObject::connect(&dados, &db::DataSet::beforeEdit, &edicao, [&dados, colunaAnterior, anterior] {
        *anterior = dados.value(colunaAnterior).toString();
    });
    QObject::connect(&edicao, &EdicaoEntradas::gravada, &edicao,
                     [&dados, colunaChave, anterior, replica = std::move(replica)](bool inserida) {
                         const QString valor = inserida || anterior->isEmpty() ? "null" : *anterior;
                         replica(dados.value(colunaChave).toLongLong(), valor);
                     });
}

} // namespace quiral
