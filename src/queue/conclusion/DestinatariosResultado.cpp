/*
 * Decides the result e-mail's To and Cc addresses. The addresses are read from the first request
 * of the reopening chain: the operator's, the client's expired address and the request's return
 * address. Requests of the expired-registrations profile take their To from the client's expired
 * settings or from a procedure, with the copy flag set; others go to the return address, else the
 * operator's. A reopened request also puts the current user in the copy.
 */
#include "DestinatariosResultado.h"

#include "CodigosAvisos.h"
#include "db/Query.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/CadeiaReabertura.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

struct Enderecos {
    QString operador;
    QString expirados;
    QString retorno;
};

// No row leaves all three addresses empty.
Enderecos enderecosDa(TDmPesquisasNew& dm, int cdSolPesq) {
    db::Query query(dm.AdoDb());
    query.setText(
        QString(" SELECT OP.DSEMAIL, CLI.DSEMAILEXPIRADO, SOL.DSEMAILRETORNO FROM SOLICITACAOPESQUISA "
                "SOL (NOLOCK) LEFT JOIN OP (NOLOCK) ON(OP.CDOP = SOL.CDOP) LEFT JOIN CLIENTE CLI "
                "(NOLOCK) ON(CLI.CDCLI = SOL.CDCLI) WHERE SOL.CDSOLPESQ = %1  ORDER BY SOL.CDSOLPESQ "
                "DESC  ")
            .arg(cdSolPesq));
    query.open();
    if (query.isEmpty())
        return {};
    return {query.field("DSEMAIL").asString(), query.field("DSEMAILEXPIRADO").asString(),
            query.field("DSEMAILRETORNO").asString()};
}

bool clienteProcessaExpirados(TDmPesquisasNew& dm, int cdCli) {
    db::Query qryaux(dm.AdoDb());
    qryaux.setText(
        QString("SELECT ISNULL(FLPROCESSAEXPIRADOSTRANSP,0) AS FLPROCESSAEXPIRADOSTRANSP FROM CLIENTE "
                "(NOLOCK) WHERE CDCLI = %1")
            .arg(cdCli));
    qryaux.open();
    // A null flag counts as 0; only exactly 1 turns the procedure on.
    return !qryaux.isEmpty() && qryaux.field("FLPROCESSAEXPIRADOSTRANSP").asInteger() == 1;
}

Destinatarios destinatariosExpirados(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, bool pessoa,
                                     const Enderecos& enderecos) {
    // Without the flag, To is the client's expired address and Cc the operator's.
    if (!clienteProcessaExpirados(dm, solicitacao.CdCli))
        return {enderecos.expirados, enderecos.operador, true};
    const QString alvo = QString::number(solicitacao.cdAlvo);
    db::Query query(dm.AdoDb());
    query.setText(QString("EXEC SPENVIAEMAILEXPIRADOMOTVEIC %1,%2,%3")
                      .arg(solicitacao.CdCli)
                      .arg(pessoa ? alvo : "null", pessoa ? "null" : alvo));
    query.open();
    // No row from the procedure gives an empty To and no copy, though the copy flag stays set.
    if (query.isEmpty())
        return {QString(), QString(), true};
    // The first two fields are concatenated with no separator, the third follows after ";".
    return {query.field("dsEmailExpiradoExpirado").asString() +
                query.field("dsEmailExpiradoCliente").asString() + ";" +
                query.field("dsEmailExpiradoPAS").asString(),
            enderecos.operador, true};
}

} // namespace

Destinatarios destinatariosResultado(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, bool pessoa,
                                     const QString& emailUsuario) {
    // The addresses are those of the chain's first request.
    const int primeira = primeiraDaCadeia(dm.AdoDb(), solicitacao.cdSolPesq);
    const Enderecos enderecos = enderecosDa(dm, primeira);
    Destinatarios destino;
    if (solicitacao.cdPAS == avisos::perfilExpirados)
        destino = destinatariosExpirados(dm, solicitacao, pessoa, enderecos);
    else
        destino.para = enderecos.retorno.trimmed().isEmpty() ? enderecos.operador : enderecos.retorno;
    // The current request differs from the chain's first only when it was reopened; the user's
    // address is then put in front of any copy list already there.
    if (primeira != solicitacao.cdSolPesq) {
        destino.copia = destino.copia.trimmed().isEmpty() ? emailUsuario : emailUsuario + ";" + destino.copia;
        destino.comCopia = true;
    }
    return destino;
}

} // namespace quiral
