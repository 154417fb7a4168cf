/*
 * Adds the research procedures declared in ProcedimentosPesquisa.h to the catalogue, under the
 * names the suite's programs call them by.
 */
#include "ProcedimentosPesquisa.h"

#include "Registro.h"
#include "db/tsql/Catalogue.h"

namespace quiral::suitedb {

void registraProcedimentosPesquisa(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("ConcluirPesquisa", concluiPesquisa);
    catalogo.addProcedure("ReabSolPesqCMot", reabreSolicitacao);
    // Commercial and criminal findings are replicated by separate handlers, each registered under
    // its own name.
    catalogo.addProcedure("PESQREPLICAHISTCOMERCIAL", replicaHistoricoComercial);
    catalogo.addProcedure("PESQREPLICAHISTCRIMINAL", replicaHistoricoCriminal);
    catalogo.addProcedure("SPHISTORICOREFPES", historicoReferenciasPessoais);
    catalogo.addProcedure("spApagaSolPesq", apagaSolicitacao);
}

} // namespace quiral::suitedb
