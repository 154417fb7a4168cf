/*
 * Turns result values into text for quiral-sql. valueText chooses the form from the column type
 * and the value's own type. It uses exactText for exact numerics and realText for floating values.
 */
#include "ValueText.h"

#include "db/DataHora.h"
#include "db/sqlite/TsqlNumbers.h"

#include <QDateTime>

#include <charconv>

namespace quiral::sqltool {

namespace {

// Exact values come as integers, as doubles of at most 15 digits, or as the exact text.
QString exactText(const QVariant& value, int scale) {
    // Doubles go through fixedText with the scale. Other values are padded with zeros: "12.5" at
    // scale 3 gives "12.500", and "7" at scale 2 gives "7.00". Text with more decimals than the
    // scale is kept whole.
    if (value.typeId() == QMetaType::Double)
        return QString::fromStdString(db::fixedText(value.toDouble(), scale));
    QString text = value.toString();
    if (scale == 0)
        return text;
    if (!text.contains('.'))
        text += '.';
    const qsizetype decimals = text.size() - text.indexOf('.') - 1;
    return decimals < scale ? text + QString(scale - decimals, '0') : text;
}

QString realText(double value, bool single) {
    char buffer[64];
    // to_chars without a precision writes the shortest text that reads back as the same value. For
    // a Real column the value is first narrowed to float, so 0.1 prints as "0.1".
    const auto end = single ? std::to_chars(buffer, buffer + sizeof buffer, float(value)).ptr
                            : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

QString valueText(const QVariant& value, const db::SqlType& type) {
    if (!value.isValid() || value.isNull())
        return "NULL";
    if (type.isExact() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return exactText(value, type.scale);
    // Text in an exact column is padded only when it parses as a number. Any other text falls
    // through to the type switch.
    if (type.isExact() && value.typeId() == QMetaType::QString && db::parseNumber(value.toString().toStdString()))
        return exactText(value, type.scale);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return db::textoDataHora(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
        return realText(value.toDouble(), type.kind == db::SqlType::Real);
    case QMetaType::QByteArray:
        // For example, the bytes 0x0a and 0xff print as "0x0AFF".
        return "0x" + value.toByteArray().toHex().toUpper();
    default:
        return value.toString();
    }
}

QString headerText(const QString& name) { return name.isEmpty() ? QStringLiteral("(No column name)") : name; }

} // namespace quiral::sqltool
