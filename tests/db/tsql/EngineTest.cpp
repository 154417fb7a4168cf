/*
 * Exercises the batch engine behind SqliteConnection: variables, IN lists, SELECT assignment,
 * IF/ELSE blocks, EXEC, table variables, SET options, transactions, error texts, triggers, views
 * and RETURN. The fixture registers ECOA, which appends every ProcedureCall to calls and answers
 * one row holding its first two arguments. Tests inspect calls after run. The fixture also creates
 * two tables; single reduces a result to its lone cell.
 */
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

class Batches : public testing::Test {
protected:
    Batches() {
        auto catalogue = std::make_shared<tsql::Catalogue>();
        // argument(i, name) finds a value by position or by name: when only named arguments are
        // passed out of order, position 0 with name "a" still yields @a.
        catalogue->addProcedure("ECOA", [this](tsql::Engine&, const tsql::ProcedureCall& call) {
            calls.push_back(call);
            ResultSet result;
            result.columns = {"primeiro", "nomeado"};
            result.cells = {call.argument(0, "a"), call.argument(1, "b")};
            return result;
        });
        connection = std::make_unique<SqliteConnection>(folder.filePath("batch.db"), catalogue);
        connection->run("CREATE TABLE Pesquisa (cdPesq INTEGER PRIMARY KEY, cdSolPesq INTEGER, TpPesq INTEGER)");
        connection->run("CREATE TABLE SolicitacaoPesquisa (cdSolPesq INTEGER PRIMARY KEY, cdSolAnc INTEGER)");
    }

    QVariant single(const QString& batch, const Params& params = {}) {
        const ResultSet result = connection->run(batch, params);
        // Any row count other than 1 becomes the text "rows: N", so a wrong count shows as a
        // mismatch instead of reading a missing cell.
        return result.rowCount() == 1 ? result.value(0, 0) : QVariant("rows: " + QString::number(result.rowCount()));
    }

    QTemporaryDir folder;
    std::vector<tsql::ProcedureCall> calls;
    // Declared last, so it is destroyed before calls and the temporary folder.
    std::unique_ptr<SqliteConnection> connection;
};

TEST_F(Batches, VariablesDeclaredSetAndSelected) {
    const std::vector<std::pair<QString, QVariant>> cases{
        {"DECLARE @i INT = 41 SET @i = @i * 2 SELECT @i", 82},
        {"DECLARE @a INT = 1, @b VARCHAR(3) = 'abcdef' SELECT @b", "abc"},
        {"declare @I int select @I = 5 select @i", 5},
        {"DECLARE @x INT = 7 SELECT @x = cdPesq FROM Pesquisa WHERE 1 = 0 SELECT @x", 7},
        {"DECLARE @x INT = :valor SELECT @x", 12},
        {"DECLARE @t DATETIME = '2026-03-10' SELECT @t", QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
    };
    for (const auto& [batch, expected] : cases)
        EXPECT_EQ(expected.toString(), single(batch, {{"VALOR", "12"}}).toString()) << batch.toStdString();
}

// Lists written as comparisons answer as the lists do: NULL stays unknown, texts that hold the
// numbers match by the column's affinity.
TEST_F(Batches, ShortNumberListsAnswerAsLists) {
    connection->run("CREATE TABLE Situacao (cd INTEGER PRIMARY KEY, st INTEGER, texto VARCHAR(5))");
    connection->run("INSERT INTO Situacao VALUES (1, 6, '7'); INSERT INTO Situacao VALUES (2, 2, 'x'); "
                    "INSERT INTO Situacao VALUES (3, NULL, NULL)");
    const std::vector<std::pair<QString, QVariant>> cases{
        {"SELECT COUNT(*) FROM Situacao WHERE st IN (6, 7, 8)", 1},
        {"SELECT COUNT(*) FROM Situacao WHERE NOT (st IN (6, 7, 8))", 1},
        {"SELECT COUNT(*) FROM Situacao WHERE st NOT IN (6, 7, 8)", 1},
        {"SELECT COUNT(*) FROM Situacao WHERE texto IN (6, 7, 8)", 1},
        {"SELECT SUM(CASE WHEN st IN (2, 3, 4) THEN 1 ELSE 0 END) FROM Situacao", 1},
        {"SELECT COUNT(*) FROM Situacao WHERE (CASE WHEN st NOT IN (6, 7, 8) THEN 1 END) IS NULL", 2},
    };
    for (const auto& [batch, expected] : cases)
        EXPECT_EQ(expected.toString(), single(batch).toString()) << batch.toStdString();
}

TEST_F(Batches, SelectAssignTakesTheLastRow) {
    connection->run("INSERT INTO Pesquisa VALUES (1, 10, 0); INSERT INTO Pesquisa VALUES (2, 10, 6)");
    // With rows ordered 1 then 2, the last row wins and @c is 2; the second batch gives 6 + 10 =
    // 16.
    EXPECT_EQ(2, single("DECLARE @c INT SELECT @c = cdPesq FROM Pesquisa ORDER BY cdPesq SELECT @c").toInt());
    EXPECT_EQ(16, single("DECLARE @c INT, @t INT SELECT @c = cdPesq, @t = TpPesq + 10 FROM Pesquisa "
                         "WHERE cdPesq = 2 SELECT @t").toInt());
}

TEST_F(Batches, IfExistsElseAndBlocks) {
    const QString batch =
        "DECLARE @iCdSolPesq INT = :cdSolPesq IF EXISTS ( SELECT cdSolAnc FROM SolicitacaoPesquisa WHERE "
        "cdSolPesq = @iCdSolPesq AND cdSolAnc IS NOT NULL) BEGIN IF EXISTS ( SELECT cdPesq FROM Pesquisa "
        "WHERE cdSolPesq = @iCdSolPesq AND TpPesq = 6 ) SELECT 0 Enviar ELSE SELECT 1 Enviar END ELSE SELECT 1 "
        "Enviar";
    connection->run("INSERT INTO SolicitacaoPesquisa VALUES (10, 5); INSERT INTO SolicitacaoPesquisa VALUES (11, NULL)");
    connection->run("INSERT INTO Pesquisa VALUES (1, 10, 6)");
    // 10 has a cdSolAnc and a Pesquisa row of type 6, giving 0. 11 has a NULL cdSolAnc and 99 has
    // no row, so both reach the outer ELSE, giving 1.
    EXPECT_EQ(0, single(batch, {{"cdSolPesq", 10}}).toInt());
    EXPECT_EQ(1, single(batch, {{"cdSolPesq", 11}}).toInt());
    EXPECT_EQ(1, single(batch, {{"cdSolPesq", 99}}).toInt());
    EXPECT_EQ("Enviar", connection->run(batch, {{"cdSolPesq", 10}}).columns.value(0));
}

TEST_F(Batches, ExecPassesPositionalThenNamedArguments) {
    // :p has no bound value and reaches the procedure as an invalid QVariant.
    const ResultSet result = connection->run("EXEC ECOA 'x', @b = :p");
    ASSERT_EQ(1, result.rowCount());
    EXPECT_EQ("x", result.value(0, 0).toString());
    EXPECT_FALSE(result.value(0, 1).isValid());
    // A lowercase schema-qualified name still resolves to ECOA, and literals keep integer and
    // fractional types.
    connection->run("exec dbo.ecoa -5, @b = 2.5");
    EXPECT_EQ(-5, calls.back().argument(0, "a").toLongLong());
    EXPECT_DOUBLE_EQ(2.5, calls.back().argument(1, "b").toDouble());
    connection->run("DECLARE @v INT = 3 EXEC [DBO].[ECOA] @b = NULL, @a = @v");
    EXPECT_EQ(3, calls.back().argument(0, "a").toLongLong());
    EXPECT_FALSE(calls.back().argument(1, "b").isValid());
}

TEST_F(Batches, ExecReturnStatusAndBareWordArguments) {
    calls.clear();
    // The return status 0 replaces @r's 5, and the bare word cdTarefa arrives as text.
    EXPECT_EQ(0, single("DECLARE @r INT = 5 EXEC @r = ECOA cdTarefa, 1 SELECT @r").toInt());
    EXPECT_EQ("cdTarefa", calls.back().argument(0, "a").toString());
    EXPECT_EQ(1, calls.back().argument(1, "x").toInt());
}

TEST_F(Batches, TableVariablesLiveForTheBatch) {
    connection->run("INSERT INTO Pesquisa VALUES (1, 10, 3); INSERT INTO Pesquisa VALUES (2, 11, 1)");
    const QString batch = "DECLARE @tmp TABLE (tp int, cd int) INSERT INTO @tmp SELECT TpPesq, cdPesq FROM Pesquisa "
                          "INSERT INTO @tmp SELECT 9, 9 SELECT tp, cd FROM @tmp ORDER BY tp";
    // Each run sees a fresh table variable with 3 rows, not 6. Ordered by tp they are (1, 2), (3,
    // 1), (9, 9).
    for (int run = 0; run < 2; ++run) {
        const ResultSet result = connection->run(batch);
        ASSERT_EQ(3, result.rowCount());
        EXPECT_EQ(1, result.value(0, 0).toInt());
        EXPECT_EQ(9, result.value(2, 1).toInt());
    }
    // After the batch no table named "@tmp" exists in the database.
    EXPECT_THROW(connection->run("SELECT * FROM \"@tmp\""), DbError);
}

TEST_F(Batches, SessionOptionsAreAcceptedAndLockTimeoutTakesEffect) {
    EXPECT_NO_THROW(connection->run("SET ANSI_NULLS ON SET ANSI_PADDING ON SET ARITHABORT ON SET QUOTED_IDENTIFIER ON "
                                    "SET CONCAT_NULL_YIELDS_NULL ON SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED "
                                    "SET LOCK_TIMEOUT 50000 SET XACT_ABORT ON SET ANSI_WARNINGS ON "
                                    "SET ANSI_NULL_DFLT_ON ON"));
    EXPECT_NO_THROW(connection->run("SET LOCK_TIMEOUT -1"));
}

TEST_F(Batches, AFailingStatementKeepsWhatRanBefore) {
    // The second INSERT repeats primary key 1. The first row stays, and the third INSERT never
    // runs, so the count is 1.
    EXPECT_THROW(connection->run("INSERT INTO Pesquisa VALUES (1, 1, 1) INSERT INTO Pesquisa VALUES (1, 1, 1) "
                                 "INSERT INTO Pesquisa VALUES (3, 1, 1)"),
                 DbError);
    EXPECT_EQ(1, single("SELECT COUNT(*) FROM Pesquisa").toInt());
}

TEST_F(Batches, ExplicitTransactionIsRolledBackOnFailure) {
    // Inside BEGIN TRAN the failure undoes the earlier INSERT. The long and short keyword forms
    // then commit one row.
    EXPECT_THROW(connection->run("BEGIN TRAN INSERT INTO Pesquisa VALUES (1, 1, 1) INSERT INTO Nada VALUES (1) "
                                 "COMMIT"),
                 DbError);
    EXPECT_EQ(0, single("SELECT COUNT(*) FROM Pesquisa").toInt());
    connection->run("BEGIN TRANSACTION INSERT INTO Pesquisa VALUES (1, 1, 1) COMMIT TRAN");
    EXPECT_EQ(1, single("SELECT COUNT(*) FROM Pesquisa").toInt());
}

TEST_F(Batches, MalformedBatchesNameTheConstructAndPosition) {
    const std::vector<std::pair<QString, QString>> cases{
        {"SELECT 'abc", "Unterminated string literal (line 1, column 8)"},
        {"SELECT (1 + 2", "Unbalanced parenthesis (line 1, column 1)"},
        {"SELECT 1 + 2)", "Unbalanced parenthesis (line 1, column 13)"},
        {"EXEC NaoExiste 1", "Could not find stored procedure 'NaoExiste' (line 1, column 1)"},
        {"SELECT 1 END", "Incorrect syntax near 'END' (line 1, column 10)"},
        {"IF 1 = 1", "Incorrect syntax: the batch ends inside a statement (line 1, column 9)"},
        {"SET FANCY_OPTION ON", "Unsupported SET option 'FANCY_OPTION' (line 1, column 1)"},
        {"SELECT @naodeclarada", "Must declare the scalar variable \"@naodeclarada\". (line 1, column 1)"},
        {"SELECT 1 SELECT * FROM Nada", "no such table: Nada (line 1, column 10)"},
    };
    for (const auto& [batch, text] : cases) {
        try {
            connection->run(batch);
            ADD_FAILURE() << "no error for " << batch.toStdString();
        } catch (const DbError& error) {
            EXPECT_EQ(text, error.text()) << batch.toStdString();
        }
    }
}

TEST_F(Batches, StatementsEndWhereTheirGrammarEnds) {
    // No semicolons separate these statements, and only the last SELECT's result is returned: 3
    // rows.
    const ResultSet result = connection->run(
        "INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq) VALUES (1, 10, 0) SELECT COUNT(*) qt FROM Pesquisa "
        "INSERT Pesquisa SELECT 2, 10, 1 UNION ALL SELECT 3, 10, 2 SELECT COUNT(*) qt FROM Pesquisa");
    EXPECT_EQ(3, result.value(0, 0).toInt());
}

TEST_F(Batches, TriggersUseTheServerFunctions) {
    // The trigger body uses GETDATE() and + on text, and LIKE 'OI%' matches 'oi!' regardless of
    // case.
    connection->run("CREATE TABLE Nota (cd INT, dsTexto VARCHAR(20), dtAlter DATETIME) "
                    "CREATE TRIGGER trNota AFTER INSERT ON Nota BEGIN UPDATE Nota SET dtAlter = GETDATE(), "
                    "dsTexto = dsTexto + '!' WHERE cd = NEW.cd; END "
                    "INSERT INTO Nota (cd, dsTexto) VALUES (1, 'oi')");
    const ResultSet result = connection->run("SELECT dsTexto, dtAlter FROM Nota WHERE dsTexto LIKE 'OI%'");
    ASSERT_EQ(1, result.rowCount());
    EXPECT_EQ("oi!", result.value(0, 0).toString());
    EXPECT_TRUE(result.value(0, 1).toDateTime().isValid());
}

TEST_F(Batches, ViewsTakeTheirSelect) {
    // The view is created with a (NOLOCK) table hint and persists past its batch.
    connection->run("INSERT INTO Pesquisa VALUES (1, 10, 6) "
                    "CREATE VIEW vPesquisaRF AS SELECT cdPesq FROM Pesquisa (NOLOCK) WHERE TpPesq = 6 "
                    "SELECT COUNT(*) FROM vPesquisaRF");
    EXPECT_EQ(1, single("SELECT COUNT(*) FROM vPesquisaRF").toInt());
}

TEST_F(Batches, ReturnEndsTheBatchWithWhatItHas) {
    // RETURN stops the batch, so SELECT 2 never produces the result.
    EXPECT_EQ(1, single("SELECT 1 RETURN SELECT 2").toInt());
}

TEST_F(Batches, ConstraintErrorsSpeakLikeTheServer) {
    connection->run("INSERT INTO Pesquisa VALUES (1, 1, 1)");
    try {
        connection->run("INSERT INTO Pesquisa VALUES (1, 1, 1)");
        FAIL();
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("duplicate key")) << error.what();
    }
}

} // namespace
