/*
 * Builds the SQL text for the federal tax registry window. It covers the reads of a person's
 * checks and of earlier checks, the classification list, and the writes for a new check, the
 * person's name, the item's points and a registration resend. Statements without arguments use
 * named parameters that the caller binds, while those taking ints put the numbers into the text.
 * Both reads share the situation label expression, so they show the same wording for flSitRF.
 */
#include "items/recfed/SqlRecFed.h"

namespace quiral::sqlrecfed {

namespace {

// A null flSitRF counts as 0, so a person never checked reads as not consulted. A code outside 0
// to 6 matches no WHEN and gives a null label. The column is aliased DSflSitRF, the name the
// window's situation box is bound to.
QString textoSituacaoRf() {
    return "CASE ISNULL(A.flSitRF, 0) WHEN 0 THEN N'NÃO CONSULTADO' WHEN 1 THEN 'REGULAR' WHEN 2 THEN "
           "'INATIVO' "
           "WHEN 3 THEN N'INVÁLIDO' WHEN 4 THEN N'DIVERGÊNCIA DE NOME' WHEN 5 THEN N'EXEDIDO O NÚMERO DE "
           "TENTATIVAS' WHEN 6 THEN 'SEM RETORNO DA RECEITA' END DSflSitRF";
}

} // namespace

// Returns the person's checks newest first, capped at 500 rows. The window edits only the first
// row, which is the newest. The inner join drops checks whose person has no CadastroPFJ row.
QString consultas() {
    return "SELECT TOP 500 A.cdHistConsultaRF, A.cdPesq, A.cdOp, A.dtConsulta, A.cdPFJ, A.cdTpRestr, "
           "A.dsNome, "
           "A.dsNomeRF, A.flSitRF, A.vlQtdeTentativa, A.dsObs, A.dtIncl, A.dtAlter, "
           "dbo.f_formatarCPF(B.nrCGCCPF) "
           "nrCGCCPF, " +
           textoSituacaoRf() +
           " FROM HistConsultaCPFRecFed A (NOLOCK) INNER JOIN CadastroPFJ B (NOLOCK) ON A.cdPFJ = B.cdPFJ "
           "WHERE "
           "A.cdPFJ = :cdPropPFJ ORDER BY A.cdHistConsultaRF DESC";
}

// Returns checks of the same person made for other items (cdPesq differs), with the operator's
// name and the classification text. Because of the inner joins, a check without a matching
// operator or classification is left out.
QString historico() {
    return "SELECT OP.dsNomeOp, A.dtConsulta, " + textoSituacaoRf() +
           ", C.dsTpRestr, A.dsObs FROM HistConsultaCPFRecFed A (NOLOCK) INNER JOIN OP (NOLOCK) ON OP.cdOp = "
           "A.cdOp "
           "INNER JOIN TipoRestricao C (NOLOCK) ON C.cdTpRestr = A.cdTpRestr WHERE A.cdPFJ = :cdPropPFJ AND "
           "A.cdPesq <> :cdPesq ORDER BY A.cdHistConsultaRF DESC";
}

QString classificacoes() {
    return "SELECT CDTPRESTR, DSTPRESTR FROM DBO.TIPORESTRICAO (NOLOCK) WHERE TPPESQ = 6";
}

QString atualizaNome(int cdPfj) {
    return "UPDATE CadastroPFJ SET dsNome = :dsNome WHERE cdpfj = " + QString::number(cdPfj);
}

QString insereConsulta() {
    return " INSERT INTO HistConsultaCPFRecFed ( cdPesq ,  cdOp ,  dtConsulta ,  cdPFJ ,  cdTpRestr ,  "
           "dsNome ,  "
           "dsNomeRF ,  flSitRF ,  dtIncl ,  dtAlter ,  vlQtdeTentativa ,  dsObs )  VALUES ( :cdPesq, :cdOp, "
           ":dtConsulta, :cdPFJ, :cdTpRestr, :dsNome, :dsNomeRF, :flSitRF, :dtIncl, :dtAlter, 0, :dsObs)";
}

QString atualizaPontos(int cdTpRestr, int cdPesq) {
    return "UPDATE Pesquisa SET TlPontosNeg = (SELECT ISNULL(nrPontos,0) FROM TipoRestricao (NOLOCK) WHERE "
           "cdTpRestr = " +
           QString::number(cdTpRestr) + ") WHERE cdPesq = " + QString::number(cdPesq);
}

QString solicitacaoDoItem(int cdPesq) {
    return " SELECT cdSolPesq FROM PESQUISA (NOLOCK) WHERE cdPesq = " + QString::number(cdPesq);
}

// Yields a row only while the request has a resend with flReenvio 0. The window takes an empty
// result as leave to queue a new one.
QString reenvioPendente(int cdSolPesq) {
    return " SELECT cdSolPesq FROM ReenvioCadastro (NOLOCK) WHERE cdSolPesq = " + QString::number(cdSolPesq) +
           " AND flReenvio = 0 ";
}

// The row is queued with flReenvio '0', and dtIncl comes from the database's GETDATE, not from the
// window's clock.
QString insereReenvio(int cdSolPesq, int cdOp) {
    return "INSERT INTO ReenvioCadastro (cdSolPesq,  dtIncl,  cdOpIncl,  flReenvio,  stTpPesq ) VALUES (" +
           QString::number(cdSolPesq) + ", " + " GETDATE()" + ", " + QString::number(cdOp) + ", " + "'0'" +
           ", " + "'6'" + ")";
}

} // namespace quiral::sqlrecfed
