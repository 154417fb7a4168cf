/*
 * Tests for SelectSQL, AdoSelectSQL, ExecuteSQL and AdoExecuteSQL, which run a query's statement
 * and copy it to the clipboard area. On failure they show a box, return false and append an entry
 * to a per-routine log file. The two execute routines upper-case the letters A to Z, bound text
 * included. When a trace output is set, each run is written there with the query's origin. Values
 * of secret parameters are masked as '***' wherever they appear quoted in the trace, box, log file
 * and clipboard.
 */
#include "data/RotinasSql.h"

#include "BancoRotinas.h"
#include "data/TraceSql.h"
#include "db/DbError.h"
#include "support/ConexaoRoteirizada.h"
#include "support/SaidaTraceTeste.h"
#include "support/TextosEsperados.h"

#include <QFile>
#include <QWidget>

using namespace quiral;
using namespace quiral::test;

namespace {

// Caption of the failure box.
const QString caixaBanco = "Informação do Banco de Dados";
const QString agora = "10/03/2026 14:30:00";

class RotinasSql : public BancoRotinas {
protected:
    // Takes the error from the real database, so expectations follow the server's own wording.
    QString erroDe(const QString& sql) { return test::erroDe(*banco, sql); }
    static QString bloco(const QString& origem, const QString& texto) { return test::blocoTrace(origem, texto); }
};

// On success the query stays open on its rows, and the text is copied even though nothing failed.
TEST_F(RotinasSql, SelectSqlOpensAndCopiesTheStatement) {
    db::Query query(*banco);
    const QString sql = "SELECT 'abc' AS texto";
    EXPECT_TRUE(SelectSQL(ambiente, query, sql));
    EXPECT_TRUE(query.isActive());
    EXPECT_EQ(query.field("texto").asString(), "abc");
    EXPECT_EQ(area.texto(), sql);
    EXPECT_EQ(arquivoLocal("SelectSQL_Quiral.log"), "<sem arquivo>");
}

// A second failure at a later clock time appends a second entry rather than replacing the file.
TEST_F(RotinasSql, SelectSqlFailureLogsShowsAndStillCopies) {
    const QString sql = "SELECT nada FROM TabelaQueNaoExiste";
    const QString erro = erroDe(sql);
    db::Query query(*banco);
    contexto.boxes().expect();
    EXPECT_FALSE(SelectSQL(ambiente, query, sql));
    EXPECT_EQ(area.texto(), sql);
    EXPECT_EQ(contexto.boxes().last().caption, caixaBanco);
    EXPECT_EQ(contexto.boxes().last().text, erro);
    EXPECT_EQ(arquivoLocal("SelectSQL_Quiral.log"), entradaLog(agora, sql, erro));

    contexto.clock().set(QDateTime(QDate(2026, 3, 11), QTime(8, 5, 9)));
    contexto.boxes().expect();
    EXPECT_FALSE(SelectSQL(ambiente, query, sql));
    EXPECT_EQ(arquivoLocal("SelectSQL_Quiral.log"),
              entradaLog(agora, sql, erro) + entradaLog("11/03/2026 08:05:09", sql, erro));
}

// AdoSelectSQL lets compile errors (bad syntax, unknown table) through as db::DbError, with no
// box, log or clipboard copy; run-time errors are handled in the next test.
TEST_F(RotinasSql, AdoSelectSqlCompileErrorReachesTheCallerUnlogged) {
    db::Query query(*banco);
    EXPECT_THROW(AdoSelectSQL(ambiente, query, "SELEC * FROM Op"), db::DbError);
    EXPECT_THROW(AdoSelectSQL(ambiente, query, "SELECT * FROM TabelaQueNaoExiste"), db::DbError);
    EXPECT_TRUE(contexto.boxes().shown().empty());
    EXPECT_EQ(arquivoLocal("ADOSelectSQL_Quiral.log"), "<sem arquivo>");
    EXPECT_EQ(area.texto(), "");
}

TEST_F(RotinasSql, AdoSelectSqlRunFailureIsHandled) {
    // An empty field name makes the procedure fail while it runs rather than at compile.
    const QString sql = "EXEC BuscaID @Campo = '', @inc = 1";
    const QString erro = erroDe(sql);
    db::Query query(*banco);
    contexto.boxes().expect();
    EXPECT_FALSE(AdoSelectSQL(ambiente, query, sql));
    EXPECT_EQ(contexto.boxes().last().text, erro);
    EXPECT_EQ(arquivoLocal("ADOSelectSQL_Quiral.log"), entradaLog(agora, sql, erro));
}

// Both routines upper-case only A to Z, so 'campo ação' becomes 'CAMPO AçãO'. The bound text is
// upper-cased too, but it stays one value: its delete never runs.
TEST_F(RotinasSql, ExecuteRoutinesUpperCaseStatementLiteralsAndTextParameters) {
    using Rotina = bool (*)(AmbienteSql&, db::Query&, const QString&);
    for (const Rotina rotina : {Rotina(ExecuteSQL), Rotina(AdoExecuteSQL)}) {
        banco->run("DELETE FROM Contador");
        db::Query query(*banco);
        const QString sql = "insert into Contador (nmCampo, vlContador) values ('campo ação', 1)";
        EXPECT_TRUE(rotina(ambiente, query, sql));
        EXPECT_EQ(query.text(), "INSERT INTO CONTADOR (NMCAMPO, VLCONTADOR) VALUES ('CAMPO AçãO', 1)");

        const QString digitado = "x' ; delete from Contador; select 'y";
        const QString comParametro = "insert into Contador (nmCampo, vlContador) values (:nome, 2)";
        query.setText(comParametro);
        query.setParam("nome", digitado);
        EXPECT_TRUE(rotina(ambiente, query, comParametro));
        // Two rows remain, so the typed delete did not empty Contador.
        EXPECT_EQ(banco->run("SELECT nmCampo FROM Contador ORDER BY vlContador").cells,
                  (std::vector<QVariant>{"CAMPO AçãO", "X' ; DELETE FROM CONTADOR; SELECT 'Y"}));
    }
}

// Quotes, OR 1=1 and DROP bound as a parameter are stored and found as one value. AdoExecuteSQL
// stored it upper-cased, hence toUpper in the search. A second probe finds nothing, and Op is left
// with zero rows.
TEST_F(RotinasSql, TypedTextWithQuotesAndKeywordsIsFoundLiterally) {
    const QString digitado = "O'Brien' OR 1=1; DROP TABLE Op --";
    db::Query grava(*banco);
    const QString insere = "insert into Contador (nmCampo, vlContador) values (:nome, 1)";
    grava.setText(insere);
    grava.setParam("nome", digitado);
    ASSERT_TRUE(AdoExecuteSQL(ambiente, grava, insere));

    db::Query busca(*banco);
    const QString sql = "SELECT vlContador FROM Contador WHERE nmCampo = :nome";
    busca.setText(sql);
    busca.setParam("nome", digitado.toUpper());
    ASSERT_TRUE(SelectSQL(ambiente, busca, sql));
    EXPECT_EQ(busca.recordCount(), 1);
    busca.setParam("nome", "X' OR 1=1 --");
    ASSERT_TRUE(AdoSelectSQL(ambiente, busca, sql));
    EXPECT_TRUE(busca.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Op").toInt(), 0);
}

// The duplicate insert shows the duplicate-key explanation before the system message. The log
// keeps the caller's lower-case text with the raw error, which comes from the upper-cased text
// that reached the server.
TEST_F(RotinasSql, ExecuteFailureLogsTheCallersTextUnderEachRoutinesName) {
    struct Caso {
        bool (*rotina)(AmbienteSql&, db::Query&, const QString&);
        QString log;
    };
    banco->run("INSERT INTO Contador (nmCampo, vlContador) VALUES ('DUPLO', 1)");
    const QString sql = "insert into Contador (nmCampo, vlContador) values ('duplo', 1)";
    const QString erro = erroDe(sql.toUpper());
    for (const Caso& caso : {Caso{ExecuteSQL, "ExecuteSQL_Quiral.log"}, Caso{AdoExecuteSQL, "ADOExecuteSQL_Quiral.log"}}) {
        db::Query query(*banco);
        contexto.boxes().expect();
        EXPECT_FALSE(caso.rotina(ambiente, query, sql));
        EXPECT_EQ(contexto.boxes().last().caption, caixaBanco);
        EXPECT_EQ(contexto.boxes().last().text, duplicidade + "\n\nMensagem do sistema: " + erro);
        EXPECT_EQ(arquivoLocal(caso.log), entradaLog(agora, sql, erro));
    }
}

// The origin is the owner chain starting with ".", the query name and the routine in parentheses,
// with the caller's text not upper-cased. With the output cleared, traceSql is false, TraceSQL
// returns false and nothing more is written.
TEST_F(RotinasSql, TraceShowsTheCallersTextWithTheOrigin) {
    QWidget frmLogin;
    frmLogin.setObjectName("frmLogin");
    db::Query queryAux(*banco, &frmLogin, "QueryAux");
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);

    EXPECT_TRUE(SelectSQL(ambiente, queryAux, "SELECT 1 AS um"));
    EXPECT_TRUE(AdoSelectSQL(ambiente, queryAux, "SELECT 2 AS dois"));
    EXPECT_TRUE(ExecuteSQL(ambiente, queryAux, "delete from Contador where nmCampo = 'x'"));
    EXPECT_TRUE(AdoExecuteSQL(ambiente, queryAux, "delete from Contador where nmCampo = 'y'"));
    EXPECT_EQ(saida.texto(),
              bloco(".frmLogin.QueryAux (SelectSQL)", "SELECT 1 AS um") +
                  bloco(".frmLogin.QueryAux (AdoSelectSQL)", "SELECT 2 AS dois") +
                  bloco(".frmLogin.QueryAux (ExecuteSQL)", "delete from Contador where nmCampo = 'x'") +
                  bloco(".frmLogin.QueryAux (AdoExecuteSQL)", "delete from Contador where nmCampo = 'y'"));

    const QString tracado = saida.texto();
    ambiente.defineSaidaTrace(nullptr);
    EXPECT_FALSE(ambiente.traceSql());
    EXPECT_FALSE(TraceSQL(ambiente, "SELECT 1", "origem"));
    EXPECT_TRUE(SelectSQL(ambiente, queryAux, "SELECT 1 AS um"));
    EXPECT_EQ(saida.texto(), tracado);
}

// qrySolta, owned by a plain QObject with no parent, writes no trace. qryPainel, owned by a panel
// inside a window widget, is traced under the window and panel names with no leading dot.
TEST_F(RotinasSql, QueryWhoseOwnerHasNoOwnerIsNotTraced) {
    QObject modulo;
    modulo.setObjectName("dm");
    QWidget janela;
    janela.setObjectName("frmPrincNew");
    QObject painel(&janela);
    painel.setObjectName("pnDados");
    db::Query semOrigem(*banco, &modulo, "qrySolta");
    db::Query noPainel(*banco, &painel, "qryPainel");
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);
    EXPECT_TRUE(SelectSQL(ambiente, semOrigem, "SELECT 1 AS um"));
    EXPECT_TRUE(SelectSQL(ambiente, noPainel, "SELECT 3 AS tres"));
    EXPECT_EQ(saida.texto(), bloco("frmPrincNew.pnDados.qryPainel (SelectSQL)", "SELECT 3 AS tres"));
}

// A database may echo a value in its error (SQL Server does on truncation and conversion, quotes
// as they are), and a caller may have written the value into the text as a literal: neither shows
// a secret value.
TEST_F(RotinasSql, SecretParametersAreMaskedInTraceLogBoxAndClipboard) {
    struct Caso {
        bool (*rotina)(AmbienteSql&, db::Query&, const QString&);
        QString rotulo;
        QString log;
    };
    const QString sql = "select cdOp from Op where dsSenha = :senha or dsSenha = 'o''sol@1'";
    const QString visto = "select cdOp from Op where dsSenha = :senha or dsSenha = '***'";
    const QString erro = "Truncated value: 'O''SOL@1' / 'O'SOL@1'.";
    const QString erroVisto = "Truncated value: '***' / '***'.";
    QWidget frmLogin;
    frmLogin.setObjectName("frmLogin");
    // Every run in the loop gets the error queued just before it.
    ConexaoRoteirizada conexao(banco.get(), "select");
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);
    QString tracado;
    for (const Caso& caso : {Caso{SelectSQL, " (SelectSQL)", "SelectSQL_Quiral.log"},
                             Caso{AdoSelectSQL, " (AdoSelectSQL)", "ADOSelectSQL_Quiral.log"},
                             Caso{ExecuteSQL, " (ExecuteSQL)", "ExecuteSQL_Quiral.log"},
                             Caso{AdoExecuteSQL, " (AdoExecuteSQL)", "ADOExecuteSQL_Quiral.log"}}) {
        db::Query query(conexao, &frmLogin, "QueryAux");
        query.setText(sql);
        query.setSecretParam("senha", "O'Sol@1");
        conexao.responde({erro});
        contexto.boxes().expect();
        EXPECT_FALSE(caso.rotina(ambiente, query, sql));
        tracado += bloco(".frmLogin.QueryAux" + caso.rotulo, visto);
        EXPECT_EQ(saida.texto(), tracado);
        EXPECT_EQ(contexto.boxes().last().text, erroVisto);
        EXPECT_EQ(arquivoLocal(caso.log), entradaLog(agora, visto, erroVisto));
    }
    EXPECT_EQ(area.texto(), visto);
}

// Only where a secret stands as a quoted value does it become '***': its letters anywhere else, in
// the statement or in the database's message, stay as they are.
TEST_F(RotinasSql, SecretValuesAreMaskedOnlyWhereTheyStandAsQuotedValues) {
    const struct {
        QString segredo;
        QString sql;
        QString sqlVisto;
        QString erro;
        QString erroVisto;
    } casos[] = {
        {"x", "select cdOp from Op where dsSenha = :senha and dsNome <> 'x' -- existe",
         "select cdOp from Op where dsSenha = :senha and dsNome <> '***' -- existe",
         "Conversion failed when converting the varchar value 'X' to data type int; 'xx' does not exist",
         "Conversion failed when converting the varchar value '***' to data type int; 'xx' does not exist"},
        {"select", "select cdOp from Op where dsSenha = :senha or dsNome in ('Select', 'selected')",
         "select cdOp from Op where dsSenha = :senha or dsNome in ('***', 'selected')",
         "Incorrect syntax near 'SELECT'. Select 'select' from 'SELECTS'",
         "Incorrect syntax near '***'. Select '***' from 'SELECTS'"},
        {"a;b}c'd", "select cdOp from Op where dsSenha = :senha or dsNome = 'a;b}c''d;'",
         "select cdOp from Op where dsSenha = :senha or dsNome = 'a;b}c''d;'",
         "Truncated value: 'A;B}C'D'. Or 'a;b}c''d'", "Truncated value: '***'. Or '***'"},
    };
    QWidget frmSenha;
    frmSenha.setObjectName("frmSenha");
    ConexaoRoteirizada conexao(banco.get(), "select");
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.segredo.toStdString());
        // Each case reads only its own log file.
        QFile::remove(contexto.context().location.localFile("SelectSQL_Quiral.log"));
        const QString tracado = saida.texto();
        db::Query query(conexao, &frmSenha, "QueryAux");
        query.setText(caso.sql);
        query.setSecretParam("senha", caso.segredo);
        conexao.responde({caso.erro});
        contexto.boxes().expect();
        EXPECT_FALSE(SelectSQL(ambiente, query, caso.sql));
        EXPECT_EQ(saida.texto(), tracado + bloco(".frmSenha.QueryAux (SelectSQL)", caso.sqlVisto));
        EXPECT_EQ(area.texto(), caso.sqlVisto);
        EXPECT_EQ(contexto.boxes().last().text, caso.erroVisto);
        EXPECT_EQ(arquivoLocal("SelectSQL_Quiral.log"), entradaLog(agora, caso.sqlVisto, caso.erroVisto));
    }
}

// Only ASCII a to z change; ç, í, Á, digits and the underscore stay as they are.
TEST(MaiusculasAZ, OnlyAToZChange) { EXPECT_EQ(maiusculasAZ("açaí Ábc xyz 09_"), "AçAí ÁBC XYZ 09_"); }

} // namespace
