/*
 * Tests statement and login timeouts on the embedded SQLite connection and on ODBC through
 * FreeTDS, against loopback test servers. The embedded fixture builds a table big enough that a
 * three-way cross join outlasts a short timeout. It then checks the error text, the connection
 * afterwards and what happens to an open transaction. The ODBC tests use a refused port, a silent
 * server and a scripted ServidorTds. They check the error's SQLSTATE, whether the connection stays
 * open, how many logins happened and which batches reached the server.
 */
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqliteConnection.h"
#include "db/odbc/OdbcConnection.h"
#include "support/QtPrinters.h"
#include "support/ServidoresLoopback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using test::ServidorTds;
using Acao = ServidorTds::Acao;

namespace {

// A thousand and twenty-four numbers, and statements over them that run for half a minute or more.
class EmbeddedTimeout : public testing::Test {
protected:
    // The table starts with one row, and each of the 10 inserts copies every row with i + 1,
    // doubling it: 2^10 = 1024 rows.
    EmbeddedTimeout() {
        conexao.run("CREATE TABLE Numero (i INT)");
        conexao.run("INSERT INTO Numero VALUES (1)");
        for (int vez = 0; vez < 10; ++vez)
            conexao.run("INSERT INTO Numero SELECT i + 1 FROM Numero");
        conexao.run("CREATE TABLE Nota (v INT)");
    }
    qint64 notas() { return conexao.run("SELECT COUNT(*) FROM Nota").value(0, 0).toLongLong(); }
    void esperaTempoEsgotado(const QString& sql) {
        try {
            conexao.run(sql);
            FAIL() << "ran to the end: " << sql.toStdString();
        } catch (const db::DbError& erro) {
            // The message must be exactly this text, which is also the one explicacaoErroBanco
            // turns into tempoEsgotado.
            EXPECT_EQ("Query timeout expired", erro.text());
        }
    }

    // 1024^3 is about 1.07 billion combinations. Every i is positive, so the condition never holds
    // and the count has to scan them all.
    static inline const QString leituraLonga =
        "SELECT COUNT(*) FROM Numero a, Numero b, Numero c WHERE a.i + b.i + c.i < 0";
    // The same long read, wrapped in an UPDATE, so that the timeout interrupts a change instead of
    // a read.
    static inline const QString mudancaLonga = "UPDATE Numero SET i = i + 1 WHERE EXISTS (" + leituraLonga +
                                               ")";

    QTemporaryDir pasta;
    // folder is declared first, so it exists when the connection is built on a file inside it.
    db::SqliteConnection conexao{pasta.filePath("x.db")};
};

TEST_F(EmbeddedTimeout, StatementPastItsTimeoutFailsInTheServersWordsAndTheConnectionGoesOn) {
    conexao.setCommandTimeout(1);
    esperaTempoEsgotado(leituraLonga);
    // The same connection still serves reads and writes after the interrupted statement.
    EXPECT_EQ(1024, conexao.run("SELECT COUNT(*) FROM Numero").value(0, 0).toInt());
    conexao.run("INSERT INTO Nota VALUES (1)");
    EXPECT_EQ(1, notas());
}

// SQLite keeps the transaction of an interrupted read and undoes that of an interrupted change; the
// session must count what SQLite kept, and what was written before must be there or not accordingly.
TEST_F(EmbeddedTimeout, TransactionLivesOnAfterAReadAndIsUndoneAfterAChange) {
    const struct {
        const QString& sql;
        bool mantida;
    } casos[] = {{leituraLonga, true}, {mudancaLonga, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql.toStdString());
        conexao.run("DELETE FROM Nota");
        conexao.setCommandTimeout(1);
        conexao.begin();
        conexao.run("INSERT INTO Nota VALUES (1)");
        esperaTempoEsgotado(caso.sql);
        // The timeout goes back to 0, the value a fresh connection has, so that the checks below
        // are not cut off.
        conexao.setCommandTimeout(0);
        EXPECT_EQ(caso.mantida, conexao.inTransaction());
        // The session's transaction count, asked with the SQL a server would answer, must agree
        // with inTransaction().
        EXPECT_EQ(caso.mantida ? 1 : 0, conexao.run("SELECT @@TRANCOUNT").value(0, 0).toInt());
        EXPECT_EQ(caso.mantida ? 1 : 0, notas());
        // A rollback with no transaction left must still work, and either way Nota ends empty.
        conexao.rollback();
        EXPECT_FALSE(conexao.inTransaction());
        EXPECT_EQ(0, notas());
    }
}

// The query's timeout applies only to its own statements: the connection's stays 0, and after the
// failure the query is inactive and can be reused with new text.
TEST_F(EmbeddedTimeout, QueryCarriesItsOwnTimeoutOverTheConnections) {
    db::Query query(conexao);
    query.setText(leituraLonga);
    query.setCommandTimeout(1);
    EXPECT_THROW(query.open(), db::DbError);
    EXPECT_EQ(0, conexao.commandTimeout());
    EXPECT_FALSE(query.isActive());
    query.setText("SELECT COUNT(*) AS n FROM Numero");
    query.open();
    EXPECT_EQ(1024, query.field("n").asInteger());
}

// setQueriesCommandTimeout reaches queries owned at any depth, so both the direct child and the
// grandchild under painel take it. The query with no owner keeps nullopt, meaning it has no
// timeout of its own.
TEST(QueryCommandTimeout, OwnersQueriesAtAnyDepthTakeIt) {
    QTemporaryDir pasta;
    db::SqliteConnection conexao(pasta.filePath("x.db"));
    QObject janela;
    QObject painel(&janela);
    db::Query direta(conexao, &janela, "direta");
    db::Query funda(conexao, &painel, "funda");
    db::Query solta(conexao);
    db::setQueriesCommandTimeout(janela, 999999);
    EXPECT_EQ(999999, direta.commandTimeout());
    EXPECT_EQ(999999, funda.commandTimeout());
    EXPECT_EQ(std::nullopt, solta.commandTimeout());
}

// Only the port varies. The other values are fixed for the loopback servers.
QString textoOdbc(int porta) {
    return QString("Driver=FreeTDS;Server=127.0.0.1,%1;Database=Brintel;UID=sistema;PWD=x;TDS_Version=7.4;")
        .arg(porta);
}

// Without a login timeout a server that takes the connection and never answers would hold it for ever.
TEST(OdbcTimeouts, LoginEndsAtTheLoginTimeoutOrAtOnceWhenRefused) {
    // A refused port fails at once with [08S01]. A server that accepts the connection but stays
    // silent fails at the login timeout with [HYT00]. Either way the connection stays closed.
    test::PortaRecusada recusada;
    test::ServidorMudo mudo;
    const struct {
        const char* nome;
        int porta;
        const char* estado;
    } casos[] = {{"refused", recusada.porta(), "[08S01]"}, {"silent", mudo.porta(), "[HYT00]"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::OdbcConnection conexao(textoOdbc(caso.porta));
        conexao.setLoginTimeout(1);
        try {
            conexao.open();
            FAIL() << "connected";
        } catch (const db::DbError& erro) {
            EXPECT_TRUE(erro.message().startsWith("Cannot connect with")) << erro.what();
            EXPECT_TRUE(erro.message().contains(caso.estado)) << erro.what();
        }
        EXPECT_FALSE(conexao.isOpen());
    }
    // A server that answers shows that the login timeout does not get in the way of a normal
    // login, which must happen exactly once.
    test::ServidorTds responde({});
    db::OdbcConnection conexao(textoOdbc(responde.porta()));
    conexao.setLoginTimeout(1);
    conexao.open();
    EXPECT_TRUE(conexao.isOpen());
    EXPECT_EQ(1, responde.logins());
}

// A busy server acknowledges the cancellation: the statement fails and the session stays.
TEST(OdbcTimeouts, StatementPastItsTimeoutIsCancelledAndTheSessionGoesOn) {
    // The server is scripted to delay and then respond. The statement fails with HYT00, yet SELECT
    // 1 runs on the same login, and the server received each batch once.
    ServidorTds servidor({{Acao::Demora, Acao::Responde}});
    db::OdbcConnection conexao(textoOdbc(servidor.porta()));
    conexao.setCommandTimeout(1);
    try {
        conexao.run("WAITFOR DELAY '01:00:00'");
        FAIL() << "no timeout";
    } catch (const db::DbError& erro) {
        EXPECT_TRUE(erro.message().startsWith("[HYT00]")) << erro.what();
        EXPECT_TRUE(erro.message().contains("Timeout expired")) << erro.what();
    }
    EXPECT_TRUE(conexao.isOpen());
    conexao.run("SELECT 1");
    EXPECT_EQ(1, servidor.logins());
    EXPECT_EQ((QStringList{"WAITFOR DELAY '01:00:00'", "SELECT 1"}), servidor.lotes());
}

// A server that closes the link, or stops answering even the cancellation, fails the statement as a
// lost link; the next statement logs in again, and the failed one is never sent again.
TEST(OdbcTimeouts, LostLinkFailsOneStatementAndTheNextReconnects) {
    const struct {
        const char* nome;
        Acao acao;
        const char* causa;
    } casos[] = {{"closed", Acao::Fecha, "Unexpected EOF"}, {"silent", Acao::Silencia, "Timeout expired"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // After the lost link the connection is closed. SELECT 2 logs in a second time, and the
        // batch list shows the failed INSERT reached the server only once.
        ServidorTds servidor({{Acao::Responde, caso.acao}, {}});
        db::OdbcConnection conexao(textoOdbc(servidor.porta()));
        conexao.setCommandTimeout(1);
        conexao.run("SELECT 1");
        try {
            conexao.run("INSERT INTO Nota VALUES (1)");
            FAIL() << "no error";
        } catch (const db::DbError& erro) {
            EXPECT_TRUE(erro.message().startsWith("[08S01] Communication link failure\n")) << erro.what();
            EXPECT_TRUE(erro.message().contains(caso.causa)) << erro.what();
        }
        EXPECT_FALSE(conexao.isOpen());
        conexao.run("SELECT 2");
        EXPECT_TRUE(conexao.isOpen());
        EXPECT_EQ(2, servidor.logins());
        EXPECT_EQ((QStringList{"SELECT 1", "INSERT INTO Nota VALUES (1)", "SELECT 2"}), servidor.lotes());
    }
}

} // namespace
