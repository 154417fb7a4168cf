/*
 * Wraps ODBC handles so each is freed once, and turns failed calls into DbError carrying the
 * driver's diagnostic records. Calls go through check(), which on failure reads every record from
 * the handle with diagnostics(). wide() and fromWide() pass text between QString and ODBC's UTF-16
 * buffers.
 */
#include "OdbcHandle.h"

#include "db/DbError.h"

#include <QStringList>

namespace quiral::db {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16 wide characters");

SQLWCHAR* wide(const QString& text) {
    // Points into the string's own storage, so it stays valid only while text lives unchanged.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

QString fromWide(const SQLWCHAR* buffer, qsizetype length) {
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    return text;
}

OdbcHandle::OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent) : type_(type) {
    const SQLRETURN result = SQLAllocHandle(type, parent ? parent->get() : SQL_NULL_HANDLE, &handle_);
    if (succeeded(result))
        return;
    // Nulled so the destructor frees nothing. The reason is read from the parent, since the new
    // handle does not exist.
    handle_ = SQL_NULL_HANDLE;
    const QString reason = parent ? parent->diagnostics() : QString();
    throw DbError(reason.isEmpty() ? QString("The ODBC driver manager refused a handle") : reason);
}

OdbcHandle::~OdbcHandle() {
    if (handle_ != SQL_NULL_HANDLE)
        SQLFreeHandle(type_, handle_);
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept : type_(other.type_), handle_(other.handle_) {
    // The moved-from object keeps no handle, so only one of the two frees it.
    other.handle_ = SQL_NULL_HANDLE;
}

// One record; false when there is none with that number.
static bool diagnosticRecord(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, QString& line) {
    // Five state characters plus a terminator.
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    QList<SQLWCHAR> message(512);
    SQLRETURN result;
    for (;;) {
        result = SQLGetDiagRecW(type, handle, number, state, &native, message.data(),
                                SQLSMALLINT(message.size()), &length);
        // A message cut short by a small buffer comes back as SQL_SUCCESS_WITH_INFO with its full
        // length. The buffer then grows and the record is read again.
        if (result != SQL_SUCCESS_WITH_INFO || length < message.size())
            break;
        message.resize(length + 1);
    }
    if (!succeeded(result))
        return false;
    line = QString("[%1] %2").arg(fromWide(state, 5),
                                  fromWide(message.data(), std::min<qsizetype>(length, message.size())));
    return true;
}

QString OdbcHandle::diagnostics() const {
    QStringList lines;
    QString line;
    // Records are numbered from 1; the first number that has no record ends the list.
    for (SQLSMALLINT number = 1; diagnosticRecord(type_, handle_, number, line); ++number)
        lines.append(line);
    return lines.join('\n');
}

void OdbcHandle::check(SQLRETURN result) const {
    if (succeeded(result))
        return;
    const QString reason = diagnostics();
    throw DbError(reason.isEmpty() ? QString("The ODBC call failed with code %1").arg(result) : reason);
}

} // namespace quiral::db
