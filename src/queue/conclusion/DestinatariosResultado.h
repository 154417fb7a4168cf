#pragma once

#include <QString>

namespace quiral {

struct TDadosSolic;
class TDmPesquisasNew;

// Where the result e-mail goes. Both texts list addresses separated by ";".
struct Destinatarios {
    QString para;
    QString copia;
    // The copy goes only on a reopened request or an expired-registrations answer.
    bool comCopia = false;
};

// emailUsuario: the address of the request's user, copied on a reopened request. Errors reach
// the caller.
Destinatarios destinatariosResultado(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, bool pessoa,
                                     const QString& emailUsuario);

} // namespace quiral
