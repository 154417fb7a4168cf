#pragma once

#include "queue/tree/PainelInformacoes.h"
#include "widgets/TabelaAcoes.h"

#include <functional>
#include <vector>

class QWidget;

namespace quiral {

namespace db {
class Connection;
}
struct Platform;
class AmbienteSql;
class NavegacaoArvore;
class SessaoFila;
class TDmPesquisasNew;

// What the queue's actions use.
struct RecursosAcoesFila {
    Platform& plataforma;
    AmbienteSql& ambiente;
    db::Connection& adoDbGeral;
    TDmPesquisasNew& dm;
    SessaoFila& sessao;
    NavegacaoArvore& navegacao;
    // The state of the pop-up entries, as the information panel last left it.
    const PainelInformacoes::EstadoPopup& popup;
    // Owner of the dialogs the actions open.
    QWidget& janela;
};

// The queue's own actions (filter, refresh, search, expand and collapse), the places of the
// actions that later work fills in, and the pop-up entries of the tree; rows of the main window's
// action table.
class AcoesFila {
public:
    // antesDoFiltro: the express alert stops while the operator chooses; recarregaFaixasExpressas:
    // the express bands are read again when express requests are asked for.
    AcoesFila(RecursosAcoesFila recursos, std::function<void()> antesDoFiltro,
              std::function<void()> recarregaFaixasExpressas);

    std::vector<LinhaAcao> linhas();
    // The pop-up menu's entries.
    std::vector<LinhaAcao> linhasPopup();
    // "Filtrar (F10)": the filter dialog, then its criteria applied or the queue emptied.
    void filtra();
    // "Buscar Placa/Pessoa".
    void buscaNomePlaca();

private:
    RecursosAcoesFila r_;
    std::function<void()> antesDoFiltro_;
    std::function<void()> recarregaFaixasExpressas_;
};

} // namespace quiral
