#pragma once

#include <QString>
#include <sql.h>
#include <sqlext.h>

namespace quiral::db {

// Owns one ODBC handle (environment, connection or statement) and frees it when dropped.
class OdbcHandle {
public:
    // Allocates a handle under its parent (none for an environment); throws DbError when refused.
    OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent);
    ~OdbcHandle();
    OdbcHandle(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    OdbcHandle& operator=(OdbcHandle&&) = delete;

    SQLHANDLE get() const { return handle_; }

    // Every diagnostic record of the last call on this handle, one a line, each as "[state] text".
    QString diagnostics() const;
    // Throws DbError with the diagnostics unless the call succeeded.
    void check(SQLRETURN result) const;

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

inline bool succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// ODBC's wide characters are UTF-16 code units, as QString's are.
SQLWCHAR* wide(const QString& text);
// The text of a wide buffer that holds length characters, cut at the first terminator.
QString fromWide(const SQLWCHAR* buffer, qsizetype length);

} // namespace quiral::db
