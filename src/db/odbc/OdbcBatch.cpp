/*
 * Runs one SQL batch over ODBC and turns what it returns into the program's result form. runBatch
 * sets the timeout, binds the positional values and executes, then walks every further result with
 * SQLMoreResults. collect() keeps each result set that has columns, a later one replacing an
 * earlier one, or else the row count. For a result set, readResultSet describes each column once
 * and picks how to read it from its SQL type. It then fetches row by row and reads each cell with
 * SQLGetData into one flat list.
 */
#include "OdbcBatch.h"

#include "OdbcParameters.h"
#include "OdbcTypes.h"
#include "db/DecimalValue.h"

#include <QDateTime>

namespace quiral::db {

namespace {

// How a column's values are read, from its SQL type.
enum class Reading { Integer, Bit, Real, Exact, Timestamp, Binary, Text };

// Any type not listed here, including the character types, is read as text.
Reading readingFor(SQLSMALLINT type) {
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return Reading::Integer;
    case SQL_BIT:
        return Reading::Bit;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Reading::Real;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return Reading::Exact;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return Reading::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Reading::Binary;
    default:
        return Reading::Text;
    }
}

struct Column {
    QString name;
    SQLSMALLINT type = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
};

Column describe(const OdbcHandle& statement, SQLUSMALLINT number) {
    // The buffer starts at 128 characters. The loop grows it to the reported length plus a
    // terminator and describes the column again until the name fits.
    QList<SQLWCHAR> name(128);
    SQLSMALLINT length = 0;
    Column column;
    SQLSMALLINT nullable = 0;
    for (;;) {
        statement.check(SQLDescribeColW(statement.get(), number, name.data(), SQLSMALLINT(name.size()),
                                        &length, &column.type, &column.size, &column.digits, &nullable));
        // length counts characters without the terminator, so a name that filled the buffer was
        // cut.
        if (length < name.size())
            break;
        name.resize(length + 1);
    }
    column.name = fromWide(name.data(), length);
    return column;
}

// Reads a text or binary value piece by piece, as long values come; nullopt for NULL.
std::optional<QByteArray> readPieces(const OdbcHandle& statement, SQLUSMALLINT number, SQLSMALLINT cType,
                                     qsizetype terminator) {
    QByteArray whole;
    // Each call gets a 64 KiB buffer. For text the driver spends the last two bytes on a
    // terminator, so only room bytes of data fit.
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    const qsizetype room = piece.size() - terminator;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN result =
            SQLGetData(statement.get(), number, cType, piece.data(), piece.size(), &length);
        // SQL_NO_DATA comes on a call after the last piece was taken.
        if (result == SQL_NO_DATA)
            return whole;
        statement.check(result);
        if (length == SQL_NULL_DATA)
            return std::nullopt;
        // length is what remained before this call, so a value above room means this piece was
        // cut. For example, with 100000 bytes of text the first call keeps 65534 bytes, and the
        // second reports 34466 and ends.
        const bool more = length == SQL_NO_TOTAL || length > room;
        whole.append(piece.constData(), more ? room : length);
        if (!more)
            return whole;
    }
}

template <typename T>
std::optional<T> readFixed(const OdbcHandle& statement, SQLUSMALLINT number, SQLSMALLINT cType) {
    // Fixed-size C types arrive whole in one call, and sizeof value is the whole buffer the driver
    // may fill.
    T value{};
    SQLLEN length = 0;
    statement.check(SQLGetData(statement.get(), number, cType, &value, sizeof value, &length));
    if (length == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

template <typename T, typename F> QVariant orNull(const std::optional<T>& value, F toVariant) {
    return value ? toVariant(*value) : QVariant();
}

QDateTime dateTimeOf(const SQL_TIMESTAMP_STRUCT& t) {
    return QDateTime(QDate(t.year, t.month, t.day),
                     QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
}

QString textOf(const QByteArray& utf16) {
    // Byte pairs are UTF-16 code units; readPieces leaves no terminator in the bytes.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
}

// Read as text, the one form every driver gives whole; kept as text when the driver's text is no
// plain number.
QVariant readExact(const OdbcHandle& statement, SQLUSMALLINT number, const SqlType& type) {
    const std::optional<QByteArray> utf16 = readPieces(statement, number, SQL_C_WCHAR, sizeof(SQLWCHAR));
    if (!utf16)
        return QVariant();
    const QString text = textOf(*utf16);
    const std::optional<Decimal> exact = Decimal::parse(text.toStdString());
    return exact ? exactCell(*exact, type) : QVariant(text);
}

QVariant readCell(const OdbcHandle& statement, SQLUSMALLINT number, Reading reading, const SqlType& type) {
    switch (reading) {
    case Reading::Integer:
        return orNull(readFixed<qint64>(statement, number, SQL_C_SBIGINT),
                      [](qint64 v) { return QVariant(v); });
    case Reading::Bit:
        return orNull(readFixed<unsigned char>(statement, number, SQL_C_BIT),
                      [](unsigned char v) { return QVariant(qint64(v != 0)); });
    case Reading::Real:
        return orNull(readFixed<double>(statement, number, SQL_C_DOUBLE),
                      [](double v) { return QVariant(v); });
    case Reading::Exact:
        return readExact(statement, number, type);
    case Reading::Timestamp:
        return orNull(readFixed<SQL_TIMESTAMP_STRUCT>(statement, number, SQL_C_TYPE_TIMESTAMP),
                      [](const SQL_TIMESTAMP_STRUCT& v) { return QVariant(dateTimeOf(v)); });
    case Reading::Binary:
        return orNull(readPieces(statement, number, SQL_C_BINARY, 0),
                      [](const QByteArray& v) { return QVariant(v); });
    case Reading::Text:
        break;
    }
    return orNull(readPieces(statement, number, SQL_C_WCHAR, sizeof(SQLWCHAR)),
                  [](const QByteArray& v) { return QVariant(textOf(v)); });
}

ResultSet readResultSet(const OdbcHandle& statement, SQLSMALLINT count) {
    ResultSet result;
    std::vector<Reading> readings;
    for (SQLUSMALLINT number = 1; number <= count; ++number) {
        const Column column = describe(statement, number);
        result.columns.append(column.name);
        result.types.append(sqlTypeOf(column.type, column.size, column.digits));
        // readings runs parallel to columns and types by index, so each cell's way of reading is
        // chosen once per column rather than once per row.
        readings.push_back(readingFor(column.type));
    }
    SQLRETURN fetched;
    // Cells go into one flat list, row after row, with count cells per row. Columns are read in
    // ascending order, which is the only order SQLGetData must accept.
    while ((fetched = SQLFetch(statement.get())) != SQL_NO_DATA) {
        statement.check(fetched);
        for (SQLUSMALLINT number = 1; number <= count; ++number)
            result.cells.push_back(readCell(statement, number, readings[number - 1], result.types[number - 1]));
    }
    return result;
}

// Takes in the current result: rows when it has columns, else the count of rows it changed.
void collect(const OdbcHandle& statement, BatchOutcome& outcome) {
    SQLSMALLINT columns = 0;
    statement.check(SQLNumResultCols(statement.get(), &columns));
    if (columns > 0) {
        // A later result set with columns replaces an earlier one, so the batch's last one wins.
        outcome.last = readResultSet(statement, columns);
        return;
    }
    SQLLEN count = -1;
    statement.check(SQLRowCount(statement.get(), &count));
    // A count of -1 means the driver knows none; any count from an earlier statement is then kept.
    if (count >= 0)
        outcome.rowsAffected = count;
}

} // namespace

BatchOutcome runBatch(const OdbcHandle& connection, const QString& sql, const std::vector<QVariant>& values,
                      int timeout) {
    // Each batch gets a statement of its own, freed when the call returns or throws.
    const OdbcHandle statement(SQL_HANDLE_STMT, &connection);
    if (timeout > 0)
        statement.check(SQLSetStmtAttrW(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                                        reinterpret_cast<SQLPOINTER>(SQLULEN(timeout)), 0));
    // The bound buffers must outlive SQLExecDirectW, because the driver reads them through the
    // pointers given at binding.
    const BoundValues bound(statement, values);
    BatchOutcome outcome;
    const SQLRETURN executed = SQLExecDirectW(statement.get(), wide(sql), SQL_NTS);
    // No data here is a searched change that matched no row, not the end of the results.
    if (executed == SQL_NO_DATA) {
        outcome.rowsAffected = 0;
    } else {
        statement.check(executed);
        collect(statement, outcome);
    }
    SQLRETURN next;
    // Each further result is checked too, so an error raised by a later statement in the batch
    // throws here.
    while ((next = SQLMoreResults(statement.get())) != SQL_NO_DATA) {
        statement.check(next);
        collect(statement, outcome);
    }
    return outcome;
}

} // namespace quiral::db
