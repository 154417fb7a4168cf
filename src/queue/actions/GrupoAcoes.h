#pragma once

#include "widgets/TabelaAcoes.h"

#include <vector>

namespace quiral {

// A group of the queue's actions, built on the queue's context and selection: its rows go into the
// main window's action table, and DisposicaoFila says where each one shows.
class GrupoAcoes {
public:
    virtual ~GrupoAcoes() = default;
    virtual std::vector<LinhaAcao> linhas() = 0;
};

} // namespace quiral
