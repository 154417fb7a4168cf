#include "db/tsql/Script.h"
#include "sqltool/SqlTool.h"
#include "support/QtPrinters.h"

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
    ToolRun run(const QString& script, const QStringList& extra = {}) {
        QProcess process;
        process.start(QUIRAL_SQL_PATH, QStringList{folder.filePath("suite.db")} + extra);
        process.write(script.toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QTemporaryDir folder;
};

TEST_F(SqlToolProgram, PrintsEveryResultSetTabSeparatedWithNull) {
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
    const ToolRun result = run("SELECT 1 AS um\nGO\nSELECT * FROM Nada\nGO\nSELECT 2 AS dois\n");
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("um\n1\n", result.out);
    EXPECT_EQ("no such table: Nada (statement at position 2)\n", result.err);
}

TEST(SqlToolBatches, OnlyALineHoldingGoSeparates) {
    EXPECT_EQ((QStringList{"SELECT 'GO'\nSELECT 1 AS GOAL\n", "\nSELECT 2\n"}),
              db::tsql::batchesOf("SELECT 'GO'\nSELECT 1 AS GOAL\n  go  \nSELECT 2\nGO"));
}

} // namespace
