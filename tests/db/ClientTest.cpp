/*
 * Runs the same client-level checks against every back end from clientBackends(). Each test gets a
 * fresh file in its own temporary folder with an empty Pessoa table. The tests use Query (setText,
 * setParam, exec or open, field) and Connection::run with a parameter list. They check typed
 * values and NULL, DbError on bad names or SQL, identity and rows-affected reporting, reopening
 * after close, column types and exact Decimal amounts. Parameter and column names are matched
 * regardless of case, as "CD", "DSNOME" and "vlsaldo" show.
 */
#include "Backends.h"
#include "db/DbError.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using db::Query;

namespace {

// The same client-level behaviour on every back end, with SQL that every back end speaks.
class Client : public testing::TestWithParam<test::Backend> {
protected:
    // The parameter's factory opens the back end on a new file, and the table is created before
    // every test, so no test sees another's rows.
    void SetUp() override {
        connection = GetParam().connect(folder.filePath("client.db"));
        connection->run("CREATE TABLE Pessoa (cdPessoa INTEGER PRIMARY KEY, dsNome VARCHAR(50), vlSaldo FLOAT, "
                        "dtIncl DATETIME, foto BLOB)");
    }
    // folder is declared before connection, so the connection is destroyed first and the file is
    // released before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> connection;
};

TEST_P(Client, NamedParametersCarryTypedValuesAndNull) {
    Query insert(*connection);
    insert.setText("INSERT INTO Pessoa (cdPessoa, dsNome, vlSaldo, dtIncl, foto) "
                   "VALUES (:cd, :nome, :saldo, :data, :foto)");
    // Names are listed in order of first appearance, as written in the text without the colon.
    EXPECT_EQ((QStringList{"cd", "nome", "saldo", "data", "foto"}), insert.parameterNames());
    const QDateTime moment(QDate(2026, 3, 10), QTime(14, 30, 5, 120));
    // "CD" binds the parameter written ":cd", because names are matched without regard to case.
    insert.setParam("CD", 1);
    // The quote and semicolon must come back verbatim and the table must survive, which holds only
    // if the value is bound rather than spliced into the SQL.
    insert.setParam("nome", "O'Brien; DROP TABLE Pessoa --");
    insert.setParam("saldo", 12.5);
    insert.setParam("data", moment);
    // The explicit length is needed because the literal starts with a zero byte, at which the
    // char-pointer constructor would stop.
    insert.setParam("foto", QByteArray("\x00\x01\x02", 3));
    insert.exec();
    // The same text runs again with new values. The empty string and zero must stay non-null,
    // while an empty QVariant must write NULL.
    insert.setParam("cd", 2);
    insert.setParam("nome", "");
    insert.setParam("saldo", 0);
    insert.setParam("data", QVariant());
    insert.setParam("foto", QVariant());
    insert.exec();

    Query read(*connection);
    read.setText("SELECT cdPessoa, dsNome, vlSaldo, dtIncl, foto FROM Pessoa ORDER BY cdPessoa");
    read.open();
    ASSERT_EQ(2, read.recordCount());
    EXPECT_EQ("O'Brien; DROP TABLE Pessoa --", read.field("DSNOME").asString());
    EXPECT_DOUBLE_EQ(12.5, read.field("vlsaldo").asFloat());
    EXPECT_EQ(moment, read.field("dtIncl").asDateTime());
    EXPECT_EQ(QByteArray("\x00\x01\x02", 3), read.field("foto").value().toByteArray());
    read.next();
    // An empty string is not NULL on any back end.
    EXPECT_FALSE(read.field("dsNome").isNull());
    EXPECT_EQ("", read.field("dsNome").asString());
    EXPECT_FALSE(read.field("vlSaldo").isNull());
    EXPECT_EQ(0, read.field("vlSaldo").asInteger());
    EXPECT_TRUE(read.field("dtIncl").isNull());
    // A NULL date reads back as an invalid QDateTime rather than a default date.
    EXPECT_FALSE(read.field("dtIncl").asDateTime().isValid());
    EXPECT_TRUE(read.field("foto").isNull());
    read.next();
    // Moving past the second and last row sets eof.
    EXPECT_TRUE(read.eof());
}

// Replacing the text replaces its parameters too, so cd is set again for the SELECT. isActive is
// true only between open and close.
TEST_P(Client, TextIsReplacedBetweenUses) {
    Query query(*connection);
    query.setText("INSERT INTO Pessoa (cdPessoa, dsNome) VALUES (:cd, 'ANA')");
    query.setParam("cd", 7);
    query.exec();
    query.setText("SELECT COUNT(*) AS qt FROM Pessoa WHERE cdPessoa = :cd");
    query.setParam("cd", 7);
    query.open();
    EXPECT_EQ(1, query.field("QT").asInteger());
    EXPECT_TRUE(query.isActive());
    query.close();
    EXPECT_FALSE(query.isActive());
}

// A failed open throws DbError carrying the database's own text, which names the missing table,
// and leaves the query inactive. Unknown parameter or field names also throw, rather than being
// ignored.
TEST_P(Client, ErrorsCarryTheDatabaseText) {
    Query query(*connection);
    query.setText("SELECT nada FROM TabelaQueNaoExiste");
    try {
        query.open();
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.message().contains("TabelaQueNaoExiste", Qt::CaseInsensitive)) << error.what();
    }
    EXPECT_FALSE(query.isActive());
    EXPECT_THROW(query.setParam("naoexiste", 1), db::DbError);
    query.setText("SELECT cdPessoa FROM Pessoa");
    query.open();
    EXPECT_THROW(query.field("naoexiste"), db::DbError);
}

// lastIdentity gives the key made for the omitted INTEGER PRIMARY KEY, so two inserts in a row
// differ by one. The UPDATE has no WHERE clause and counts both rows.
TEST_P(Client, InsertReportsTheNewKeyAndRowsAffected) {
    connection->run("INSERT INTO Pessoa (dsNome) VALUES ('A')");
    const qint64 first = connection->lastIdentity().toLongLong();
    connection->run("INSERT INTO Pessoa (dsNome) VALUES ('B')");
    EXPECT_EQ(first + 1, connection->lastIdentity().toLongLong());
    connection->run("UPDATE Pessoa SET dsNome = 'C'");
    EXPECT_EQ(2, connection->rowsAffected());
}

TEST_P(Client, ValuesRoundTripWhole) {
    // The chunk is 22 UTF-16 units, with the emoji as a surrogate pair. So 4655 chunks are
    // appended, reaching 102410 units, just over 100 KB.
    QString longText;
    while (longText.size() < 100 * 1024)
        longText += QString::fromUtf8("ação çÉ 0123456789 \xF0\x9F\x98\x80 ");
    const struct {
        const char* name;
        const char* column;
        QVariant value;
    } cases[] = {
        {"accented text", "dsNome", QString::fromUtf8("ação çÉ")},
        {"100 KB of text", "dsNome", longText},
        {"negative fraction", "vlSaldo", -0.125},
        {"bytes with zeros", "foto", QByteArray(70000, '\0') + QByteArray("end")},
    };
    // key is incremented before each insert, so the first key used is 5000000001.
    qint64 key = 5000000000; // keys beyond 32 bits come back whole too
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection->run(QString("INSERT INTO Pessoa (cdPessoa, %1) VALUES (:cd, :valor)").arg(c.column),
                        {{"cd", ++key}, {"valor", c.value}});
        const db::ResultSet read = connection->run(
            QString("SELECT cdPessoa, %1 FROM Pessoa WHERE cdPessoa = :cd").arg(c.column), {{"cd", key}});
        ASSERT_EQ(1, read.rowCount());
        EXPECT_EQ(key, db::Field(read.value(0, 0)).asInteger());
        const db::Field field(read.value(0, 1));
        // Each value is compared according to its original type: text and bytes exactly, and the
        // double with EXPECT_DOUBLE_EQ.
        switch (c.value.typeId()) {
        case QMetaType::QString:
            EXPECT_EQ(c.value.toString(), field.asString());
            break;
        case QMetaType::QByteArray:
            EXPECT_EQ(c.value.toByteArray(), field.value().toByteArray());
            break;
        default:
            EXPECT_DOUBLE_EQ(c.value.toDouble(), field.asFloat());
        }
    }
}

// Only the bare :nome is a parameter. The same word inside the quoted literal and after "--" must
// stay text, and the parameter is bound by the name "NOME".
TEST_P(Client, LiteralsInTheTextKeepTheirCharactersAndColons) {
    const db::ResultSet read =
        connection->run(QString::fromUtf8("SELECT 'ação :nome' AS literal, :nome AS valor -- :nome\n"),
                        {{"NOME", QString::fromUtf8("çÉ")}});
    ASSERT_EQ(1, read.rowCount());
    EXPECT_EQ(QString::fromUtf8("ação :nome"), read.value(0, 0).toString());
    EXPECT_EQ(QString::fromUtf8("çÉ"), read.value(0, 1).toString());
}

// ":v" and ":V" count as one parameter, so a single setParam fills both places: a is 41 and b is
// 41 + 1 = 42.
TEST_P(Client, AParameterUsedTwiceTakesTheSameValue) {
    Query query(*connection);
    query.setText("SELECT :v AS a, :V + 1 AS b");
    EXPECT_EQ(QStringList{"v"}, query.parameterNames());
    query.setParam("v", 41);
    query.open();
    EXPECT_EQ(41, query.field("a").asInteger());
    EXPECT_EQ(42, query.field("b").asInteger());
}

// The UPDATE matches keys 2 and 3, giving 2. The SELECT leaves that count as it is. The DELETE
// matches nothing and gives 0.
TEST_P(Client, RowsAffectedFollowsTheLastChange) {
    for (int cd : {1, 2, 3})
        connection->run("INSERT INTO Pessoa (cdPessoa, dsNome) VALUES (:cd, 'X')", {{"cd", cd}});
    connection->run("UPDATE Pessoa SET dsNome = 'Y' WHERE cdPessoa > :cd", {{"cd", 1}});
    EXPECT_EQ(2, connection->rowsAffected());
    connection->run("SELECT dsNome FROM Pessoa");
    EXPECT_EQ(2, connection->rowsAffected());
    connection->run("DELETE FROM Pessoa WHERE cdPessoa > 100");
    EXPECT_EQ(0, connection->rowsAffected());
}

// After close, setLockTimeout opens the connection again, and the row written before closing is
// still there.
TEST_P(Client, ConnectionOpensOnUseAgainAfterClose) {
    connection->run("INSERT INTO Pessoa (cdPessoa) VALUES (1)");
    connection->close();
    EXPECT_FALSE(connection->isOpen());
    connection->setLockTimeout(2000);
    EXPECT_TRUE(connection->isOpen());
    EXPECT_EQ(1, db::Field(connection->run("SELECT COUNT(*) FROM Pessoa").value(0, 0)).asInteger());
}

// Types are named as declared, with size, except INTEGER, which reports "int". Lookup ignores
// case, and an unknown column throws.
TEST_P(Client, ColumnsTellTheirTypes) {
    Query query(*connection);
    query.setText("SELECT cdPessoa, dsNome, vlSaldo, dtIncl FROM Pessoa");
    query.open();
    const struct {
        const char* column;
        const char* type;
    } cases[] = {{"CDPESSOA", "int"}, {"dsNome", "varchar(50)"}, {"vlSaldo", "float"}, {"dtIncl", "datetime"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.type, query.columnType(c.column).name()) << c.column;
    EXPECT_THROW(query.columnType("nada"), db::DbError);
}

// Amounts that no double holds exactly go as Decimal parameters and are read back exactly.
TEST_P(Client, ExactNumbersRoundTripExactly) {
    // MONEY and DECIMAL columns hold amounts that the round trip must keep digit for digit.
    connection->run("CREATE TABLE Conta (cdConta INTEGER PRIMARY KEY, vlSaldo MONEY, vlTaxa DECIMAL(10, 2))");
    const char* const amounts[] = {"1234567.8912", "0.10", "-0.0001", "0.3"};
    int key = 0;
    for (const char* amount : amounts) {
        SCOPED_TRACE(amount);
        // Each amount is parsed from text, so no binary rounding happens before binding. Every
        // literal here parses, so the result is dereferenced directly.
        const db::Decimal value = *db::Decimal::parse(amount);
        connection->run("INSERT INTO Conta (cdConta, vlSaldo) VALUES (:cd, :vl)",
                        {{"cd", ++key}, {"vl", QVariant::fromValue(value)}});
        Query read(*connection);
        read.setText("SELECT vlSaldo FROM Conta WHERE cdConta = :cd");
        read.setParam("cd", key);
        read.open();
        // On failure, the message shows the decimal text actually read back.
        EXPECT_EQ(value, read.field("vlSaldo").asDecimal()) << read.field("vlSaldo").asDecimal().text();
    }
}

// The lambda names each instantiation after its back end, for example
// Backends/Client.ValuesRoundTripWhole/sqlite.
INSTANTIATE_TEST_SUITE_P(Backends, Client, testing::ValuesIn(test::clientBackends()),
                         [](const auto& info) { return info.param.name; });

} // namespace
