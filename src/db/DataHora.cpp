#include "DataHora.h"

#include "db/sqlite/TsqlDates.h"

namespace quiral::db {

// Rounded as the server keeps a datetime, to steps of 1/300 second; a value so near the end of
// year 9999 that it would round past it keeps its milliseconds.
QString textoDataHora(const QDateTime& value) {
    if (!value.isValid())
        return QString();
    const Moment moment = Moment::of(value.date(), value.time().msecsSinceStartOfDay());
    const Moment rounded = moment.roundedTo(DateType::DateTime);
    const std::string text = (rounded.inRange() ? rounded : moment).text();
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "yyyy-MM-dd HH:mm:ss.zzz", the stored form, read without the general parser.
static QDateTime parseStoredForm(const QString& text) {
    auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            if (!text[i].isDigit())
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.')
        return QDateTime();
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDateTime parseDataHora(const QString& text) {
    const QDateTime stored = parseStoredForm(text);
    if (stored.isValid())
        return stored;
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime();
}

void fixaFusoHorarioLocal() {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace quiral::db
