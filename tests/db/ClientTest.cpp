#include "Backends.h"
#include "db/DbError.h"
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
    void SetUp() override {
        connection = GetParam().connect(folder.filePath("client.db"));
        connection->run("CREATE TABLE Pessoa (cdPessoa INTEGER PRIMARY KEY, dsNome VARCHAR(50), vlSaldo FLOAT, "
                        "dtIncl DATETIME, foto BLOB)");
    }
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> connection;
};

TEST_P(Client, NamedParametersCarryTypedValuesAndNull) {
    Query insert(*connection);
    insert.setText("INSERT INTO Pessoa (cdPessoa, dsNome, vlSaldo, dtIncl, foto) "
                   "VALUES (:cd, :nome, :saldo, :data, :foto)");
    EXPECT_EQ((QStringList{"cd", "nome", "saldo", "data", "foto"}), insert.parameterNames());
    const QDateTime moment(QDate(2026, 3, 10), QTime(14, 30, 5, 120));
    insert.setParam("CD", 1);
    insert.setParam("nome", "O'Brien; DROP TABLE Pessoa --");
    insert.setParam("saldo", 12.5);
    insert.setParam("data", moment);
    insert.setParam("foto", QByteArray("\x00\x01\x02", 3));
    insert.exec();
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
    EXPECT_FALSE(read.field("dsNome").isNull());
    EXPECT_EQ("", read.field("dsNome").asString());
    EXPECT_FALSE(read.field("vlSaldo").isNull());
    EXPECT_EQ(0, read.field("vlSaldo").asInteger());
    EXPECT_TRUE(read.field("dtIncl").isNull());
    EXPECT_FALSE(read.field("dtIncl").asDateTime().isValid());
    EXPECT_TRUE(read.field("foto").isNull());
    read.next();
    EXPECT_TRUE(read.eof());
}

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

TEST_P(Client, InsertReportsTheNewKeyAndRowsAffected) {
    connection->run("INSERT INTO Pessoa (dsNome) VALUES ('A')");
    const qint64 first = connection->lastIdentity().toLongLong();
    connection->run("INSERT INTO Pessoa (dsNome) VALUES ('B')");
    EXPECT_EQ(first + 1, connection->lastIdentity().toLongLong());
    connection->run("UPDATE Pessoa SET dsNome = 'C'");
    EXPECT_EQ(2, connection->rowsAffected());
}

INSTANTIATE_TEST_SUITE_P(Backends, Client, testing::ValuesIn(test::clientBackends()),
                         [](const auto& info) { return info.param.name; });

} // namespace
