#pragma once

#include "queue/actions/ContextoFila.h"
#include "queue/actions/GrupoAcoes.h"
#include "queue/tree/PainelInformacoes.h"

namespace quiral {

class NavegacaoArvore;
class SelecaoFila;
class SessaoFila;
class VistaFila;

// The queue's own actions (filter, refresh, search, expand and collapse), the places of the
// actions that later work fills in, and the pop-up entries of the tree.
class AcoesFila : public GrupoAcoes {
public:
    // popup: the state of the pop-up entries, as the information panel last left it.
    AcoesFila(const ContextoFila& contexto, const SelecaoFila& selecao, VistaFila& vista, SessaoFila& sessao,
              NavegacaoArvore& navegacao, const PainelInformacoes::EstadoPopup& popup);

    std::vector<LinhaAcao> linhas() override;
    // "Filtrar (F10)": the filter dialog, then its criteria applied or the queue emptied.
    void filtra();
    // "Buscar Placa/Pessoa".
    void buscaNomePlaca();

private:
    const ContextoFila contexto_;
    const SelecaoFila& selecao_;
    VistaFila& vista_;
    SessaoFila& sessao_;
    NavegacaoArvore& navegacao_;
    const PainelInformacoes::EstadoPopup& popup_;
};

} // namespace quiral
