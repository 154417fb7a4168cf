#include "ApoioProcedimentos.h"
#include "ArgumentosSessao.h"
#include "ProcedimentosPesquisa.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

// The columns of the window's own statement, so either source fills the same fields. A reference
// belongs to the item that registered it and to every item that checked it again (pesqrefpes).
// Unlike the window's statement, references without a city or relationship are not left out.
const char* const historico = R"(
SELECT RP.CDPFJ, RP.CDREFPES, RP.DSNOME, RP.CDOP, RP.DSRUA, RP.CDTIPORELAC, RP.NRRUA, RP.NRCEP,
  RP.DSCOMPLRUA, RP.DSOBS, RP.CDCID, RP.NRDDD1, RP.NRFONE1, RP.NRDDD2, RP.NRFONE2, RP.DTVERIFICACAO,
  RP.DSBAIRRO, RP.FLCLASSIFREF, RP.DTINCL, RP.DTALTER, RP.CDPESQ, RP.ROWGUID, PQ.CDPESQ, PQ.CDSOLPESQ,
  PQ.TPPESQ, PQ.CDOPATUAL, PQ.STPESQ, PQ.DHCONC, PQ.TLPONTOSNEG, CPFJ.NRCGCCPF, CIDADE.DSNOMECID,
  CIDADE.NRDDD, ESTADO.DSSIGLAUF, CPFJ.DSNOME AS MOTORISTA, TR.DSTIPORELAC, '' AS DSNOMEANT,
  RP.CDOP AS CDOPOPERACAO
FROM PESQUISA PQ
  INNER JOIN REFPES RP ON RP.CDPESQ = PQ.CDPESQ
    OR EXISTS (SELECT 1 FROM PESQREFPES L
               WHERE L.CDPFJ = RP.CDPFJ AND L.CDREFPES = RP.CDREFPES AND L.CDPESQ = PQ.CDPESQ)
  INNER JOIN CADASTROPFJ CPFJ ON CPFJ.CDPFJ = RP.CDPFJ
  LEFT JOIN TIPORELACIONAMENTO TR ON TR.CDTIPORELAC = RP.CDTIPORELAC
  LEFT JOIN CIDADE ON CIDADE.CDCID = RP.CDCID
  LEFT JOIN ESTADO ON ESTADO.CDUF = CIDADE.CDUF
WHERE PQ.TPPESQ = 0
  AND (:cdSolPesq IS NULL OR PQ.CDSOLPESQ = :cdSolPesq)
  AND (:cdPFJ IS NULL OR RP.CDPFJ = :cdPFJ)
  AND (:cdSolPesq IS NOT NULL OR :cdPFJ IS NOT NULL)
ORDER BY PQ.CDSOLPESQ DESC, RP.CDREFPES, RP.DTVERIFICACAO DESC)";

} // namespace

// Without a request, the whole history of the person; without a person, the references of the
// request's items; without either, nothing.
db::ResultSet historicoReferenciasPessoais(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const sessao::Argumentos argumentos(chamada, {{"cdSolPesq", true}, {"cdPFJ", true}});
    return engine.run(historico, {{"cdSolPesq", comoValor(argumentos.inteiro("cdSolPesq"))},
                                  {"cdPFJ", comoValor(argumentos.inteiro("cdPFJ"))}});
}

} // namespace quiral::suitedb
