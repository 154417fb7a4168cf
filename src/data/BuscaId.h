#pragma once

#include <QString>

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;

// A new code from the database's counter named by the field, on the allocator's connection
// (opened when closed); failures go to "BuscaID.log" and to the integration log on the general
// connection. Below 1 means no code: -2 after an error, 0 when the counter gave none in five tries.
qint64 BuscaID(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral, const QString& tabela,
               const QString& campo);

} // namespace quiral
