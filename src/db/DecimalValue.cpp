/*
 * Moves exact numbers between QVariant cells and Decimal. decimalOf reads any number-like cell
 * into a Decimal, and exactCell turns a Decimal into the cell form that exactResult chooses for a
 * column type.
 */
#include "DecimalValue.h"

#include "sqlite/TsqlExact.h"

namespace quiral::db {

bool isDecimal(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Decimal>();
}

std::optional<Decimal> decimalOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (isDecimal(value))
        return value.value<Decimal>();
    // Doubles go through their shortest text and strings through plain notation; bytes and
    // date-times are refused outright instead of reaching the integer fallback.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromReal(value.toDouble());
    case QMetaType::QString:
        return Decimal::parse(value.toString().toStdString());
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return std::nullopt;
    default:
        break;
    }
    // Any other type counts only when it converts to a 64-bit integer.
    bool number = false;
    const qint64 whole = value.toLongLong(&number);
    return number ? std::optional(Decimal::of(whole)) : std::nullopt;
}

QVariant exactCell(const Decimal& value, const SqlType& type) {
    return std::visit(
        [](const auto& form) -> QVariant {
            using Form = std::decay_t<decltype(form)>;
            // monostate becomes NULL, text becomes a QString, and any other form is stored as it
            // is.
            if constexpr (std::is_same_v<Form, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<Form, std::string>)
                return QString::fromStdString(form);
            else
                return QVariant::fromValue(form);
        },
        exactResult(value, type));
}

} // namespace quiral::db
