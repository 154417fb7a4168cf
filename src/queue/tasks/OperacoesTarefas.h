#pragma once

#include <QString>

class QWidget;

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;
class MessageBoxes;
class ModalRunner;
class TDmPesquisasNew;

// What the task operations use.
struct RecursosTarefas {
    AmbienteSql& ambiente;
    TDmPesquisasNew& dm;
    // The code allocator's connection and the general one, for new task codes.
    db::Connection& contadores;
    db::Connection& geral;
    MessageBoxes& caixas;
    ModalRunner& modal;
    int operador;
    // Owner of the dialogs.
    QWidget* janela = nullptr;
};

enum class Reserva { Feita, DeOutro, Falhou };

struct ResultadoReserva {
    Reserva reserva = Reserva::Falhou;
    // The new task's code when the reservation was made.
    int cdTarefa = 0;
};

// Reserving, cancelling and releasing research items, without windows of their own: each says
// what happened and leaves the queue's display to its caller.
class OperacoesTarefas {
public:
    explicit OperacoesTarefas(RecursosTarefas recursos);

    // An open task for the operator, unless someone holds the item (the operator is told so).
    // Any failure is shown here and answered with Falhou.
    ResultadoReserva reserva(int cdPesq);
    // Asks for the remark and closes the task; false when the operator gave up. Database errors
    // reach the caller.
    bool cancela(int cdTarefa);
    // legenda is the action's caption ("Liberar" or "Reabrir"), which the question repeats. False
    // when the operator gave up. Database errors reach the caller.
    bool libera(int cdPesq, const QString& legenda);

private:
    bool ocupada(int cdPesq);
    int novaTarefa();
    void avisaOcupada();

    RecursosTarefas r_;
};

} // namespace quiral
