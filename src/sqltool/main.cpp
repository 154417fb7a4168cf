#include "CriaBanco.h"
#include "SqlTool.h"
#include "db/DataHora.h"
#include "platform/CoreDump.h"

#include <QCoreApplication>
#include <QTextStream>

// quiral-sql [--new] DATABASE_FILE [SCRIPT_FILE]: runs T-SQL on the embedded database.
// quiral-sql --create-demo FILE, --create-scale FILE N: creates a suite database with demo data.
int main(int argc, char** argv) {
    quiral::desligaCoreDump();
    quiral::db::fixaFusoHorarioLocal();
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments().mid(1);
    if (const int answered = quiral::sqltool::answerOptions(arguments, out, err); answered >= 0)
        return answered;
    if (const int created = quiral::sqltool::executaCriacao(arguments, err); created >= 0)
        return created;
    const std::optional<quiral::sqltool::ScriptRun> run = quiral::sqltool::scriptRunOf(arguments);
    if (!run) {
        err << quiral::sqltool::usage();
        return 2;
    }
    return quiral::sqltool::runScriptFile(*run, out, err);
}
