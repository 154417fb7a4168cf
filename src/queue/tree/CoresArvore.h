#pragma once

#include "queue/tree/CoresPrazo.h"

#include <optional>

namespace quiral {

struct NoArvore;

// What the colours of one paint pass are computed against.
struct ContextoCores {
    QDateTime agoraServidor;
    QDateTime agoraEstacao;
    const std::vector<FaixaExpressa>& faixas;
};

// The font colour of a band, group or request node; none for research items and sub-groups.
std::optional<QColor> CorFonteNo(const NoArvore& no, bool filtroAtivo, bool selecionado,
                                 const ContextoCores& contexto);

} // namespace quiral
