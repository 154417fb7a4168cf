#pragma once

#include <QString>

namespace quiral {

namespace db {
class Connection;
}
struct ProgramLocation;

// One record of the database's integration log. Its errors reach the caller.
void GravaLogIntegracao(db::Connection& geral, const ProgramLocation& local, int empresa, const QString& rotina,
                        const QString& regra, const QString& excecao, const QString& acao,
                        const QString& processo);

// The tracking company that runs the executable (the running one when the name is blank);
// 0 when the database knows none. Its errors reach the caller.
int CodigoEmpresaRastreamento(db::Connection& geral, const ProgramLocation& local, const QString& executavel);

} // namespace quiral
