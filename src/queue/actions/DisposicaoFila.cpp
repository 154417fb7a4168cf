/*
 * Holds the main window's fixed layout of its actions and turns it into QAction pointers.
 * disposicaoFila gives the layout as object names, and dispoe looks each name up in a TabelaAcoes
 * through exige, building the menu, task and pop-up lists and the buttons in the layout's order.
 * dispoe then checks that every action with a shortcut can be reached from the menu.
 */
#include "queue/actions/DisposicaoFila.h"

#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <stdexcept>

namespace quiral {

namespace {

// Keeps the order of the names, which is the order the actions show in; each name goes through
// exige, so one unknown name aborts the whole list.
QList<QAction*> exigidas(const std::vector<const char*>& nomes, const TabelaAcoes& acoes) {
    QList<QAction*> lista;
    for (const char* nome : nomes)
        lista << &acoes.exige(nome);
    return lista;
}

} // namespace

// The button column, the pop-ups and "Fila" as the operator knows them.
const DisposicaoFila& disposicaoFila() {
    // Built on the first call and shared after that; a button given no third value counts the
    // focus as FocoFila::outro.
    static const DisposicaoFila disposicao{
        .botoes = {{"btnFiltrar", "actFiltrar", FocoFila::filtrar},
                   {"btnCadastro", "actAbrirCad"},
                   {"btnConsultar", "actConSolic"},
                   {"btnConclSolic", "actConcSol", FocoFila::conclusao},
                   {"btnReservar", "actReservarPesq"},
                   {"btnAbrir", "actAbrirPesq", FocoFila::arvore},
                   {"btnLiberarReabrir", "actCancPesqAdmin"},
                   {"btnCancelar", "actCancPesq"},
                   {"btnDadosPessoa", "actDadosPessoa"},
                   {"btnBuscar", "actBuscar"},
                   {"btnReduzir", "actReduzir"},
                   {"btnExpandir", "actExpandir"}},
        .menu = {"actAtualizar", "actFiltrar", "actLimparFiltro", "actAbrirCad", "actConSolic", "actConcSol",
                 "actDadosPessoa", "actBuscar", "actReduzir", "actExpandir", "actReservarPesq",
                 "actAbrirPesq", "actCancPesqAdmin", "actConcPesq"},
        .tarefa = {"actAbrirTarefa", "actConcTarefa", "actCancTarefa"},
        .popup = {"actStatusManutVeic", "actStatusSuspMot"},
    };
    return disposicao;
}

AcoesDispostas dispoe(const DisposicaoFila& disposicao, const TabelaAcoes& acoes) {
    AcoesDispostas dispostas{.menu = exigidas(disposicao.menu, acoes),
                             .tarefa = exigidas(disposicao.tarefa, acoes),
                             .popup = exigidas(disposicao.popup, acoes)};
    for (const BotaoFila& botao : disposicao.botoes)
        dispostas.botoes.push_back({botao.botao, &acoes.exige(botao.acao), botao.foco});
    // Only menu and tarefa count here: an action with a shortcut that appears only in the pop-up,
    // or nowhere, still throws.
    for (QAction* acao : acoes.acoes())
        if (!acao->shortcut().isEmpty() && !dispostas.menu.contains(acao) && !dispostas.tarefa.contains(acao))
            throw std::logic_error("action \"" + acao->objectName().toStdString() +
                                   "\" has a key but no place in the Fila menu");
    return dispostas;
}

} // namespace quiral
