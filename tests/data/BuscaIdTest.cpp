/*
 * Tests for BuscaID, which gets the next code of a named counter by running a stored procedure on
 * one connection and records failures on another. It also tests NovoCodigo,
 * CodigoEmpresaRastreamento and GravaLogIntegracao. Each test scripts a ConexaoRoteirizada with
 * queued replies, where a qint64 is a code and a QString is an error. It then checks the returned
 * code, the pauses recorded by the test clock, the number of calls, the local BuscaID.log file and
 * the LogIntegracao rows. The fixture's company row is why every logged row carries 7.
 */
#include "BancoRotinas.h"
#include "data/BuscaId.h"
#include "data/LogIntegracao.h"
#include "support/ConexaoRoteirizada.h"

using namespace quiral;
using namespace quiral::test;

namespace {

// Expected dsAcao of every integration row that BuscaID writes.
const QString acao = "Entrar em contao com o desenvolvimento informando o cdLog.";

class BuscaIdTest : public BancoRotinas {
protected:
    // CodigoEmpresaRastreamento finds this row for the running program, so it yields the 7 seen in
    // the logged rows.
    BuscaIdTest() {
        banco->run("INSERT INTO EmpresaRastreamento (cdEmpRastrea, dsNome, dsExecutavel) VALUES (7, 'BRINTEL', "
                   "'Quiral.exe')");
    }
    // Flattens the six columns of every LogIntegracao row into one vector in cdLog order, so a
    // whole log is compared at once and index 1 is the first row's routine.
    std::vector<QVariant> logIntegracao() {
        return banco->run("SELECT cdEmpRastrea, dsRotina, dsRegra, dsExcecao, dsAcao, dsProcesso FROM "
                          "LogIntegracao ORDER BY cdLog")
            .cells;
    }

    // Statements starting with "EXEC BuscaID" get the replies queued with responde instead of the
    // database's answer.
    ConexaoRoteirizada contadores{banco.get(), "EXEC BuscaID", "NovoCod"};
};

// The real procedure gives consecutive codes on two calls, with no pause and no log file when
// nothing fails.
TEST_F(BuscaIdTest, GivesNewCodesFromTheCounter) {
    const qint64 primeiro = BuscaID(ambiente, *banco, *banco, "contadores", "cdHistComerc");
    EXPECT_GE(primeiro, 1);
    EXPECT_EQ(BuscaID(ambiente, *banco, *banco, "contadores", "cdHistComerc"), primeiro + 1);
    EXPECT_TRUE(contexto.clock().waits().empty());
    EXPECT_EQ(arquivoLocal("BuscaID.log"), "<sem arquivo>");
}

TEST_F(BuscaIdTest, FieldNameIsBoundNotPasted) {
    contadores.responde({qint64(5)});
    // The field name reaches the procedure as the bound @Campo, so its quote and comment marker
    // stay data and the statement text never changes.
    EXPECT_EQ(BuscaID(ambiente, contadores, *banco, "contadores", "cd'; DROP TABLE Op --"), 5);
    EXPECT_EQ(contadores.ultimoTexto(), "EXEC BuscaID @Campo = :Campo, @inc = 1");
    EXPECT_EQ(contadores.ultimosParametros(), (db::Params{{"Campo", "cd'; DROP TABLE Op --"}}));
}

// A -1 costs a 3000 ms pause before the retry, a 0 is retried with no pause, and after five
// attempts the last result stands. For example, four -1 then 57 gives 57 after four pauses and
// five calls, while 0, -1, 9 gives 9 after one pause and three calls.
TEST_F(BuscaIdTest, NegativeCodesArePausedOnAndZerosRetriedAtOnce) {
    struct Caso {
        std::vector<ConexaoRoteirizada::Resposta> respostas;
        qint64 codigo;
        std::vector<int> pausas;
        int chamadas;
    };
    const std::vector<Caso> casos{
        {{qint64(-1), qint64(-1), qint64(-1), qint64(-1), qint64(57)}, 57, {3000, 3000, 3000, 3000}, 5},
        {{qint64(0), qint64(0), qint64(0), qint64(0), qint64(0)}, 0, {}, 5},
        {{qint64(0), qint64(-1), qint64(9)}, 9, {3000}, 3},
    };
    for (const Caso& caso : casos) {
        // Each case gets its own context, so its clock's list of waits starts empty.
        TestContext outro{"Quiral.exe"};
        AmbienteSql ambienteCaso{outro.boxes(), outro.context().location, outro.clock(), area};
        ConexaoRoteirizada conexao{banco.get(), "EXEC BuscaID", "NovoCod"};
        conexao.responde(caso.respostas);
        EXPECT_EQ(BuscaID(ambienteCaso, conexao, *banco, "Contador", "cdEmail"), caso.codigo);
        EXPECT_EQ(outro.clock().waits(), caso.pausas);
        EXPECT_EQ(conexao.chamadas(), caso.chamadas);
    }
    // Neither negative nor zero codes write integration rows.
    EXPECT_TRUE(logIntegracao().empty());
}

// Five errors use up every attempt, so the sixth reply, 99, is never asked for. Each error is
// logged to the file and to the table, then -2 is returned. A pause follows every failure, the
// last one included.
TEST_F(BuscaIdTest, FailedAttemptsAreLoggedAndGiveUpWithMinusTwo) {
    contadores.responde({QString("falha 1"), QString("falha 2"), QString("falha 3"), QString("falha 4"),
                         QString("falha 5"), qint64(99)});
    EXPECT_EQ(BuscaID(ambiente, contadores, *banco, "contadores", "cdtarefa"), -2);
    EXPECT_EQ(contexto.clock().waits(), (std::vector<int>(5, 3000)));

    QString esperado;
    std::vector<QVariant> registros;
    for (int n = 1; n <= 5; ++n) {
        const QString erro = QString("falha %1").arg(n);
        // The test clock moves on by each 3000 ms pause, so attempt n is stamped 3000*(n-1) ms
        // after the fixture's start time.
        const QString quando = QDateTime(QDate(2026, 3, 10), QTime(14, 30)).addMSecs(3000 * (n - 1)).toString(
            "dd/MM/yyyy HH:mm:ss");
        esperado += entradaLog(quando, QString("Erro no BuscaID (Tentativa %1) ").arg(n), erro);
        // Routine "- 3" marks a failure of one attempt; the exception text names the error, the
        // table and the field.
        registros.insert(registros.end(),
                         {7, "acFuncDBV5.BuscaID - 3", "",
                          "Erro ocorrido ao efetuar open na query e passar o NovoCod para o Result. Exceção: " + erro +
                              ". Parametros: pstrNomeTab => contadores pstrNomeCampo => cdtarefa",
                          acao, ""});
    }
    EXPECT_EQ(arquivoLocal("BuscaID.log"), esperado);
    EXPECT_EQ(logIntegracao(), registros);
}

// Only the first integration-log call is scripted to fail. That failure falls into the general
// handler, which adds a "Erro no BuscaID : " file entry, and the table ends up holding the general
// handler's "- 4" row.
TEST_F(BuscaIdTest, IntegrationLogFailureEndsInTheGeneralPath) {
    ConexaoRoteirizada geral{banco.get(), " EXEC INTEGRASPINSERELOGINTEGRACAO"};
    geral.responde({QString("log fora do ar")});
    contadores.responde({QString("falha 1")});
    EXPECT_EQ(BuscaID(ambiente, contadores, geral, "contadores", "cdhistcrim"), -2);
    // No pause comes before giving up here, so both entries carry the same time.
    EXPECT_EQ(arquivoLocal("BuscaID.log"),
              entradaLog("10/03/2026 14:30:00", "Erro no BuscaID (Tentativa 1) ", "falha 1") +
                  entradaLog("10/03/2026 14:30:00", "Erro no BuscaID : ", "log fora do ar"));
    EXPECT_EQ(logIntegracao(), (std::vector<QVariant>{7, "acFuncDBV5.BuscaID - 4", "",
                                                      "Erro geral ocorrido na segunda rotina BuscaID. Exceção: log "
                                                      "fora do ar. Parametros: pstrNomeTab => contadores "
                                                      "pstrNomeCampo => cdhistcrim",
                                                      acao, ""}));
}

TEST_F(BuscaIdTest, UnreachableCounterConnectionGivesMinusTwo) {
    // A null database makes the connection unreachable, and the failure goes straight to the
    // general path, "- 4".
    ConexaoRoteirizada fora{nullptr, "EXEC BuscaID"};
    EXPECT_EQ(BuscaID(ambiente, fora, *banco, "contadores", "cdtarefa"), -2);
    EXPECT_EQ(arquivoLocal("BuscaID.log"),
              entradaLog("10/03/2026 14:30:00", "Erro no BuscaID : ", ConexaoRoteirizada::inacessivel));
    EXPECT_EQ(logIntegracao().at(1), "acFuncDBV5.BuscaID - 4");
}

// Where a code is needed, none is no code: the failure says which counter and why.
TEST_F(BuscaIdTest, NovoCodigoGivesACodeOrTheAllocationsError) {
    // NovoCodigo returns the code or throws SemCodigo, whose message names the counter and appends
    // the last error after a newline. For example, -1 then 12 gives 12, five zeros give the bare
    // message, and five errors keep "falha 5".
    const QString semCodigo = "Não foi possível obter um novo código do contador \"cdhistcrim\".";
    struct Caso {
        bool alcancavel;
        std::vector<ConexaoRoteirizada::Resposta> respostas;
        QString resultado;
    };
    const std::vector<Caso> casos{
        {true, {qint64(-1), qint64(12)}, "12"},
        {true, {qint64(0), qint64(0), qint64(0), qint64(0), qint64(0)}, semCodigo},
        {true, {QString("falha 1"), qint64(0), qint64(0), qint64(0), qint64(0)}, semCodigo + "\nfalha 1"},
        {true,
         {QString("falha 1"), QString("falha 2"), QString("falha 3"), QString("falha 4"), QString("falha 5")},
         semCodigo + "\nfalha 5"},
        {false, {}, semCodigo + "\n" + ConexaoRoteirizada::inacessivel},
    };
    for (const Caso& caso : casos) {
        ConexaoRoteirizada conexao{caso.alcancavel ? banco.get() : nullptr, "EXEC BuscaID", "NovoCod"};
        conexao.responde(caso.respostas);
        QString resultado;
        try {
            resultado = QString::number(NovoCodigo(ambiente, conexao, *banco, "contadores", "cdhistcrim"));
        } catch (const SemCodigo& erro) {
            resultado = QString::fromUtf8(erro.what());
        }
        EXPECT_EQ(resultado, caso.resultado);
    }
}

TEST_F(BuscaIdTest, CompanyCodeOfTheRunningProgram) {
    // A name of only spaces resolves to the running program's row, 7; an unknown program gives 0.
    EXPECT_EQ(CodigoEmpresaRastreamento(*banco, contexto.context().location, "  "), 7);
    EXPECT_EQ(CodigoEmpresaRastreamento(*banco, contexto.context().location, "Outro.exe"), 0);
    // The quote inside the exception text is stored exactly as given.
    GravaLogIntegracao(*banco, contexto.context().location, 3, "rotina", "", "exceção 'x'", "ação", "processo");
    EXPECT_EQ(logIntegracao(), (std::vector<QVariant>{3, "rotina", "", "exceção 'x'", "ação", "processo"}));
}

} // namespace
