#pragma once

#include "OdbcHandle.h"
#include "db/ResultSet.h"

#include <QByteArray>
#include <vector>

namespace quiral::db {

// A statement with "?" in place of each ":name" parameter, and the names in the order they appear
// (a name used twice appears twice). The rest of the text is kept as written.
struct PositionalSql {
    QString text;
    QStringList names;
};
PositionalSql positionalSql(const QString& sql);

// The value of each name, found without regard to case; NULL for a name without one.
std::vector<QVariant> valuesFor(const QStringList& names, const Params& params);

// One value as ODBC takes it: its C and SQL types and its bytes.
struct BoundValue {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 1;
    SQLSMALLINT decimalDigits = 0;
    QByteArray data;
    SQLLEN indicator = SQL_NULL_DATA;
};
// Integers and booleans go as 64-bit integers, doubles as doubles, exact numbers (Decimal) as
// DECIMAL text, dates as timestamps with milliseconds, bytes as binary and the rest as UTF-16 text. A NULL with a type
// (QVariant(QMetaType::fromType<QByteArray>())) goes with that type; one without goes as text.
BoundValue boundValueOf(const QVariant& value);

// Values bound to a statement's "?" markers in order. The statement reads them when it executes, so
// they live as long as this object.
class BoundValues {
public:
    BoundValues(const OdbcHandle& statement, const std::vector<QVariant>& values);

private:
    std::vector<BoundValue> values_;
};

} // namespace quiral::db
