/*
 * Opens one ODBC connection and works out which database system is behind it. The constructor
 * builds an environment set for ODBC 3, then a connection handle under it, and connects without
 * prompting. It then reads the driver's DBMS name to choose a Dbms value. The destructor
 * disconnects.
 */
#include "OdbcSession.h"

namespace quiral::db {

OdbcHandle OdbcSession::newEnvironment() {
    OdbcHandle environment(SQL_HANDLE_ENV, nullptr);
    // ODBC needs the version attribute on the environment before any connection handle is
    // allocated from it.
    environment.check(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    return environment;
}

// Never throws: the session is connected by now and must be dropped cleanly if anything fails later.
static QString dbmsNameOf(const OdbcHandle& link) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT bytes = 0;
    if (!succeeded(SQLGetInfoW(link.get(), SQL_DBMS_NAME, name, sizeof name, &bytes)))
        return QString();
    // bytes counts bytes, not characters, and can exceed the buffer when the name was cut, so the
    // length is capped at 255 characters to stay inside name.
    return fromWide(name, std::min<qsizetype>(bytes / qsizetype(sizeof(SQLWCHAR)), std::size(name) - 1));
}

static Dbms dbmsOf(const QString& name) {
    // Matching is by substring in any case, so a name such as "Microsoft SQL Server" still counts
    // as SqlServer.
    if (name.contains("SQL Server", Qt::CaseInsensitive))
        return Dbms::SqlServer;
    if (name.contains("SQLite", Qt::CaseInsensitive))
        return Dbms::Sqlite;
    return Dbms::Other;
}

OdbcSession::OdbcSession(const QString& connectionString, int loginTimeout)
    : environment_(newEnvironment()), link_(SQL_HANDLE_DBC, &environment_) {
    if (loginTimeout > 0)
        link_.check(SQLSetConnectAttrW(link_.get(), SQL_ATTR_LOGIN_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeout)), 0));
    link_.check(SQLDriverConnectW(link_.get(), nullptr, wide(connectionString), SQL_NTS, nullptr, 0, nullptr,
                                  SQL_DRIVER_NOPROMPT));
    dbmsName_ = dbmsNameOf(link_);
    dbms_ = dbmsOf(dbmsName_);
}

// A driver that cannot tell is taken at its word that nothing is wrong.
bool OdbcSession::isDead() const {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return succeeded(SQLGetConnectAttrW(link_.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
           dead == SQL_CD_TRUE;
}

OdbcSession::~OdbcSession() {
    // The body runs before the members are destroyed, so the link is disconnected before its
    // handles go.
    SQLDisconnect(link_.get());
}

} // namespace quiral::db
