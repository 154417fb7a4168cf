/*
 * Checks how the SQLite-backed connection reports failures in multi-statement T-SQL batches. Each
 * error text ends with the line and column of the statement or token at fault. A syntax error
 * rejects the whole batch before anything runs, while a runtime failure keeps the statements that
 * already ran. The fixture registers one procedure whose own batch fails, opens a connection in a
 * temporary folder and creates the Nota table. Tests read results through errorOf, which turns a
 * thrown DbError into its text, and notes, which counts Nota's rows to show whether a failed batch
 * changed anything.
 */
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"
#include "support/QtPrinters.h"
#include "support/ResultText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

const QString tooDeep = "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up "
                        "into smaller queries.";

class BatchErrors : public testing::Test {
protected:
    BatchErrors() {
        auto catalogue = std::make_shared<tsql::Catalogue>();
        // The inner batch fails on its second line. AnErrorInABatchThatAProcedureRunsLiesAtTheExec
        // expects that failure placed at the EXEC in the calling batch, not inside the procedure's
        // text.
        catalogue->addProcedure("FALHA_INTERNA", [](tsql::Engine& engine, const tsql::ProcedureCall&) {
            return engine.run("SELECT 1\nSELECT * FROM Inexistente");
        });
        // Passing the catalogue is what lets EXEC FALHA_INTERNA resolve; each test gets a new
        // folder and so a new database file.
        connection = std::make_unique<SqliteConnection>(folder.filePath("batch.db"), catalogue);
        // Nota starts empty in every test, which the notes() checks rely on.
        connection->run("CREATE TABLE Nota (cd INTEGER, texto VARCHAR(20))");
    }

    // The error's whole text, or "no error".
    QString errorOf(const QString& batch) {
        // Only DbError is caught; any other exception escapes and gtest reports it as a failure of
        // the test.
        try {
            connection->run(batch);
            return "no error";
        } catch (const DbError& error) {
            return error.text();
        }
    }

    // Each row becomes one string with cells joined by '|', as in "3|4".
    QStringList rows(const QString& batch) { return quiral::test::rowTexts(connection->run(batch)); }
    int notes() { return connection->run("SELECT COUNT(*) FROM Nota").value(0, 0).toInt(); }

    QTemporaryDir folder;
    // Declared after folder, so it is destroyed first and the database file closes before the
    // temporary directory is removed.
    std::unique_ptr<SqliteConnection> connection;
};

// Lines count from 1 across '\n', and columns from 1 within the line; a tab counts as one column.
// For example, in "   SELECT 2 ?" the '?' follows three spaces and "SELECT 2 ", giving column 13.
// Some places mark the offending token, some the statement start, and "IF 1 = 1" (8 characters)
// reports column 9, just past its end.
TEST_F(BatchErrors, EveryErrorNamesItsLineAndColumnInTheBatch) {
    const std::vector<std::pair<QString, QString>> cases{
        {"SELECT 1\nSELECT\n  'abc", "Unterminated string literal (line 3, column 3)"},
        {"SELECT 1\n\n   SELECT 2 ?", "Unexpected character '?' (line 3, column 13)"},
        {"INSERT INTO Nota VALUES (1, 'a')\nINSRT INTO Nota VALUES (2, 'b')",
         "Incorrect syntax near 'INSRT' (line 2, column 1)"},
        {"SELECT 1\nIF 1 = 1", "Incorrect syntax: the batch ends inside a statement (line 2, column 9)"},
        {"SELECT 1\n  SELECT (2", "Unbalanced parenthesis (line 2, column 3)"},
        {"SELECT 1\nSELECT TOP 10 PERCENT cd FROM Nota", "Unsupported construct 'TOP ... PERCENT' (line 2, column 8)"},
        {"SELECT 1\nSELECT cd FROM Nota WHERE\n", "incomplete input (line 2, column 1)"},
        {"SELECT 1\n\tSELECT * FROM Nada", "no such table: Nada (line 2, column 2)"},
        {"DECLARE @a INT\nSET @b = 1", "Must declare the scalar variable \"@b\". (line 2, column 1)"},
        {"SELECT 1\nIF 1 = 1\nBEGIN\n  SELECT @x\nEND", "Must declare the scalar variable \"@x\". (line 4, column 3)"},
        {"SELECT 1\nEXEC NaoExiste", "Could not find stored procedure 'NaoExiste' (line 2, column 1)"},
    };
    for (const auto& [batch, text] : cases)
        EXPECT_EQ(text, errorOf(batch)) << batch.toStdString();
}

// The leading space puts SELECT at column 2, and what() joins message and place into one UTF-8
// string.
TEST_F(BatchErrors, TheMessageKeepsItsTextApartFromThePlace) {
    try {
        connection->run("SELECT 1\n SELECT * FROM Nada");
        FAIL();
    } catch (const DbError& error) {
        EXPECT_EQ("no such table: Nada", error.message());
        EXPECT_EQ(2, error.place().line);
        EXPECT_EQ(2, error.place().column);
        EXPECT_EQ("no such table: Nada (line 2, column 2)", QString::fromUtf8(error.what()));
    }
}

TEST_F(BatchErrors, AnErrorInABatchThatAProcedureRunsLiesAtTheExec) {
    EXPECT_EQ("no such table: Inexistente (line 3, column 10)", errorOf("SELECT 1\n\nIF 1 = 1 EXEC FALHA_INTERNA"));
}

// The whole batch is parsed before any statement runs. Nota stays at 0 rows even though valid
// INSERTs come first. The second case errs inside an IF 1 = 0 branch that would never execute. In
// the first case each statement with its space is 33 characters, so INSRT sits at column 67.
TEST_F(BatchErrors, ASyntaxErrorAnywhereRunsNothingOfTheBatch) {
    const std::vector<std::pair<QString, QString>> cases{
        {"INSERT INTO Nota VALUES (1, 'a') INSERT INTO Nota VALUES (2, 'b') INSRT INTO Nota VALUES (3, 'c')",
         "Incorrect syntax near 'INSRT' (line 1, column 67)"},
        {"INSERT INTO Nota VALUES (1, 'a')\nIF 1 = 0\n  UPDATE Nota SET texto = WHERE cd = 1",
         "Incorrect syntax near 'WHERE' (line 3, column 27)"},
        {"INSERT INTO Nota VALUES (1, 'a')\nDELETE FROM Nota WHERE cd = = 1",
         "Incorrect syntax near '=' (line 2, column 1)"},
        {"CREATE TABLE Nova (cd INT)\nINSERT INTO Nota VALUES (1, 'a')\nSELECT cd FROM Nova ORDER",
         "incomplete input (line 3, column 1)"},
    };
    for (const auto& [batch, text] : cases) {
        EXPECT_EQ(text, errorOf(batch)) << batch.toStdString();
        EXPECT_EQ(0, notes()) << batch.toStdString();
        // Running the same text again must fail with the same words, so a rejected batch is not
        // stored as if it had parsed.
        EXPECT_EQ(text, errorOf(batch)) << "a failed batch is not kept: " << batch.toStdString();
    }
    // Nova comes from the fourth case's CREATE TABLE, which must not have run either.
    EXPECT_EQ(QStringList(), rows("SELECT name FROM sqlite_master WHERE name = 'Nova'"));
}

TEST_F(BatchErrors, ATableThatTheBatchCreatesIsFoundWhenItRuns) {
    // The closing DROP TABLE leaves the database as it was, so the repeated run can create Nova
    // again.
    const QString batch = "CREATE TABLE Nova (cd INT) INSERT INTO Nova VALUES (7) SELECT cd FROM Nova DROP TABLE Nova";
    EXPECT_EQ(QStringList{"7"}, rows(batch));
    EXPECT_EQ(QStringList{"7"}, rows(batch)) << "the same batch, kept with its statements";
}

TEST_F(BatchErrors, RowsReadAfterTheBatchChangesATableHaveItsNewColumns) {
    // The second batch drops and recreates Troca with other columns; the result must carry x and
    // y, not the old a and b.
    connection->run("CREATE TABLE Troca (a INT, b INT) INSERT INTO Troca VALUES (1, 2)");
    const ResultSet result =
        connection->run("DROP TABLE Troca CREATE TABLE Troca (x INT, y INT) INSERT INTO Troca VALUES (3, 4) "
                        "SELECT * FROM Troca");
    EXPECT_EQ((QStringList{"x", "y"}), result.columns);
    EXPECT_EQ(QStringList{"3|4"}, quiral::test::rowTexts(result));
}

TEST_F(BatchErrors, AFailureThatIsNoSyntaxErrorKeepsWhatRanBefore) {
    // The first INSERT is 33 characters plus a space, so the failing one starts at column 34, and
    // the row it inserted stays.
    EXPECT_EQ("no such table: Nada (line 1, column 34)", errorOf("INSERT INTO Nota VALUES (1, 'a') INSERT INTO Nada "
                                                                 "VALUES (2)"));
    EXPECT_EQ(1, notes());
}

TEST_F(BatchErrors, StatementsStartWithTheirKeyword) {
    // For "SELECT 1 SELCT 2" the error lands on '2' at column 16, not on SELCT. The accepted
    // batches cover other leading keywords and stray semicolons.
    const std::vector<std::pair<QString, QString>> refused{
        {"INSRT INTO Nota VALUES (1, 'a')", "Incorrect syntax near 'INSRT' (line 1, column 1)"},
        {"SELECT 1 SELCT 2", "Incorrect syntax near '2' (line 1, column 16)"},
        {"IF 1 = 1 UPDAT Nota SET cd = 1", "Incorrect syntax near 'UPDAT' (line 1, column 10)"},
        {"BEGIN Nota END", "Incorrect syntax near 'Nota' (line 1, column 7)"},
    };
    for (const auto& [batch, text] : refused)
        EXPECT_EQ(text, errorOf(batch)) << batch.toStdString();
    const QStringList accepted{
        "WITH n AS (SELECT 1 AS v) SELECT v FROM n",
        "ALTER TABLE Nota ADD obs VARCHAR(10)",
        "CREATE INDEX ixNota ON Nota (cd) DROP INDEX ixNota",
        "BEGIN TRANSACTION COMMIT TRANSACTION",
        "PRINT 'x' RETURN",
        ";;SELECT 1;",
    };
    for (const QString& batch : accepted)
        EXPECT_EQ("no error", errorOf(batch)) << batch.toStdString();
}

TEST_F(BatchErrors, DeepNestingEndsInACleanError) {
    struct Case {
        const char* shape;
        QString open;
        QString inner;
        QString close;
    };
    const std::vector<Case> shapes{
        {"blocks", "BEGIN ", "SELECT 1 ", "END "},
        {"IF blocks", "IF 1 = 1 BEGIN ", "SELECT 1 ", "END "},
        {"IF without blocks", "IF 1 = 1 ", "SELECT 1", ""},
        {"parentheses", "(", "1", ")"},
        {"CASE", "CASE WHEN 1 = 1 THEN ", "1", " END"},
    };
    for (const Case& c : shapes)
        for (int depth : {1001, 10000, 100000}) {
            QString batch = c.open.repeated(depth) + c.inner + c.close.repeated(depth);
            // Parentheses and CASE are expressions, so they need a SELECT in front to form a
            // statement.
            if (c.open.startsWith('(') || c.open.startsWith("CASE"))
                batch.prepend("SELECT ");
            EXPECT_EQ(tooDeep, errorOf(batch).section(" (line", 0, 0)) << c.shape << " " << depth;
        }
    const QString belowTheEnginesLimit = "SELECT " + QString("(").repeated(200) + "1" + QString(")").repeated(200);
    EXPECT_EQ(tooDeep + " (line 1, column 1)", errorOf(belowTheEnginesLimit)) << "SQLite's own limit, in the same words";
}

// Together with the test above, this bounds the limits: 400 nested blocks run while 1001 fail, and
// 50 parentheses run while 200 fail.
TEST_F(BatchErrors, NestingWithinTheLimitRuns) {
    const std::vector<std::pair<QString, QString>> cases{
        {"BEGIN ", "END "},
        {"IF 1 = 1 BEGIN ", "END "},
    };
    for (const auto& [open, close] : cases)
        EXPECT_EQ(QStringList{"1"}, rows(open.repeated(400) + "SELECT 1 " + close.repeated(400)))
            << open.toStdString();
    EXPECT_EQ(QStringList{"1"}, rows("SELECT " + QString("(").repeated(50) + "1" + QString(")").repeated(50)));
}

TEST_F(BatchErrors, DropIfExistsIsOneStatement) {
    connection->run("CREATE TABLE Velha (cd INT) CREATE VIEW vVelha AS SELECT cd FROM Velha "
                    "CREATE INDEX ixVelha ON Velha (cd) "
                    "CREATE TRIGGER trVelha AFTER INSERT ON Velha BEGIN DELETE FROM Nota; END");
    // The view, index and trigger are dropped before the table, since dropping an SQLite table
    // also removes its indexes and triggers. The second run of each DROP finds nothing and must
    // still return 1.
    const std::vector<std::pair<QString, QString>> objects{
        {"VIEW", "vVelha"}, {"INDEX", "ixVelha"}, {"TRIGGER", "trVelha"}, {"TABLE", "Velha"}};
    for (const auto& [kind, name] : objects)
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(QStringList{"1"}, rows(QString("DROP %1 IF EXISTS %2 SELECT 1").arg(kind, name)))
                << kind.toStdString() << " run " << run;
    EXPECT_EQ(QStringList(), rows("SELECT name FROM sqlite_master WHERE name LIKE '%Velha'"));
    // Here IF EXISTS opens an IF statement after CREATE TABLE rather than belonging to a DROP, so
    // the table is dropped and 'dropped' is returned.
    EXPECT_EQ(QStringList{"dropped"},
              rows("CREATE TABLE Velha (cd INT) IF EXISTS (SELECT 1 FROM sqlite_master WHERE name = 'Velha') "
                   "DROP TABLE Velha SELECT 'dropped'"));
}

TEST_F(BatchErrors, CompoundAssignmentAppliesToTheWholeExpression) {
    // The right side is evaluated first: 10 += 2 * 3 gives 16, not 36, and 17 %= 2 + 3 gives 17 %
    // 5 = 2. Nota is empty, so the subquery case is 1 + 0 + 1 = 2. The last case sets @v to 2 and
    // @w to 10, giving 210.
    const std::vector<std::pair<QString, QString>> cases{
        {"DECLARE @v INT = 10 SET @v += 2 * 3 SELECT @v", "16"},
        {"DECLARE @v INT = 10 SET @v -= 2 + 3 SELECT @v", "5"},
        {"DECLARE @v INT = 10 SET @v *= 2 + 3 SELECT @v", "50"},
        {"DECLARE @v INT = 100 SET @v /= 2 * 5 SELECT @v", "10"},
        {"DECLARE @v INT = 17 SET @v %= 2 + 3 SELECT @v", "2"},
        {"DECLARE @s VARCHAR(10) = 'ab' SET @s += 'cd' SELECT @s", "abcd"},
        {"DECLARE @v INT = 1 SET @v += (SELECT COUNT(*) FROM Nota) + 1 SELECT @v", "2"},
        {"DECLARE @v INT = 63 SET @v &= 10 SELECT @v", "10"},
        {"DECLARE @v INT = 8 SET @v |= 3 SELECT @v", "11"},
        {"DECLARE @v INT = 1 SELECT @v += 2 * 3 SELECT @v", "7"},
        {"DECLARE @v INT = 1, @w INT = 2 SELECT @v += 1, @w *= 5 SELECT @v * 100 + @w", "210"},
    };
    for (const auto& [batch, value] : cases)
        EXPECT_EQ(QStringList{value}, rows(batch)) << batch.toStdString();
}

} // namespace
