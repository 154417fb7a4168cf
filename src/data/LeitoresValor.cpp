/*
 * Reads single values from the server. ServerNow falls back to the workstation clock when the
 * query throws a database error or returns an invalid time; the other two return an empty string
 * when SelectSQL reports failure or no row comes back.
 */
#include "LeitoresValor.h"

#include "RotinasSql.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Clock.h"

namespace quiral {

QDateTime ServerNow(db::Connection& conexao, const Clock& relogio) {
    // Read before the query so both fallback paths can return it.
    const QDateTime local = relogio.now();
    try {
        db::Query query(conexao);
        query.setText("SELECT GETDATE() ");
        query.open();
        const QDateTime servidor = query.field(0).asDateTime();
        // A null or invalid server value also falls back to the local time.
        return servidor.isValid() ? servidor : local;
    } catch (const db::DbError&) {
        return local;
    }
}

QString SpidConexao(AmbienteSql& ambiente, db::Connection& conexao) {
    db::Query query(conexao);
    if (!SelectSQL(ambiente, query, "Select @@SPID SPID") || query.isEmpty())
        return "";
    const db::Field spid = query.field("SPID");
    // A null SPID gives an empty string, like the failure path above.
    return spid.isNull() ? QString() : spid.asString();
}

QString SituacaoCadastral(AmbienteSql& ambiente, db::Connection& conexao, qint16 codigo) {
    db::Query query(conexao);
    // The code is formatted as a number straight into the statement text.
    if (!SelectSQL(ambiente, query, QString("SELECT dbo.F_SITUACAOCADASTRAL(%1)").arg(codigo)) || query.isEmpty())
        return "";
    return query.field(0).asString();
}

} // namespace quiral
