#include "db/DbError.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// The fields of the request statement that feed the queue, as the request data module sends it.
const QString solicitacoes =
    "SELECT  top 1000 CASE WHEN sp.cdPAS = 821 THEN 0 ELSE ISNULL(sp.fltipopesq, 2) END flOrderBy, "
    "ISNULL(sp.fltipopesq, 2) flTipoPesq, "
    "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)) cdFaixaHora, "
    "dbo.GetFaixaHoraPesquisa(sp.cdpas, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
    "ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, 2)) dsFaixaHora, SP.*, "
    "V.NRPLACA + [DBO].[GETULTSOLPESQVEICULO](V.CDVEIC, SP.CDSOLPESQ) NRPLACA, PFJ.NRCGCCPF, "
    "PFJ.DSNOME + [DBO].[GETULTSOLPESQPESSOA](PFJ.CDPFJ, SP.CDSOLPESQ) DSNOME, P.NRCGCCPF, "
    "P.DSNOME + [DBO].[GETULTSOLPESQPESSOA](P.CDPFJ, SP.CDSOLPESQ) DSNOMEPROPVEIC, C.DSNOME DSNOMECLI, "
    "CLI.FLENVIARESULTPESQ, pas.cdpas, pas.dspas, cli.vlQtMinRefPessoais, "
    "ISNULL((SELECT COUNT(CdPesq) qt FROM RefPes (NOLOCK) WHERE CdPesq = (SELECT top 1 CdPesq FROM Pesquisa pe "
    "(NOLOCK) WHERE pe.cdSolPesq = sp.cdsolpesq) AND flClassifRef <> 2), 0) tlRefPessoaisPositivas "
    "FROM SOLICITACAOPESQUISA SP (NOLOCK) INNER JOIN CLIENTE CLI (NOLOCK) ON CLI.CDCLI = SP.CDCLI "
    "INNER JOIN CADASTROPFJ C (NOLOCK) ON C.CDPFJ = CLI.CDCLI INNER JOIN PAS (NOLOCK) ON sp.CdPAS = PAS.CdPAS "
    "LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC "
    "LEFT JOIN CADASTROPFJ P (NOLOCK) ON SP.CDPROPVEIC = P.CDPFJ "
    "LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON PFJ.CDPFJ = SP.CDPFJ "
    "WHERE ((:PFJ = 0 AND SP.CDPFJ IS NULL) OR (:PFJ = 1 AND SP.CDPFJ IS NOT NULL)) "
    "AND NOT (SP.STSOLPESQ IN (6, 7, 8)) "
    "AND dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)) = :FaixaHora "
    "AND ISNULL(sp.fltipopesq, 2) = :TipoPesq "
    " AND ((sp.cdveic is null) OR (v.nrplaca like '[A-Z]%'))  AND ((sp.cdpfj is null) OR (pfj.dsnome like "
    "'[A-Z]%')) AND stsolpesq < 6 "
    "ORDER BY 1, 3 DESC, sp.dhSolPesq, sp.cdSolPesq";

const QString bandBlock(const QString& orderBy, const QString& condition, int column) {
    return "INSERT INTO @tmp_faixaspesquisa SELECT DISTINCT " + orderBy +
           " flOrderBy, ISNULL(sp.fltipopesq, 2) fltipopesq, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
           "ISNULL(sp.fltipopesq, 2)) cdFaixaHora, dbo.GetFaixaHoraPesquisa(sp.cdpas, "
           "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, "
           "2)) dsFaixaHora, " +
           QString::number(column) +
           " cdOrderCol FROM PAS (NOLOCK) INNER JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.CdPAS = PAS.CdPAS "
           "WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) ) AND " +
           condition + " ";
}

QString faixas() {
    const QString orderBy = "CASE WHEN sp.cdPAS = 821 THEN 0 ELSE ISNULL(sp.fltipopesq, 2) END";
    return "DECLARE @tmp_faixaspesquisa TABLE (flOrderBy int, fltipopesq int, cdFaixaHora int, dsFaixaHora "
           "varchar(150), cdOrderCol int) " +
           bandBlock(orderBy, "sp.flTipoPesq = 1", 1) +
           bandBlock(orderBy, "(sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS <> 821", 2) +
           bandBlock(orderBy, "(sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS = 821", 3) +
           bandBlock(orderBy, "sp.flTipoPesq = 3", 4) + bandBlock(orderBy, "sp.flTipoPesq = 4 AND sp.cdPAS <> 821", 5) +
           bandBlock("CASE WHEN sp.cdPAS = 821 THEN 5 ELSE ISNULL(sp.flTipoPesq, 4) END",
                     "sp.flTipoPesq = 4 AND sp.cdPAS = 821", 6) +
           "SELECT flOrderBy, fltipopesq, cdFaixaHora, dsFaixaHora, cdOrderCol FROM @tmp_faixaspesquisa ORDER BY "
           "cdOrderCol, dsFaixaHora DESC";
}

struct Statement {
    QString name;
    QString sql;
    db::Params params;
    bool rows; // the statement must find something in the demo
};

// Every statement text the program sends, with the parameters it binds.
std::vector<Statement> programStatements() {
    return {
        {"qrySolicitacoes pessoas", solicitacoes, {{"PFJ", 1}, {"FaixaHora", 21}, {"TipoPesq", 2}}, false},
        {"qrySolicitacoes veiculos", solicitacoes, {{"PFJ", 0}, {"FaixaHora", 25}, {"TipoPesq", 2}}, false},
        {"qryPAS", faixas(), {}, true},
        {"qryPesquisas",
         "SELECT p.cdPesq, p.cdSolPesq, p.TpPesq, p.cdOpAtual, p.stPesq, p.dhConc, p.tlPontosNeg, p.dtIncl, p.dtAlter, "
         "p.rowguid, p.dsEmailRetorno, op.DsNomeAcesso FROM Pesquisa p ( NOLOCK ) LEFT JOIN Op (NOLOCK) ON op.cdop = "
         "p.CdOpAtual WHERE CdSolPesq = :cdSolPesq ORDER BY tppesq",
         {{"cdSolPesq", QVariant()}},
         false},
        {"qryTarefas",
         "SELECT t.cdTarefa, t.cdPesq, t.dhRequis, t.dhEncer, t.CdOp, t.stTarefa, t.dtIncl, t.dsObsConc, t.dtAlter, "
         "t.rowguid, sp.cdsolpesq, sp.dhsolpesq, p.cdsolpesq, p.tppesq, sp.dhsolpesq, pfj.dsnome AS DsPFJ, pv.DsNome "
         "AS DsPropVeic, v.NrPlaca, sp.cdVeic, sp.CdPropVeic, sp.CdPFJ, sp.cdsolpesq, "
         "dbo.GetFaixaHoraPesquisa(sp.cdpas, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
         "ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, 2)) dsFaixaHora, transp.dsNome dsNomeTransp, "
         "CASE sp.cdPAS WHEN 821 THEN 'EXPIRADOS BRINTEL' ELSE CASE sp.flTipoPesq WHEN 1 THEN 'PESQUISA EXPRESSA' "
         "WHEN 2 THEN 'PESQUISA NORMAL' END END dsTipoPesq FROM Tarefa t (NOLOCK) INNER JOIN Pesquisa p (NOLOCK) ON "
         "p.cdpesq = t.cdpesq INNER JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.cdsolpesq = p.cdsolpesq LEFT JOIN "
         "CadastroPFJ pfj (NOLOCK) ON pfj.cdpfj = sp.cdpfj LEFT JOIN CadastroPFJ pv (NOLOCK) ON sp.cdpropveic = "
         "pv.cdpfj LEFT JOIN Veiculo v (NOLOCK) ON sp.cdveic = v.cdveic LEFT JOIN CadastroPFJ transp (NOLOCK) ON "
         "sp.cdCli = transp.cdpfj WHERE t.CdOp = :cdOp AND t.sttarefa = 0 ORDER BY sp.dhSolPesq",
         {{"cdOp", QVariant()}},
         false},
        {"qryContarTl",
         "SELECT COUNT(*) as QtSolics FROM SolicitacaoPesquisa sp (NOLOCK) WHERE not (sp.stsolpesq in (6, 7, 8))",
         {},
         true},
        {"qryContarParcial",
         "SELECT COUNT(*) as QtSolics FROM SolicitacaoPesquisa sp (NOLOCK) LEFT JOIN veiculo v (NOLOCK) on v.cdveic = "
         "sp.cdveic LEFT JOIN cadastropfj pfj (NOLOCK) on pfj.cdpfj = sp.cdpfj WHERE ((:PFJ = 0 and sp.CdPFJ is null) "
         "or (:PFJ = 1)) and ((:Veic = 0 and sp.CdVeic is null) or (:Veic = 1)) and not (sp.stsolpesq in (6, 7, 8))",
         {{"PFJ", 1}, {"Veic", 1}},
         true},
        {"qryVerifConcRefPes", "SELECT COUNT(*) FROM refpes (NOLOCK) WHERE cdpfj = :cdpfj and flClassifRef is null",
         {{"cdpfj", 1}}, true},
        {"qryVerifPesq", "SELECT cdopatual FROM Pesquisa p (NOLOCK) WHERE CdPesq = :cdPesq", {{"cdPesq", 1}}, false},
        {"QryEmailOp", "SELECT cdop, dsEmail, dsnomeop FROM op (NOLOCK) WHERE cdop = :cdop", {{"cdop", 1}}, false},
        {"qryObsCli",
         "SELECT c.dsObsConclPesq FROM Cliente c (NOLOCK) WHERE EXISTS (SELECT cdCli FROM SolicitacaoPesquisa s "
         "(NOLOCK) WHERE cdSolPesq = :cdSolPesq AND cdPFJ IS NOT NULL AND c.cdCli = s.cdCli)",
         {{"cdSolPesq", 1}},
         false},
        {"qryGrupoPAS",
         "SELECT cdGrupoPAS, dsGrupoPAS, cdOpIncl, cdOpAlter, flSituacao, dtIncl, dtAlter, cdTpGrupo FROM GrupoPAS "
         "(NOLOCK) ORDER BY dsGrupoPAS",
         {},
         true},
        {"qryHabilitaDlgEmail",
         "DECLARE @iCdSolPesq INT = :cdSolPesq IF EXISTS ( SELECT cdSolAnc FROM SolicitacaoPesquisa (NOLOCK) WHERE "
         "cdSolPesq = @iCdSolPesq AND cdSolAnc IS NOT NULL) BEGIN IF EXISTS ( SELECT cdPesq FROM Pesquisa (NOLOCK) "
         "WHERE cdSolPesq = @iCdSolPesq AND TpPesq = 6 ) SELECT 0 Enviar ELSE SELECT 1 Enviar END ELSE SELECT 1 "
         "Enviar",
         {{"cdSolPesq", 1}},
         true},
        {"qryInfoAdOp",
         "SELECT cdopalter, cdop, cdcli, dsnomeop, cdtransp, cdgrupo, dsnomeacesso, dssenha, dtincl, dtalter, "
         "fladministrador, flativo, CdCooperado, dsEmail, CdEmbarcador, cdgrupocli, cdSetor, cdCliDest, "
         "flVisualizaTudoSite, flUsuarioSIL, dssenha1, dssenha2, dssenha3, dssenha4, dtexpsenha, dtAlterSenha, "
         "cdTipoRastreamento, flUsuarioSite, dsFone, flUsuarioIntegracao, nrRamal, flRamalLogin, flIgnoraRegraImpAE, "
         "nrCPF, extensaoFoto, flUsuarioInterno, flUsuarioExterno, foto, cdCargo, flFoto, dsEmailConfirmacao, "
         "flExibeValorAe, dtUltimoAcesso, flCheckListAlter FROM op (NOLOCK) WHERE cdop = :cdop",
         {{"cdop", 1}},
         false},
        {"qryCriarTarefa",
         "INSERT INTO Tarefa ( cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) VALUES (:cdTarefa, "
         ":cdPesq, GETDATE(), :cdOp, 0, GETDATE(), GETDATE())",
         {{"cdTarefa", 999999}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryCancTarefa", "UPDATE Tarefa SET dhEncer = GETDATE(), stTarefa = 3, dsObsConc = :dsObs WHERE cdTarefa = "
                          ":cdTarefa",
         {{"dsObs", "cancelada; 'sem' motivo"}, {"cdTarefa", 999999}}, false},
        {"qryCancTarefaAdmin",
         "INSERT INTO TAREFA ( cdTarefa, cdPesq, dhRequis, dhEncer, cdOp, stTarefa, dtIncl, dtAlter) VALUES "
         "(:cdTarefa, :cdPesq, GETDATE(), GETDATE(), :cdOp, 4, GETDATE(), GETDATE())",
         {{"cdTarefa", 999998}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryConcSolic",
         "UPDATE solicitacaopesquisa SET dhConc = getdate(), stSolPesq = :stSolPesq, cdOpConc = :cdOpConc, dsObsConc "
         "= :dsObs WHERE cdSolPesq = :cdSolPesq",
         {{"stSolPesq", 6}, {"cdOpConc", 1}, {"dsObs", "OK"}, {"cdSolPesq", -1}},
         false},
        {"BuscaID", "EXEC BuscaID @Campo = 'cdtarefa', @inc = 1", {}, true},
        {"ServerNow", "SELECT GETDATE() ", {}, true},
        {"SpidConexao", "Select @@SPID SPID", {}, true},
        {"SituacaoCadastral", "SELECT dbo.F_SITUACAOCADASTRAL(2)", {}, true},
        {"CarregaDireitos",
         "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) where cdop=1)  and "
         "cdapl like '50%' order by cdapl",
         {},
         true},
        {"CarregaTransportadoras",
         "select tc.cdtransp, c.dsnome dsNomeTransp from transpcli tc inner join transp t on tc.cdtransp = t.cdtransp "
         "inner join cadastropfj c on t.cdtransp = c.cdpfj where tc.cdcli = 1 order by c.dsnome ",
         {},
         false},
        {"FaixasPesquisa",
         "select cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa from FaixasPesquisa (NOLOCK)order by "
         "cdfaixa ",
         {},
         true},
    };
}

TEST(DemoStatements, EveryProgramStatementRunsOnTheDemoDatabase) {
    QTemporaryDir folder;
    auto connection = suitedb::abreBanco(folder.filePath("demo.db"));
    suitedb::criaEsquema(*connection);
    suitedb::criaDemo(*connection, QDateTime::currentDateTime());
    for (const Statement& statement : programStatements()) {
        try {
            const db::ResultSet result = connection->run(statement.sql, statement.params);
            if (statement.rows) {
                EXPECT_GT(result.rowCount(), 0) << statement.name.toStdString();
            }
        } catch (const db::DbError& error) {
            ADD_FAILURE() << statement.name.toStdString() << ": " << error.what();
        }
    }
}

} // namespace
