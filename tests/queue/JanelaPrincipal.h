#pragma once

#include "queue/TfrmPrincNew.h"
#include "queue/tree/NavegacaoArvore.h"
#include "session/Tdm.h"
#include "support/BancoFila.h"

#include <functional>

class QAction;
class QDialog;
class QTreeView;

namespace quiral {
class TfrmFiltro;
}

namespace quiral::test {

// The main window of MARIA (15) on the small queue of BancoFila, with the item windows the program
// registers; every connection of the program opens the fixture's database.
class JanelaPrincipal : public BancoFila {
protected:
    JanelaPrincipal();
    ~JanelaPrincipal() override;

    void abre();
    // Answers the filter dialog after letting ajuste change its choices; OK unless cancelled.
    void respondeFiltro(std::function<void(TfrmFiltro&)> ajuste = {}, bool cancela = false);
    // Opens the filter dialog through "Filtrar (F10)" and answers it.
    void filtra(std::function<void(TfrmFiltro&)> ajuste = {});
    ArvoreSolicitacoes& arvore() const;
    QTreeView& tvSolPesq() const;
    QAction& acao(const char* nome) const;
    QStringList linhas() const;
    QString painel(int indice) const;
    const NoArvore* selecionado() const;
    void seleciona(const QString& texto);

    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<TfrmPrincNew> janela;
    // Finds and selects nodes of the window's tree as the window does.
    std::unique_ptr<NavegacaoArvore> navegacao;
};

} // namespace quiral::test
