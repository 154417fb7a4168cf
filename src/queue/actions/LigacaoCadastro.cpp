#include "queue/actions/LigacaoCadastro.h"

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/SiblingLink.h"

namespace quiral {

namespace {

const SiblingModule fendo{"Fendo", "ddeFendo", "Fendo"};
// The module takes a few seconds to open its window; past this it is taken as not there.
constexpr int esperaMaxima = 30000;
constexpr int intervalo = 100;

} // namespace

LigacaoCadastro::LigacaoCadastro(SiblingLink& irmaos, MessageBoxes& caixas, Clock& relogio, int operador,
                                 QString nomeOperador)
    : irmaos_(irmaos), caixas_(caixas), relogio_(relogio), operador_(operador),
      nomeOperador_(std::move(nomeOperador)) {}

void LigacaoCadastro::executa(const QString& macro) {
    if (!irmaos_.isRunning(fendo)) {
        const SiblingLink::Start inicio = irmaos_.start(fendo, {QString::number(operador_), nomeOperador_});
        if (inicio == SiblingLink::Start::missing) {
            caixas_.ok("Atenção!",
                       "O módulo \"Fendo\" não foi localizado na pasta do Módulo de Pesquisa, portanto, não pode "
                       "ser aberto através deste botão. Abra-o externamente.",
                       Icone::Aviso);
            return;
        }
    }
    if (!aguarda() || !irmaos_.execute(fendo, macro))
        caixas_.ok("Atenção!", "Não foi encontrado o programa Cadastro \"Fendo.exe\" nesta pasta.", Icone::Aviso);
}

// The wait has an end: a module that never answers gets the "not found" message.
bool LigacaoCadastro::aguarda() {
    for (int esperado = 0; esperado <= esperaMaxima; esperado += intervalo) {
        if (irmaos_.isRunning(fendo))
            return true;
        relogio_.wait(intervalo);
    }
    return false;
}

} // namespace quiral
