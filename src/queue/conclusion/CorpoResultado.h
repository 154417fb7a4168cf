#pragma once

#include "AlvoResultado.h"

#include <QStringList>

namespace quiral {

struct ConfiguracaoAvisos;

// Everything the result e-mail's body says, already read.
struct ConteudoResultado {
    AlvoResultado alvo;
    bool aprovada = false;
    QString senha;
    // The registration status text of the verdict.
    QString situacao;
    QString vinculo;
    QString login;
    QStringList motivos;
    // The request names the vehicle's owner.
    bool temProprietario = false;
};

// The body's lines, from the target's lines to the sector's numbers.
QStringList corpoResultado(const ConteudoResultado& conteudo, const ConfiguracaoAvisos& configuracao);

} // namespace quiral
