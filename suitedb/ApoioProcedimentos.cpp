/*
 * Small helpers for procedures: read one scalar from a statement and bind an optional number.
 */
#include "ApoioProcedimentos.h"

#include "db/tsql/Engine.h"

namespace quiral::suitedb {

QVariant valorDe(db::tsql::Engine& engine, const QString& sql, const db::Params& parametros) {
    const db::ResultSet linhas = engine.run(sql, parametros);
    return linhas.rowCount() > 0 ? linhas.value(0, 0) : QVariant();
}

QVariant comoValor(const std::optional<qint64>& valor) {
    return valor ? QVariant(*valor) : QVariant();
}

} // namespace quiral::suitedb
