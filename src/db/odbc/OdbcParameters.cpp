/*
 * Turns the program's ":name" parameters into ODBC's positional "?" markers and binds their
 * values. positionalSql rewrites the text from the tokenizer's Parameter tokens and records the
 * names in order. valuesFor looks each name up in the Params, and BoundValues converts each value
 * with boundValueOf and binds it to its marker number. The conversion picks the C and SQL types,
 * size and bytes from the QVariant's type, and sets NULL from the value itself.
 */
#include "OdbcParameters.h"

#include "db/DecimalValue.h"
#include "db/Token.h"

#include <QDateTime>

namespace quiral::db {

PositionalSql positionalSql(const QString& sql) {
    // Without a colon there is nothing to replace, and the text goes as written.
    if (!sql.contains(':'))
        return {sql, {}};
    PositionalSql positional;
    qsizetype copied = 0;
    // Text between parameters is copied as it stands. For example, "a = :x OR b = :x" gives "a = ?
    // OR b = ?", with the token's text appended twice, once for each marker.
    for (const tsql::Token& token : tsql::tokenize(sql)) {
        if (token.kind != tsql::Token::Parameter)
            continue;
        positional.text += QStringView(sql).mid(copied, token.offset - copied);
        positional.text += '?';
        positional.names.append(token.text);
        copied = token.offset + token.length;
    }
    positional.text += QStringView(sql).mid(copied);
    return positional;
}

std::vector<QVariant> valuesFor(const QStringList& names, const Params& params) {
    std::vector<QVariant> values;
    for (const QString& name : names) {
        const auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        // Names match without regard to case, the first matching pair wins, and a name with no
        // value binds NULL.
        values.push_back(it == params.end() ? QVariant() : it->second);
    }
    return values;
}

BoundValues::BoundValues(const OdbcHandle& statement, const std::vector<QVariant>& values) {
    // Every value is converted before any is bound, so no buffer moves after SQLBindParameter has
    // taken the addresses of its data and indicator.
    values_.reserve(values.size());
    for (const QVariant& value : values)
        values_.push_back(boundValueOf(value));
    for (std::size_t i = 0; i < values_.size(); ++i) {
        BoundValue& v = values_[i];
        statement.check(SQLBindParameter(statement.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, v.cType,
                                         v.sqlType, v.columnSize, v.decimalDigits, v.data.data(),
                                         SQLLEN(v.data.size()), &v.indicator));
    }
}

namespace {

// Bool is among these, so true and false go as BIGINT 1 and 0.
constexpr int integerTypes[] = {QMetaType::Bool,      QMetaType::Int,  QMetaType::UInt,  QMetaType::LongLong,
                                QMetaType::ULongLong, QMetaType::Long, QMetaType::ULong, QMetaType::Short,
                                QMetaType::UShort,    QMetaType::Char, QMetaType::SChar, QMetaType::UChar};

// Beyond these sizes SQL Server wants the long types (nvarchar(max), varbinary(max)).
constexpr qsizetype longTextFrom = 4000;
constexpr qsizetype longBytesFrom = 8000;

template <typename T> QByteArray bytesOf(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// 19 is BIGINT's precision in digits.
BoundValue integerValue(qint64 value) {
    return {SQL_C_SBIGINT, SQL_BIGINT, 19, 0, bytesOf(value), SQLLEN(sizeof value)};
}

BoundValue doubleValue(double value) {
    return {SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, bytesOf(value), SQLLEN(sizeof value)};
}

// An invalid date-time goes as NULL.
BoundValue timestampValue(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Milliseconds become the nanosecond fraction; for example, 250 ms gives 250000000.
    const SQL_TIMESTAMP_STRUCT timestamp{SQLSMALLINT(date.year()),           SQLUSMALLINT(date.month()),
                                         SQLUSMALLINT(date.day()),           SQLUSMALLINT(time.hour()),
                                         SQLUSMALLINT(time.minute()),        SQLUSMALLINT(time.second()),
                                         SQLUINTEGER(time.msec()) * 1000000u};
    // 23 characters with 3 fraction digits fits millisecond precision.
    return {SQL_C_TYPE_TIMESTAMP,
            SQL_TYPE_TIMESTAMP,
            23,
            3,
            bytesOf(timestamp),
            moment.isValid() ? SQLLEN(sizeof timestamp) : SQL_NULL_DATA};
}

BoundValue bytesValue(const QByteArray& bytes) {
    return {SQL_C_BINARY,
            SQLSMALLINT(bytes.size() > longBytesFrom ? SQL_LONGVARBINARY : SQL_VARBINARY),
            SQLULEN(std::max<qsizetype>(bytes.size(), 1)),
            0,
            bytes,
            SQLLEN(bytes.size())};
}

BoundValue textValue(const QString& text) {
    // The column size counts UTF-16 code units and the length counts bytes, so "abc" gives 3 and
    // 6.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()),
                           text.size() * qsizetype(sizeof(char16_t)));
    return {SQL_C_WCHAR,
            SQLSMALLINT(text.size() > longTextFrom ? SQL_WLONGVARCHAR : SQL_WVARCHAR),
            SQLULEN(std::max<qsizetype>(text.size(), 1)),
            0,
            utf16,
            SQLLEN(utf16.size())};
}

// As its text, declared a DECIMAL of its own scale: the server converts that text exactly.
BoundValue decimalValue(const Decimal& number) {
    // The value is bound as text, while kMaxPrecision and the number's scale set the declared
    // DECIMAL.
    BoundValue bound = textValue(QString::fromStdString(number.text()));
    bound.sqlType = SQL_DECIMAL;
    bound.columnSize = kMaxPrecision;
    bound.decimalDigits = SQLSMALLINT(number.scale());
    return bound;
}

BoundValue valueByType(const QVariant& value) {
    // Decimal is checked first, before any of the built-in types.
    if (isDecimal(value))
        return decimalValue(value.value<Decimal>());
    const int type = value.typeId();
    if (std::find(std::begin(integerTypes), std::end(integerTypes), type) != std::end(integerTypes))
        return integerValue(value.toLongLong());
    if (type == QMetaType::Double || type == QMetaType::Float)
        return doubleValue(value.toDouble());
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return timestampValue(value.toDateTime());
    if (type == QMetaType::QByteArray)
        return bytesValue(value.toByteArray());
    // Any other type goes as its toString() text, and an invalid QVariant goes as empty text.
    return textValue(value.toString());
}

} // namespace

BoundValue boundValueOf(const QVariant& value) {
    BoundValue bound = valueByType(value);
    // NULL is decided after the type, so a null value keeps the SQL type chosen from its QVariant
    // type.
    if (!value.isValid() || value.isNull())
        bound.indicator = SQL_NULL_DATA;
    return bound;
}

} // namespace quiral::db
