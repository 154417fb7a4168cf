#include "BancoPesquisa.h"

namespace {

// Request 100 (reopening 90, itself reopened by 200) with a commercial item holding an entry and its
// document, a criminal item with an entry and the mother's-name check, a closed and an open task, a
// personal reference, a pending resend and the exclusion copy the window wrote before the call.
// Request 300 of the same person must come through untouched.
class Exclusao : public BancoPesquisa {
protected:
    Exclusao() {
        solicitacao(90, 50, 6, {1});
        solicitacao(100, 50, 1, {1, 2});
        solicitacao(200, 50, 0, {1});
        solicitacao(300, 51, 1, {1, 2});
        banco->run(R"(
UPDATE SolicitacaoPesquisa SET cdSolAnc = 90 WHERE cdSolPesq = 100
UPDATE SolicitacaoPesquisa SET cdSolAnc = 100 WHERE cdSolPesq = 200
INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr) VALUES (1, 1001, 10, 1)
INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr) VALUES (2, 3001, 10, 1)
INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc) VALUES (1, 10, 0, '000123')
INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc) VALUES (2, 10, 0, '000124')
INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal) VALUES (1, 1002, 10, 155)
INSERT INTO HistPesqCrim (cdPesq, flSitNMae, flFaseNMae) VALUES (1002, 2, 4)
INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef, CdPesq) VALUES (10, 1, 'JOSE', 0, 1001)
INSERT INTO ReenvioCadastro (cdSolPesq, flReenvio, stTpPesq) VALUES (100, 0, '6')
INSERT INTO HistPesquisa (cdSolPesq, CdOp, dsMotivoExcl) VALUES (100, 7, 'Pedido em duplicidade')
)");
        tarefa(1, 1001, 7);
        banco->run("UPDATE Tarefa SET stTarefa = 3, dhEncer = GETDATE() WHERE cdTarefa = 1");
        tarefa(2, 1001, 8);
        tarefa(3, 3001, 8);
    }

    // Rows per table, in one line, to compare the whole database at once.
    QString contagens() {
        return linhas("SELECT (SELECT COUNT(*) FROM SolicitacaoPesquisa), (SELECT COUNT(*) FROM Pesquisa),"
                      " (SELECT COUNT(*) FROM Tarefa), (SELECT COUNT(*) FROM HistComercial),"
                      " (SELECT COUNT(*) FROM DocsRestricao), (SELECT COUNT(*) FROM HistCriminal),"
                      " (SELECT COUNT(*) FROM HistPesqCrim), (SELECT COUNT(*) FROM ReenvioCadastro),"
                      " (SELECT COUNT(*) FROM RefPes), (SELECT COUNT(*) FROM HistPesquisa)")[0];
    }
};

TEST_F(Exclusao, RemovesTheRequestWithItsItemsTasksAndFindings) {
    const quiral::db::ResultSet resultado = banco->run("EXEC spApagaSolPesq 100");
    EXPECT_GT(resultado.columnCount(), 1);
    EXPECT_EQ(textos(resultado), QStringList{"100|2|2"});
    EXPECT_EQ(linhas("SELECT S.CDSOLPESQ FROM SolicitacaoPesquisa S (NOLOCK) INNER JOIN Pesquisa P (NOLOCK)"
                     " ON P.CDSOLPESQ = S.CDSOLPESQ WHERE S.CDSOLPESQ = 100"),
              QStringList{});
    EXPECT_EQ(contagens(), "3|4|1|1|1|0|0|0|1|1");
    EXPECT_EQ(linhas("SELECT cdPesq FROM HistComercial"), QStringList{"3001"});
    EXPECT_EQ(linhas("SELECT cdSolPesq, cdSolAnc FROM SolicitacaoPesquisa ORDER BY cdSolPesq"),
              (QStringList{"90|NULL", "200|90", "300|NULL"}));
}

TEST_F(Exclusao, RemovesARequestWithoutItems) {
    banco->run(
        "INSERT INTO SolicitacaoPesquisa (cdSolPesq, CdCli, CdPFJ, stSolPesq) VALUES (400, 50, 10, 0)");
    EXPECT_EQ(linhas("EXEC spApagaSolPesq 400"), QStringList{"400|0|0"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE cdSolPesq = 400"), QStringList{"0"});
}

TEST_F(Exclusao, ChangesNothingForAnUnknownRequestOrInsideARolledBackBatch) {
    const QString antes = contagens();
    EXPECT_TRUE(
        erro("EXEC spApagaSolPesq 999").startsWith("spApagaSolPesq: solicitação 999 não encontrada."));
    banco->run("BEGIN TRANSACTION\nEXEC spApagaSolPesq 100\nROLLBACK TRANSACTION");
    EXPECT_EQ(contagens(), antes);
}

} // namespace
