/*
 * Tests ConcluirPesquisa, which judges and closes one item, and ReabSolPesqCMot, which reopens a
 * concluded request as a new linked one. The tests build their data with the fixture's solicitacao
 * and tarefa helpers; items are numbered request times ten plus kind, so item 1002 is request
 * 100's kind 2. Concluding recounts or keeps the item's negative points and compares them with the
 * client's limits, setting item status 2 (accepted) or 3 (refused). It then closes the task and
 * sets the request to 4 or 5. Reopening copies the request and opens new items only for the kinds
 * that were both ticked and present in the original.
 */
#include "BancoPesquisa.h"

namespace {

using quiral::db::Params;

// The :cdPesq and :dsObs placeholders are bound from a Params list, so the procedure gets its
// arguments by position.
const char* const concluir = "exec ConcluirPesquisa :cdPesq, :dsObs";

// Findings of one item, by kind: :i numbers the finding, :v is its classification, restriction kind or
// framing.
const char* const ocorrenciaPorTipo[] = {
    "INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef, CdPesq) VALUES (10, :i, 'REFERENCIA', :v, "
    ":p)",
    "INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dtConsulta)"
    " VALUES (:i, :p, 10, :v, 'SERASA', GETDATE())",
    "INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dtConsulta)"
    " VALUES (:i, :p, 10, :v, 'SSP', GETDATE())",
    nullptr,
    nullptr,
    "INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr, dtConsulta) VALUES (:p, 10, :v, GETDATE())",
    nullptr,
};

// pontosGravados is the tlPontosNeg stored before concluding. For commercial, criminal and licence
// items the procedure recounts it from the findings, so 9 becomes 2 in one case. Each value in
// ocorrencias becomes one finding of the item's kind.
struct CasoConclusao {
    const char* nome;
    int tpPesq;
    int cdCli;
    int pontosGravados;
    QVariantList ocorrencias;
    QString resultado; // cdPesq|stPesq|tlPontosNeg
};

class Conclusao : public BancoPesquisa {
protected:
    // The item of the given kind in request 100, held by operator 7, with its findings.
    int item(const CasoConclusao& caso) {
        solicitacao(100, caso.cdCli, 1, {caso.tpPesq});
        // Request 100's item of this kind, e.g. 1001 for kind 1.
        const int cdPesq = 1000 + caso.tpPesq;
        // Task 1 belongs to operator 7; after concluding, the item's cdOpAtual is 7, taken from
        // this task.
        tarefa(1, cdPesq, 7);
        banco->run("UPDATE Pesquisa SET tlPontosNeg = :pontos WHERE cdPesq = :p",
                   {{"pontos", caso.pontosGravados}, {"p", cdPesq}});
        // ocorrenciaPorTipo is indexed by kind, and kinds 3, 4 and 6 have a null entry. A case of
        // one of those kinds must therefore have no findings, as the federal-tax cases do.
        for (int i = 0; i < caso.ocorrencias.size(); ++i)
            banco->run(ocorrenciaPorTipo[caso.tpPesq],
                       {{"i", i + 1}, {"p", cdPesq}, {"v", caso.ocorrencias[i]}});
        return cdPesq;
    }
};

TEST_F(Conclusao, JudgesTheItemAndClosesItsTask) {
    const QVariant nulo;
    // Worked limits for client 50, traced from the cases. Commercial {1,2} sums to 5, which is the
    // maximum, so it passes, while {1,1} sums to 6 and is refused. References classified 0 or 1
    // count as positive, but 2 and NULL do not, and three are needed: {0,1,0} passes and {0,1,2}
    // fails. Client 51 has no minimum, and its reference item fails once its stored points exceed
    // 0.
    const CasoConclusao casos[] = {
        {"commercial points at the maximum", 1, 50, 0, {1, 2}, "1001|2|5"},
        {"commercial points one above", 1, 50, 0, {1, 1}, "1001|3|6"},
        {"points counted again from the findings", 1, 50, 9, {2}, "1001|2|2"},
        {"criminal framing at the maximum", 2, 50, 0, {155}, "1002|2|10"},
        {"criminal framing one above", 2, 50, 0, {157}, "1002|3|11"},
        {"licence restrictions at the maximum", 5, 50, 0, {3}, "1005|2|2"},
        {"licence restrictions one above", 5, 50, 0, {3, 4}, "1005|3|3"},
        {"federal tax keeps its points, at the maximum", 6, 50, 1, {}, "1006|2|1"},
        {"federal tax keeps its points, one above", 6, 50, 2, {}, "1006|3|2"},
        {"positive references equal to the minimum", 0, 50, 0, {0, 1, 0}, "1000|2|0"},
        {"positive references one below the minimum", 0, 50, 0, {0, 1, 2}, "1000|3|0"},
        {"unclassified references do not count", 0, 50, 0, {0, 1, nulo}, "1000|3|0"},
        {"refused references beside enough positive ones", 0, 50, 0, {0, 2, 1, 1}, "1000|2|0"},
        {"no minimum: references judged by points", 0, 51, 0, {2, 2}, "1000|2|0"},
        {"no minimum: points above the maximum", 0, 51, 1, {0}, "1000|3|1"},
    };
    for (const CasoConclusao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The fixture is built once per test, so every case first empties the tables the previous
        // case filled.
        banco->run(
            "DELETE FROM RefPes DELETE FROM HistComercial DELETE FROM HistCriminal DELETE FROM HistRestrCNH"
            " DELETE FROM Tarefa DELETE FROM Pesquisa DELETE FROM SolicitacaoPesquisa");
        const int cdPesq = item(caso);
        const Params parametros{{"cdPesq", cdPesq}, {"dsObs", "Conferido com o cliente."}};
        // The call answers with the item's code, status, points and conclusion time.
        EXPECT_EQ(textos(banco->run(concluir, parametros)),
                  QStringList{caso.resultado + "|2026-03-10 14:30:00"});
        EXPECT_EQ(linhas("SELECT cdPesq, stPesq, tlPontosNeg, cdOpAtual, dhConc FROM Pesquisa"),
                  QStringList{caso.resultado + "|7|2026-03-10 14:30:00"});
        // The task moves to status 1 with the close time and the observation text.
        EXPECT_EQ(linhas("SELECT cdTarefa, stTarefa, dhEncer, dsObsConc FROM Tarefa"),
                  QStringList{"1|1|2026-03-10 14:30:00|Conferido com o cliente."});
        // The request's own status follows its items: its only item is finished, refused or not.
        EXPECT_EQ(linhas("SELECT stSolPesq FROM SolicitacaoPesquisa"),
                  QStringList{caso.resultado.section('|', 1, 1) == "2" ? "4" : "5"});
    }
}

// Named arguments may come in any order. With no task, cdOpAtual stays NULL, and the request's
// other item is left open.
TEST_F(Conclusao, TakesNamedArgumentsAndAnItemWithoutTask) {
    solicitacao(100, 50, 0, {1, 2});
    banco->run("EXEC ConcluirPesquisa @dsObs = NULL, @cdPesq = 1001");
    EXPECT_EQ(linhas("SELECT cdPesq, stPesq, cdOpAtual, dhConc FROM Pesquisa ORDER BY cdPesq"),
              (QStringList{"1001|2|NULL|2026-03-10 14:30:00", "1002|0|NULL|NULL"}));
}

TEST_F(Conclusao, RefusesUnknownMissingOrConcludedItems) {
    solicitacao(100, 50, 0, {1});
    solicitacao(200, 50, 6, {1});
    const struct {
        const char* nome;
        QVariant cdPesq;
        const char* mensagem;
    } casos[] = {
        {"unknown item", 999, "ConcluirPesquisa: pesquisa 999 não encontrada."},
        {"no item code", QVariant(), "ConcluirPesquisa: @cdPesq cannot be NULL."},
        {"item already concluded", 2001, "ConcluirPesquisa: a pesquisa 2001 já está concluída."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A null QVariant binds SQL NULL, which is how the missing-code case is sent.
        EXPECT_TRUE(erro(concluir, {{"cdPesq", caso.cdPesq}, {"dsObs", "x"}}).startsWith(caso.mensagem));
    }
    // Every refusal leaves the items as they were; the fixture had already concluded 2001 through
    // its status-6 request.
    EXPECT_EQ(linhas("SELECT cdPesq, stPesq, dhConc FROM Pesquisa ORDER BY cdPesq"),
              (QStringList{"1001|0|NULL", "2001|2|NULL"}));
}

const char* const reabrir =
    "Exec ReabSolPesqCMot @ICDSOLPESQ=:ICDSOLPESQ,@BREFPES=:BREFPES,@BREFCOM=:BREFCOM,@BANTCRIM=:BANTCRIM,"
    "@BDETRAN=:BDETRAN,@ICDOP=:ICDOP,@FLMOTREAB=:FLMOTREAB,@BCNH=:BCNH,@BPROPRIETARIO=:BPROPRIETARIO,"
    "@CDOPENCARREGADO=:CDOPENCARREGADO";

// The boxes of the reopen dialog, in the order the window names them; the request code goes as text.
struct Caixas {
    // Every box starts unticked, so each case's designated initializers tick only the kinds it
    // wants.
    bool refPes = false, refCom = false, antCrim = false, detran = false, proprietario = false, cnh = false;
};
// The request code goes as text so that the procedure's own conversion is exercised, including the
// "cem" refusal. The operator is always 7, and the reopen reason and assignee are NULL.
Params parametrosReabertura(const QString& cdSolPesq, const Caixas& caixas) {
    return {
        {"ICDSOLPESQ", cdSolPesq},      {"BREFPES", caixas.refPes}, {"BREFCOM", caixas.refCom},
        {"BANTCRIM", caixas.antCrim},   {"BDETRAN", caixas.detran}, {"ICDOP", 7},
        {"FLMOTREAB", QVariant()},      {"BCNH", caixas.cnh},       {"BPROPRIETARIO", caixas.proprietario},
        {"CDOPENCARREGADO", QVariant()}};
}

using Reabertura = BancoPesquisa;

// Boxes map to kinds: references 0, commercial 1, criminal 2, registry 3, owner 4, licence 5. Kind
// 6 is opened again whenever the original request has it.
TEST_F(Reabertura, CreatesALinkedRequestWithTheChosenKinds) {
    const struct {
        const char* nome;
        QList<int> tipos;
        bool veiculo;
        Caixas caixas;
        QStringList itens; // TpPesq|stPesq|cdOpAtual|tlPontosNeg|dhConc of the new request
    } casos[] = {
        {"references and criminal records",
         {0, 1, 2, 5, 6},
         false,
         {.refPes = true, .antCrim = true},
         {"0|0|NULL|0|NULL", "2|0|NULL|0|NULL", "6|0|NULL|0|NULL"}},
        {"licence only", {0, 1, 2, 5, 6}, false, {.cnh = true}, {"5|0|NULL|0|NULL", "6|0|NULL|0|NULL"}},
        {"a kind the request lacks is left out",
         {0, 1, 2, 5, 6},
         false,
         {.refCom = true, .detran = true},
         {"1|0|NULL|0|NULL", "6|0|NULL|0|NULL"}},
        {"vehicle registry and owner",
         {1, 2, 3, 4, 6},
         true,
         {.detran = true, .proprietario = true},
         {"3|0|NULL|0|NULL", "4|0|NULL|0|NULL", "6|0|NULL|0|NULL"}},
        {"no federal-tax item to redo", {0, 1, 2, 5}, false, {.refPes = true}, {"0|0|NULL|0|NULL"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->run("DELETE FROM Pesquisa\nDELETE FROM SolicitacaoPesquisa");
        solicitacao(100, 50, 7, caso.tipos, caso.veiculo);
        // The procedure answers with one row holding the new request's code.
        const QStringList nova = textos(banco->run(reabrir, parametrosReabertura("100", caso.caixas)));
        ASSERT_EQ(nova.size(), 1);
        const Params codigo{{"nova", nova[0].toInt()}};
        // The new request points back to 100 and keeps the person, or vehicle 5 with owner 10,
        // along with client 50. It starts at status 0, registered by operator 7, with no
        // conclusion time or reopen reason.
        EXPECT_EQ(
            linhas("SELECT cdSolAnc, stSolPesq, CdPFJ, cdVeic, cdPropVeic, CdCli, cdPAS, CdOp, DhSolPesq,"
                   " flTipoPesq, dsEmailRetorno, dhConc, flMotReab FROM SolicitacaoPesquisa"
                   " WHERE cdSolPesq = :nova",
                   codigo),
            QStringList{QString(caso.veiculo ? "100|0|NULL|5|10" : "100|0|10|NULL|NULL") +
                        "|50|1|7|2026-03-10 14:30:00|1|sac@alfa.com.br|NULL|NULL"});
        EXPECT_EQ(linhas("SELECT TpPesq, stPesq, cdOpAtual, tlPontosNeg, dhConc FROM Pesquisa"
                         " WHERE cdSolPesq = :nova ORDER BY TpPesq",
                         codigo),
                  caso.itens);
        // The lookup the window runs to find the child request returns exactly the new code.
        EXPECT_EQ(linhas(" SELECT CDSOLPESQ FROM SOLICITACAOPESQUISA (NOLOCK)  WHERE CDSOLANC = 100"), nova);
        // The original request keeps status 7 and all of its items.
        EXPECT_EQ(linhas("SELECT stSolPesq, (SELECT COUNT(*) FROM Pesquisa WHERE cdSolPesq = 100)"
                         " FROM SolicitacaoPesquisa WHERE cdSolPesq = 100"),
                  QStringList{QString("7|%1").arg(caso.tipos.size())});
    }
}

// The consultation window then queues a task for the new request's federal-tax item with this batch.
TEST_F(Reabertura, TheCallersTaskBatchFindsTheNewFederalTaxItem) {
    solicitacao(100, 50, 6, {0, 1, 2, 5, 6});
    const qint64 nova =
        banco->run(reabrir, parametrosReabertura("100", {.refPes = true})).value(0, 0).toLongLong();
    // The caller's batch finds the new request's kind-6 item and gives it a task, drawing the task
    // code from BuscaID.
    banco->run(
        QString(" DECLARE @NovoCdTarefa INT, @cdPesq INT  SELECT @cdPesq = cdPesq  FROM   Pesquisa (NOLOCK) "
                " WHERE  cdSolPesq = %1        AND TpPesq = 6  EXEC @NovoCdTarefa = dbo.BuscaID cdTarefa, 1 "
                " INSERT INTO tarefa        (cdTarefa,cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) "
                " VALUES (@NovoCdTarefa, @cdPesq, GETDATE(), 0, 0, GETDATE(), GETDATE()) ")
            .arg(nova));
    // Once its task exists, the item is at status 1 with operator 0, the task's operator.
    EXPECT_EQ(linhas("SELECT p.TpPesq, p.stPesq, p.cdOpAtual, t.CdOp, t.stTarefa FROM Tarefa t"
                     " INNER JOIN Pesquisa p ON p.cdPesq = t.cdPesq WHERE p.cdSolPesq = :nova",
                     {{"nova", nova}}),
              QStringList{"6|1|0|0|0"});
}

TEST_F(Reabertura, RefusesUnknownOpenOrEmptyReopenings) {
    solicitacao(100, 50, 6, {0, 1, 2, 5, 6});
    solicitacao(200, 50, 4, {0, 1, 2, 5, 6});
    const struct {
        const char* nome;
        QString cdSolPesq;
        Caixas caixas;
        const char* mensagem;
    } casos[] = {
        {"unknown request", "999", {.refPes = true}, "ReabSolPesqCMot: solicitação 999 não encontrada."},
        {"request still open",
         "200",
         {.refPes = true},
         "ReabSolPesqCMot: a solicitação 200 não está concluída."},
        {"no kind of the request chosen",
         "100",
         {.detran = true},
         "ReabSolPesqCMot: nenhuma pesquisa da solicitação 100 foi escolhida para reabrir."},
        {"request code not a number",
         "cem",
         {.refPes = true},
         "ReabSolPesqCMot: Error converting data type varchar to int (@ICDSOLPESQ = 'cem')."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_TRUE(
            erro(reabrir, parametrosReabertura(caso.cdSolPesq, caso.caixas)).startsWith(caso.mensagem));
    }
    // No refusal creates a request; only the two seeded ones remain.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM SolicitacaoPesquisa"), QStringList{"2"});
}

} // namespace
