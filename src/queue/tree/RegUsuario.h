#pragma once

#include <QString>

namespace quiral {

class DadosUsuario;
class TDmPesquisasNew;

// The logged-in operator as the queue sees him.
struct TRegUsuario {
    int codigo = 0;
    QString nome;
    bool administrador = false;
};

// Code and name from the session; the administrator flag from the operator's row, read again only
// when the operator changed. Database errors reach the caller.
TRegUsuario LerUsuario(TDmPesquisasNew& dm, const DadosUsuario& sessao);

} // namespace quiral
