#pragma once

#include "queue/tasks/DadosTarefa.h"

#include <QString>
#include <optional>

namespace quiral {

class ArvoreSolicitacoes;
class MessageBoxes;
class NavegacaoArvore;
struct NoArvore;

// What the task list finds in the request tree: the item of a task and the requests that hold the
// operator's tasks.
class TarefasNaArvore {
public:
    TarefasNaArvore(NavegacaoArvore& navegacao, ArvoreSolicitacoes& arvore, MessageBoxes& caixas);

    // A double click on the list (lvTarefasDblClick): the item of the selected task selected in the
    // tree, or a message saying why not; nothing while the list is empty or no filter is active.
    // The item found, nullptr otherwise.
    NoArvore* localizaPesquisa(const std::optional<TDadosTarefa>& tarefa, bool listaTemLinhas,
                               bool filtroAtivo, qsizetype totalNos);
    // btnExpandMyPesqs: the whole tree collapsed, then every request whose code is in the text
    // ("|cdSolPesq|" per task) expanded and scrolled into view.
    void expandeMinhasPesquisas(const QString& solicitacoes);

private:
    NavegacaoArvore& navegacao_;
    ArvoreSolicitacoes& arvore_;
    MessageBoxes& caixas_;
};

} // namespace quiral
