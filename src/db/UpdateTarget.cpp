/*
 * Builds the INSERT, UPDATE and DELETE text that a data set's row changes need. Every value is
 * bound under a generated parameter name, and every table or column name is checked as a plain
 * identifier before it is put into the text. The setters check and store the table, key, identity,
 * written and read-only columns. insert(), update() and remove() each first require a table and
 * pick the written columns through writtenColumns(); update() and remove() then match the row by
 * its key through whereKey().
 */
#include "UpdateTarget.h"

#include "DbError.h"
#include "DecimalValue.h"

namespace quiral::db {

qsizetype columnPosition(const QStringList& columns, const QString& name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Only ASCII letters and underscore; checkIdentifier also allows digits after the first character.
static bool isWordStart(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

void checkIdentifier(const QString& name) {
    // An empty name fails here. For example, "_a1" passes, while "2x" and "a-b" throw.
    bool plain = !name.isEmpty() && isWordStart(name[0]);
    for (QChar c : name)
        plain = plain && (isWordStart(c) || (c >= '0' && c <= '9'));
    if (!plain)
        throw DbError(QString("'%1' is not a plain identifier").arg(name));
}

static void checkIdentifiers(const QStringList& names) {
    for (const QString& name : names)
        checkIdentifier(name);
}

static bool isNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// An exact number equals the same number in any form, whatever its scale.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Both NULL gives true; exactly one NULL gives false.
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) == isNullValue(b);
    if (isDecimal(a) || isDecimal(b))
        return decimalOf(a) == decimalOf(b);
    return a == b;
}

// Position of a column the program named; its absence from the result is a program error.
static qsizetype requiredPosition(const QStringList& columns, const QString& name) {
    const qsizetype position = columnPosition(columns, name);
    if (position < 0)
        throw DbError(QString("Field '%1' not found").arg(name));
    return position;
}

void UpdateTarget::setTable(const QString& table, const QStringList& keyColumns) {
    // Everything is checked before anything is stored, so a rejected name leaves the previous
    // table and keys in place.
    checkIdentifier(table);
    checkIdentifiers(keyColumns);
    table_ = table;
    keyColumns_ = keyColumns;
}

void UpdateTarget::setIdentityColumn(const QString& column) {
    // An empty name clears the identity column and is not checked.
    if (!column.isEmpty())
        checkIdentifier(column);
    identityColumn_ = column;
}

void UpdateTarget::setUpdateColumns(const QStringList& columns) {
    checkIdentifiers(columns);
    updateColumns_ = columns;
}

// Read-only names never reach the statements, so computed columns with any name can be marked.
void UpdateTarget::setReadOnlyColumns(const QStringList& columns) {
    readOnlyColumns_ = columns;
}

void UpdateTarget::requireTable() const {
    if (table_.isEmpty())
        throw DbError("Dataset has no update table");
}

// The identity column is never written: the database gives it.
std::vector<qsizetype> UpdateTarget::writtenColumns(const QStringList& columns) const {
    std::vector<qsizetype> written;
    // Names from updateColumns_ must be in the result, or requiredPosition throws. Each name is
    // checked before it goes into the text, whichever list it came from.
    for (const QString& name : updateColumns_.isEmpty() ? columns : updateColumns_) {
        if (columnPosition(readOnlyColumns_, name) >= 0 ||
            name.compare(identityColumn_, Qt::CaseInsensitive) == 0)
            continue;
        checkIdentifier(name);
        written.push_back(requiredPosition(columns, name));
    }
    return written;
}

QString UpdateTarget::whereKey(const QStringList& columns, const Row& row, Params& params) const {
    // Parameters are named k0, k1 and so on, so they never collide with the v0, v1 values that
    // update() has already added to the same list. For example, keys id and line give "id = :k0
    // AND line = :k1".
    if (keyColumns_.isEmpty())
        throw DbError(QString("Table '%1' has no key columns").arg(table_));
    QStringList terms;
    for (qsizetype i = 0; i < keyColumns_.size(); ++i) {
        const QString name = QString("k%1").arg(i);
        terms.append(QString("%1 = :%2").arg(keyColumns_[i], name));
        params.emplace_back(name, row[requiredPosition(columns, keyColumns_[i])]);
    }
    return terms.join(" AND ");
}

SqlCommand UpdateTarget::insert(const QStringList& columns, const Row& row) const {
    requireTable();
    // This only checks that the result carries the identity column; its value is never sent.
    if (!identityColumn_.isEmpty())
        requiredPosition(columns, identityColumn_);
    SqlCommand command;
    QStringList names, values;
    for (qsizetype column : writtenColumns(columns)) {
        if (isNullValue(row[column]))
            continue;
        // Names are numbered by the columns kept, so skipped NULLs leave no gaps: v0, v1 and so
        // on.
        const QString name = QString("v%1").arg(names.size());
        names.append(columns[column]);
        values.append(":" + name);
        command.params.emplace_back(name, row[column]);
    }
    // When every written value is NULL, the row is inserted from the table's defaults alone.
    command.sql =
        names.isEmpty()
            ? QString("INSERT INTO %1 DEFAULT VALUES").arg(table_)
            : QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(", "), values.join(", "));
    if (!identityColumn_.isEmpty())
        command.sql += "; SELECT SCOPE_IDENTITY()";
    return command;
}

SqlCommand UpdateTarget::update(const QStringList& columns, const Row& before, const Row& after) const {
    requireTable();
    SqlCommand command;
    QStringList assignments;
    for (qsizetype column : writtenColumns(columns)) {
        if (sameValue(before[column], after[column]))
            continue;
        const QString name = QString("v%1").arg(assignments.size());
        assignments.append(QString("%1 = :%2").arg(columns[column], name));
        command.params.emplace_back(name, after[column]);
    }
    // A row with no changed column gives an empty command, with no key lookup at all.
    if (assignments.isEmpty())
        return {};
    // The key parameters follow the SET values in the same list.
    const QString where = whereKey(columns, before, command.params);
    command.sql = QString("UPDATE %1 SET %2 WHERE %3").arg(table_, assignments.join(", "), where);
    return command;
}

SqlCommand UpdateTarget::remove(const QStringList& columns, const Row& row) const {
    requireTable();
    SqlCommand command;
    const QString where = whereKey(columns, row, command.params);
    command.sql = QString("DELETE FROM %1 WHERE %2").arg(table_, where);
    return command;
}

} // namespace quiral::db
