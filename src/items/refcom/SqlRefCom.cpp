/*
 * Builds the SQL text that the commercial references window sends: the item's entries, the
 * subject's entries in other items, earlier and current restriction documents, the restriction
 * kinds, the former kind's description, and the replication call. Codes given as int are written
 * into the text with QString::number. Names after a colon (:CDHISTCOMERC, :chave and the others)
 * are left for the caller to bind.
 */
#include "items/refcom/SqlRefCom.h"

namespace quiral::sqlrefcom {

// The entries of one item, oldest consultation first. cdTpRestrComerc comes along so that entries
// stored with the former kind can still be described.
QString entradas(int cdPesq) {
    return "SELECT cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs, dtConsulta, "
           "dtIncl, "
           "dtAlter, CdOp FROM HistComercial (NOLOCK) WHERE CdPesq = " +
           QString::number(cdPesq) + " ORDER BY dtConsulta";
}

QString historico(int cdPesq, int cdPfj) {
    // Selects entries of the same subject (CDPFJ equal) from other items (CDPESQ differs), newest
    // first. The TIPORESTRICAO name joins only where CDTPRESTRCOMERC is -1. The INNER JOIN on OP
    // leaves out an entry whose operator code has no row in OP.
    return "SELECT OP.DSNOMEACESSO, HC.DTCONSULTA, TPR.DSTPRESTR, TRC.DSTPRESTRCOMERC, HC.DSORGAOINF, "
           "HC.DSOBS, "
           "HC.CDHISTCOMERC, HC.CDTPRESTR, HC.CDTPRESTRCOMERC FROM HISTCOMERCIAL HC (NOLOCK) "
           "LEFT JOIN TIPORESTRCOM TRC (NOLOCK) ON TRC.CDTPRESTRCOMERC = HC.CDTPRESTRCOMERC "
           "LEFT JOIN TIPORESTRICAO TPR (NOLOCK) ON HC.CDTPRESTR = TPR.CDTPRESTR AND HC.CDTPRESTRCOMERC = -1 "
           "INNER JOIN OP (NOLOCK) ON OP.CDOP = HC.CDOP WHERE HC.CDPESQ <> " +
           QString::number(cdPesq) + " AND HC.CDPFJ = " + QString::number(cdPfj) +
           " ORDER BY HC.DTCONSULTA DESC";
}

QString documentosAnteriores(int cdPfj) {
    return "SELECT DR.TPDOC, DR.NRDOC, DR.VLDOC, DR.DTBAIXA, OP.DSNOMEACESSO, DR.CDHISTCOMERC "
           "FROM DOCSRESTRICAO DR (NOLOCK) LEFT JOIN OP (NOLOCK) ON OP.CDOP = DR.CDOP WHERE DR.CDPFJ = " +
           QString::number(cdPfj) + " AND DR.CDHISTCOMERC = :CDHISTCOMERC";
}

// Documents come in descending TPDOC order, so they are grouped by type.
QString documentos() {
    return "SELECT CDDOCSRESTRICAO, TPDOC, NRDOC, VLDOC, QTDCHQS, DTREGOCORRENCIA, DTULTOCORRENCIA, "
           "NRBANCONOME, "
           "NRAGENCIA, DSALINEAMOTIVO, DSCIDADEOCORRENCIA, DSOBS, CDHISTCOMERC, CDPFJ, FLSITUACAO, DTINCL, "
           "DTALTER, "
           "CDOP FROM DOCSRESTRICAO (NOLOCK) WHERE CDHISTCOMERC = :CDHISTCOMERC ORDER BY TPDOC DESC";
}

// Lists only kinds with flSituacao = 1 and TpPesq = 1, alphabetically, each with its
// dsOrgaoPadrao.
QString tipos() {
    return "select cdtprestr, dsTpRestr, dsOrgaoPadrao from TipoRestricao (NOLOCK) where flSituacao = 1 and "
           "TpPesq = 1 order by dsTpRestr";
}

QString tipoAntigo(int cdTpRestrComerc) {
    return "SELECT DSTPRESTRCOMERC FROM TIPORESTRCOM (NOLOCK) WHERE CDTPRESTRCOMERC =" +
           QString::number(cdTpRestrComerc);
}

// The constructor of TfrmCadRefComNew passes its four values in this same order: key, item,
// operator, previous value.
QString replica() {
    return "EXEC PESQREPLICAHISTCOMERCIAL :chave, :cdPesq, :cdOp, :anterior";
}

} // namespace quiral::sqlrefcom
