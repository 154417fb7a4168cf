/*
 * Navigates the request tree view: nodes are found by walking the model's emOrdem sequence, then
 * expanded, made current and selected, and scrolled into view. Searches and bulk expansions hold a
 * SemRepintura guard for their whole run. The guard turns the view's updates off and, when it
 * leaves scope, puts back whatever updatesEnabled was before.
 */
#include "queue/tree/NavegacaoArvore.h"

#include "queue/tree/ArvoreSolicitacoes.h"

#include <QTreeView>

namespace quiral {

// The prior state is recorded so that a guard nested inside another restores false, leaving only
// the outermost guard to turn painting back on.
SemRepintura::SemRepintura(QWidget& widget) : widget_(widget), antes_(widget.updatesEnabled()) {
    widget_.setUpdatesEnabled(false);
}

SemRepintura::~SemRepintura() {
    widget_.setUpdatesEnabled(antes_);
}

NavegacaoArvore::NavegacaoArvore(QTreeView& arvore, ArvoreSolicitacoes& modelo)
    : arvore_(arvore), modelo_(modelo) {}

NoArvore* NavegacaoArvore::selecionado() const {
    const QItemSelectionModel& selecao = *arvore_.selectionModel();
    const QModelIndex atual = arvore_.currentIndex();
    // The current index wins only when it is also selected; otherwise the first of the selected
    // indexes stands in.
    if (atual.isValid() && selecao.isSelected(atual))
        return modelo_.no(atual);
    const QModelIndexList marcados = selecao.selectedIndexes();
    return marcados.isEmpty() ? nullptr : modelo_.no(marcados.first());
}

void NavegacaoArvore::seleciona(NoArvore* no) {
    const QModelIndex indice = modelo_.indice(no);
    // ClearAndSelect leaves this node as the only selection and the current index, which is what
    // selecionado reads back first.
    arvore_.selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    arvore_.scrollTo(indice);
}

void NavegacaoArvore::expandeSeTemFilhos(NoArvore& no) {
    if (no.temFilhos())
        arvore_.expand(modelo_.indice(&no));
}

bool NavegacaoArvore::buscaNomePlaca(const QString& texto) {
    // Every text contains the empty one: searching for nothing would select the last request.
    if (texto.isEmpty())
        return false;
    const QString procurado = texto.toUpper();
    bool achou = false;
    const SemRepintura semRepintura(arvore_);
    for (NoArvore* no : modelo_.emOrdem()) {
        // Only nodes at nivel 2 are compared. Uppercasing both sides makes the match blind to
        // case, so 'abc1234' finds 'ABC1234'.
        if (no->nivel() != 2 || !no->texto.toUpper().contains(procurado))
            continue;
        expandeSeTemFilhos(*no);
        seleciona(no);
        achou = true;
    }
    return achou;
}

NoArvore* NavegacaoArvore::buscaPesquisa(int cdPesq) {
    const SemRepintura semRepintura(arvore_);
    // Unlike buscaNomePlaca, this stops at the first hit. Nodes whose pesq() is null are skipped.
    for (NoArvore* no : modelo_.emOrdem()) {
        const TDadosPesq* pesq = no->pesq();
        if (!pesq || pesq->cdPesq != cdPesq)
            continue;
        expandeSeTemFilhos(*no);
        seleciona(no);
        return no;
    }
    return nullptr;
}

void NavegacaoArvore::expandeTudo() {
    // The row at the view's top-left corner before expanding is made current afterwards and
    // scrolled back to, so the user keeps their place. The scroll runs after the inner block, once
    // painting is back on.
    const QModelIndex topo = arvore_.indexAt(QPoint(1, 1));
    {
        const SemRepintura semRepintura(arvore_);
        arvore_.expandAll();
        if (topo.isValid())
            arvore_.selectionModel()->setCurrentIndex(topo, QItemSelectionModel::ClearAndSelect);
    }
    if (topo.isValid())
        arvore_.scrollTo(topo);
}

void NavegacaoArvore::reduz() {
    arvore_.collapseAll();
}

void NavegacaoArvore::expandeEMostra(const std::vector<NoArvore*>& nos) {
    const SemRepintura semRepintura(arvore_);
    for (NoArvore* no : nos) {
        expandeSeTemFilhos(*no);
        arvore_.scrollTo(modelo_.indice(no));
    }
}

void NavegacaoArvore::garanteSelecaoVisivel() {
    NoArvore* no = selecionado();
    if (!no) {
        // An empty tree leaves nothing selected.
        if (!modelo_.raizes().empty())
            seleciona(modelo_.raizes().front().get());
        return;
    }
    NoArvore* visivel = no;
    // This climbs to the root, overwriting visivel at each collapsed ancestor, so it ends at the
    // topmost collapsed one. For example, with root A expanded, B and C collapsed and node D under
    // C, visivel becomes C and then B. B is on screen because A is open.
    for (NoArvore* pai = no->pai; pai; pai = pai->pai)
        if (!arvore_.isExpanded(modelo_.indice(pai)))
            visivel = pai;
    if (visivel != no)
        seleciona(visivel);
}

} // namespace quiral
