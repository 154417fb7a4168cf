#include "SqlTool.h"

#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/tsql/Script.h"

#include <QTextStream>

namespace quiral::sqltool {

static QString formatValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return "NULL";
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return db::textoDataHora(value.toDateTime());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return "0x" + value.toByteArray().toHex().toUpper();
    default:
        return value.toString();
    }
}

QString formatResult(const db::ResultSet& result) {
    QString text = result.columns.join('\t') + '\n';
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        QStringList values;
        for (qsizetype column = 0; column < result.columnCount(); ++column)
            values.append(formatValue(result.value(row, column)));
        text += values.join('\t') + '\n';
    }
    return text;
}

int runScript(db::SqliteConnection& connection, const QString& script, QTextStream& out, QTextStream& err) {
    bool first = true;
    try {
        for (const QString& batch : db::tsql::batchesOf(script))
            connection.runEach(batch, [&](const db::ResultSet& result) {
                out << (first ? "" : "\n") << formatResult(result);
                first = false;
            });
    } catch (const db::DbError& error) {
        out.flush();
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quiral::sqltool
