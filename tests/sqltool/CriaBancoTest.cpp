/*
 * Runs quiral-sql as a child process to check its demo and scale database generators. A created
 * file must answer queries and an existing file is never overwritten. Bad arguments or an unusable
 * folder must leave no file behind.
 */
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Execucao {
    int saida;
    QString out;
    QString err;
};

// Closing standard input after writing lets the tool see the end of its script instead of waiting
// for more. The wait is bounded at 120 seconds.
Execucao executa(const QStringList& argumentos, const QString& entrada = {}) {
    QProcess processo;
    processo.start(QUIRAL_SQL_PATH, argumentos);
    processo.write(entrada.toUtf8());
    processo.closeWriteChannel();
    processo.waitForFinished(120000);
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

TEST(SqlToolCreateDemo, CreatesADatabaseThatTheToolQueriesAndRefusesAnExistingFile) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("Brintel.db");
    const Execucao criacao = executa({"--create-demo", arquivo});
    EXPECT_EQ(0, criacao.saida) << criacao.err.toStdString();
    EXPECT_EQ("", criacao.err);

    // Two statements give two result sets. Each prints as a header line followed by its values,
    // with a blank line between the sets.
    const Execucao consulta = executa({arquivo}, "SELECT dsNomeAcesso FROM Op WHERE cdOp = 1\n"
                                                 "SELECT COUNT(*) AS abertas FROM SolicitacaoPesquisa WHERE stSolPesq < 6\n");
    EXPECT_EQ(0, consulta.saida) << consulta.err.toStdString();
    // 45 is the demo's count of requests whose status is below 6.
    EXPECT_EQ("dsNomeAcesso\nDEMO\n\nabertas\n45\n", consulta.out);

    // The size is read before the second run so the refusal can be shown to leave the file
    // untouched.
    const qint64 tamanho = QFileInfo(arquivo).size();
    const Execucao repetida = executa({"--create-demo", arquivo});
    EXPECT_EQ(1, repetida.saida);
    EXPECT_EQ(arquivo + " already exists\n", repetida.err);
    EXPECT_EQ(tamanho, QFileInfo(arquivo).size());
}

TEST(SqlToolCreateDemo, CreatesAScaleDatabaseOfTheAskedSize) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("escala.db");
    const Execucao criacao = executa({"--create-scale", arquivo, "25"});
    EXPECT_EQ(0, criacao.saida) << criacao.err.toStdString();
    const Execucao consulta = executa({arquivo}, "SELECT COUNT(*) AS n FROM SolicitacaoPesquisa");
    EXPECT_EQ("n\n25\n", consulta.out);
}

TEST(SqlToolCreateDemo, WrongArgumentsShowTheUsageAndCreateNothing) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("x.db");
    // Each case must end with exit code 1 and its usage line. The rejected arguments are a missing
    // file, an extra argument, a missing count, a non-numeric count and a negative count.
    const struct {
        QStringList argumentos;
        const char* uso;
    } casos[] = {
        {{"--create-demo"}, "usage: quiral-sql --create-demo FILE\n"},
        {{"--create-demo", arquivo, "extra"}, "usage: quiral-sql --create-demo FILE\n"},
        {{"--create-scale", arquivo}, "usage: quiral-sql --create-scale FILE OPEN_REQUESTS\n"},
        {{"--create-scale", arquivo, "muitas"}, "usage: quiral-sql --create-scale FILE OPEN_REQUESTS\n"},
        {{"--create-scale", arquivo, "-3"}, "usage: quiral-sql --create-scale FILE OPEN_REQUESTS\n"},
    };
    for (const auto& caso : casos) {
        const Execucao execucao = executa(caso.argumentos);
        EXPECT_EQ(1, execucao.saida) << caso.argumentos.join(' ').toStdString();
        EXPECT_EQ(caso.uso, execucao.err);
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}

TEST(SqlToolCreateDemo, AFolderThatCannotHoldTheFileFailsWithTheDatabasesMessage) {
    QTemporaryDir pasta;
    // The intermediate folders do not exist. Only the presence of some message on standard error
    // is checked, not its wording.
    const QString arquivo = pasta.filePath("nao/existe/Brintel.db");
    const Execucao criacao = executa({"--create-demo", arquivo});
    EXPECT_EQ(1, criacao.saida);
    EXPECT_FALSE(criacao.err.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
}

} // namespace
