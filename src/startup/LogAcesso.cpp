/*
 * Writes one LogAcessoOp row for an access: the module name, the operator's code, the access type
 * and the clock's current time. Database errors are swallowed.
 */
#include "LogAcesso.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Clock.h"

namespace quiral {

void GravaLogAcesso(db::Connection& conexao, const Clock& relogio, const QString& executavel, int operador,
                    TipoAcesso tipo) {
    try {
        db::Query query(conexao);
        query.setText("INSERT INTO LogAcessoOp (dsModulo, cdOp, flTipoAcesso, dtAcesso)\n"
                      "VALUES (:dsModulo, :cdOp, :flTipoAcesso, :dtAcesso)");
        // The last four characters of the executable name are dropped, so "Modulo.exe" gives
        // "Modulo". A name shorter than four characters gives an empty module name.
        query.setParam("dsModulo", executavel.left(qMax<qsizetype>(0, executavel.size() - 4)));
        query.setParam("cdOp", operador);
        query.setParam("flTipoAcesso", qint16(tipo));
        query.setParam("dtAcesso", relogio.now());
        query.exec();
    } catch (const db::DbError&) {
        // The access log must never get in the operator's way.
    }
}

} // namespace quiral
