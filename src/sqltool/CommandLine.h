#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace quiral::sqltool {

QString usage();

// --help and -h print the usage on out and answer 0; an argument that starts with "-" and is no
// option prints its name and the usage on err and answers 2. Otherwise -1: there is work to do.
int answerOptions(const QStringList& arguments, QTextStream& out, QTextStream& err);

// DATABASE_FILE [SCRIPT_FILE], or --new DATABASE_FILE [SCRIPT_FILE] for a database to create.
struct ScriptRun {
    QString database;
    QString script; // empty: standard input
    bool newDatabase = false;
};

// The script run the arguments ask for; none when they do not fit its form.
std::optional<ScriptRun> scriptRunOf(const QStringList& arguments);

} // namespace quiral::sqltool
