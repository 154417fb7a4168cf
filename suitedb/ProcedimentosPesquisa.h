#pragma once

#include "db/ResultSet.h"

namespace quiral::db::tsql {
class Engine;
struct ProcedureCall;
} // namespace quiral::db::tsql

namespace quiral::suitedb {

// ConcluirPesquisa (cdPesq, dsObs): concludes a research item and closes its open task.
db::ResultSet concluiPesquisa(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);

// ReabSolPesqCMot: a new request, linked to a concluded one, with the chosen item kinds.
db::ResultSet reabreSolicitacao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);

// PESQREPLICAHISTCOMERCIAL and PESQREPLICAHISTCRIMINAL (entry, item, operator, previous kind):
// copy a saved finding to the open items of the same subject and recount the points.
db::ResultSet replicaHistoricoComercial(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);
db::ResultSet replicaHistoricoCriminal(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);

// SPHISTORICOREFPES (request, person): the personal references of the person's research items.
db::ResultSet historicoReferenciasPessoais(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);

// spApagaSolPesq (request): removes a request with its items, tasks and findings.
db::ResultSet apagaSolicitacao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada);

} // namespace quiral::suitedb
