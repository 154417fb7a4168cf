/*
 * Wraps one prepared SQLite statement and converts values between Qt and SQLite. The constructor
 * prepares the first statement of the text and keeps its parameter names and the rest of the text.
 * A run binds with bindAll or bind, steps through rows or collects them with readAll, and reset
 * readies the statement to run again. Failures take the connection's latest message, reworded in
 * the server's terms, and throw DbError.
 */
#include "Statement.h"

#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/DecimalValue.h"

#include <QDateTime>
#include <sqlite3.h>

namespace quiral::db {

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    // Only the first statement is compiled; text holding only blanks or comments leaves stmt_
    // null, which isEmpty reports.
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, &tail) != SQLITE_OK)
        fail();
    // tail points into utf8, so the rest is measured in bytes and decoded again: for "SELECT 1;
    // SELECT 2" it is " SELECT 2".
    tail_ = QString::fromUtf8(tail, utf8.constData() + utf8.size() - tail);
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt_); ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt_, i);
        // SQLite numbers parameters from 1, and a nameless "?" has no name, kept as an empty
        // string.
        parameterNames_.push_back(name ? QString::fromUtf8(name) : QString());
    }
}

Statement::~Statement() {
    // Finalizing a null statement does nothing, so an empty statement is released too.
    sqlite3_finalize(stmt_);
}

// Constraint and lock failures are worded as the suite's server words them, so the operator gets
// the same explanation on either database; SQLite's own text follows in parentheses, except for a
// lock wait that ran out, which says nothing more than the server would.
static QString serverWording(const QString& message) {
    // For example "UNIQUE constraint failed: T.Id" becomes the duplicate key sentence with that
    // text in parentheses.
    if (message.startsWith("UNIQUE constraint failed") || message.startsWith("PRIMARY KEY constraint failed"))
        return "Violation of PRIMARY or UNIQUE KEY constraint. Cannot insert duplicate key. (" + message +
               ")";
    if (message.startsWith("NOT NULL constraint failed"))
        return "Cannot insert the value NULL into column; column does not allow nulls. (" + message + ")";
    if (message.startsWith("FOREIGN KEY constraint failed"))
        return "The statement conflicted with a violation of FOREIGN KEY constraint. (" + message + ")";
    if (message.startsWith("database is locked") || message.startsWith("database table is locked"))
        return "Lock request time out period exceeded.";
    return message;
}

void Statement::fail() const {
    // The message is the connection's latest, so this must be called right after the failing call.
    throw DbError(serverWording(QString::fromUtf8(sqlite3_errmsg(db_))));
}

void Statement::bindAll(const Params& values) {
    for (int i = 1; i <= parameterCount(); ++i) {
        // mid(1) drops the leading ":" or "@", so ":Client" is looked up as "Client"; when two
        // values differ only in case, the first in params wins.
        const QStringView name = QStringView(parameterName(i)).mid(1);
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& p) {
            return name.compare(p.first, Qt::CaseInsensitive) == 0;
        });
        bind(i, it == values.end() ? QVariant() : it->second);
    }
}

void Statement::bind(int index, const QVariant& value) {
    // An exact number travels as the engine keeps exact values, so a column of its type takes it whole.
    if (isDecimal(value)) {
        const Decimal number = value.value<Decimal>();
        // The number is bound again as whatever exactCell makes of it, typed with the most
        // precision and the number's own scale.
        return bind(index, exactCell(number, SqlType::decimal(kMaxPrecision, number.scale())));
    }
    int rc;
    // An invalid variant and a null one of any type both bind as NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            // Booleans go as 1 and 0, and every other listed integer type fits a 64-bit integer.
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the local arrays may be freed once
            // the call returns.
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            // A date travels without a time, as the engine keeps DATE values.
            const QByteArray text = (value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                                        : textoDataHora(value.toDateTime()))
                                        .toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            // Any other type goes as the UTF-8 of its string form.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

bool Statement::step() {
    switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    // Any other code, such as an interrupt or a constraint failure, throws; fail never returns, so
    // no value is needed here.
    default:
        fail();
    }
}

// Bindings stay: every run binds all parameters again.
void Statement::reset() {
    sqlite3_reset(stmt_);
}

bool Statement::returnsRows() const {
    // Counts columns, not rows: a SELECT that matches nothing still returns true.
    return sqlite3_column_count(stmt_) > 0;
}

namespace {

QVariant textAs(const QString& text, const SqlType& type) {
    switch (type.kind) {
    case SqlType::DateTime:
    case SqlType::SmallDateTime: {
        const QDateTime moment = parseDataHora(text);
        // Text that does not parse is kept as written rather than lost.
        return moment.isValid() ? QVariant(moment) : QVariant(text);
    }
    case SqlType::Date: {
        // Only the first 10 characters are read, so a timestamp stored as text reads as its day.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        return day.isValid() ? QVariant(day) : QVariant(text);
    }
    case SqlType::Char:
    case SqlType::NChar:
        // Fixed-length columns are padded with spaces to their length, so 'ab' in a CHAR(5) reads
        // as "ab   ".
        return text.size() < type.length ? text.leftJustified(type.length) : text;
    default:
        return text;
    }
}

} // namespace

// Read through the column's value, which spares every column call its checks of the statement.
// Connections are opened without SQLite's locking, where such a value reads as any other.
QVariant Statement::column(int index, const SqlType& type, RepeatedTexts& texts) const {
    sqlite3_value* value = sqlite3_column_value(stmt_, index);
    // The result follows the value's storage class, not the column type: a whole number in a
    // DECIMAL column comes back as a qint64.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        // A Real column passes the double through float, so it keeps only single precision.
        return type.kind == SqlType::Real ? double(float(number)) : number;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default: {
        const std::string_view bytes(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                     size_t(sqlite3_value_bytes(value)));
        // Equal bytes in one column return the variant made the first time; the lambda runs only
        // when no earlier copy is found.
        return texts.take(
            bytes, [&] { return textAs(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), type); });
    }
    }
}

ResultSet Statement::readAll(const std::vector<SqlType>& types) {
    ResultSet result;
    const int count = sqlite3_column_count(stmt_);
    // Names and types are rebuilt only when the column count or the given types change, so later
    // runs hand out the same lists.
    if (columnNames_.size() != count || types != given_) {
        columnNames_.clear();
        types_.clear();
        for (int i = 0; i < count; ++i) {
            columnNames_.append(QString::fromUtf8(sqlite3_column_name(stmt_, i)));
            const char* declared = sqlite3_column_decltype(stmt_, i);
            const SqlType given = size_t(i) < types.size() ? types[size_t(i)] : SqlType{};
            // A known given type wins. Otherwise the declared type is parsed, such as
            // "DECIMAL(10,2)", and a missing or unparseable one leaves the type unknown.
            types_.append(given.isKnown() || !declared
                              ? given
                              : SqlType::tryParse(QString::fromUtf8(declared)).value_or(SqlType{}));
        }
        given_ = types;
    }
    result.columns = columnNames_;
    result.types = types_;
    // Reserves room for as many rows as the last run returned, so repeated runs do not keep
    // regrowing the cells.
    result.cells.reserve(lastRows_ * size_t(count));
    // Each run gets a fresh cache per column, so shared texts never outlive one result.
    std::vector<RepeatedTexts> texts(static_cast<size_t>(count));
    while (step())
        for (int i = 0; i < count; ++i)
            result.cells.push_back(column(i, types_[i], texts[size_t(i)]));
    // A statement with no columns records 0 rather than dividing by zero.
    lastRows_ = count > 0 ? result.cells.size() / size_t(count) : 0;
    return result;
}

void executeDirect(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // sqlite3_exec runs each statement of sql in turn and stops at the first failure.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        // The message SQLite allocated is released with sqlite3_free; freeing a null pointer does
        // nothing.
        sqlite3_free(error);
        throw DbError(message);
    }
}

} // namespace quiral::db
