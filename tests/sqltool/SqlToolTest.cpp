/*
 * Drives quiral-sql from a per-test folder that starts with one database made by --new. It checks
 * how the tool prints result sets, how errors name their batch and line, and how options are
 * handled. It also checks missing or foreign database files. The last two tests call the script
 * splitter directly.
 */
#include "db/tsql/Script.h"
#include "sqltool/CommandLine.h"
#include "sqltool/SqlTool.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

class SqlToolProgram : public testing::Test {
protected:
    // Each test starts with suite.db already in the folder, which the file-listing checks rely on.
    SqlToolProgram() { tool({"--new", "suite.db"}); }

    // Runs quiral-sql in the test's folder, with input on its standard input.
    ToolRun tool(const QStringList& arguments, const QString& input = {}) {
        QProcess process;
        // Relative database and script names given as arguments resolve inside the temporary
        // folder.
        process.setWorkingDirectory(folder.path());
        process.start(QUIRAL_SQL_PATH, arguments);
        process.write(input.toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Always targets suite.db, with any extra arguments, such as a script file, placed after the
    // database name.
    ToolRun run(const QString& script, const QStringList& extra = {}) {
        return tool(QStringList{"suite.db"} + extra, script);
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    void removeFile(const QString& name) const { QFile::remove(folder.filePath(name)); }

    QTemporaryDir folder;
};

TEST_F(SqlToolProgram, PrintsEveryResultSetTabSeparatedWithNull) {
    // Both GO and lower-case go end a batch. The last batch's two SELECTs print two result sets
    // separated by a blank line, and the NULL value shows as the word NULL.
    const ToolRun result = run("CREATE TABLE Op (cdOp INTEGER, dsNome VARCHAR(50))\n"
                           "INSERT INTO Op VALUES (1, 'ANA')\nINSERT INTO Op VALUES (2, NULL)\nGO\n"
                           "SELECT cdOp, dsNome FROM Op ORDER BY cdOp\n"
                           "select COUNT(*) AS qt FROM Op\ngo\n");
    EXPECT_EQ(0, result.exitCode) << result.err.toStdString();
    EXPECT_EQ("cdOp\tdsNome\n1\tANA\n2\tNULL\n\nqt\n2\n", result.out);
    EXPECT_EQ("", result.err);
}

TEST_F(SqlToolProgram, ReadsTheScriptFromAFile) {
    QFile file(folder.filePath("script.sql"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("DECLARE @x INT = 2 SELECT @x * 21 AS resposta");
    file.close();
    const ToolRun result = run("", {file.fileName()});
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ("resposta\n42\n", result.out);
}

TEST_F(SqlToolProgram, AnErrorGoesToStandardErrorWithExitCodeOne) {
    // The second batch fails, so the third never runs and "dois" is not printed. The first batch's
    // output still reaches standard output.
    const ToolRun result = run("SELECT 1 AS um\nGO\nSELECT * FROM Nada\nGO\nSELECT 2 AS dois\n");
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("um\n1\n", result.out);
    EXPECT_EQ("no such table: Nada (batch 2, line 3, column 1)\n", result.err);
}

TEST_F(SqlToolProgram, ErrorsNameTheirLineInTheScript) {
    const std::vector<std::pair<QString, QString>> cases{
        {"SELECT 1 AS um\n\n  SELECT * FROM Nada\n", "no such table: Nada (line 3, column 3)\n"},
        {"SELECT 1 AS um\nGO\n-- second\nSELECT 2 AS dois\n\ngo\n\nSELECT 3 AS tres\n  INSRT INTO t VALUES (1)\n",
         "Incorrect syntax near 'INSRT' (batch 3, line 9, column 3)\n"},
        {"GO\nSELECT 1 AS um\nGO\nSELECT 'abc\n", "Unterminated string literal (batch 2, line 4, column 8)\n"},
    };
    for (const auto& [script, err] : cases)
        EXPECT_EQ(err, run(script).err) << script.toStdString();
}

TEST_F(SqlToolProgram, ASyntaxErrorRunsNothingOfItsBatch) {
    QString script = "CREATE TABLE n (v INT)\nGO\n";
    for (int i = 1; i <= 10000; ++i)
        script += QString("%1 INTO n VALUES (%2) SELECT %2 AS v\n").arg(i == 5001 ? "INSRT" : "INSERT").arg(i);
    const ToolRun result = run(script);
    EXPECT_EQ(1, result.exitCode);
    // Nothing is printed and the table stays empty, so even the 5000 statements before the bad one
    // did not run.
    EXPECT_EQ("", result.out);
    EXPECT_EQ("Incorrect syntax near 'INSRT' (batch 2, line 5003, column 1)\n", result.err);
    EXPECT_EQ("qt\n0\n", run("SELECT COUNT(*) AS qt FROM n").out);
}

TEST_F(SqlToolProgram, HelpAndUnknownOptionsCreateNothing) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
        QString err;
    };
    const QString usage = sqltool::usage();
    // Help goes to standard output with exit code 0 wherever it appears among the arguments. Exit
    // code 2 with the usage on standard error follows from an unknown option, "--new" after a
    // database name, no arguments at all, or two script files.
    const std::vector<Case> cases{
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"suite.db", "--help"}, 0, usage, ""},
        {{"--bogus"}, 2, "", "quiral-sql: unknown option '--bogus'\n" + usage},
        {{"-x", "novo.db"}, 2, "", "quiral-sql: unknown option '-x'\n" + usage},
        {{"suite.db", "--new"}, 2, "", "quiral-sql: unknown option '--new'\n" + usage},
        {{}, 2, "", usage},
        {{"suite.db", "a.sql", "b.sql"}, 2, "", usage},
    };
    for (const Case& c : cases) {
        const ToolRun result = tool(c.arguments, "SELECT 1");
        const std::string arguments = c.arguments.join(' ').toStdString();
        EXPECT_EQ(c.exitCode, result.exitCode) << arguments;
        EXPECT_EQ(c.out, result.out) << arguments;
        EXPECT_EQ(c.err, result.err) << arguments;
        // No case may leave any file besides suite.db.
        EXPECT_EQ((QStringList{"suite.db"}), files()) << arguments;
    }
}

TEST_F(SqlToolProgram, AMissingDatabaseIsNeverCreatedSilentlyNorLeftByAFailedRun) {
    const QString note = "database file novo.db did not exist: created an empty one (quiral-sql --new novo.db "
                         "creates one without this note)\n";
    // A missing database is created with a note, but a failing run removes it again, so only
    // suite.db remains.
    const ToolRun mistyped = tool({"novo.db"}, "SELECT a FROM t");
    EXPECT_EQ(1, mistyped.exitCode);
    EXPECT_TRUE(mistyped.err.startsWith(note)) << mistyped.err.toStdString();
    EXPECT_EQ((QStringList{"suite.db"}), files());

    // When the run succeeds, the newly created file is kept.
    const ToolRun building = tool({"novo.db"}, "CREATE TABLE u (a INT)");
    EXPECT_EQ(0, building.exitCode);
    EXPECT_EQ(note, building.err);
    EXPECT_TRUE(files().contains("novo.db"));
    removeFile("novo.db");

    const ToolRun created = tool({"--new", "novo.db"}, "CREATE TABLE t (a INT) INSERT INTO t VALUES (5)");
    EXPECT_EQ(0, created.exitCode) << created.err.toStdString();
    EXPECT_EQ("a\n5\n", tool({"novo.db"}, "SELECT a FROM t").out);

    // --new refuses an existing file and leaves its data as it was, as the repeated SELECT shows.
    const ToolRun again = tool({"--new", "novo.db"}, "DROP TABLE t");
    EXPECT_EQ(1, again.exitCode);
    EXPECT_EQ("novo.db already exists\n", again.err);
    EXPECT_EQ("a\n5\n", tool({"novo.db"}, "SELECT a FROM t").out);
}

TEST_F(SqlToolProgram, AFileThatIsNoDatabaseIsNamed) {
    QFile text(folder.filePath("notas.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file has content but is not a database; the error names it exactly as it was given.
    text.write(QByteArray("these are notes, not a database\n").repeated(40));
    text.close();
    const ToolRun result = tool({"notas.txt"}, "SELECT 1");
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("Cannot open database 'notas.txt': file is not a database\n", result.err);
}

TEST(SqlToolBatches, OnlyALineHoldingGoSeparates) {
    // 'GO' inside a string literal and GOAL in an alias do not split the script. A line holding
    // only go, even with surrounding spaces, does.
    EXPECT_EQ((QStringList{"SELECT 'GO'\nSELECT 1 AS GOAL\n", "\nSELECT 2\n"}),
              db::tsql::batchesOf("SELECT 'GO'\nSELECT 1 AS GOAL\n  go  \nSELECT 2\nGO"));
}

TEST(SqlToolBatches, EachBatchKnowsTheLineWhereItStarts) {
    const std::vector<db::tsql::ScriptBatch> batches =
        db::tsql::scriptBatches("SELECT 1\nGO\n\nSELECT 2\n  go \nGO\nSELECT 3");
    ASSERT_EQ(3u, batches.size());
    EXPECT_EQ("SELECT 1\n", batches[0].text);
    EXPECT_EQ(1, batches[0].firstLine);
    EXPECT_EQ("\nSELECT 2\n", batches[1].text);
    EXPECT_EQ(3, batches[1].firstLine);
    EXPECT_EQ("\nSELECT 3", batches[2].text);
    EXPECT_EQ(6, batches[2].firstLine);
}

} // namespace
