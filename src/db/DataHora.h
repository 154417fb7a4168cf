#pragma once

#include <QDateTime>
#include <QString>

namespace quiral::db {

// Date-times travel as text in the embedded database: "yyyy-MM-dd HH:mm:ss.zzz", rounded as the
// server rounds a datetime (milliseconds end in 0, 3 or 7).
QString textoDataHora(const QDateTime& value);
// Reads that form, also without milliseconds or time, or with a "T"; invalid when it is none of them.
QDateTime parseDataHora(const QString& text);

// Date-times are read in local time many times per row. Where the C library re-reads the zone file
// on every conversion unless TZ names it, name the system's zone once at start-up.
void fixaFusoHorarioLocal();

} // namespace quiral::db
