#pragma once

#include <QString>
#include <vector>

class QTreeView;
class QWidget;

namespace quiral {

class ArvoreSolicitacoes;
struct NoArvore;

// Stops repainting a widget for the life of the guard, so it is drawn once at the end.
class SemRepintura {
public:
    explicit SemRepintura(QWidget& widget);
    ~SemRepintura();
    SemRepintura(const SemRepintura&) = delete;
    SemRepintura& operator=(const SemRepintura&) = delete;

private:
    QWidget& widget_;
    bool antes_;
};

// Finding, selecting, expanding and collapsing nodes of the request tree. The tree is not
// repainted while it is searched or expanded, only once at the end.
class NavegacaoArvore {
public:
    NavegacaoArvore(QTreeView& arvore, ArvoreSolicitacoes& modelo);

    // The current node when it is selected, else the selected one (a mouse click makes a node
    // current before it selects it); nullptr when none.
    NoArvore* selecionado() const;
    // Selects the node (the information panel follows) and scrolls it into view.
    void seleciona(NoArvore* no);
    // Every request whose text contains the text, whatever the case, is expanded, selected and
    // scrolled into view in turn, so the last match stays selected. False when none matched; an
    // empty text matches none.
    bool buscaNomePlaca(const QString& texto);
    // The first research item with the code, in display order, selected; nullptr when none.
    NoArvore* buscaPesquisa(int cdPesq);
    void expandeTudo();
    void reduz();
    // Each node expanded (when it has children) and scrolled into view, its ancestors opening
    // with it; the tree is drawn once at the end.
    void expandeEMostra(const std::vector<NoArvore*>& nos);
    // The selection never hides under a collapsed node: it moves up to the first visible ancestor,
    // or to the first node when nothing is selected.
    void garanteSelecaoVisivel();

private:
    void expandeSeTemFilhos(NoArvore& no);

    QTreeView& arvore_;
    ArvoreSolicitacoes& modelo_;
};

} // namespace quiral
