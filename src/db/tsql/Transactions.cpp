/*
 * Maps T-SQL transaction statements onto SQLite's single transaction and its savepoints. A session
 * counter stands for @@TRANCOUNT: begin opens SQLite's transaction only at depth zero, and commit
 * commits it only when the last level ends. Savepoint names are kept in a session list that
 * mirrors SQLite's SAVEPOINT stack, so rollbackTo and release trim the list the way SQLite trims
 * its stack. Every rollback goes through undo, which copies the table-variable temp tables before
 * the undoing statement, writes them back after it, and then marks the schema as changed.
 */
#include "Transactions.h"

#include "Engine.h"
#include "db/DbError.h"
#include "db/sqlite/Statement.h"

#include <sqlite3.h>

namespace quiral::db::tsql {

namespace {

// Qualifies the name with the temp schema and doubles any embedded double quote, so a"b becomes
// temp."a""b".
QString quoted(const QString& table) { return "temp.\"" + QString(table).replace('"', "\"\"") + "\""; }

// A table variable's definition and rows, read before a rollback and put back after it.
struct Kept {
    QString table;
    QString definition;
    ResultSet rows;
};

// Reads the table's CREATE text from temp.sqlite_master. When no such table exists, the definition
// stays empty, no rows are read, and restore later skips this entry.
Kept keep(sqlite3* db, const QString& table) {
    Kept kept{table};
    Statement definition(db, "SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = :n");
    definition.bindAll({{"n", table}});
    const ResultSet found = definition.readAll();
    // No row gives a null QString, which isEmpty treats as "no table".
    kept.definition = found.rowCount() > 0 ? found.value(0, 0).toString() : QString();
    if (!kept.definition.isEmpty()) {
        Statement rows(db, "SELECT * FROM " + quoted(table));
        kept.rows = rows.readAll();
    }
    return kept;
}

// Puts a table variable back as keep saw it, whatever the rollback did to it.
void restore(sqlite3* db, const Kept& kept) {
    if (kept.definition.isEmpty())
        return;
    Statement exists(db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = :n");
    exists.bindAll({{"n", kept.table}});
    // No row means the rollback undid the table's creation. The stored CREATE TABLE text is
    // rewritten to CREATE TEMP TABLE so the table is rebuilt in the temp schema.
    if (!exists.step()) {
        QString definition = kept.definition;
        executeDirect(db, definition.replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TEMP TABLE"))
                              .toUtf8()
                              .constData());
    }
    exists.reset();
    // Clears the table first so rows that survived the rollback are not doubled; the kept rows are
    // the whole content.
    executeDirect(db, ("DELETE FROM " + quoted(kept.table)).toUtf8().constData());
    if (kept.rows.rowCount() == 0)
        return;
    // One placeholder per column, so three columns give VALUES (?,?,?). Binding below is 1-based,
    // hence c + 1.
    QStringList marks;
    for (qsizetype c = 0; c < kept.rows.columnCount(); ++c)
        marks << "?";
    Statement insert(db, "INSERT INTO " + quoted(kept.table) + " VALUES (" + marks.join(',') + ")");
    for (qsizetype r = 0; r < kept.rows.rowCount(); ++r) {
        for (qsizetype c = 0; c < kept.rows.columnCount(); ++c)
            insert.bind(int(c) + 1, kept.rows.value(r, c));
        insert.step();
        // Resets the statement so it can run again; every column is bound afresh for each row.
        insert.reset();
    }
}

} // namespace

// SQLite's own name for a savepoint: any T-SQL name, quoted.
static QByteArray sqliteName(const QString& savepoint) {
    return ("\"" + QString(savepoint).replace('"', "\"\"") + "\"").toUtf8();
}

// Nested BEGINs only raise the count: BEGIN, BEGIN leaves it at 2 with one SQLite BEGIN. If SQLite
// already holds a transaction, none is started. Only the outermost BEGIN's name is kept.
void Transactions::begin(const QString& name) {
    Session& session = engine_.session();
    if (session.transactions == 0 && sqlite3_get_autocommit(engine_.handle()))
        executeDirect(engine_.handle(), "BEGIN IMMEDIATE");
    if (session.transactions == 0)
        session.transactionName = name;
    ++session.transactions;
}

void Transactions::commit() {
    Session& session = engine_.session();
    if (session.transactions == 0)
        throw DbError("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
    // An inner COMMIT only lowers the count, so 2 becomes 1 and SQLite is untouched.
    if (session.transactions > 1) {
        --session.transactions;
        return;
    }
    // COMMIT is sent only if SQLite still holds a transaction; the session state is reset either
    // way.
    if (!sqlite3_get_autocommit(engine_.handle()))
        executeDirect(engine_.handle(), "COMMIT");
    session.transactionEnded();
}

// Passes when either the counter is non-zero or SQLite has an open transaction of its own.
void Transactions::requireTransaction(const char* statement) const {
    if (engine_.session().transactions == 0 && sqlite3_get_autocommit(engine_.handle()))
        throw DbError(QString("The %1 request has no corresponding BEGIN TRANSACTION.").arg(statement));
}

void Transactions::rollback(const QStringList& tableVariables) {
    requireTransaction("ROLLBACK TRANSACTION");
    // The session's count ends before the undo. In autocommit mode the undoing SQL is empty, so
    // only the table variables are rewritten.
    engine_.session().transactionEnded();
    undo(sqlite3_get_autocommit(engine_.handle()) ? QByteArray() : QByteArray("ROLLBACK"), tableVariables);
}

void Transactions::save(const QString& savepoint) {
    if (engine_.session().transactions == 0)
        throw DbError("Cannot issue SAVE TRANSACTION when there is no active transaction.");
    // The list grows in step with SQLite's savepoint stack, and the transaction count stays
    // unchanged.
    executeDirect(engine_.handle(), ("SAVEPOINT " + sqliteName(savepoint)).constData());
    engine_.session().savepoints.append(savepoint);
}

// Savepoint names are compared as written: the server holds them case-sensitive.
qsizetype Transactions::savepointIndex(const QString& savepoint) const {
    return engine_.session().savepoints.lastIndexOf(savepoint);
}

void Transactions::rollbackNamed(const QString& name, const QStringList& tableVariables) {
    requireTransaction("ROLLBACK TRANSACTION");
    // A savepoint of that name wins over the transaction's name. A name that matches neither goes
    // to rollbackTo, which throws.
    if (name.isEmpty() || (savepointIndex(name) < 0 && name == engine_.session().transactionName))
        rollback(tableVariables);
    else
        rollbackTo(name, tableVariables);
}

void Transactions::rollbackTo(const QString& savepoint, const QStringList& tableVariables) {
    const qsizetype index = savepointIndex(savepoint);
    if (index < 0)
        throw DbError(QString("Cannot roll back %1. No transaction or savepoint of that name was found.")
                          .arg(savepoint));
    // Keeps the savepoint itself, since ROLLBACK TO leaves it on SQLite's stack, and drops later
    // ones. With [a,b,c], rolling back to b gives index 1, resized to [a,b].
    engine_.session().savepoints.resize(index + 1);
    undo("ROLLBACK TO " + sqliteName(savepoint), tableVariables);
}

void Transactions::release(const QString& savepoint) {
    const qsizetype index = savepointIndex(savepoint);
    // An unknown name is ignored without error.
    if (index < 0)
        return;
    // Drops the savepoint itself as well: with [a,b,c], releasing b leaves [a]. lastIndexOf picks
    // the latest of duplicate names.
    engine_.session().savepoints.resize(index);
    executeDirect(engine_.handle(), ("RELEASE " + sqliteName(savepoint)).constData());
}

// Runs the undoing statement (none when SQLite holds no transaction) with the table variables'
// rows put back after it; what it undid may have been a table's definition.
void Transactions::undo(const QByteArray& sql, const QStringList& tableVariables) {
    // The snapshot must come before the SQL runs, or it would read the already rolled-back
    // content.
    std::vector<Kept> kept;
    for (const QString& table : tableVariables)
        kept.push_back(keep(engine_.handle(), table));
    if (!sql.isEmpty())
        executeDirect(engine_.handle(), sql.constData());
    for (const Kept& table : kept)
        restore(engine_.handle(), table);
    // Called every time, because the undone work may have created or dropped tables.
    engine_.schemaChanged();
}

} // namespace quiral::db::tsql
