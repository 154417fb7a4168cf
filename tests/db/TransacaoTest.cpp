/*
 * Checks the Transacao guard against each client back end. A guard opens a transaction, or a
 * nested level inside one already open. confirma commits its level, and leaving the scope without
 * confirma undoes that level's work. Each test makes the Conta table on a fresh connection in a
 * temporary folder and inserts through insere. contas reads the keys back in order, so the list
 * shows which levels survived.
 */
#include "Backends.h"
#include "db/DbError.h"
#include "db/Transacao.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using db::Transacao;

namespace {

// The same guard on every back end: the embedded engine through its T-SQL, SQLite through ODBC.
class TransacaoTest : public testing::TestWithParam<test::Backend> {
protected:
    void SetUp() override {
        connection = GetParam().connect(folder.filePath("transacao.db"));
        connection->run("CREATE TABLE Conta (cdConta INTEGER PRIMARY KEY)");
    }
    void insere(int conta) { connection->run("INSERT INTO Conta (cdConta) VALUES (:cd)", {{"cd", conta}}); }
    QVariantList contas() {
        const db::ResultSet rows = connection->run("SELECT cdConta FROM Conta ORDER BY cdConta");
        // The query has a single column, so the flat cell list is the list of keys.
        return QVariantList(rows.cells.begin(), rows.cells.end());
    }
    // Work that fails after inserting, as a failing statement would.
    void falhaDepoisDeInserir(int conta) {
        Transacao transacao(*connection);
        insere(conta);
        // The throw leaves the guard unconfirmed, so its destructor undoes the insert while the
        // exception unwinds.
        throw db::DbError("falhou");
    }

    QTemporaryDir folder;
    std::unique_ptr<db::Connection> connection;
};

TEST_P(TransacaoTest, ConfirmedWorkStaysAndUnconfirmedWorkIsUndone) {
    {
        Transacao transacao(*connection);
        EXPECT_TRUE(connection->inTransaction());
        insere(1);
        transacao.confirma();
    }
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_THROW(falhaDepoisDeInserir(2), db::DbError);
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(QVariantList{1}, contas());
}

TEST_P(TransacaoTest, ANestedGuardUndoesOnlyItsOwnWork) {
    {
        Transacao fora(*connection);
        insere(1);
        // The failing guard is nested in fora, so only key 2 is undone, and key 1 stays pending in
        // the outer level.
        EXPECT_THROW(falhaDepoisDeInserir(2), db::DbError);
        {
            Transacao dentro(*connection);
            insere(3);
            dentro.confirma();
        }
        EXPECT_TRUE(connection->inTransaction()) << "the inner guard ends no transaction";
        fora.confirma();
    }
    EXPECT_EQ((QVariantList{1, 3}), contas());
    {
        Transacao fora(*connection);
        Transacao dentro(*connection);
        insere(4);
        dentro.confirma();
    }
    // Key 4 is confirmed by the inner guard only; fora ends unconfirmed and takes it away.
    EXPECT_EQ((QVariantList{1, 3}), contas()) << "the outer level decides";
}

TEST_P(TransacaoTest, InsideATransactionBegunElsewhereTheOuterLevelDecides) {
    connection->begin();
    {
        Transacao transacao(*connection);
        insere(1);
        // Inside a transaction opened by begin, the guard is a nested level, so confirma commits
        // nothing.
        transacao.confirma();
    }
    EXPECT_TRUE(connection->inTransaction());
    connection->rollback();
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(QVariantList(), contas());
    // A second rollback with no open transaction must not throw, or the test fails here.
    connection->rollback();
    // A savepoint name that is not a plain name is refused with DbError.
    EXPECT_THROW(connection->savepoint("a; DROP TABLE Conta"), db::DbError);
}

// Each instance is named after its back end.
INSTANTIATE_TEST_SUITE_P(Backends, TransacaoTest, testing::ValuesIn(test::clientBackends()),
                         [](const auto& info) { return info.param.name; });

} // namespace
