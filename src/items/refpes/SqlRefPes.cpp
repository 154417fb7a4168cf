/*
 * Builds the SQL text of the personal references window. Most statements leave a named parameter
 * (:CdPFJ, :cdpfj, :CDPFJ) for the caller to bind. maiorNumeroHistorico and apagaVinculo write
 * their integer codes straight into the text.
 */
#include "items/refpes/SqlRefPes.h"

namespace quiral::sqlrefpes {

// Selects every reference of one person, in no stated order.
QString referencias() {
    return "SELECT CdPFJ, cdRefPes, dsNome, cdTipoRelac, dsRua, nrRua, nrCEP, dsComplRua, dsBairro, CdCid, "
           "nrDDD1, "
           "nrDDD2, nrFone1, nrFone2, dsObs, flClassifRef, dtVerificacao, CdPesq, CdOp, dtIncl, dtAlter, "
           "rowguid "
           "FROM RefPes (NOLOCK) WHERE CdPFJ = :CdPFJ";
}

// Gives the highest reference number still in RefPes. MAX gives NULL when the person has no
// reference.
QString maiorNumero() {
    return "SELECT Max(cdRefPes) FROM RefPes (NOLOCK) WHERE cdpfj = :cdpfj";
}

// Reads the same maximum from the change log, so that a number once used is still seen after its
// reference is deleted.
QString maiorNumeroHistorico(int cdPfj) {
    return " SELECT MAX(CDREFPES) FROM HISTREFPES (NOLOCK) WHERE CDPFJ =" + QString::number(cdPfj);
}

// Returns the log newest first. Cities, relationship types, operator and persons come through LEFT
// JOINs, so a missing code leaves its name NULL instead of dropping the row. The aliases match the
// colunas table of ModeloHistoricoRefPes.
QString historico() {
    return "SELECT OP.DSNOMEOP AS OPERADOR, HRP.DSTIPOOPERACAO, HRP.DTOPERACAO, HRP.DSNOME, HRP.DSNOMEANT, "
           "HRP.DSRUA, HRP.DSRUAANT, HRP.NRRUA, HRP.NRRUAANT, HRP.NRCEP, HRP.NRCEPANT, HRP.DSCOMPLRUA, "
           "HRP.DSCOMPLRUAANT, HRP.DSOBS, HRP.DSOBSANT, HRP.NRFONE1, HRP.NRFONE1ANT, HRP.DTVERIFICACAO, "
           "HRP.DTVERIFICACAOANT, HRP.NRFONE2, HRP.NRFONE2ANT, HRP.DSBAIRRO, HRP.DSBAIRROANT, "
           "HRP.FLCLASSIFREF, "
           "HRP.FLCLASSIFREFANT, HRP.CDPESQ, HRP.CDPESQANT, CID.DSNOMECID AS CIDADE, CIDANT.DSNOMECID AS "
           "CIDADEANT, TR.DSTIPORELAC AS TIPORELAC, TRANT.DSTIPORELAC AS TIPORELACANT, PFJ.DSNOME AS PESSOA, "
           "PFJANT.DSNOME AS PESSOAANT FROM HISTREFPES HRP (NOLOCK) LEFT JOIN CIDADE CID (NOLOCK) ON "
           "CID.CDCID = "
           "HRP.CDCID LEFT JOIN CIDADE CIDANT (NOLOCK) ON CIDANT.CDCID = HRP.CDCIDANT LEFT JOIN "
           "TIPORELACIONAMENTO TR (NOLOCK) ON TR.CDTIPORELAC = HRP.CDTIPORELAC LEFT JOIN TIPORELACIONAMENTO "
           "TRANT "
           "(NOLOCK) ON TRANT.CDTIPORELAC = HRP.CDTIPORELACANT LEFT JOIN OP (NOLOCK) ON OP.CDOP = "
           "HRP.CDOPOPERACAO LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON PFJ.CDPFJ = HRP.CDPFJ LEFT JOIN "
           "CADASTROPFJ "
           "PFJANT (NOLOCK) ON PFJANT.CDPFJ = HRP.CDPFJANT WHERE HRP.CDPFJ = :CDPFJ ORDER BY HRP.DTOPERACAO "
           "DESC";
}

QString relacionamentos() {
    return "SELECT CDTIPORELAC, DSTIPORELAC FROM TIPORELACIONAMENTO (NOLOCK) ORDER BY dstiporelac";
}

QString cidades() {
    return "SELECT CDCID, CDUF, DSNOMECID, NRDDD, FLCAPINT, VLLAT, VLLONG FROM CIDADE (NOLOCK) ORDER BY "
           "dsnomecid";
}

// Touches only pesqrefpes, never RefPes. For example, arg(12).arg(3).arg(40) gives CDPFJ = 12,
// CDREFPES = 3 and CDPESQ = 40.
QString apagaVinculo(int cdPfj, int cdRefPes, int cdPesq) {
    return QString(
               " DELETE FROM pesqrefpes  WHERE       CDPFJ = %1      and CDREFPES = %2      and CDPESQ = %3")
        .arg(cdPfj)
        .arg(cdRefPes)
        .arg(cdPesq);
}

} // namespace quiral::sqlrefpes
