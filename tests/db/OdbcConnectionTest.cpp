/*
 * Tests the ODBC layer in three parts. The first covers the helpers that turn named parameters
 * into positional markers, look values up by name and choose ODBC C and SQL types for each value.
 * The second covers the masking of passwords in connection strings and driver messages. The third
 * runs OdbcConnection against real drivers that fail to connect or report SQL errors, and against
 * a scripted driver that records each statement it receives; those tests read that record back
 * through the "journal" statement to see which SQL each call sends for a given DBMS name.
 */
#include "db/odbc/OdbcConnection.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Decimal.h"
#include "db/Transacao.h"
#include "db/odbc/OdbcParameters.h"
#include "db/odbc/PasswordMask.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using db::OdbcConnection;

namespace {

// Only colon names in plain SQL become ? markers; names inside single or N-quoted strings,
// brackets, double quotes and both comment forms stay as written. Names keep their case and every
// occurrence, so :a and :A are two entries, and a ? already in the text adds no name.
TEST(OdbcParameters, OnlyParameterTokensBecomeMarkers) {
    const struct {
        const char* sql;
        const char* text;
        QStringList names;
    } cases[] = {
        {"SELECT :a, :b,:A", "SELECT ?, ?,?", {"a", "b", "A"}},
        {"SELECT ':a', N':b', [:c], \":d\" FROM t WHERE x = :e",
         "SELECT ':a', N':b', [:c], \":d\" FROM t WHERE x = ?",
         {"e"}},
        {"SELECT 1 -- :a\n, :b /* :c */", "SELECT 1 -- :a\n, ? /* :c */", {"b"}},
        {"UPDATE t\tSET a=:a+1 WHERE b  =  :b_2", "UPDATE t\tSET a=?+1 WHERE b  =  ?", {"a", "b_2"}},
        {"SELECT '12:30' WHERE 1 = 1", "SELECT '12:30' WHERE 1 = 1", {}},
        {"SELECT ?", "SELECT ?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const db::PositionalSql positional = db::positionalSql(c.sql);
        EXPECT_EQ(c.text, positional.text);
        EXPECT_EQ(c.names, positional.names);
    }
}

TEST(OdbcParameters, ValuesAreFoundByNameWithoutRegardToCase) {
    // Lookup ignores case, so A fills a and b fills B; a name asked twice gets its value twice,
    // and a name with no value gets an invalid QVariant.
    const std::vector<QVariant> values = db::valuesFor({"a", "B", "a", "c"}, {{"A", 1}, {"b", "x"}});
    ASSERT_EQ(4u, values.size());
    EXPECT_EQ(QVariant(1), values[0]);
    EXPECT_EQ(QVariant("x"), values[1]);
    EXPECT_EQ(QVariant(1), values[2]);
    EXPECT_FALSE(values[3].isValid());
}

// What SQL Server is told a value is decides which conversions it allows, even for NULL.
TEST(OdbcParameters, ValuesGoWithTheirOwnTypes) {
    // Booleans and unsigned values go as 64-bit integers and dates as timestamps. Text up to 4000
    // characters goes as wide varchar and longer text as wide long varchar, and 8001 bytes go as
    // long varbinary. A NULL keeps its declared type, so a null byte array is varbinary and a null
    // int is bigint. An untyped NULL falls back to wide varchar, and an invalid date-time goes as
    // a NULL timestamp.
    const struct {
        const char* name;
        QVariant value;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        bool null;
    } cases[] = {
        {"boolean", true, SQL_C_SBIGINT, SQL_BIGINT, false},
        {"unsigned", 7u, SQL_C_SBIGINT, SQL_BIGINT, false},
        {"double", 1.5, SQL_C_DOUBLE, SQL_DOUBLE, false},
        {"date", QDate(2026, 3, 10), SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, false},
        {"invalid date-time", QDateTime(), SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, true},
        {"short text", QString(4000, 'x'), SQL_C_WCHAR, SQL_WVARCHAR, false},
        {"long text", QString(4001, 'x'), SQL_C_WCHAR, SQL_WLONGVARCHAR, false},
        {"long bytes", QByteArray(8001, 'x'), SQL_C_BINARY, SQL_LONGVARBINARY, false},
        {"NULL without a type", QVariant(), SQL_C_WCHAR, SQL_WVARCHAR, true},
        {"NULL bytes", QVariant(QMetaType::fromType<QByteArray>()), SQL_C_BINARY, SQL_VARBINARY, true},
        {"NULL integer", QVariant(QMetaType::fromType<int>()), SQL_C_SBIGINT, SQL_BIGINT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const db::BoundValue bound = db::boundValueOf(c.value);
        EXPECT_EQ(c.cType, bound.cType);
        EXPECT_EQ(c.sqlType, bound.sqlType);
        EXPECT_EQ(c.null, bound.indicator == SQL_NULL_DATA);
    }
    const db::BoundValue exact =
        db::boundValueOf(QVariant::fromValue(*db::Decimal::parse("-1234567890123456789012345678.0123456789")));
    EXPECT_EQ(SQL_C_WCHAR, exact.cType);
    EXPECT_EQ(SQL_DECIMAL, exact.sqlType);
    EXPECT_EQ(10, exact.decimalDigits);
    EXPECT_EQ("-1234567890123456789012345678.0123456789",
              QString::fromUtf16(reinterpret_cast<const char16_t*>(exact.data.constData()), exact.data.size() / 2));
    // The timestamp fraction is in nanoseconds, so 120 milliseconds become 120000000.
    const db::BoundValue moment = db::boundValueOf(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 120)));
    const auto* timestamp = reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(moment.data.constData());
    EXPECT_EQ(14, timestamp->hour);
    EXPECT_EQ(120000000u, timestamp->fraction);
}

// Where a password stands as a value it is masked; its letters anywhere else stay as they are.
TEST(PasswordMask, MasksPasswordValuesAndNothingElse) {
    // After a PWD or Password key in any letter case, everything from '=' to the ';' that ends the
    // value, blanks included, becomes ***. A braced value runs to its closing brace, with }}
    // standing for one brace, so ';' inside does not end it, and an unclosed one runs to the end.
    // Keys must stand whole before '=', so OldPwd, pwdx and 'Pwd is required' stay as written.
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"Driver=FreeTDS;UID=sa;PWD=abc123;Database=x", "Driver=FreeTDS;UID=sa;PWD=***;Database=x"},
        {"Password={a;b}}c};Server=s;", "Password=***;Server=s;"},
        {"Driver=X; pwd = secret ;", "Driver=X; pwd =***;"},
        {"Driver=X;stray;PWD=y2k", "Driver=X;stray;PWD=***"},
        {"Driver=X;Database=y", "Driver=X;Database=y"},
        // a one-letter password and a password that is a common word
        {"Server=h,1433;UID=sa;PWD=x;", "Server=h,1433;UID=sa;PWD=***;"},
        {"PASSWORD=exist;Database=select", "PASSWORD=***;Database=select"},
        {"[08001] Adaptive Server is unavailable or does not exist",
         "[08001] Adaptive Server is unavailable or does not exist"},
        // ";" and "}" inside a braced value, and a brace left open
        {"UID=sa;Pwd={se;l}}ect};Server=h", "UID=sa;Pwd=***;Server=h"},
        {"Pwd={se;l}}ect", "Pwd=***"},
        // several passwords, and names that only look like the keys
        {"password=a;UID=pwd;PassWord = {b;c};Database=passwords",
         "password=***;UID=pwd;PassWord =***;Database=passwords"},
        {"OldPwd=1;pwdx=2;Pwd is required", "OldPwd=1;pwdx=2;Pwd is required"},
        // a connection string echoed inside a driver's message, over two lines
        {"Login failed for \"DSN=x;PWD=exist;UID=sa\": exist\nretry with Password={a}} b}: does not exist",
         "Login failed for \"DSN=x;PWD=***;UID=sa\": exist\nretry with Password=***: does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.masked, db::maskPasswords(c.text));
        // The free function, the masked connection string and apply on the same text must all give
        // the same result.
        const db::PasswordMask mask(c.text);
        EXPECT_EQ(c.masked, mask.connectionString());
        EXPECT_EQ(c.masked, mask.apply(c.text));
    }
}

TEST(OdbcConnection, FailedConnectionsSayWhyWithoutThePassword) {
    // Each case fails at a different stage: an unknown driver, a refused server, and a database
    // file in a missing folder. The message must name the cause and carry the driver's bracketed
    // diagnostics. It must also contain neither the password, with a braced one read with }} as },
    // nor its first four characters. The connection stays closed after open throws.
    const struct {
        QString connectionString;
        QString expected;
        QString secret;
    } cases[] = {
        {"Driver=NoSuchDriver;Database=x;", "NoSuchDriver", {}},
        {"Driver=FreeTDS;Server=127.0.0.1;Port=1;TDS_Version=7.4;UID=quiral;PWD=Segr3d0!x;",
         "Server=127.0.0.1", "Segr3d0!x"},
        {"Driver=SQLite3;Database=/no/such/folder/x.db;Password={se;cr}}et};", "/no/such/folder", "se;cr}et"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connectionString.toStdString());
        OdbcConnection connection(c.connectionString);
        try {
            connection.open();
            FAIL() << "connected";
        } catch (const db::DbError& error) {
            EXPECT_TRUE(error.message().startsWith("Cannot connect")) << error.what();
            EXPECT_TRUE(error.message().contains(c.expected)) << error.what();
            EXPECT_TRUE(error.message().contains('[')) << "no driver diagnostics: " << error.what();
            if (!c.secret.isEmpty()) {
                EXPECT_FALSE(error.message().contains(c.secret)) << error.what();
                EXPECT_FALSE(error.message().contains(c.secret.left(4))) << error.what();
            }
        }
        EXPECT_FALSE(connection.isOpen());
    }
}


// Nothing listens on port 1 of the loopback, so the driver refuses at once. A password that is a
// letter or a word of its message hides only itself: the message is the same for every password.
TEST(OdbcConnection, APasswordThatIsAlsoAWordLeavesTheDriversMessageWhole) {
    QStringList messages;
    // The passwords are a single letter, a word of the driver's message, a braced value holding
    // ';' and '}}', and an ordinary one.
    for (const char* password : {"x", "exist", "{does;not}}exist}", "Segr3d0!x"}) {
        OdbcConnection connection(
            QString("Driver=FreeTDS;Server=127.0.0.1,1;UID=quiral;PWD=%1;").arg(password));
        try {
            connection.open();
            FAIL() << "connected";
        } catch (const db::DbError& error) {
            messages << error.message();
        }
    }
    ASSERT_EQ(4, messages.size());
    const std::string shown = messages[0].toStdString();
    EXPECT_TRUE(
        messages[0].startsWith("Cannot connect with \"Driver=FreeTDS;Server=127.0.0.1,1;UID=quiral;PWD=***;\": "))
        << shown;
    EXPECT_TRUE(messages[0].contains("Adaptive Server is unavailable or does not exist")) << shown;
    for (const QString& message : messages)
        EXPECT_EQ(messages[0], message);
}

TEST(OdbcConnection, DriverErrorsCarryTheirStateAndText) {
    QTemporaryDir folder;
    // run opens the connection on first use, and an SQL error leaves it open; the message begins
    // with the driver's SQLSTATE in brackets.
    OdbcConnection connection("Driver=SQLite3;Database=" + folder.filePath("x.db") + ";");
    try {
        connection.run("SELECT * FROM TabelaQueNaoExiste");
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.message().startsWith("[HY000]")) << error.what();
        EXPECT_TRUE(error.message().contains("no such table: TabelaQueNaoExiste")) << error.what();
    }
    EXPECT_TRUE(connection.isOpen());
}

// Through the scripted driver, which plays a database by script (see ScriptedDriver.cpp).
class Scripted : public testing::Test {
protected:
    // The scripted driver takes DBMS as the database it acts as, and the SQL the connection sends
    // follows that name, as the SQL Server and unknown-database tests show.
    static QString connectionString(const QString& dbms) {
        return QString("Driver=%1;DBMS=%2;").arg(SCRIPTED_ODBC_DRIVER, dbms);
    }
    QStringList journal() {
        // The driver answers "journal" with the statements it has received, so the cells read in
        // order give the SQL each call sent.
        const db::ResultSet statements = connection.run("journal");
        QStringList lines;
        for (const QVariant& cell : statements.cells)
            lines.append(cell.toString());
        return lines;
    }
    // gtest builds a fresh fixture for each test, so each journal starts with that test's own
    // statements.
    OdbcConnection connection{connectionString("Microsoft SQL Server")};
};

TEST_F(Scripted, ABatchKeepsItsLastResultSetAndLastRowCount) {
    // In the script, 'select name value' yields a one-cell result set, 'rows n' reports n rows
    // affected, and 'set nocount on' yields neither. The last result set is kept, and the row
    // count is the last one reported, zero included, so a later select or statement does not reset
    // it.
    const struct {
        const char* batch;
        const char* column;
        qint64 value;
        qint64 rowsAffected;
    } cases[] = {
        {"select a 1; select b 2; rows 3", "b", 2, 3},
        {"rows 2; rows 5; select c 7; set nocount on", "c", 7, 5},
        {"rows 4; select d 8; rows 0", "d", 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batch);
        const db::ResultSet last = connection.run(c.batch);
        EXPECT_EQ(QStringList{c.column}, last.columns);
        ASSERT_EQ(1, last.rowCount());
        EXPECT_EQ(QVariant(c.value), last.value(0, 0));
        EXPECT_EQ(c.rowsAffected, connection.rowsAffected());
    }
}

TEST_F(Scripted, AFailureLaterInTheBatchIsThrown) {
    // The result set and row count that come before the failure do not hide it, and its SQLSTATE
    // 42000 leads the message in brackets.
    try {
        connection.run("select a 1; rows 2; fail deadlock victim");
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_EQ("[42000] deadlock victim", error.message());
    }
}

TEST_F(Scripted, SqlServerIsAskedInItsOwnDialect) {
    // A negative lock timeout is sent as -1. lastIdentity sends SELECT @@IDENTITY, and here it
    // comes back with no valid value.
    connection.setLockTimeout(5000);
    connection.setLockTimeout(-1);
    connection.setReadUncommitted();
    EXPECT_FALSE(connection.lastIdentity().isValid());
    EXPECT_EQ((QStringList{"SET LOCK_TIMEOUT 5000", "SET LOCK_TIMEOUT -1",
                           "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", "SELECT @@IDENTITY"}),
              journal());
}

// SQL Server's DECIMAL and MONEY columns: what a double holds comes as one, the rest as exact text.
TEST_F(Scripted, ExactColumnsAreReadWhole) {
    // 12.5000 fits a double and 42 an integer, so they arrive as numbers, while the 19- and
    // 22-digit values arrive as text. Either way the column type shows precision 38 with the
    // value's scale, and asDecimal gives back the text with its trailing zeros.
    const struct {
        const char* value;
        QVariant cell;
        const char* type;
    } cases[] = {
        {"12.5000", 12.5, "decimal(38,4)"},
        {"42", qint64(42), "decimal(38,0)"},
        {"922337203685477.5807", "922337203685477.5807", "decimal(38,4)"},
        {"-12345678901234567890.12", "-12345678901234567890.12", "decimal(38,2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        db::Query query(connection);
        query.setText(QString("decimal vlSaldo %1").arg(c.value));
        query.open();
        EXPECT_EQ(c.cell, query.field("vlSaldo").value());
        EXPECT_EQ(c.type, query.columnType("vlSaldo").name());
        EXPECT_EQ(c.value, query.field("vlSaldo").asDecimal().text());
    }
}

TEST_F(Scripted, SqlServerKeepsTransactionsInTsql) {
    {
        db::Transacao confirmada(connection);
        confirmada.confirma();
    }
    { db::Transacao desfeita(connection); }
    connection.savepoint("ponto");
    connection.rollbackToSavepoint("ponto");
    connection.releaseSavepoint("ponto");
    EXPECT_EQ((QStringList{"SELECT @@TRANCOUNT", "BEGIN TRANSACTION", "COMMIT TRANSACTION", "SELECT @@TRANCOUNT",
                           "BEGIN TRANSACTION", "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION",
                           "SAVE TRANSACTION ponto", "ROLLBACK TRANSACTION ponto"}),
              journal());
}

TEST_F(Scripted, AnUnknownDatabaseIsLeftAlone) {
    // For a DBMS name the connection does not know, the lock timeout and isolation settings send
    // nothing, as the empty journal shows. begin and lastIdentity throw, and lastIdentity's
    // message names the DBMS.
    OdbcConnection other(connectionString("Quux DB"));
    other.setLockTimeout(5000);
    other.setReadUncommitted();
    EXPECT_THROW(other.begin(), db::DbError);
    EXPECT_EQ(0, other.run("journal").rowCount());
    try {
        other.lastIdentity();
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.message().contains("Quux DB")) << error.what();
    }
}

} // namespace
