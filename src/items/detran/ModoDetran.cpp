/*
 * Holds the two fixed DETRAN modes and the lookup that picks one, plus the text of the active
 * kinds query. Fields follow ModoDetran's order. The vehicle mode (3) takes keys from the
 * counters, and its history describes an entry with CDTPRESTRVEIC -1 from the current kind table,
 * otherwise from the older vehicle table. The owner mode (4) has no older kind column.
 */
#include "items/detran/ModoDetran.h"

namespace quiral {

namespace {

// An old entry may still carry its kind in the older vehicle-restriction table.
const ModoDetran modoVeiculo{
    3,
    "Licenciamento",
    "HistRestrVeic",
    "CDHISTRESTRVEIC",
    "Tipo de Restricao",
    50,
    18,
    61,
    "SELECT H.CDHISTRESTRVEIC, H.CDPESQ, H.CDVEIC, H.CDTPRESTR, H.CDTPRESTRVEIC, H.DSOBS, H.DTCONSULTA, "
    "H.DTINCL, H.DTALTER, H.CDOP, (SELECT TRV.DSTPRESTRVEIC FROM TIPORESTRVEIC TRV (NOLOCK) WHERE "
    "TRV.CDTPRESTRVEIC = H.CDTPRESTRVEIC) DSTPRESTRVEIC FROM HISTRESTRVEIC H (NOLOCK) WHERE H.CDPESQ = "
    ":CDPESQ",
    "SELECT HRV.DTCONSULTA, OP.DSNOMEOP, ISNULL(TPR.DSTPRESTR, TRV.DSTPRESTRVEIC) DSTPRESTR, HRV.DSOBS "
    "FROM HISTRESTRVEIC HRV (NOLOCK) LEFT JOIN TIPORESTRVEIC TRV (NOLOCK) ON TRV.CDTPRESTRVEIC = "
    "HRV.CDTPRESTRVEIC LEFT JOIN TIPORESTRICAO TPR (NOLOCK) ON (HRV.CDTPRESTRVEIC = -1 AND HRV.CDTPRESTR = "
    "TPR.CDTPRESTR AND TPR.TPPESQ = 3) LEFT JOIN OP (NOLOCK) ON OP.CDOP = HRV.CDOP WHERE HRV.CDPESQ <> "
    ":CDPESQ "
    "AND HRV.CDVEIC = :CDVEIC ORDER BY HRV.DTCONSULTA DESC",
    true};

// The owner history describes kinds only from TipoRestricao rows with TPPESQ 4.
const ModoDetran modoProprietario{
    4,
    "Proprietário",
    "HistRestrVeicProp",
    "cdHistRestrVeicProp",
    "Tipo de Restrição",
    51,
    19,
    60,
    "SELECT cdHistRestrVeicProp, cdVeic, cdPesq, cdtpRestr, dsObs, Cdop, dtConsulta, dtIncl, dtAlter "
    "FROM HistRestrVeicProp (NOLOCK) WHERE CdPesq = :cdPesq",
    "SELECT HRV.DTCONSULTA, OP.DSNOMEOP, TPR.DSTPRESTR, HRV.DSOBS FROM HISTRESTRVEICPROP HRV (NOLOCK) "
    "LEFT JOIN OP (NOLOCK) ON OP.CDOP = HRV.CDOP LEFT JOIN TIPORESTRICAO TPR (NOLOCK) ON (HRV.CDTPRESTR = "
    "TPR.CDTPRESTR) AND (TPR.TPPESQ = 4) WHERE HRV.CDPESQ <> :CDPESQ AND HRV.CDVEIC = :CDVEIC "
    "ORDER BY HRV.DTCONSULTA DESC",
    false};

} // namespace

const ModoDetran& modoDetran(int tpPesq) {
    // Any value other than 3, including unknown ones, gets the owner mode.
    return tpPesq == 3 ? modoVeiculo : modoProprietario;
}

namespace sqldetran {

QString tipos(int tpPesq) {
    // tpPesq is written into the text, and only active kinds are returned, ordered by description.
    return "select cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq from tiporestricao (NOLOCK) where "
           "flSituacao = 1 and TpPesq = " +
           QString::number(tpPesq) + " order by dstprestr";
}

} // namespace sqldetran

} // namespace quiral
