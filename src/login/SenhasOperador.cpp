/*
 * Builds the statements for an operator's five stored passwords and runs them through SelectSQL
 * and ExecuteSQL. The operator code is written into the text as a number, while the new password
 * travels as a secret bound parameter.
 */
#include "SenhasOperador.h"

#include "data/RotinasSql.h"
#include "db/Connection.h"
#include "db/Query.h"

namespace quiral {

namespace {

const QString parametroNovaSenha = "NOVASENHA";
constexpr int senhasGuardadas = 5;

} // namespace

QString sqlSenhasOperador(int cdOp) {
    return "  SELECT DSSENHA,             DSSENHA1,            DSSENHA2,            DSSENHA3,            "
           "DSSENHA4        FROM OP             WHERE CDOP =" +
           QString::number(cdOp);
}

QString sqlAlteraSenha(int cdOp) {
    // Each history column takes the next newer one, so DSSENHA4's old value is lost, DSSENHA takes
    // the new password, and dtaltersenha is set to the server's clock.
    return "UPDATE OP SET dtaltersenha = GETDATE(),                DSSENHA4 = DSSENHA3,                      "
           "DSSENHA3 = DSSENHA2,                      DSSENHA2 = DSSENHA1,                      DSSENHA1 = "
           "DSSENHA,                       DSSENHA=:" +
           parametroNovaSenha + " WHERE CDOP=" + QString::number(cdOp);
}

std::optional<QStringList> LeSenhasOperador(AmbienteSql& ambiente, db::Query& query, int cdOp) {
    // Columns 0 to 4 are read in the order DSSENHA to DSSENHA4, giving the newest first.
    if (!SelectSQL(ambiente, query, sqlSenhasOperador(cdOp)))
        return std::nullopt;
    if (query.isEmpty())
        return QStringList();
    QStringList senhas;
    for (int coluna = 0; coluna < senhasGuardadas; ++coluna)
        senhas.append(query.field(coluna).asString());
    return senhas;
}

GravacaoSenha GravaSenhaOperador(AmbienteSql& ambiente, db::Query& query, int cdOp, const QString& nova) {
    const QString sql = sqlAlteraSenha(cdOp);
    query.setText(sql);
    query.setSecretParam(parametroNovaSenha, nova);
    if (!ExecuteSQL(ambiente, query, sql))
        return GravacaoSenha::Falhou;
    // A successful update that touched no row means no OP row has that code.
    return query.connection().rowsAffected() > 0 ? GravacaoSenha::Gravada : GravacaoSenha::SemOperador;
}

} // namespace quiral
