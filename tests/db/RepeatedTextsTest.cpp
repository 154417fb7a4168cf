/*
 * Checks RepeatedTexts, which hands back one shared text per key and calls the factory it is given
 * only when it holds no text for that key. It also checks that a repeated column still reads
 * correctly through SqliteConnection. The first test counts factory calls and compares buffer
 * addresses to prove the sharing. It also shows that once enough distinct keys have arrived, every
 * text is built afresh. The second test checks only that the results stay correct, CHAR padding
 * included.
 */
#include "db/sqlite/RepeatedTexts.h"

#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

// Reads the QString stored inside the variant in place, so the variant must hold a QString.
// Reading the stored object is what lets the test compare the data pointers of two results.
const QString& texto(const QVariant& valor) {
    return *static_cast<const QString*>(valor.constData());
}

TEST(RepeatedTexts, RepeatsShareOneTextAndAColumnOfDifferentTextsIsLeftAlone) {
    int feitos = 0;
    const auto faz = [&feitos](std::string_view bytes) {
        return [&feitos, bytes] {
            ++feitos;
            return QVariant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
        };
    };
    RepeatedTexts clientes;
    const QVariant primeiro = clientes.take("TRANSPORTADORA", faz("TRANSPORTADORA"));
    const QVariant segundo = clientes.take("TRANSPORTADORA", faz("TRANSPORTADORA"));
    EXPECT_EQ(1, feitos);
    EXPECT_EQ("TRANSPORTADORA", texto(segundo));
    // Equal data pointers mean the second take returned the first text itself rather than an equal
    // copy.
    EXPECT_EQ(texto(primeiro).constData(), texto(segundo).constData()) << "one text, shared";

    RepeatedTexts nomes;
    feitos = 0;
    std::vector<std::string> todos;
    for (int i = 0; i < 1000; ++i)
        todos.push_back("NOME " + std::to_string(i));
    for (const std::string& nome : todos)
        EXPECT_EQ(QString::fromStdString(nome), texto(nomes.take(nome, faz(nome))));
    // After 1000 distinct names the first name is asked for again. A factory call here makes the
    // count 1000 + 1 = 1001, which shows the name was no longer remembered.
    nomes.take(todos.front(), faz(todos.front()));
    EXPECT_EQ(1001, feitos) << "past the limit every text is read as it comes";
}

// Through the engine: shared texts read as their own, padded to a CHAR column's length.
TEST(RepeatedTexts, ResultsReadTheSameWithRepeats) {
    QTemporaryDir pasta;
    SqliteConnection conexao(pasta.filePath("textos.db"));
    conexao.run("CREATE TABLE Cliente (cd INT, nome VARCHAR(20), uf CHAR(3))");
    for (int i = 0; i < 600; ++i)
        conexao.run("INSERT INTO Cliente VALUES (:cd, :nome, :uf)",
                    {{"cd", i}, {"nome", "CLIENTE " + QString::number(i % 3)}, {"uf", i % 2 ? "SP" : "RJ"}});
    const ResultSet lido = conexao.run("SELECT nome, uf FROM Cliente ORDER BY cd");
    ASSERT_EQ(600, lido.rowCount());
    for (qsizetype linha = 0; linha < lido.rowCount(); ++linha) {
        EXPECT_EQ("CLIENTE " + QString::number(linha % 3), lido.value(linha, 0).toString()) << linha;
        // The CHAR(3) column comes back padded with a space, so row 4 reads "CLIENTE 1" and "RJ ".
        EXPECT_EQ(linha % 2 ? "SP " : "RJ ", lido.value(linha, 1).toString()) << linha;
    }
}

} // namespace
