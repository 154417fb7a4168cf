#pragma once

#include <QString>

#include <vector>

namespace quiral {

struct PaginaHistorico {
    QString nome;
    QString titulo;
    QString texto;
};

// The suite's version history, in the order its window shows the modules.
const std::vector<PaginaHistorico>& paginasHistoricoVersoes();

} // namespace quiral
