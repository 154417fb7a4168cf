#pragma once

#include <QString>
#include <stdexcept>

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

// The counter gave no code: nothing may be stored under one. The text names the counter and
// carries the database's last error, when there was one.
class SemCodigo : public std::runtime_error {
public:
    SemCodigo(const QString& campo, const QString& erro);
};

// BuscaID where a code is needed to go on: a code of 1 or more, or SemCodigo.
qint64 NovoCodigo(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral,
                  const QString& tabela, const QString& campo);

} // namespace quiral
