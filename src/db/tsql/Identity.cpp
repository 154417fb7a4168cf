/*
 * Implements IDENTITY columns through two SQL functions on the connection: tsql_identity hands out
 * a table's next key and tsql_ident_current reports its last one. The last key per table lives in
 * a registry table, keyed by the lower-cased table name. That registry sits in the temp schema for
 * names starting with "@" or "#" and in main otherwise. Seed and increment come from the table's
 * identity column as TableSchema reads it. Each key handed out is also recorded in the Session
 * given at install. resetIdentity deletes a table's row, so its next key starts again at the seed.
 */
#include "Identity.h"

#include "Engine.h"
#include "TableSchema.h"

#include <sqlite3.h>

namespace quiral::db::tsql {

namespace {

// The user data both functions share; session is a reference, so the Session must outlive the
// registered functions.
struct Keys {
    sqlite3* db;
    Session& session;
};

bool isTemporary(const QString& table) { return table.startsWith('@') || table.startsWith('#'); }

QByteArray registry(const QString& table) {
    return isTemporary(table) ? "temp.tsql_identity" : "main.tsql_identity";
}

void ensureRegistry(sqlite3* db, const QString& table) {
    const QByteArray sql = "CREATE TABLE IF NOT EXISTS " + registry(table) + " (tbl TEXT PRIMARY KEY, last INTEGER)";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// The last key given for the table; false when none was.
bool lastKey(sqlite3* db, const QString& table, qint64& key) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = "SELECT last FROM " + registry(table) + " WHERE tbl = ?1";
    const QByteArray name = table.toUtf8();
    bool found = false;
    // When the registry table does not exist yet, prepare fails and no key is reported.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
        if (found)
            key = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return found;
}

void storeKey(sqlite3* db, const QString& table, qint64 key) {
    sqlite3_stmt* statement = nullptr;
    // tbl is the primary key, so each table keeps a single row, replaced on every store.
    const QByteArray sql = "INSERT OR REPLACE INTO " + registry(table) + " VALUES (?1, ?2)";
    const QByteArray name = table.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, key);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

// Lower-cased so that "Orders" and "orders" share one registry row, as in resetIdentity.
QString tableArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value))).toLower();
}

// The table's identity column; empty when it has none.
std::optional<ColumnInfo> identityColumn(sqlite3* db, const QString& table) {
    // Builds a fresh TableSchema for each call, reading the columns from the database.
    const TableSchema schema(db);
    const std::vector<ColumnInfo>* columns = schema.columns(table);
    if (!columns)
        return std::nullopt;
    const auto column = std::find_if(columns->begin(), columns->end(), [](const ColumnInfo& c) { return c.identity; });
    return column == columns->end() ? std::nullopt : std::optional(*column);
}

void nextKey(sqlite3_context* context, int, sqlite3_value** values) {
    auto* keys = static_cast<Keys*>(sqlite3_user_data(context));
    const QString table = tableArgument(values[0]);
    const std::optional<ColumnInfo> column = identityColumn(keys->db, table);
    if (!column)
        return sqlite3_result_error(context, "The table has no identity column.", -1);
    qint64 key = 0;
    // The first key is the seed and each later key is the last plus the increment: seed 100 with
    // increment 10 gives 100, then 110.
    key = lastKey(keys->db, table, key) ? key + column->increment : column->seed;
    storeKey(keys->db, table, key);
    keys->session.lastGenerated = key;
    // Comparing this counter before and after an insert tells whether the insert took a key.
    ++keys->session.generatedKeys;
    sqlite3_result_int64(context, key);
}

void currentKey(sqlite3_context* context, int, sqlite3_value** values) {
    auto* keys = static_cast<Keys*>(sqlite3_user_data(context));
    const QString table = tableArgument(values[0]);
    qint64 key = 0;
    if (lastKey(keys->db, table, key))
        return sqlite3_result_int64(context, key);
    // Before the first row, the server answers the seed.
    if (const std::optional<ColumnInfo> column = identityColumn(keys->db, table))
        return sqlite3_result_int64(context, column->seed);
    // NULL when the table has neither a stored key nor an identity column.
    sqlite3_result_null(context);
}

} // namespace

void installIdentity(sqlite3* db, Session& session) {
    // Keys is freed by the destructor given only to tsql_identity, so the two functions have a
    // single owner. SQLITE_DIRECTONLY keeps both out of triggers and views.
    auto* keys = new Keys{db, session};
    const auto destroy = [](void* data) { delete static_cast<Keys*>(data); };
    sqlite3_create_function_v2(db, "tsql_identity", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, keys, nextKey, nullptr,
                               nullptr, destroy);
    sqlite3_create_function_v2(db, "tsql_ident_current", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, keys, currentKey,
                               nullptr, nullptr, nullptr);
}

void resetIdentity(sqlite3* db, const QString& table) {
    // Creates the registry first so that the DELETE can prepare.
    ensureRegistry(db, table.toLower());
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = "DELETE FROM " + registry(table.toLower()) + " WHERE tbl = ?1";
    const QByteArray name = table.toLower().toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

} // namespace quiral::db::tsql
