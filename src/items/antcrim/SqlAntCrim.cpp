/*
 * Holds the SQL text of the criminal records window, one function per statement, each returning a
 * fixed string. Callers bind the colon parameters by name through setParam, except replica, whose
 * values are bound in a list. The history lists findings of the same subject (CDPFJ) from other
 * items, newest first. divergencia yields flDivergencia 1 only when a HistPesqCrim row of the item
 * has flFaseNMae 4 and no HistCriminal row of the item has framing 161.
 */
#include "items/antcrim/SqlAntCrim.h"

namespace quiral::sqlantcrim {

QString entradas() {
    return "SELECT CDHISTCRIM, CDPESQ, CDPFJ, CDENQUADLEGAL, DSORGAOINF, DSOBS, CDTPRESTR, DSNOMEVITIMA, "
           "DTCONSULTA, DTINCL, DTALTER, CDOP FROM HISTCRIMINAL (NOLOCK) WHERE CDPESQ = :CDPESQ";
}

// The inner joins drop entries whose framing or operator row is missing. The left joins keep
// entries without a city or a result description.
QString historico() {
    return "SELECT OP.DSNOMEACESSO, HC.DTCONSULTA, HC.DSORGAOINF, EL.SGDISPLEGAL, EL.NRARTIGO, EL.DSCURTA, "
           "C.DSNOMECID, HC.DSNOMEVITIMA, CF.DSDESC AS DSRESULTPROCES, HC.DSOBS "
           "FROM HISTCRIMINAL HC (NOLOCK) "
           "INNER JOIN ENQUADLEGAL EL (NOLOCK) ON EL.CDENQUADLEGAL = HC.CDENQUADLEGAL "
           "INNER JOIN OP (NOLOCK) ON OP.CDOP = HC.CDOP "
           "LEFT JOIN COMBOFIXA CF (NOLOCK) ON CF.CDCODIGO = HC.CDRESULTPROCES AND CF.DSCHAVE = 'SITPROC' "
           "LEFT JOIN CIDADE C (NOLOCK) ON C.CDCID = HC.CDCID "
           "WHERE HC.CDPESQ <> :CDPESQ AND HC.CDPFJ = :CDPFJ ORDER BY HC.DTCONSULTA DESC";
}

QString enquadramentos() {
    return "SELECT cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsLonga, vlPontosNegNConc, "
           "vlPontosNegCondenado, "
           "dsMsgEmailConclusao, dsOrgaoPadrao, CdOp, dtIncl, dtAlter, flSituacao FROM ENQUADLEGAL (NOLOCK) "
           "WHERE FLSITUACAO = 1 ORDER BY DSCURTA";
}

// Both :cdPesq markers take the same item code, and the statement always returns exactly one row.
QString divergencia() {
    return "DECLARE @cdl INT, @hc INT "
           "SELECT @cdl = 0, @hc = 0 "
           "IF EXISTS (SELECT 1 FROM HistPesqCrim (NOLOCK) WHERE cdPesq = :cdPesq AND flFaseNMae = 4) SET "
           "@cdl = 1 "
           "IF EXISTS (SELECT 1 FROM HistCriminal (NOLOCK) WHERE cdPesq = :cdPesq AND cdEnquadLegal = 161) "
           "SET @hc = 1 "
           "SELECT flDivergencia = CASE WHEN @cdl = 1 AND @hc = 0 THEN 1 ELSE 0 END";
}

QString situacaoNomeMae() {
    return " SELECT  FLSITNMAE  FROM    HISTPESQCRIM (NOLOCK) WHERE   CDPESQ = :CDPESQ ";
}

QString orgaoPrimeiroAtivo() {
    return " SELECT DSORGAOPADRAO  FROM    ENQUADLEGAL (NOLOCK)  WHERE   FLSITUACAO = 1 ";
}

QString orgaoPorDescricao() {
    return " SELECT DSORGAOPADRAO  FROM    ENQUADLEGAL (NOLOCK)  WHERE   FLSITUACAO = 1 AND  DSCURTA = "
           ":DSCURTA ";
}

QString nomesMae() {
    return " SELECT  DSNOMEMAE ,  DSNOMEMAECDL  FROM    HISTCONSULTACDL (NOLOCK) WHERE   CDPESQ = :CDPESQ ";
}

// The bound list must follow this order: the saved key, the item, the operator and the earlier
// framing.
QString replica() {
    return "EXEC PESQREPLICAHISTCRIMINAL :chave, :cdPesq, :cdOp, :anterior";
}

} // namespace quiral::sqlantcrim
