#include "TableSchema.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace quiral::db::tsql {

namespace {

// "INT IDENTITY(10, 5)": the seed and the increment, 1 and 1 when not written.
void readIdentity(const QString& declared, ColumnInfo& column) {
    // The parenthesized seed and increment are optional; a bare IDENTITY keeps 1 and 1.
    static const QRegularExpression identity("\\bIDENTITY\\s*(?:\\(\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\))?",
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = identity.match(declared);
    if (!match.hasMatch())
        return;
    column.identity = true;
    if (match.hasCaptured(1)) {
        column.seed = match.captured(1).toLongLong();
        column.increment = match.captured(2).toLongLong();
    }
}

std::vector<ColumnInfo> readColumns(sqlite3* db, const QString& table) {
    std::vector<ColumnInfo> columns;
    sqlite3_stmt* statement = nullptr;
    // Double quotes in the name are doubled so that it stays one quoted identifier.
    const QByteArray sql = ("PRAGMA table_info(\"" + QString(table).replace('"', "\"\"") + "\")").toUtf8();
    // A failed prepare yields no columns, which columns() reports as null.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ColumnInfo column;
        column.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        const QString declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        // A declared type that does not parse becomes a default SqlType.
        column.type = SqlType::tryParse(declared).value_or(SqlType{});
        readIdentity(declared, column);
        columns.push_back(std::move(column));
    }
    sqlite3_finalize(statement);
    return columns;
}

} // namespace

const std::vector<ColumnInfo>* TableSchema::columns(const QString& table) const {
    const QString key = table.toLower();
    auto found = tables_.constFind(key);
    if (found == tables_.constEnd())
        found = tables_.insert(key, readColumns(db_, key));
    // An empty column list, whether cached or just read, means no such table.
    return found->empty() ? nullptr : &found.value();
}

} // namespace quiral::db::tsql
