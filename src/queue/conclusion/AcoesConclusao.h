#pragma once

#include "queue/actions/ContextoFila.h"
#include "queue/actions/GrupoAcoes.h"

#include <QDateTime>
#include <functional>

namespace quiral {

class AvisosConclusao;
class SelecaoFila;
struct NoArvore;

// "Concl. Solicitação (F2)": prepares the conclusion dialog for the selected request, writes
// what the operator chose and loads the queue again. Errors are told as the program tells any
// error that escapes a window.
class AcoesConclusao : public GrupoAcoes {
public:
    // recarrega: applies the filter again, which reloads the tree.
    AcoesConclusao(const ContextoFila& contexto, const SelecaoFila& selecao, AvisosConclusao& avisos,
                   std::function<void()> recarrega);

    std::vector<LinhaAcao> linhas() override;
    // A request done with its items (status 4 or 5) outside the expired-validated band, for an
    // operator with the right to conclude, while a filter is on.
    bool podeConcluir() const;
    void conclui();

private:
    // The dialog shown and answered with OK: false when the operator cancelled it.
    bool concluiSelecionada(const NoArvore& no);
    QDateTime agoraServidor() const;

    const ContextoFila contexto_;
    const SelecaoFila& selecao_;
    AvisosConclusao& avisos_;
    std::function<void()> recarrega_;
};

} // namespace quiral
