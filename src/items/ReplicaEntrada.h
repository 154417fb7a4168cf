#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace quiral {

class AmbienteSql;
class EdicaoEntradas;
namespace db {
class Connection;
}

// Some kinds have the database copy each saved entry on; the copy is told the entry's key and
// the code a column held before this save, or NULL for a new entry or one whose column held no
// whole number.
void replicaGravadas(EdicaoEntradas& edicao, const QString& colunaChave, const QString& colunaAnterior,
                     std::function<void(qint64 chave, const QVariant& anterior)> replica);

// What the copy's procedure is told, each as a bound value.
struct ValoresReplica {
    qint64 chave;
    int cdPesq;
    int cdOp;
    QVariant anterior;
};

// Runs the copy's statement, written with :chave, :cdPesq, :cdOp and :anterior, the way the item
// windows run theirs (traced; a failure is logged and told).
void executaReplica(AmbienteSql& ambiente, db::Connection& conexao, const QString& sql,
                    const ValoresReplica& valores);

} // namespace quiral
