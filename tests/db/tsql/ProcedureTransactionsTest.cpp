/*
 * Registers a procedure written in C++, GRAVA, in a catalogue and opens a SQLite connection in a
 * temporary folder with that catalogue. The tests then check the Nota table after calls that
 * succeed or throw. state() reads trancount, row count and the sum of absolute values as one row,
 * and the tests compare that row after each call.
 */
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

// A procedure written in C++ keeps its writes all or nothing with the program's own guard, on the
// transactions its batch sees.
class ProcedureTransactions : public testing::Test {
protected:
    ProcedureTransactions() {
        auto catalogue = std::make_shared<tsql::Catalogue>();
        // GRAVA @v: writes v and -v; a negative v fails after its first write.
        catalogue->addProcedure("GRAVA", [](tsql::Engine& engine, const tsql::ProcedureCall& call) {
            const qint64 v = call.argument(0, "v").toLongLong();
            // The guard is built before the first insert, and confirma is reached only after the
            // second one, so a throw for a negative v leaves it unconfirmed.
            Transacao transacao(engine);
            engine.run("INSERT INTO Nota VALUES (:v)", {{"v", v}});
            if (v < 0)
                throw DbError("negativo");
            engine.run("INSERT INTO Nota VALUES (:v)", {{"v", -v}});
            transacao.confirma();
            return ResultSet();
        });
        connection = std::make_unique<SqliteConnection>(folder.filePath("procedure.db"), catalogue);
        connection->run("CREATE TABLE Nota (v INTEGER)");
    }

    QVariantList state() {
        // ISNULL turns the sum over an empty table into 0, so the third cell is a number in every
        // state.
        const ResultSet count = connection->run("SELECT @@TRANCOUNT, COUNT(*), ISNULL(SUM(ABS(v)), 0) FROM Nota");
        return QVariantList(count.cells.begin(), count.cells.end());
    }

    QTemporaryDir folder;
    // Declared after folder, so it is destroyed first and the database is closed before the
    // temporary folder is removed.
    std::unique_ptr<SqliteConnection> connection;
};

// GRAVA 1 adds 1 and -1, giving {0, 2, 2}. GRAVA -5 writes -5 and then throws, and the state must
// stay {0, 2, 2}. GRAVA 3 adds 3 and -3, so the sum of absolute values becomes 2 + 6 = 8.
TEST_F(ProcedureTransactions, AFailedProcedureLeavesNothingAndTheNextStillHolds) {
    connection->run("EXEC GRAVA 1");
    EXPECT_EQ((QVariantList{0, 2, 2}), state());
    EXPECT_THROW(connection->run("EXEC GRAVA -5"), DbError);
    EXPECT_EQ((QVariantList{0, 2, 2}), state());
    connection->run("EXEC GRAVA 3");
    EXPECT_EQ((QVariantList{0, 4, 8}), state());
}

// The BEGIN TRAN in the first run stays open after that call returns, so the failing call runs
// inside it.
TEST_F(ProcedureTransactions, InsideTheCallersTransactionOnlyItsOwnWorkIsUndone) {
    connection->run("BEGIN TRAN EXEC GRAVA 1");
    EXPECT_THROW(connection->run("EXEC GRAVA -5"), DbError);
    EXPECT_EQ((QVariantList{1, 2, 2}), state()) << "the caller's transaction goes on";
    connection->run("ROLLBACK");
    EXPECT_EQ((QVariantList{0, 0, 0}), state()) << "and the caller's rollback undoes the procedure's work";
}

} // namespace
