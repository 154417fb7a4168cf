/*
 * Writes rows of the database's integration log through a stored procedure and looks up an
 * executable's tracking company; neither function catches errors, so both reach the caller.
 */
#include "LogIntegracao.h"

#include "db/Query.h"
#include "platform/ProgramLocation.h"

namespace quiral {

void GravaLogIntegracao(db::Connection& geral, const ProgramLocation& local, int empresa, const QString& rotina,
                        const QString& regra, const QString& excecao, const QString& acao,
                        const QString& processo) {
    // With no process named and company 0, the company is looked up for the running executable
    // first; a given company or a named process skips that extra call.
    if (processo.trimmed().isEmpty() && empresa == 0)
        empresa = CodigoEmpresaRastreamento(geral, local, "");
    db::Query query(geral);
    query.setText(" EXEC INTEGRASPINSERELOGINTEGRACAO :PCDEMPRASTREA, :PDSROTINA, :PDSREGRA, :PDSEXCECAO, "
                  ":PDSACAO, :PDSPROCESSO ");
    query.setParam("PCDEMPRASTREA", empresa);
    query.setParam("PDSROTINA", rotina);
    query.setParam("PDSREGRA", regra);
    query.setParam("PDSEXCECAO", excecao);
    query.setParam("PDSACAO", acao);
    query.setParam("PDSPROCESSO", processo);
    query.exec();
}

int CodigoEmpresaRastreamento(db::Connection& geral, const ProgramLocation& local, const QString& executavel) {
    // A blank or whitespace-only name means the running executable.
    const QString nome = executavel.trimmed().isEmpty() ? local.executableName() : executavel;
    db::Query query(geral);
    query.setText("exec GERSPRecuperaCodigoEmpresaRastreamento :dsExecutavel");
    query.setParam("dsExecutavel", nome);
    query.open();
    // No row gives 0; the integer read is narrowed to int.
    return query.isEmpty() ? 0 : int(query.field("CDEMPRASTREA").asInteger());
}

} // namespace quiral
