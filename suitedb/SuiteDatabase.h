#pragma once

#include "db/SqliteConnection.h"

#include <memory>

namespace quiral::db::tsql {
class Catalogue;
}

namespace quiral::suitedb {

// The suite's procedures and functions for the embedded engine.
std::shared_ptr<const db::tsql::Catalogue> catalogo();

// A connection to an embedded suite database file, with the suite's procedures and functions.
std::unique_ptr<db::SqliteConnection> abreBanco(const QString& arquivo, db::ServerClock relogio = {});

// Creates the tables, indexes and triggers on an empty database.
void criaEsquema(db::Connection& conexao);

} // namespace quiral::suitedb
