#pragma once

#include <QString>
#include <functional>

namespace quiral {

namespace db {
class Connection;
}

class AmbienteSql;
class Clock;
class DestinoConclusaoPesquisa;
class MessageBoxes;
class ModalRunner;
class TDmPesquisasNew;

// What an item registration window uses: the research data module (its connection and its
// execute-a-statement operation), the boxes and modal windows, the workstation clock that dates
// the entries, the operator who signs them, where a conclusion is told, and the opening of a
// record in the registration module ("pf(…)", "veic(…)"), and what new keys come from: the code
// allocator's connection, the general connection its failures are logged on, and the environment.
// How an item window is opened: from the queue, or from a consultation window, where the
// operator's rights decide whether entries may be edited and deleted.
struct AberturaItem {
    bool daConsulta = false;
    bool podeEditar = true;
    bool podeExcluir = true;
};

struct RecursosJanelaItem {
    TDmPesquisasNew& dm;
    MessageBoxes& caixas;
    ModalRunner& modal;
    Clock& relogio;
    int operador;
    DestinoConclusaoPesquisa& destino;
    std::function<void(const QString& macro)> executarCadastro;
    AmbienteSql& ambiente;
    db::Connection& contadores;
    db::Connection& geral;
};

} // namespace quiral
