#pragma once

#include <QString>

namespace quiral {

class Clock;
class MessageBoxes;
class SiblingLink;

// The registration module of the suite, where a person's or a vehicle's record is opened by a
// command ("pf(10)", "veic(5)"). It is started with the operator when it is not running yet.
class LigacaoCadastro {
public:
    LigacaoCadastro(SiblingLink& irmaos, MessageBoxes& caixas, Clock& relogio, int operador, QString nomeOperador);

    // ExecutarCadastro: starts the module when needed, waits a while for it, sends the command.
    void executa(const QString& macro);

private:
    bool aguarda();

    SiblingLink& irmaos_;
    MessageBoxes& caixas_;
    Clock& relogio_;
    int operador_;
    QString nomeOperador_;
};

} // namespace quiral
