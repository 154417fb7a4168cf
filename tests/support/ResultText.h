#pragma once

#include "db/ResultSet.h"

#include <QDateTime>
#include <QStringList>

namespace quiral::test {

// A value as tests compare it: NULL as "NULL", date-times as "yyyy-MM-dd HH:mm:ss".
inline QString valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return "NULL";
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString("yyyy-MM-dd HH:mm:ss")
                                                  : value.toString();
}

// Every row as "a|b|c", each value written by cell.
inline QStringList rowTexts(const db::ResultSet& result, QString (*cell)(const QVariant&) = valueText) {
    QStringList rows;
    for (qsizetype r = 0; r < result.rowCount(); ++r) {
        QStringList values;
        for (qsizetype c = 0; c < result.columnCount(); ++c)
            values << cell(result.value(r, c));
        rows << values.join('|');
    }
    return rows;
}

} // namespace quiral::test
