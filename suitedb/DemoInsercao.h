#pragma once

#include "db/Connection.h"

#include <QDateTime>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace quiral::suitedb {

// One row to insert: column names with their values, bound as parameters of the same names.
using Linha = std::initializer_list<std::pair<const char*, QVariant>>;

// INSERT INTO tabela (columns) VALUES (:columns) with the row's values bound.
void insere(db::Connection& conexao, const char* tabela, Linha linha);

// Puts each counter that BuscaID serves past the highest key the demo wrote, so the program's
// new codes never meet a demo row.
void atualizaContadores(db::Connection& conexao);

// A NULL of the database, for rows whose column is left empty on purpose.
inline QVariant nulo() { return QVariant(); }
// Moments are whole minutes or days before the demo's "now".
inline QDateTime minutosAntes(const QDateTime& agora, int minutos) { return agora.addSecs(-60LL * minutos); }

} // namespace quiral::suitedb
