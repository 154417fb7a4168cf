#pragma once

#include "queue/tree/ArvoreSolicitacoes.h"

#include <QStringList>

namespace quiral::test {

// The tree as lines "  text [image]", two blanks per level, in display order.
inline QStringList linhasArvore(const ArvoreSolicitacoes& arvore) {
    QStringList linhas;
    for (const NoArvore* no : arvore.emOrdem())
        linhas << QString(no->nivel() * 2, ' ') + no->texto + " [" + QString::number(no->dados.imageIndex) +
                      "]";
    return linhas;
}

inline const NoArvore* noComTexto(const ArvoreSolicitacoes& arvore, const QString& texto) {
    for (const NoArvore* no : arvore.emOrdem())
        if (no->texto == texto)
            return no;
    return nullptr;
}

} // namespace quiral::test
