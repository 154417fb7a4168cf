#include "db/SqliteConnection.h"
#include "db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace quiral;

namespace {

// The permission bits of a file, or -1 when there is none.
int modo(const QString& caminho) {
    struct stat estado {};
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? int(estado.st_mode & 07777) : -1;
}

// A permissive umask, as on most desktops, must not make the database readable by others.
class ArquivoBanco : public testing::Test {
protected:
    void SetUp() override { umaskAnterior = ::umask(022); }
    void TearDown() override { ::umask(umaskAnterior); }

    QTemporaryDir pasta;
    QString arquivo = pasta.filePath("suite.db");
    mode_t umaskAnterior = 0;
};

// The journal of each mode exists while a transaction has written, and has the database's permissions.
TEST_F(ArquivoBanco, ANewDatabaseAndItsJournalsAreTheOwnersAlone) {
    const struct {
        const char* modoDiario;
        QStringList diarios;
    } casos[] = {{"WAL", {"-wal", "-shm"}}, {"DELETE", {"-journal"}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modoDiario);
        QFile::remove(arquivo);
        db::SqliteConnection conexao(arquivo);
        conexao.open();
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(conexao.handle(),
                                          QByteArray("PRAGMA journal_mode=") + caso.modoDiario, nullptr,
                                          nullptr, nullptr));
        conexao.run("CREATE TABLE Op (cdOp INTEGER PRIMARY KEY, dsSenha TEXT)");
        db::Transacao transacao(conexao);
        conexao.run("INSERT INTO Op (cdOp, dsSenha) VALUES (1, 'SEGREDO')");
        EXPECT_EQ(0600, modo(arquivo));
        for (const QString& sufixo : caso.diarios)
            EXPECT_EQ(0600, modo(arquivo + sufixo)) << sufixo.toStdString();
        transacao.confirma();
    }
}

// Who may read an existing database is its owner's choice; opening it changes nothing.
TEST_F(ArquivoBanco, AnExistingDatabaseKeepsItsPermissions) {
    db::SqliteConnection(arquivo).run("CREATE TABLE Op (cdOp INTEGER PRIMARY KEY)");
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther));
    db::SqliteConnection conexao(arquivo);
    conexao.run("INSERT INTO Op (cdOp) VALUES (1)");
    EXPECT_EQ(0644, modo(arquivo));
    EXPECT_EQ(1, conexao.run("SELECT COUNT(*) FROM Op").value(0, 0).toInt());
}

} // namespace
