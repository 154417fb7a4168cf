/*
 * Builds the SQL text of the request data module as plain strings. Shared fragments (band code,
 * description, order key, target columns and joins) are reused so every statement computes them
 * identically. Filter conditions arrive as raw SQL fragments that begin with their own connective,
 * such as " AND ...". They are appended or spliced directly after a WHERE clause. The queue load
 * is one batch of three statements sharing table variables. The other functions return fixed texts
 * with named parameters for the data module to bind.
 */
#include "SqlPesquisas.h"

#include <QRegularExpression>

namespace quiral::sqlpesquisas {

namespace {

// A null request type is treated as 2 here and in every fragment below, so bands and orders agree.
const QString faixaHora = "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2))";
// Calls faixaHora again inside the description, so each description computes the band code a
// second time.
const QString descricaoFaixa =
    "dbo.GetFaixaHoraPesquisa(sp.cdpas, " + faixaHora + ", ISNULL(sp.fltipopesq, 2))";
// Profile 821 sorts first with 0. Any other request sorts by its type: type 1 gives 1, a null type
// gives 2.
const QString ordemFaixa = "CASE WHEN sp.cdPAS = 821 THEN 0 ELSE ISNULL(sp.fltipopesq, 2) END";
// The block of the band statement that shows a request's band: by type and expired profile.
const QString blocoDaFaixa = "CASE WHEN sp.flTipoPesq = 1 THEN 1 "
                             "WHEN (sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS <> 821 THEN 2 "
                             "WHEN (sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS = 821 THEN 3 "
                             "WHEN sp.flTipoPesq = 3 THEN 4 "
                             "WHEN sp.flTipoPesq = 4 AND sp.cdPAS <> 821 THEN 5 "
                             "WHEN sp.flTipoPesq = 4 AND sp.cdPAS = 821 THEN 6 END";
// The columns after the request's own. With a guard, the values that cost a lookup are only
// looked up where the guard holds.
QString colunasAlvo(const QString& guarda = {}) {
    // With guard "F.flFiltro = 1" a value becomes "CASE WHEN F.flFiltro = 1 THEN value END". This
    // is NULL outside the filter, so the lookup functions only run for rows under it.
    const auto seGuarda = [&guarda](const QString& valor) {
        return guarda.isEmpty() ? valor : "CASE WHEN " + guarda + " THEN " + valor + " END";
    };
    // Each guarded expression keeps the same alias as its bare form, so the loader finds the same
    // column names either way.
    return seGuarda("V.NRPLACA + [DBO].[GETULTSOLPESQVEICULO](V.CDVEIC, SP.CDSOLPESQ)") +
           " NRPLACA, PFJ.NRCGCCPF, " +
           seGuarda("PFJ.DSNOME + [DBO].[GETULTSOLPESQPESSOA](PFJ.CDPFJ, SP.CDSOLPESQ)") +
           " DSNOME, P.NRCGCCPF, " +
           seGuarda("P.DSNOME + [DBO].[GETULTSOLPESQPESSOA](P.CDPFJ, SP.CDSOLPESQ)") +
           " DSNOMEPROPVEIC, C.DSNOME DSNOMECLI, CLI.FLENVIARESULTPESQ, pas.cdpas, pas.dspas, "
           "cli.vlQtMinRefPessoais, " +
           seGuarda(
               "ISNULL((SELECT COUNT(CdPesq) qt FROM RefPes (NOLOCK) WHERE CdPesq = (SELECT top 1 CdPesq "
               "FROM Pesquisa pe (NOLOCK) WHERE pe.cdSolPesq = sp.cdsolpesq) AND flClassifRef <> 2), 0)") +
           " tlRefPessoaisPositivas";
}
// Unguarded: every row pays for all the lookups. It refers to aliases V, P and PFJ, so its
// statement must include juncoesAlvo.
const QString colunasSolicitacao = "SP.*, " + colunasAlvo();
// What the tree keeps of the request itself, the lookups only for requests under the filter.
const QString colunasFila =
    "SP.CdPFJ, SP.cdVeic, SP.cdPropVeic, SP.cdSolPesq, SP.stSolPesq, SP.cdPAS, SP.CdCli, "
    "SP.DhSolPesq, SP.CdOp, " +
    colunasAlvo("F.flFiltro = 1");
// The trailing blank lets the next clause be concatenated directly after it.
const QString juncoesAlvo =
    "LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC LEFT JOIN CADASTROPFJ P "
    "(NOLOCK) ON SP.CDPROPVEIC = P.CDPFJ LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON PFJ.CDPFJ "
    "= SP.CDPFJ ";

// The target joins, when the condition names their tables; they cost three lookups a request.
QString juncoesDaCondicao(const QString& condicao) {
    // Matches "v.", "p." or "pfj." as whole words in any case. " AND V.NRPLACA LIKE 'A%'" brings
    // the joins in. " AND SP.CDCLI = 5" does not, since "SP." has no word boundary before the P.
    static const QRegularExpression nomeiaAlvo("\\b(v|p|pfj)\\.", QRegularExpression::CaseInsensitiveOption);
    return condicao.contains(nomeiaAlvo) ? juncoesAlvo : QString();
}

// One INSERT per block. coluna is stored as cdOrderCol so the final select can sort by block.
// DISTINCT collapses the open requests of a block to one row per band. The trailing blank lets the
// blocks be chained.
QString blocoFaixas(const QString& ordem, const QString& condicao, int coluna) {
    return "INSERT INTO @tmp_faixaspesquisa SELECT DISTINCT " + ordem +
           " flOrderBy, ISNULL(sp.fltipopesq, 2) fltipopesq, " + faixaHora + " cdFaixaHora, " +
           descricaoFaixa + " dsFaixaHora, " + QString::number(coluna) +
           " cdOrderCol FROM PAS (NOLOCK) INNER JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.CdPAS = "
           "PAS.CdPAS WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) ) AND " +
           condicao + " ";
}

} // namespace

// Returns at most 1000 rows. :PFJ 0 keeps requests without a person and 1 keeps those with one.
// :FaixaHora and :TipoPesq pick a single band. "ORDER BY 1, 3 DESC" sorts by flOrderBy and then by
// cdFaixaHora descending. sqlSolicitacoesFiltrado splices a condition in after ":TipoPesq".
QString solicitacoes() {
    return "SELECT  top 1000 " + ordemFaixa + " flOrderBy, ISNULL(sp.fltipopesq, 2) flTipoPesq, " +
           faixaHora + " cdFaixaHora, " + descricaoFaixa + " dsFaixaHora, " + colunasSolicitacao +
           " FROM SOLICITACAOPESQUISA SP (NOLOCK) INNER JOIN CLIENTE CLI (NOLOCK) ON CLI.CDCLI = SP.CDCLI "
           "INNER "
           "JOIN CADASTROPFJ C (NOLOCK) ON C.CDPFJ = CLI.CDCLI INNER JOIN PAS (NOLOCK) ON sp.CdPAS = "
           "PAS.CdPAS " +
           juncoesAlvo +
           "WHERE ((:PFJ = 0 AND SP.CDPFJ IS NULL) OR (:PFJ = 1 AND SP.CDPFJ IS NOT NULL)) AND NOT "
           "(SP.STSOLPESQ "
           "IN (6, 7, 8)) AND " +
           faixaHora +
           " = :FaixaHora AND ISNULL(sp.fltipopesq, 2) = :TipoPesq ORDER BY 1, 3 DESC, sp.dhSolPesq, "
           "sp.cdSolPesq";
}

namespace {

// Every open request's band, computed once, whether the filter's condition holds for it, and the
// block of the band statement (its six blocks by type and expired profile) that would show it.
QString faixasDaFila(const QString& condicao) {
    // "CASE WHEN 1 = 1 " + condition turns the filter into a per-row flag instead of a
    // restriction. " AND SP.CDCLI = 5" becomes "CASE WHEN 1 = 1 AND SP.CDCLI = 5 THEN 1 ELSE 0
    // END", and an empty condition flags every row 1. With LEFT JOIN PAS, a request without a
    // profile is kept, with a NULL block.
    return "DECLARE @faixas TABLE (cdSolPesq int, cdFaixaHora int, flFiltro int, cdPAS int, flTipoPesq int, "
           "cdOrderCol int) "
           "INSERT INTO @faixas SELECT SP.cdSolPesq, " +
           faixaHora + ", CASE WHEN 1 = 1 " + condicao +
           " THEN 1 ELSE 0 END, SP.cdPAS, ISNULL(SP.fltipopesq, 2), " +
           "CASE WHEN PAS.CdPAS IS NOT NULL THEN " + blocoDaFaixa + " END " +
           "FROM SOLICITACAOPESQUISA SP (NOLOCK) LEFT JOIN PAS (NOLOCK) ON PAS.CdPAS = SP.CdPAS " +
           juncoesDaCondicao(condicao) + "WHERE NOT (SP.STSOLPESQ IN (6, 7, 8)) ";
}

// The bands of the band statement, from the bands computed: captioned once per band and profile.
const QString bandasDaFila =
    "DECLARE @bandas TABLE (cdPAS int, flTipoPesq int, cdFaixaHora int, cdOrderCol int, flOrderBy int, "
    "dsFaixaHora varchar(150)) "
    "INSERT INTO @bandas SELECT cdPAS, flTipoPesq, cdFaixaHora, cdOrderCol, "
    "CASE WHEN cdOrderCol = 6 THEN 5 WHEN cdPAS = 821 THEN 0 ELSE flTipoPesq END, "
    "dbo.GetFaixaHoraPesquisa(cdPAS, cdFaixaHora, flTipoPesq) "
    "FROM (SELECT DISTINCT cdPAS, flTipoPesq, cdFaixaHora, cdOrderCol FROM @faixas "
    "WHERE cdOrderCol IS NOT NULL) b ";

// Every open request in a band or under the condition, with its band numbered in the band
// statement's order; only those under the condition carry the columns that cost a lookup.
// flNaFila tells the requests the band statement shows (client, its register and profile found)
// from those it only counts.
const QString linhasDaFila =
    "SELECT BD.nrOrdem, BD.cdOrderCol, BD.flOrderBy flOrderByFaixa, F.flFiltro, " + ordemFaixa +
    " flOrderBy, F.flTipoPesq, F.cdFaixaHora, BD.dsFaixaHora, " + colunasFila +
    ", CASE WHEN CLI.CDCLI IS NULL OR C.CDPFJ IS NULL OR PAS.CDPAS IS NULL THEN 0 ELSE 1 END flNaFila "
    "FROM @faixas F INNER JOIN SOLICITACAOPESQUISA SP (NOLOCK) ON SP.cdSolPesq = F.cdSolPesq "
    "LEFT JOIN (SELECT cdPAS, flTipoPesq, cdFaixaHora, cdOrderCol, flOrderBy, dsFaixaHora, "
    "ROW_NUMBER() OVER (ORDER BY cdOrderCol, dsFaixaHora DESC) nrOrdem FROM @bandas) BD "
    "ON BD.cdPAS = F.cdPAS AND BD.flTipoPesq = F.flTipoPesq "
    "AND (BD.cdFaixaHora = F.cdFaixaHora OR (BD.cdFaixaHora IS NULL AND F.cdFaixaHora IS NULL)) "
    "LEFT JOIN CLIENTE CLI (NOLOCK) ON CLI.CDCLI = SP.CDCLI "
    "LEFT JOIN CADASTROPFJ C (NOLOCK) ON C.CDPFJ = CLI.CDCLI "
    "LEFT JOIN PAS (NOLOCK) ON sp.CdPAS = PAS.CdPAS " +
    juncoesAlvo + "WHERE F.flFiltro = 1 OR BD.nrOrdem IS NOT NULL";

} // namespace

// The whole queue in one batch; the loader puts the rows in queue order.
QString solicitacoesFila(const QString& condicao) {
    // The three parts must run in this order in one batch, since each reads the table variables
    // declared before it. @faixas holds per-request bands and flags. @bandas gets one caption per
    // band and block. The rows are then numbered with ROW_NUMBER over cdOrderCol and dsFaixaHora
    // DESC, the same order faixas() returns. A row is kept when it is under the filter or falls in
    // a numbered band. The band match also treats two NULL band codes as equal.
    return faixasDaFila(condicao) + bandasDaFila + linhasDaFila;
}

// The condition follows the status test directly, with only the joins it names. It therefore
// selects the items of every open request under it, whatever its band. The operator's access name
// is NULL when the item has no current operator.
QString pesquisasFila(const QString& condicao) {
    return "SELECT p.cdSolPesq, p.cdPesq, p.TpPesq, p.cdOpAtual, p.stPesq, op.DsNomeAcesso FROM Pesquisa p "
           "(NOLOCK) LEFT JOIN Op (NOLOCK) ON op.cdop = p.CdOpAtual WHERE p.CdSolPesq IN (SELECT "
           "SP.CDSOLPESQ "
           "FROM SOLICITACAOPESQUISA SP (NOLOCK) " +
           juncoesDaCondicao(condicao) + "WHERE NOT (SP.STSOLPESQ IN (6, 7, 8)) " + condicao + ")";
}

// Six blocks in the order of blocoDaFaixa, whose numbers must match. The sixth block only holds
// profile 821 rows, so its order expression always yields 5. This is the same value bandasDaFila
// gives cdOrderCol 6.
QString faixas() {
    return "DECLARE @tmp_faixaspesquisa TABLE (flOrderBy int, fltipopesq int, cdFaixaHora int, "
           "dsFaixaHora varchar(150), cdOrderCol int) " +
           blocoFaixas(ordemFaixa, "sp.flTipoPesq = 1", 1) +
           blocoFaixas(ordemFaixa, "(sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS <> 821", 2) +
           blocoFaixas(ordemFaixa, "(sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS = 821", 3) +
           blocoFaixas(ordemFaixa, "sp.flTipoPesq = 3", 4) +
           blocoFaixas(ordemFaixa, "sp.flTipoPesq = 4 AND sp.cdPAS <> 821", 5) +
           blocoFaixas("CASE WHEN sp.cdPAS = 821 THEN 5 ELSE ISNULL(sp.flTipoPesq, 4) END",
                       "sp.flTipoPesq = 4 AND sp.cdPAS = 821", 6) +
           "SELECT flOrderBy, fltipopesq, cdFaixaHora, dsFaixaHora, cdOrderCol FROM @tmp_faixaspesquisa "
           "ORDER BY cdOrderCol, dsFaixaHora DESC";
}

// Every item of one request, ordered by item type, with its current operator's access name when
// there is one.
QString pesquisas() {
    return "SELECT p.cdPesq, p.cdSolPesq, p.TpPesq, p.cdOpAtual, p.stPesq, p.dhConc, p.tlPontosNeg, "
           "p.dtIncl, p.dtAlter, p.rowguid, p.dsEmailRetorno, op.DsNomeAcesso FROM Pesquisa p ( NOLOCK ) "
           "LEFT JOIN Op (NOLOCK) ON op.cdop = p.CdOpAtual WHERE CdSolPesq = :cdSolPesq ORDER BY tppesq";
}

// Only open tasks (stTarefa 0) of one operator, oldest request first. The type label covers types
// 1 and 2, is NULL for other types, and profile 821 gets its own fixed label.
QString tarefas() {
    return "SELECT t.cdTarefa, t.cdPesq, t.dhRequis, t.dhEncer, t.CdOp, t.stTarefa, t.dtIncl, "
           "t.dsObsConc, t.dtAlter, t.rowguid, sp.cdsolpesq, sp.dhsolpesq, p.cdsolpesq, p.tppesq, "
           "sp.dhsolpesq, pfj.dsnome AS DsPFJ, pv.DsNome AS DsPropVeic, v.NrPlaca, sp.cdVeic, "
           "sp.CdPropVeic, sp.CdPFJ, sp.cdsolpesq, " +
           descricaoFaixa +
           " dsFaixaHora, transp.dsNome dsNomeTransp, CASE sp.cdPAS WHEN 821 THEN 'EXPIRADOS BRINTEL' "
           "ELSE CASE sp.flTipoPesq WHEN 1 THEN 'PESQUISA EXPRESSA' WHEN 2 THEN 'PESQUISA NORMAL' END END "
           "dsTipoPesq FROM Tarefa t (NOLOCK) INNER JOIN Pesquisa p (NOLOCK) ON p.cdpesq = t.cdpesq INNER "
           "JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.cdsolpesq = p.cdsolpesq LEFT JOIN CadastroPFJ pfj "
           "(NOLOCK) ON pfj.cdpfj = sp.cdpfj LEFT JOIN CadastroPFJ pv (NOLOCK) ON sp.cdpropveic = "
           "pv.cdpfj LEFT JOIN Veiculo v (NOLOCK) ON sp.cdveic = v.cdveic LEFT JOIN CadastroPFJ transp "
           "(NOLOCK) ON sp.cdCli = transp.cdpfj WHERE t.CdOp = :cdOp AND t.sttarefa = 0 ORDER BY "
           "sp.dhSolPesq";
}

// Counts every open request with no filter. Statuses 6, 7 and 8 are the ones left out everywhere
// in this module.
QString contarTl() {
    return "SELECT COUNT(*) as QtSolics FROM SolicitacaoPesquisa sp (NOLOCK) WHERE not (sp.stsolpesq in "
           "(6, 7, 8))";
}

// :PFJ 0 keeps only requests without a person, and 1 keeps all of them; :Veic works the same for
// vehicles. The joins give a condition appended at the end the v and pfj tables to refer to.
QString contarParcial() {
    return "SELECT COUNT(*) as QtSolics FROM SolicitacaoPesquisa sp (NOLOCK) LEFT JOIN veiculo v (NOLOCK) "
           "on v.cdveic = sp.cdveic LEFT JOIN cadastropfj pfj (NOLOCK) on pfj.cdpfj = sp.cdpfj WHERE "
           "((:PFJ = 0 and sp.CdPFJ is null) or (:PFJ = 1)) and ((:Veic = 0 and sp.CdVeic is null) or "
           "(:Veic = 1)) and not (sp.stsolpesq in (6, 7, 8))";
}

// The conclusion time comes from the server's clock, not the client's.
QString concSolic() {
    return "UPDATE solicitacaopesquisa SET dhConc = getdate(), stSolPesq = :stSolPesq, cdOpConc = "
           ":cdOpConc, dsObsConc = :dsObs WHERE cdSolPesq = :cdSolPesq";
}

// Counts a person's references that have not yet been classified.
QString verifConcRefPes() {
    return "SELECT COUNT(*) FROM refpes (NOLOCK) WHERE cdpfj = :cdpfj and flClassifRef is null";
}

QString infoAdOp() {
    return "SELECT cdopalter, cdop, cdcli, dsnomeop, cdtransp, cdgrupo, dsnomeacesso, dssenha, dtincl, "
           "dtalter, fladministrador, flativo, CdCooperado, dsEmail, CdEmbarcador, cdgrupocli, cdSetor, "
           "cdCliDest, flVisualizaTudoSite, flUsuarioSIL, dssenha1, dssenha2, dssenha3, dssenha4, "
           "dtexpsenha, dtAlterSenha, cdTipoRastreamento, flUsuarioSite, dsFone, flUsuarioIntegracao, "
           "nrRamal, flRamalLogin, flIgnoraRegraImpAE, nrCPF, extensaoFoto, flUsuarioInterno, "
           "flUsuarioExterno, foto, cdCargo, flFoto, dsEmailConfirmacao, flExibeValorAe, dtUltimoAcesso, "
           "flCheckListAlter FROM op (NOLOCK) WHERE cdop = :cdop";
}

// Gives NULL when the item has no current operator and no row when the item does not exist.
QString verifPesq() {
    return "SELECT cdopatual FROM Pesquisa p (NOLOCK) WHERE CdPesq = :cdPesq";
}

QString emailOp() {
    return "SELECT cdop, dsEmail, dsnomeop FROM op (NOLOCK) WHERE cdop = :cdop";
}

// Returns a row only when the request exists, has a person and its client exists. Otherwise the
// result is empty.
QString obsCli() {
    return "SELECT c.dsObsConclPesq FROM Cliente c (NOLOCK) WHERE EXISTS (SELECT cdCli FROM "
           "SolicitacaoPesquisa s (NOLOCK) WHERE cdSolPesq = :cdSolPesq AND cdPFJ IS NOT NULL AND c.cdCli "
           "= s.cdCli)";
}

QString grupoPAS() {
    return "SELECT cdGrupoPAS, dsGrupoPAS, cdOpIncl, cdOpAlter, flSituacao, dtIncl, dtAlter, cdTpGrupo "
           "FROM GrupoPAS (NOLOCK) ORDER BY dsGrupoPAS";
}

// A new task starts open (status 0), with every time taken from the server.
QString criarTarefa() {
    return "INSERT INTO Tarefa ( cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) VALUES "
           "(:cdTarefa, :cdPesq, GETDATE(), :cdOp, 0, GETDATE(), GETDATE())";
}

// Closes the task with status 3 and the given note.
QString cancTarefa() {
    return "UPDATE Tarefa SET dhEncer = GETDATE(), stTarefa = 3, dsObsConc = :dsObs WHERE cdTarefa = "
           ":cdTarefa";
}

// Inserts a new task that is already closed, with status 4, rather than updating an existing one.
QString cancTarefaAdmin() {
    return "INSERT INTO TAREFA ( cdTarefa, cdPesq, dhRequis, dhEncer, cdOp, stTarefa, dtIncl, dtAlter) "
           "VALUES (:cdTarefa, :cdPesq, GETDATE(), GETDATE(), :cdOp, 4, GETDATE(), GETDATE())";
}

// Always returns exactly one row. Enviar is 0 only when the request has a cdSolAnc and an item of
// type 6, and 1 in every other case.
QString habilitaDlgEmail() {
    return "DECLARE @iCdSolPesq INT = :cdSolPesq IF EXISTS ( SELECT cdSolAnc FROM SolicitacaoPesquisa "
           "(NOLOCK) WHERE cdSolPesq = @iCdSolPesq AND cdSolAnc IS NOT NULL) BEGIN IF EXISTS ( SELECT "
           "cdPesq FROM Pesquisa (NOLOCK) WHERE cdSolPesq = @iCdSolPesq AND TpPesq = 6 ) SELECT 0 Enviar "
           "ELSE SELECT 1 Enviar END ELSE SELECT 1 Enviar";
}

} // namespace quiral::sqlpesquisas

namespace quiral {

// Uses the first "ORDER BY" in any case. " AND X" placed into "... = :TipoPesq ORDER BY 1" gives
// "... = :TipoPesq  AND X ORDER BY 1". Text without ORDER BY just gets the condition at its end.
QString sqlSolicitacoesFiltrado(const QString& textoInicial, const QString& condicao) {
    const qsizetype ordem = textoInicial.indexOf("ORDER BY", 0, Qt::CaseInsensitive);
    if (ordem < 0)
        return textoInicial + " " + condicao;
    return textoInicial.left(ordem) + " " + condicao + textoInicial.mid(ordem);
}

// The count statement has no ORDER BY, so the condition always goes last.
QString sqlContarParcialFiltrado(const QString& textoInicial, const QString& condicao) {
    return textoInicial + " " + condicao;
}

} // namespace quiral
