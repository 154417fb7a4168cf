#include "Segredos.h"

#include "db/Query.h"

namespace quiral {

QString semSegredos(const db::Query& query, const QString& texto) {
    QString visivel = texto;
    for (const QString& segredo : query.secretValues()) {
        QString literal = segredo;
        literal.replace('\'', "''");
        visivel.replace(literal, mascaraSegredo, Qt::CaseInsensitive);
        visivel.replace(segredo, mascaraSegredo, Qt::CaseInsensitive);
    }
    return visivel;
}

} // namespace quiral
