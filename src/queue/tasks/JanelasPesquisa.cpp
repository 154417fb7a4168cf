/*
 * Keeps one window factory per item kind and opens an item's window through the shared modal
 * runner, so the caller needs only the item's code and kind.
 */
#include "queue/tasks/JanelasPesquisa.h"

#include "platform/ModalRunner.h"

namespace quiral {

JanelasPesquisa::JanelasPesquisa(ModalRunner& modal) : modal_(modal) {}

void JanelasPesquisa::registra(int tpPesq, Fabrica fabrica) {
    fabricas_[tpPesq] = std::move(fabrica);
}

bool JanelasPesquisa::temJanela(int tpPesq) const {
    return fabricas_.count(tpPesq) > 0;
}

bool JanelasPesquisa::abre(int cdPesq, int tpPesq, const AberturaItem& abertura) {
    const auto fabrica = fabricas_.find(tpPesq);
    if (fabrica == fabricas_.end())
        return false;
    const std::unique_ptr<QDialog> janela = fabrica->second(cdPesq, tpPesq, abertura);
    // The unique_ptr destroys the window once run returns. A factory that returns null counts as
    // not accepted.
    return janela && modal_.run(*janela) == QDialog::Accepted;
}

} // namespace quiral
