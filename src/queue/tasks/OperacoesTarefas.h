#pragma once

#include "queue/actions/ContextoFila.h"

#include <QString>

namespace quiral {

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
    explicit OperacoesTarefas(const ContextoFila& contexto);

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

    const ContextoFila contexto_;
};

} // namespace quiral
