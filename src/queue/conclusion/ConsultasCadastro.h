#pragma once

#include <QDate>
#include <QString>

namespace quiral {

namespace db {
class Connection;
}
struct TDadosSolic;
class TDmPesquisasNew;

// The target's name without the queue's suffix: dsAlvo up to the first "**".
QString nomeAlvo(const QString& dsAlvo);

// How the target is linked to the client ("Funcionário", "Agregado", ...), on the general
// connection; empty without a link. Errors reach the caller.
QString textoVinculo(db::Connection& geral, bool pessoa, int cdCli, int cdAlvo);

// The operator's access name, on the general connection; empty when unknown. Errors reach the caller.
QString loginOperador(db::Connection& geral, int cdOp);

// The registration's expiry for the request's client; invalid when none is known or the
// procedure fails, which leaves the expiry out of the e-mail.
QDate expiracaoCadastro(TDmPesquisasNew& dm, bool pessoa, const TDadosSolic& solicitacao, int operador);

} // namespace quiral
