/*
 * Tests BuscaID, the procedure that hands out consecutive codes per counter name and keeps them in
 * Contador. Names are matched without regard to case and stored in lower case. A new counter
 * starts after the highest code already in the table its name matches, or at the increment when no
 * such rows exist. The tests also run two connections at once to check that no code is handed out
 * twice, and check that malformed calls are refused without creating any counter row.
 */
#include "BancoSessao.h"

#include <QSet>
#include <thread>

using namespace quiral;

namespace {

using ContadorTest = BancoSessao;

// 'cdTarefa' continues the 'cdtarefa' counter at 3. The column check below uses up 4, which is why
// Contador ends at 4.
TEST_F(ContadorTest, GivesConsecutiveCodesPerCounter) {
    const char* pedido = "EXEC BuscaID @Campo = 'cdtarefa', @inc = 1";
    EXPECT_EQ(linhas(pedido), QStringList{"1"});
    EXPECT_EQ(linhas(pedido), QStringList{"2"});
    EXPECT_EQ(linhas("EXEC BuscaID @Campo = 'cdTarefa', @inc = 1"), QStringList{"3"});
    EXPECT_EQ(linhas("EXEC BuscaID @Campo = 'cdhistcrim', @inc = 1"), QStringList{"1"});
    EXPECT_EQ(banco->run(pedido).columns, QStringList{"NovoCod"});
    EXPECT_EQ(linhas("SELECT nmCampo, vlContador FROM Contador ORDER BY nmCampo"),
              (QStringList{"cdhistcrim|1", "cdtarefa|4"}));
}

// Tarefa already holds 41 and EnvioEmail 9, so those counters start at 42 and 10. The stored
// Contador row 70 gives 71, and 'cdoutro' matches nothing, so it starts at its increment, 5.
TEST_F(ContadorTest, NewCounterStartsAfterTheRowsAlreadyThere) {
    banco->run("INSERT INTO Tarefa (cdTarefa, cdPesq, CdOp, stTarefa) VALUES (41, 1, 0, 3)");
    banco->run("INSERT INTO EnvioEmail (cdEmail, dsPara, flSituacao) VALUES (9, 'a@b', 1)");
    banco->run("INSERT INTO Contador (nmCampo, vlContador) VALUES ('cdhistcomerc', 70)");
    struct Caso {
        const char* pedido;
        const char* codigo;
    };
    const Caso casos[] = {
        {"EXEC BuscaID @Campo = 'cdtarefa', @inc = 1", "42"},
        {"EXEC BuscaID 'cdEmail', 1", "10"},
        {"EXEC BuscaID @Campo = 'cdHistComerc', @inc = 1", "71"},
        {"EXEC BuscaID @Campo = 'cdoutro', @inc = 5", "5"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(linhas(caso.pedido), QStringList{caso.codigo}) << caso.pedido;
}

// The two connections draw 40 codes each; 80 distinct codes whose highest is 80 can only be 1 to
// 80, with none repeated or skipped.
TEST_F(ContadorTest, TwoConnectionsNeverGetTheSameCode) {
    auto outra = abre();
    constexpr int porConexao = 40;
    std::vector<qint64> daPrimeira, daSegunda;
    auto pede = [](db::SqliteConnection& conexao, std::vector<qint64>& codigos) {
        for (int i = 0; i < porConexao; ++i)
            codigos.push_back(
                conexao.run("EXEC BuscaID @Campo = 'cdtarefa', @inc = 1").value(0, 0).toLongLong());
    };
    // std::ref makes the thread use the second connection and its vector themselves, not copies of
    // them.
    std::thread segunda(pede, std::ref(*outra), std::ref(daSegunda));
    pede(*banco, daPrimeira);
    segunda.join();
    QSet<qint64> todos(daPrimeira.begin(), daPrimeira.end());
    todos.unite(QSet<qint64>(daSegunda.begin(), daSegunda.end()));
    EXPECT_EQ(todos.size(), 2 * porConexao);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 2 * porConexao);
}

TEST_F(ContadorTest, RefusesWrongOrMissingArguments) {
    struct Caso {
        const char* pedido;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"EXEC BuscaID @inc = 1",
         "Procedure or function 'BuscaID' expects parameter '@Campo', which was not supplied."},
        {"EXEC BuscaID @Campo = 'cdtarefa'",
         "Procedure or function 'BuscaID' expects parameter '@inc', which was not supplied."},
        {"EXEC BuscaID @Campo = NULL, @inc = 1", "BuscaID: @Campo cannot be NULL."},
        {"EXEC BuscaID @Campo = '  ', @inc = 1", "BuscaID: @Campo must name a counter (1 to 50 characters)."},
        {"EXEC BuscaID @Campo = 'cdtarefa', @inc = 0", "BuscaID: @inc must be 1 or more."},
        {"EXEC BuscaID @Campo = 'cdtarefa', @inc = 'um'",
         "BuscaID: Error converting data type varchar to int (@inc = 'um')."},
        {"EXEC BuscaID @Campo = 'cdtarefa', @inc = 1, @Tabela = 'contadores'",
         "@Tabela is not a parameter for procedure BuscaID."},
        {"EXEC BuscaID 'cdtarefa', 1, 1", "Procedure or function BuscaID has too many arguments specified."},
        {"EXEC BuscaID 'cdtarefa', @Campo = 'cdtarefa', @inc = 1",
         "Parameter @Campo was supplied multiple times."},
    };
    for (const Caso& caso : casos)
        EXPECT_TRUE(erro(caso.pedido).startsWith(caso.mensagem)) << erro(caso.pedido).toStdString();
    // No refused call, even one with a valid name, leaves a counter row behind.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Contador"), QStringList{"0"});
}

} // namespace
