#pragma once

#include "OdbcHandle.h"

namespace quiral::db {

// The database systems whose dialects the ODBC connection tells apart.
enum class Dbms { SqlServer, Sqlite, Other };

// One open ODBC connection: its environment and connection handles, disconnected and freed when dropped.
class OdbcSession {
public:
    // Connects with the driver connection string, never prompting, giving up after loginTimeout
    // seconds (0: when the driver does); throws DbError with the driver's text.
    OdbcSession(const QString& connectionString, int loginTimeout);
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    const OdbcHandle& link() const { return link_; }
    Dbms dbms() const { return dbms_; }
    const QString& dbmsName() const { return dbmsName_; }
    // The driver found the link to the server broken: closed by the server, or silent past a timeout.
    bool isDead() const;

private:
    static OdbcHandle newEnvironment();

    OdbcHandle environment_;
    OdbcHandle link_;
    QString dbmsName_;
    Dbms dbms_ = Dbms::Other;
};

} // namespace quiral::db
