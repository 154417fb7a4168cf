#pragma once

#include <QString>

namespace quiral {

struct ConfiguracaoAvisos;

// The person or vehicle whose registration is withdrawn, as the notice names it.
struct AlvoReanalise {
    bool pessoa = true;
    QString nome;
    QString cpf;
    QString placa;
};

// "Reanálise cadastral profissional: " + name, or "Reanálise cadastral do veículo: " + plate.
QString assuntoReanalise(const AlvoReanalise& alvo);

// The notice as an HTML document; every text from the database is escaped. situacao: the text of
// the status the registration now has.
QString htmlReanalise(const AlvoReanalise& alvo, const QString& situacao,
                      const ConfiguracaoAvisos& configuracao);

} // namespace quiral
