/*
 * Checks query procedures: contracts in force, the research summary of a person or vehicle, and
 * the list of registration statuses. ContratosTest and ResumoTest seed their rows in their
 * constructors. ContratosTest builds its EXEC text in contratos(). Each row it returns starts with
 * the contract code, so the tests can compare codes alone.
 */
#include "BancoSessao.h"

using namespace quiral;

namespace {

class ContratosTest : public BancoSessao {
protected:
    // Clients 500 and 501 share research group 1, and 502 is outside it.
    ContratosTest() {
        banco->run("INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 500)");
        banco->run("INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 501)");
        // Each row holds id, client, product, start, end and status. A nullptr end is stored as a
        // null dtFim, an open-ended contract.
        const char* contratos[][6] = {
            {"1", "500", "11", "2025-01-01 00:00:00.000", nullptr, "1"},
            {"2", "500", "12", "2025-01-01 00:00:00.000", "2026-03-10 00:00:00.000", "1"}, // ends today
            {"3", "500", "11", "2025-01-01 00:00:00.000", "2026-03-09 00:00:00.000", "1"}, // ended yesterday
            {"4", "500", "11", "2026-04-01 00:00:00.000", nullptr, "1"}, // starts next month
            {"5", "500", "11", "2025-01-01 00:00:00.000", nullptr, "0"}, // cancelled
            {"6", "501", "11", "2025-01-01 00:00:00.000", nullptr, "1"}, // same research group
            {"7", "502", "11", "2025-01-01 00:00:00.000", nullptr, "1"},
        };
        for (const auto& c : contratos)
            banco->run(
                "INSERT INTO ContratoServico (cdContratoServico, CdCli, cdProdutoFaturamento, dtIni, dtFim, "
                "flSituacao) VALUES (:id, :cli, :produto, :ini, :fim, :situacao)",
                {{"id", c[0]},
                 {"cli", c[1]},
                 {"produto", c[2]},
                 {"ini", c[3]},
                 {"fim", c[4] ? QVariant(c[4]) : QVariant()},
                 {"situacao", c[5]}});
    }

    // Sends the call with \r\n between named arguments and the dates quoted as given, so each date
    // layout reaches the procedure's own conversion.
    QStringList contratos(const QString& inicio, const QString& fim, int tipo, int tudo) {
        return linhas(
            QString("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA\r\n@CDCLI = 500,\r\n@DTINI = '%1',\r\n"
                    "@DTFIM = '%2',\r\n@FLTIPO = %3,\r\n@LISTARTUDO = %4")
                .arg(inicio, fim)
                .arg(tipo)
                .arg(tudo));
    }
};

TEST_F(ContratosTest, ListsTheContractsInForce) {
    // Contract 2 ends on the query day at midnight, yet it is listed at 14:30, so the end counts
    // by day. Contracts 3, 4 and 5 are ended, not yet started and cancelled. Contracts 6 and 7
    // belong to other clients.
    EXPECT_EQ(contratos("2026-03-10 14:30:00", "2026-03-10 14:30:00", 1, 0),
              (QStringList{"1|500|11|2025-01-01 00:00:00|NULL|1",
                           "2|500|12|2025-01-01 00:00:00|2026-03-10 00:00:00|1"}));
    const db::ResultSet lista = banco->run("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA @CDCLI = 500, "
                                           "@DTINI = '2026-03-10 14:30:00', @DTFIM = '2026-03-10 14:30:00', "
                                           "@FLTIPO = 1, @LISTARTUDO = 0");
    EXPECT_EQ(lista.value(0, lista.columnIndex("cdProdutoFaturamento")).toInt(), 11);
    struct Caso {
        const char* nome;
        const char* inicio;
        const char* fim;
        int tipo;
        int tudo;
        QStringList codigos;
    };
    // Next month drops 2, which has ended, and adds 4, which starts then. Type 2 widens the client
    // to its research group: it adds 6 but not 7. LISTARTUDO 1 lists every contract of client 500
    // whatever its dates or status, in exactly this order.
    const Caso casos[] = {
        {"dates as dd/mm/yyyy", "10/03/2026 14:30:00", "10/03/2026 23:59", 1, 0, {"1", "2"}},
        {"next month", "2026-04-01", "2026-04-30", 1, 0, {"1", "4"}},
        {"with the research group", "2026-03-10", "2026-03-10", 2, 0, {"1", "2", "6"}},
        {"everything", "2026-03-10", "2026-03-10", 1, 1, {"1", "3", "5", "4", "2"}},
    };
    for (const Caso& caso : casos) {
        QStringList codigos;
        for (const QString& linha : contratos(caso.inicio, caso.fim, caso.tipo, caso.tudo))
            codigos << linha.section('|', 0, 0);
        EXPECT_EQ(codigos, caso.codigos) << caso.nome;
    }
}

TEST_F(ContratosTest, RefusesWrongArguments) {
    // 31/02 is not a date, so the error is the conversion message.
    EXPECT_TRUE(erro("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA @CDCLI = 500, @DTINI = '31/02/2026', "
                     "@DTFIM = '2026-03-10'")
                    .contains("Conversion failed when converting date and/or time from character string"));
    // A start after the end is refused.
    EXPECT_TRUE(erro("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA @CDCLI = 500, @DTINI = '2026-03-11', "
                     "@DTFIM = '2026-03-10'")
                    .contains("@DTINI is after @DTFIM"));
    // FLTIPO 3 is refused; the cases above use only 1 and 2.
    EXPECT_TRUE(
        erro("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA 500, '2026-03-10', '2026-03-10', 3, 0")
            .contains("@FLTIPO must be 1"));
    // The client is required.
    EXPECT_TRUE(
        erro("EXEC PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA @DTINI = '2026-03-10', @DTFIM = '2026-03-10'")
            .contains("expects parameter '@CDCLI'"));
}

// Driver 10 owns vehicle 5. Concluded: as driver on 01/02 (approved) and today (refused); the
// vehicle on 05/03 and today; one request of the driver is still open.
class ResumoTest : public BancoSessao {
protected:
    // Each row holds request, person, vehicle, owner, status and conclusion moment. Request 103 is
    // still open, with status 1 and no conclusion.
    ResumoTest() {
        for (const char* solicitacao : {
                 "(100, 10, NULL, NULL, 6, '2026-02-01 10:00:00.000')",
                 "(101, 10, NULL, NULL, 8, '2026-03-10 09:00:00.000')",
                 "(102, NULL, 5, 10, 7, '2026-03-05 11:00:00.000')",
                 "(103, 10, NULL, NULL, 1, NULL)",
                 "(104, NULL, 5, 10, 6, '2026-03-10 08:00:00.000')",
             })
            banco->run(QString("INSERT INTO SolicitacaoPesquisa (cdSolPesq, CdPFJ, cdVeic, cdPropVeic, "
                               "stSolPesq, dhConc) "
                               "VALUES %1")
                           .arg(solicitacao));
    }
};

TEST_F(ResumoTest, SummarisesWhatWasResearchedOnTheTarget) {
    struct Caso {
        const char* pedido;
        const char* resposta;
    };
    // An owner of 0 is treated like NULL, so the last two vehicle-only calls match. Person 99 has
    // nothing, so both texts read Nenhuma pesquisa, the counts are 0 and the dates null.
    const Caso casos[] = {
        {"EXEC SPBUSCAINFPESQUISAS 10, NULL, NULL",
         "4|2 pesquisa(s)||2 pesquisa(s)||1|0|1|0|2026-03-10 09:00:00|NULL"},
        {"EXEC SPBUSCAINFPESQUISAS NULL,10,5",
         "2||2 pesquisa(s)||4 pesquisa(s)|0|1|0|2|2026-03-10 09:00:00|2026-03-10 08:00:00"},
        {"EXEC SPBUSCAINFPESQUISAS NULL,NULL,5", "2||2 pesquisa(s)|||0|1|0|0|NULL|2026-03-10 08:00:00"},
        {"EXEC SPBUSCAINFPESQUISAS NULL,0,5", "2||2 pesquisa(s)|||0|1|0|0|NULL|2026-03-10 08:00:00"},
        {"EXEC SPBUSCAINFPESQUISAS 99, NULL, NULL",
         "0|Nenhuma pesquisa||Nenhuma pesquisa||0|0|0|0|NULL|NULL"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(linhas(caso.pedido), QStringList{caso.resposta}) << caso.pedido;
    // Calling with all three arguments null is refused.
    EXPECT_TRUE(erro("EXEC SPBUSCAINFPESQUISAS NULL, NULL, NULL").contains("give either @CDPFJ"));
    // With one argument, the error names @CDPROPVEIC as the missing parameter.
    EXPECT_TRUE(erro("EXEC SPBUSCAINFPESQUISAS 10").contains("expects parameter '@CDPROPVEIC'"));
}

using SituacaoTest = BancoSessao;

TEST_F(SituacaoTest, ListsEveryStatusWithTheTextOfTheStatusFunction) {
    const db::ResultSet lista = banco->run("EXEC SpListaSituacaoCadastral");
    // Exactly two columns with these names.
    EXPECT_EQ(lista.columns, (QStringList{"cdcodigo", "dsDesc"}));
    QStringList codigos;
    for (qsizetype linha = 0; linha < lista.rowCount(); ++linha) {
        const QVariant codigo = lista.value(linha, 0);
        codigos << codigo.toString();
        EXPECT_FALSE(lista.value(linha, 1).toString().isEmpty()) << codigo.toInt();
        // Each text must equal what F_SITUACAOCADASTRAL gives for the same code, so the list and
        // the function agree.
        EXPECT_EQ(lista.value(linha, 1),
                  banco->run("SELECT dbo.F_SITUACAOCADASTRAL(:c)", {{"c", codigo}}).value(0, 0));
    }
    // Codes 0 to 6 and then 13, in this order: the codes the status function has texts for.
    EXPECT_EQ(codigos, (QStringList{"0", "1", "2", "3", "4", "5", "6", "13"}));
    // The procedure takes no arguments.
    EXPECT_TRUE(erro("EXEC SpListaSituacaoCadastral 1").contains("too many arguments"));
}

} // namespace
