/*
 * Tests the query routines reached through dm: executaSql, selecionaValor and selecionaEm, run
 * against the test database of BancoPesquisas. The first two let a database failure escape as
 * db::DbError, with no box and no log file. selecionaEm catches the failure instead. It shows the
 * error in a box captioned caixaBanco, appends an entry to ADOSelectSQL_Quiral.log and answers
 * false. The last test installs a trace output through ambiente and checks that each statement run
 * after that point is written to it as one block tagged with its origin.
 */
#include "support/TextosEsperados.h"
#include "BancoPesquisas.h"
#include "db/DbError.h"
#include "support/QtPrinters.h"
#include "support/SaidaTraceTeste.h"

using namespace quiral;
using namespace quiral::test;

namespace {

// Caption every failure box from selecionaEm must carry.
const QString caixaBanco = "Informação do Banco de Dados";

class RotinasPesquisas : public BancoPesquisas {
protected:
    // Error text that test::erroDe produces for sql on the fixture's banco; the tests use it as
    // both the expected box text and the expected log message.
    QString erroDe(const QString& sql) { return test::erroDe(*banco, sql); }
    // Expected trace block for one statement, built by test::blocoTrace; tests concatenate these
    // in the order the statements run.
    static QString bloco(const QString& origem, const QString& texto) { return test::blocoTrace(origem, texto); }
    // Rebuilds one log entry: 52 '=', a fixed timestamp line, the title (the failing SQL), 52 '+',
    // the message, then 52 '='. The log must carry exactly this timestamp line for the comparisons
    // to hold.
    static QString entradaLog(const QString& titulo, const QString& mensagem) {
        return QString(52, '=') + "\nData/Hora: 10/03/2026 14:30:00\n" + titulo + "\n" + QString(52, '+') +
               "\n" + mensagem + "\n" + QString(52, '=') + "\n";
    }
};

TEST_F(RotinasPesquisas, ExecutesAStatementOnItsConnection) {
    dm->executaSql("UPDATE Op SET dsEmail = 'fila@exemplo' WHERE cdop = 15");
    EXPECT_EQ(valor("SELECT dsEmail FROM Op WHERE cdop = 15").toString(), "fila@exemplo");
    // A failure here surfaces only as the exception: no box is shown and the log file is not
    // created, which arquivoLocal reports as <sem arquivo>.
    EXPECT_THROW(dm->executaSql("UPDATE TabelaQueNaoExiste SET a = 1"), db::DbError);
    EXPECT_TRUE(contexto.boxes().shown().empty());
    EXPECT_EQ(arquivoLocal("ADOSelectSQL_Quiral.log"), "<sem arquivo>");
}

TEST_F(RotinasPesquisas, SelectsTheFirstValueOrNull) {
    // Two columns are selected but only the first one's value comes back.
    EXPECT_EQ(dm->selecionaValor("SELECT dsnomeacesso, cdop FROM Op WHERE cdop = 15").toString(), "MARIA");
    // No matching row gives a null value, not an exception.
    EXPECT_TRUE(dm->selecionaValor("SELECT dsnomeacesso FROM Op WHERE cdop = -1").isNull());
    EXPECT_THROW(dm->selecionaValor("SELECT nada FROM TabelaQueNaoExiste"), db::DbError);
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

// This is the same client query the filter dialog's btnCarregaClientes puts on qryClientes.
TEST_F(RotinasPesquisas, SelectIntoReplacesTheTextAndOpens) {
    db::Query& clientes = dm->qryClientes();
    const QString sql =
        "select cli.cdcli, c.nrcgccpf, c.dsnome, cli.cdOpGerConta from cadastropfj c inner join cliente "
        "cli on c.cdpfj = cli.cdcli where cli.flSituacao = 1 order by c.dsnome ";
    EXPECT_TRUE(dm->selecionaEm(clientes, sql));
    EXPECT_TRUE(clientes.isActive());
    // The text is kept exactly, trailing blank included.
    EXPECT_EQ(clientes.text(), sql);
    EXPECT_GT(clientes.recordCount(), 0);
    EXPECT_EQ(arquivoLocal("ADOSelectSQL_Quiral.log"), "<sem arquivo>");
}

TEST_F(RotinasPesquisas, SelectIntoFailureLogsShowsAndAnswersFalse) {
    db::Query& aux = dm->QueryAux();
    // Opening a valid query first gives the isActive check after each failure something to close.
    ASSERT_TRUE(dm->selecionaEm(aux, "SELECT 1 AS um"));
    // One missing table and one syntax error; both take the same failure path.
    for (const QString& sql : {QString("SELECT nada FROM TabelaQueNaoExiste"), QString("SELEC * FROM Op")}) {
        const QString erro = erroDe(sql);
        contexto.boxes().expect();
        EXPECT_FALSE(dm->selecionaEm(aux, sql));
        EXPECT_FALSE(aux.isActive());
        EXPECT_EQ(contexto.boxes().last().caption, caixaBanco);
        EXPECT_EQ(contexto.boxes().last().text, erro);
        // endsWith checks the entry just appended; the full comparison after the loop proves the
        // entries accumulate in call order with nothing in between.
        EXPECT_TRUE(arquivoLocal("ADOSelectSQL_Quiral.log").endsWith(entradaLog(sql, erro)));
    }
    EXPECT_EQ(
        arquivoLocal("ADOSelectSQL_Quiral.log"),
        entradaLog("SELECT nada FROM TabelaQueNaoExiste", erroDe("SELECT nada FROM TabelaQueNaoExiste")) +
            entradaLog("SELEC * FROM Op", erroDe("SELEC * FROM Op")));
}

TEST_F(RotinasPesquisas, TracesEachStatementWhenTracingIsOn) {
    // This UPDATE runs before the trace output is set, so it must not appear in the captured text.
    dm->executaSql("UPDATE Op SET dsEmail = NULL WHERE cdop = -1");
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);
    dm->executaSql("UPDATE Op SET dsEmail = NULL WHERE cdop = -2");
    dm->selecionaValor("SELECT 2 AS dois");
    dm->selecionaEm(dm->QueryAux(), "SELECT 3 AS tres");
    // Only selecionaEm prefixes the query's path to the origin; the other two routines use the
    // bare (AdoSelectSQL) tag.
    EXPECT_EQ(saida.texto(),
              bloco("(AdoSelectSQL)", "UPDATE Op SET dsEmail = NULL WHERE cdop = -2") +
                  bloco("(AdoSelectSQL)", "SELECT 2 AS dois") +
                  bloco(".DmPesquisasNew.QueryAux (AdoSelectSQL)", "SELECT 3 AS tres"));
    // Resetting to null keeps the local saida from staying installed once it is destroyed.
    ambiente.defineSaidaTrace(nullptr);
}

} // namespace
