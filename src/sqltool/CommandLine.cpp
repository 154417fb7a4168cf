/*
 * Screens the quiral-sql arguments, given without the program name. answerOptions deals with help
 * and unknown options first. scriptRunOf then reads the DATABASE_FILE [SCRIPT_FILE] form, with an
 * optional leading --new.
 */
#include "CommandLine.h"

#include <QTextStream>

namespace quiral::sqltool {

namespace {

// These options are accepted only as the first argument; anywhere else they are reported as
// unknown.
const QStringList leadingOptions{"--new", "--create-demo", "--create-scale"};

bool isHelp(const QString& argument) { return argument == "--help" || argument == "-h"; }

// A negative number, as --create-scale may be given by mistake, is an argument that its command refuses.
bool isOption(const QString& argument) {
    // For example, "-5" is not an option because its second character is a digit, while "-" alone
    // and "-x" are options.
    return argument.startsWith('-') && !(argument.size() > 1 && argument[1].isDigit());
}

} // namespace

QString usage() {
    return "usage: quiral-sql DATABASE_FILE [SCRIPT_FILE]\n"
           "       quiral-sql --new DATABASE_FILE [SCRIPT_FILE]\n"
           "       quiral-sql --create-demo FILE\n"
           "       quiral-sql --create-scale FILE OPEN_REQUESTS\n"
           "       quiral-sql --help\n"
           "Runs the T-SQL script (standard input without SCRIPT_FILE) on an existing database file;\n"
           "--new creates the database file first and refuses one that exists. Lines holding only GO\n"
           "separate batches. --create-demo and --create-scale create a suite database with demo data,\n"
           "or with OPEN_REQUESTS open requests for benchmarks.\n";
}

int answerOptions(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Help is answered first, even when an unknown option comes earlier in the list.
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        out << usage();
        return 0;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (isOption(arguments[i]) && !(i == 0 && leadingOptions.contains(arguments[i]))) {
            err << "quiral-sql: unknown option '" << arguments[i] << "'\n" << usage();
            return 2;
        }
    return -1;
}

std::optional<ScriptRun> scriptRunOf(const QStringList& arguments) {
    const bool newDatabase = arguments.value(0) == "--new";
    // For example, ["--new", "a.db", "s.sql"] leaves files ["a.db", "s.sql"]. A third file, or any
    // option among them, refuses the form.
    const QStringList files = arguments.mid(newDatabase ? 1 : 0);
    if (files.isEmpty() || files.size() > 2 || std::any_of(files.begin(), files.end(), isOption))
        return std::nullopt;
    // value(1) gives an empty script name when only the database is given, which means standard
    // input.
    return ScriptRun{files[0], files.value(1), newDatabase};
}

} // namespace quiral::sqltool
