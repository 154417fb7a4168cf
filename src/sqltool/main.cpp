#include "CriaBanco.h"
#include "SqlTool.h"
#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// quiral-sql DATABASE_FILE [SCRIPT_FILE]: runs T-SQL on the embedded database.
// quiral-sql --create-demo FILE, --create-scale FILE N: creates a suite database with demo data.
int main(int argc, char** argv) {
    quiral::db::fixaFusoHorarioLocal();
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments().mid(1);
    if (const int created = quiral::sqltool::executaCriacao(arguments, err); created >= 0)
        return created;
    if (arguments.isEmpty() || arguments.size() > 2) {
        err << "usage: quiral-sql DATABASE_FILE [SCRIPT_FILE]\n"
               "       quiral-sql --create-demo FILE\n"
               "       quiral-sql --create-scale FILE OPEN_REQUESTS\n";
        return 1;
    }
    QFile script;
    const bool opened = arguments.size() == 2 ? (script.setFileName(arguments[1]), script.open(QIODevice::ReadOnly))
                                              : script.open(stdin, QIODevice::ReadOnly);
    if (!opened) {
        err << "cannot read " << (arguments.size() == 2 ? arguments[1] : QString("standard input")) << '\n';
        return 1;
    }
    const auto connection = quiral::suitedb::abreBanco(arguments[0]);
    try {
        connection->open();
    } catch (const quiral::db::DbError& error) {
        err << error.message() << '\n';
        return 1;
    }
    return quiral::sqltool::runScript(*connection, QString::fromUtf8(script.readAll()), out, err);
}
