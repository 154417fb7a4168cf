#pragma once

#include <QString>

namespace quiral::db::tsql {
class Engine;
class Catalogue;
} // namespace quiral::db::tsql

namespace quiral::suitedb::sessao {

// Advances the counter of that field (name without regard to case) and returns its new value.
qint64 proximoCodigo(db::tsql::Engine& engine, const QString& campo, qint64 incremento);

void registraContador(db::tsql::Catalogue& catalogo);

} // namespace quiral::suitedb::sessao
