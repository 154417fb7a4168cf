#include "Transactions.h"

#include "Engine.h"
#include "db/DbError.h"
#include "db/sqlite/Statement.h"

#include <sqlite3.h>

namespace quiral::db::tsql {

namespace {

QString quoted(const QString& table) { return "temp.\"" + QString(table).replace('"', "\"\"") + "\""; }

// A table variable's definition and rows, read before a rollback and put back after it.
struct Kept {
    QString table;
    QString definition;
    ResultSet rows;
};

Kept keep(sqlite3* db, const QString& table) {
    Kept kept{table};
    Statement definition(db, "SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = :n");
    definition.bindAll({{"n", table}});
    const ResultSet found = definition.readAll();
    kept.definition = found.rowCount() > 0 ? found.value(0, 0).toString() : QString();
    if (!kept.definition.isEmpty()) {
        Statement rows(db, "SELECT * FROM " + quoted(table));
        kept.rows = rows.readAll();
    }
    return kept;
}

void restore(sqlite3* db, const Kept& kept) {
    if (kept.definition.isEmpty())
        return;
    Statement exists(db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = :n");
    exists.bindAll({{"n", kept.table}});
    if (!exists.step()) {
        QString definition = kept.definition;
        executeDirect(db, definition.replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TEMP TABLE"))
                              .toUtf8()
                              .constData());
    }
    exists.reset();
    executeDirect(db, ("DELETE FROM " + quoted(kept.table)).toUtf8().constData());
    if (kept.rows.rowCount() == 0)
        return;
    QStringList marks;
    for (qsizetype c = 0; c < kept.rows.columnCount(); ++c)
        marks << "?";
    Statement insert(db, "INSERT INTO " + quoted(kept.table) + " VALUES (" + marks.join(',') + ")");
    for (qsizetype r = 0; r < kept.rows.rowCount(); ++r) {
        for (qsizetype c = 0; c < kept.rows.columnCount(); ++c)
            insert.bind(int(c) + 1, kept.rows.value(r, c));
        insert.step();
        insert.reset();
    }
}

} // namespace

void Transactions::begin() {
    Session& session = engine_.session();
    if (session.transactions == 0 && sqlite3_get_autocommit(engine_.handle()))
        executeDirect(engine_.handle(), "BEGIN IMMEDIATE");
    ++session.transactions;
}

void Transactions::commit() {
    Session& session = engine_.session();
    if (session.transactions == 0)
        throw DbError("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
    if (--session.transactions == 0 && !sqlite3_get_autocommit(engine_.handle()))
        executeDirect(engine_.handle(), "COMMIT");
}

void Transactions::rollback(const QStringList& tableVariables) {
    Session& session = engine_.session();
    if (session.transactions == 0 && sqlite3_get_autocommit(engine_.handle()))
        throw DbError("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
    std::vector<Kept> kept;
    for (const QString& table : tableVariables)
        kept.push_back(keep(engine_.handle(), table));
    session.transactions = 0;
    if (!sqlite3_get_autocommit(engine_.handle()))
        executeDirect(engine_.handle(), "ROLLBACK");
    for (const Kept& table : kept)
        restore(engine_.handle(), table);
    engine_.schemaChanged();
}

} // namespace quiral::db::tsql
