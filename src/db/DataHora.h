#pragma once

#include <QDateTime>
#include <QString>

namespace quiral::db {

// Date-times travel as text in the embedded database: "yyyy-MM-dd HH:mm:ss.zzz".
QString textoDataHora(const QDateTime& value);
// Reads that form, also without milliseconds or time, or with a "T"; invalid when it is none of them.
QDateTime parseDataHora(const QString& text);

} // namespace quiral::db
