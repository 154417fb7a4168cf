/*
 * Runs T-SQL scripts for quiral-sql. runScriptFile checks the database file, reads the script from
 * a file or standard input, opens the database and hands the text to runScript. runScript splits
 * the text into batches and prints each result set through formatResult. The first failing batch
 * ends the run with exit code 1, and a database file that only a failed run created is removed
 * again.
 */
#include "SqlTool.h"

#include "ValueText.h"

#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/tsql/Script.h"
#include "suitedb/SuiteDatabase.h"

#include <QFile>
#include <QTextStream>

namespace quiral::sqltool {

QString formatResult(const db::ResultSet& result) {
    QStringList headers;
    for (const QString& name : result.columns)
        headers.append(headerText(name));
    QString text = headers.join('\t') + '\n';
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        QStringList values;
        // A column with no recorded type is formatted with a default SqlType.
        for (qsizetype column = 0; column < result.columnCount(); ++column)
            values.append(valueText(result.value(row, column),
                                    column < result.types.size() ? result.types[column] : db::SqlType{}));
        text += values.join('\t') + '\n';
    }
    return text;
}

int runScript(db::SqliteConnection& connection, const QString& script, QTextStream& out, QTextStream& err) {
    const std::vector<db::tsql::ScriptBatch> batches = db::tsql::scriptBatches(script);
    // first is shared with the callback across all batches, so the blank separator line appears
    // only between result sets.
    bool first = true;
    for (size_t i = 0; i < batches.size(); ++i) {
        try {
            connection.runEach(batches[i].text, [&](const db::ResultSet& result) {
                out << (first ? "" : "\n") << formatResult(result);
                first = false;
            });
        } catch (const db::DbError& error) {
            // Flushing out first keeps the results already printed ahead of the error message.
            out.flush();
            // Batches are numbered from 1. With a single batch 0 is passed, and the message then
            // leaves out the batch.
            const int number = batches.size() > 1 ? int(i) + 1 : 0;
            err << error.inScript(number, batches[i].firstLine).text() << '\n';
            return 1;
        }
    }
    return 0;
}

// --new creates a database and never over a file. A name that does not exist is created too, for
// scripts that build their own tables, but never silently, and a failed run leaves nothing behind,
// so a mistyped name does not become an empty database.
static bool databaseFits(const ScriptRun& run, QTextStream& err) {
    const bool exists = QFile::exists(run.database);
    if (run.newDatabase && exists) {
        err << run.database << " already exists\n";
        return false;
    }
    if (!run.newDatabase && !exists)
        err << "database file " << run.database << " did not exist: created an empty one (quiral-sql --new "
            << run.database << " creates one without this note)\n";
    return true;
}

static void removeDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
}

int runScriptFile(const ScriptRun& run, QTextStream& out, QTextStream& err) {
    // This is taken before databaseFits and before the database is opened, so it records whether
    // the file existed before this run.
    const bool created = !QFile::exists(run.database);
    if (!databaseFits(run, err))
        return 1;
    QFile script(run.script);
    // An empty script name reads standard input through the same QFile.
    const bool opened =
        run.script.isEmpty() ? script.open(stdin, QIODevice::ReadOnly) : script.open(QIODevice::ReadOnly);
    if (!opened) {
        err << "cannot read " << (run.script.isEmpty() ? QString("standard input") : run.script) << '\n';
        return 1;
    }
    int result = 1;
    {
        // The connection goes out of scope at the end of this block, before the file may be
        // removed below.
        const auto connection = suitedb::abreBanco(run.database);
        try {
            connection->open();
            result = runScript(*connection, QString::fromUtf8(script.readAll()), out, err);
        } catch (const db::DbError& error) {
            err << error.message() << '\n';
        }
    }
    // Only a file that did not exist and was not asked for with --new is removed. A --new database
    // stays even when its script fails.
    if (created && result != 0 && !run.newDatabase)
        removeDatabase(run.database);
    return result;
}

} // namespace quiral::sqltool
