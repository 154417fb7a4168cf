/*
 * Checks the batch the reopening window sends. It finds the type 6 research of request 500, takes
 * a task code from BuscaID and inserts an open task for it.
 */
#include "BancoSessao.h"

namespace {

class LoteReabertura : public BancoSessao {};

// The reopening window queues a task for the federal-tax item, its code taken from BuscaID.
TEST_F(LoteReabertura, QueuesAnOpenTaskWithANewCode) {
    banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, DhSolPesq) "
               "VALUES (500, 1, 1, 10, 0, GETDATE()) "
               "INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (900, 500, 6, 0)");
    const QString lote = " DECLARE @NovoCdTarefa INT, @cdPesq INT  SELECT @cdPesq = cdPesq  FROM   Pesquisa "
                         "(NOLOCK)  WHERE  cdSolPesq = 500        AND TpPesq = 6  EXEC @NovoCdTarefa = "
                         "dbo.BuscaID cdTarefa, 1  INSERT INTO tarefa         (cdTarefa,cdPesq, dhRequis, cdOp, "
                         "stTarefa, dtIncl, dtAlter)  VALUES (@NovoCdTarefa, @cdPesq, GETDATE(), 0, 0, GETDATE(), "
                         "GETDATE()) ";
    banco->run(lote);
    // BuscaID hands out 1 as the first cdTarefa. The task is open, with status 0 and operator 0.
    EXPECT_EQ((QStringList{"1|900|0|0"}), linhas("SELECT cdTarefa, cdPesq, CdOp, stTarefa FROM Tarefa"));
    // The batch never updates Pesquisa. Yet the research must move from status 0 to 1, with
    // cdOpAtual 0, once the task is inserted.
    EXPECT_EQ((QStringList{"1|0"}), linhas("SELECT stPesq, cdOpAtual FROM Pesquisa WHERE cdPesq = 900"));
}

} // namespace
