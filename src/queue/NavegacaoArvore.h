#pragma once

#include <QString>

class QTreeView;

namespace quiral {

class ArvoreSolicitacoes;
struct NoArvore;

// Finding, selecting, expanding and collapsing nodes of the request tree. The tree is not
// repainted while it is searched or expanded, only once at the end.
class NavegacaoArvore {
public:
    NavegacaoArvore(QTreeView& arvore, ArvoreSolicitacoes& modelo);

    NoArvore* selecionado() const;
    // Selects the node (the information panel follows) and scrolls it into view.
    void seleciona(NoArvore* no);
    // Every request whose text contains the text, whatever the case, is expanded, selected and
    // scrolled into view in turn, so the last match stays selected. False when none matched.
    bool buscaNomePlaca(const QString& texto);
    // The first research item with the code, in display order, selected; nullptr when none.
    NoArvore* buscaPesquisa(int cdPesq);
    void expandeTudo();
    void reduz();

private:
    void expandeSeTemFilhos(NoArvore& no);

    QTreeView& arvore_;
    ArvoreSolicitacoes& modelo_;
};

} // namespace quiral
