/*
 * Builds a new suite database file for --create-demo and --create-scale. executaCriacao checks the
 * arguments and picks the fill step. criaBanco opens the file, creates the schema and runs that
 * step with the connection and the current time.
 */
#include "CriaBanco.h"

#include "db/DbError.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <functional>

namespace quiral::sqltool {

using Preenchimento = std::function<void(db::SqliteConnection&, const QDateTime&)>;

// SQLite's companions of a database file in WAL mode.
static void removeArquivos(const QString& arquivo) {
    // The empty suffix removes the database file itself together with its journal files.
    for (const char* sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(arquivo + sufixo);
}

static int criaBanco(const QString& arquivo, const Preenchimento& preenche, QTextStream& err) {
    // An existing file is refused before anything is opened, and is left untouched.
    if (QFile::exists(arquivo)) {
        err << arquivo << " already exists\n";
        return 1;
    }
    try {
        const auto conexao = suitedb::abreBanco(arquivo);
        conexao->open();
        suitedb::criaEsquema(*conexao);
        preenche(*conexao, QDateTime::currentDateTime());
        conexao->close();
    } catch (const db::DbError& erro) {
        err << erro.message() << '\n';
        // A failure after the file is opened removes what was built, so a retry with the same name
        // is not refused as existing.
        removeArquivos(arquivo);
        return 1;
    }
    return 0;
}

int executaCriacao(const QStringList& argumentos, QTextStream& err) {
    if (argumentos.value(0) == "--create-demo") {
        if (argumentos.size() != 2) {
            err << "usage: quiral-sql --create-demo FILE\n";
            return 1;
        }
        return criaBanco(argumentos[1], suitedb::criaDemo, err);
    }
    if (argumentos.value(0) == "--create-scale") {
        bool numero = false;
        // When the count is missing, value(2) gives an empty string, so toInt fails and numero
        // stays false. A negative count such as "-3" parses but is refused by the sign check.
        const int abertas = argumentos.value(2).toInt(&numero);
        if (argumentos.size() != 3 || !numero || abertas < 0) {
            err << "usage: quiral-sql --create-scale FILE OPEN_REQUESTS\n";
            return 1;
        }
        return criaBanco(
            argumentos[1],
            [abertas](db::SqliteConnection& conexao, const QDateTime& agora) {
                suitedb::criaEscala(conexao, agora, abertas);
            },
            err);
    }
    // -1 tells main that these arguments are not a creation command.
    return -1;
}

} // namespace quiral::sqltool
