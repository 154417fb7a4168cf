#pragma once

namespace quiral {

// Where a concluded research item is told: the queue marks its node and reloads the tasks, or
// notes that the tree needs a reload when another node is selected.
class DestinoConclusaoPesquisa {
public:
    virtual ~DestinoConclusaoPesquisa() = default;
    // estado: 2 approved, 3 refused.
    virtual void pesquisaConcluida(int cdPesq, int estado) = 0;
};

} // namespace quiral
