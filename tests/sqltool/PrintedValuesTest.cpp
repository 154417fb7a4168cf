/*
 * Feeds short scripts to quiral-sql on a brand-new database and compares the printed text. This
 * fixes how each column type, an unnamed column and date-time fractions are shown.
 */
#include "support/QtPrinters.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What quiral-sql prints for a script run on a new database, or its error.
QString printed(const QString& script) {
    // A new temporary folder per call means every script starts on an empty database created by
    // --new.
    QTemporaryDir folder;
    QProcess process;
    process.start(QUIRAL_SQL_PATH, {"--new", folder.filePath("values.db")});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // On failure the error text is returned instead, so an unexpected error appears in the
    // mismatch message.
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput())
                                   : QString::fromUtf8(process.readAllStandardError());
}

struct Case {
    QString script;
    QString out;
};

void expectPrinted(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.out, printed(c.script)) << c.script.toStdString();
}

TEST(PrintedValues, EachValueAsItsColumnTypeShowsIt) {
    // CHAR(5) pads 'ab' to five characters, DECIMAL(10,2) shows two places, and MONEY and
    // SMALLMONEY show four. In the last case 1.005 is stored as 1.01, so SUM gives 10.00 + 1.01 =
    // 11.01 and AVG gives 11.01 / 2 = 5.505, shown with six places.
    expectPrinted({
        {"CREATE TABLE k (c CHAR(5), d DECIMAL(10,2), m MONEY, sm SMALLMONEY, dt DATE, ts DATETIME, b BIT, "
         "v VARCHAR(5))\n"
         "INSERT INTO k VALUES ('ab', 10, 2, 1.5, '2026-03-10', '2026-03-10 08:15:30.123', 1, NULL)\n"
         "SELECT c, d, m, sm, dt, ts, b, v FROM k\n",
         "c\td\tm\tsm\tdt\tts\tb\tv\n"
         "ab   \t10.00\t2.0000\t1.5000\t2026-03-10\t2026-03-10 08:15:30.123\t1\tNULL\n"},
        {"SELECT CAST(1 AS DECIMAL(5,3)) AS a, 1.50 AS b, $3 AS c, CAST('2026-01-01' AS DATETIME) AS d, "
         "CAST('2026-01-01 10:00' AS DATE) AS e\n",
         "a\tb\tc\td\te\n1.000\t1.50\t3.0000\t2026-01-01 00:00:00.000\t2026-01-01\n"},
        {"CREATE TABLE k (d DECIMAL(10,2), m MONEY)\nINSERT INTO k VALUES (10, 2)\nINSERT INTO k VALUES "
         "(1.005, 1)\n"
         "SELECT SUM(d) AS s, AVG(d) AS a, SUM(m) AS sm, MIN(d) AS mn FROM k\n",
         "s\ta\tsm\tmn\n11.01\t5.505000\t3.0000\t1.01\n"},
    });
}

TEST(PrintedValues, AColumnWithoutNameIsShownAsSuch) {
    // "n = COUNT(*)" and "[y] = 2" both name their columns. A bare expression prints the header
    // "(No column name)".
    expectPrinted({
        {"SELECT 1, 'a' AS x, UPPER('b')\n", "(No column name)\tx\t(No column name)\n1\ta\tB\n"},
        {"SELECT n = COUNT(*), [y] = 2\n", "n\ty\n1\t2\n"},
    });
}

TEST(PrintedValues, DateTimesKeepTheServersThreeHundredthsOfASecond) {
    // Fractions land on steps of .000, .003 and .007. So .001 becomes .000, .002 becomes .003,
    // .005 becomes .007 and .998 becomes .997, while .999 carries into the next second.
    expectPrinted({
        {"SELECT CAST('2026-03-10 10:00:00.001' AS DATETIME) AS a, CAST('2026-03-10 10:00:00.002' AS "
         "DATETIME) AS b, "
         "CAST('2026-03-10 10:00:00.005' AS DATETIME) AS c\n",
         "a\tb\tc\n2026-03-10 10:00:00.000\t2026-03-10 10:00:00.003\t2026-03-10 10:00:00.007\n"},
        {"SELECT CAST('2026-03-10 10:00:00.999' AS DATETIME) AS a, CAST('2026-12-31 23:59:59.998' AS "
         "DATETIME) AS b\n",
         "a\tb\n2026-03-10 10:00:01.000\t2026-12-31 23:59:59.997\n"},
    });
}

} // namespace
