#include "LogAcesso.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Clock.h"

namespace quiral {

namespace {

// "Quiral.exe" is recorded as "Quiral"; an executable without an extension keeps its whole name.
QString nomeModulo(const QString& executavel) {
    const bool temExtensao = executavel.size() > 4 && executavel.at(executavel.size() - 4) == '.';
    return temExtensao ? executavel.chopped(4) : executavel;
}

} // namespace

void GravaLogAcesso(db::Connection& conexao, const Clock& relogio, const QString& executavel, int operador,
                    TipoAcesso tipo) {
    try {
        db::Query query(conexao);
        query.setText("INSERT INTO LogAcessoOp (dsModulo, cdOp, flTipoAcesso, dtAcesso)\n"
                      "VALUES (:dsModulo, :cdOp, :flTipoAcesso, :dtAcesso)");
        query.setParam("dsModulo", nomeModulo(executavel));
        query.setParam("cdOp", operador);
        query.setParam("flTipoAcesso", qint16(tipo));
        query.setParam("dtAcesso", relogio.now());
        query.exec();
    } catch (const db::DbError&) {
        // The access log must never get in the operator's way.
    }
}

} // namespace quiral
