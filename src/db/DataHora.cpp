#include "DataHora.h"

namespace quiral::db {

QString textoDataHora(const QDateTime& value) { return value.toString("yyyy-MM-dd HH:mm:ss.zzz"); }

QDateTime parseDataHora(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime();
}

} // namespace quiral::db
