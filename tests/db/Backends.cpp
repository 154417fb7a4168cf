/*
 * Lists two ways to reach the same database file: the embedded SQLite connection, and ODBC through
 * an SQLite3 driver connection string.
 */
#include "Backends.h"

#include "db/odbc/OdbcConnection.h"
#include "db/SqliteConnection.h"

namespace quiral::test {

std::vector<Backend> clientBackends() {
    return {
        {"sqlite", [](const QString& file) { return std::make_unique<db::SqliteConnection>(file); }},
        {"odbc",
         [](const QString& file) {
             return std::make_unique<db::OdbcConnection>("Driver=SQLite3;Database=" + file + ";");
         }},
    };
}

} // namespace quiral::test
