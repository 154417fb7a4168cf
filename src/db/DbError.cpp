/*
 * Builds DbError's texts and moves its place from a character offset to a line and column, then
 * into a script's numbering.
 */
#include "DbError.h"

namespace quiral::db {

namespace {

QString withPlace(const QString& message, const ErrorPlace& place) {
    if (place.line <= 0)
        return message;
    const QString batch = place.batch > 0 ? QString("batch %1, ").arg(place.batch) : QString();
    return QString("%1 (%2line %3, column %4)").arg(message, batch).arg(place.line).arg(place.column);
}

} // namespace

DbError::DbError(const QString& message, qsizetype offset)
    : std::runtime_error(message.toStdString()), message_(message), offset_(offset) {}

DbError::DbError(const QString& message, ErrorPlace place)
    : std::runtime_error(withPlace(message, place).toStdString()), message_(message), place_(place) {}

QString DbError::text() const { return withPlace(message_, place_); }

DbError DbError::placedIn(const QString& batch) const {
    if (!hasOffset())
        return *this;
    // An offset past the text is clamped to its end.
    const qsizetype end = std::min(offset_, batch.size());
    const qsizetype lineStart = end > 0 ? batch.lastIndexOf('\n', end - 1) + 1 : 0;
    const int line = int(QStringView(batch).left(end).count(u'\n')) + 1;
    return DbError(message_, ErrorPlace{0, line, int(end - lineStart) + 1});
}

DbError DbError::inScript(int batch, int firstLine) const {
    if (!hasPlace())
        return *this;
    return DbError(message_, ErrorPlace{batch, place_.line + firstLine - 1, place_.column});
}

} // namespace quiral::db
