/*
 * Small lookups that fill the result e-mail: the target's name, its link to the client, the
 * operator's login and the registration's expiry. Each builds its SQL with the numeric codes
 * written into the text, opens one query and reads only the first row. Only the expiry catches
 * database errors, returning an invalid date instead.
 */
#include "ConsultasCadastro.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// Maps the one-letter link flag to its label; an unknown flag is returned unchanged, so an empty
// flag gives an empty text.
QString nomeDoVinculo(const QString& flVinculo) {
    if (flVinculo == "F")
        return "Funcionário";
    if (flVinculo == "A")
        return "Agregado";
    if (flVinculo == "T")
        return "Terceiro";
    if (flVinculo == "P")
        return "Próprio";
    return flVinculo;
}

// The two procedures take their arguments in different orders: for a person the target comes
// first, for a vehicle the client; null fills the slots not used.
QString sqlExpiracao(bool pessoa, const TDadosSolic& solicitacao, int operador) {
    if (pessoa)
        return QString("EXEC SPWS_ConsDtExpPF %1 , null  , %2 , %3   ")
            .arg(solicitacao.cdAlvo)
            .arg(solicitacao.CdCli)
            .arg(operador);
    return QString("EXEC SPWS_ConsDtExpVeic %1, %2, null, %3, null")
        .arg(solicitacao.CdCli)
        .arg(solicitacao.cdAlvo)
        .arg(operador);
}

} // namespace

QString nomeAlvo(const QString& dsAlvo) {
    // Example: "ABC**12" gives "ABC"; a text without "**" is kept whole.
    const qsizetype fim = dsAlvo.indexOf("**");
    return fim < 0 ? dsAlvo : dsAlvo.left(fim);
}

QString textoVinculo(db::Connection& geral, bool pessoa, int cdCli, int cdAlvo) {
    db::Query query(geral);
    query.setText(
        pessoa ? QString("SELECT cdcli, flVinculo FROM PFCLI (NOLOCK) WHERE CdCli = %1 AND CdPFJ = %2")
                     .arg(cdCli)
                     .arg(cdAlvo)
               : QString("SELECT cdcli, flVinculo FROM VeicCLI (NOLOCK) WHERE CdVeic = %1 AND CdCli = %2")
                     .arg(cdAlvo)
                     .arg(cdCli));
    query.open();
    // No row, meaning no link between client and target, gives an empty text.
    return query.isEmpty() ? QString() : nomeDoVinculo(query.field("flVinculo").asString());
}

QString loginOperador(db::Connection& geral, int cdOp) {
    db::Query query(geral);
    query.setText(QString("SELECT dsNomeAcesso,dsNomeOp FROM op (NOLOCK) WHERE cdOp = %1").arg(cdOp));
    query.open();
    // Field 0 is dsNomeAcesso, the access name.
    return query.isEmpty() ? QString() : query.field(0).asString();
}

QDate expiracaoCadastro(TDmPesquisasNew& dm, bool pessoa, const TDadosSolic& solicitacao, int operador) {
    try {
        db::Query query(dm.AdoDb());
        query.setText(sqlExpiracao(pessoa, solicitacao, operador));
        query.open();
        if (query.isEmpty())
            return {};
        // A person's date is read by column name, a vehicle's by its third column; the time of day
        // is dropped.
        return (pessoa ? query.field("dtExpirPF") : query.field(2)).asDateTime().date();
    } catch (const db::DbError&) {
        return {};
    }
}

} // namespace quiral
