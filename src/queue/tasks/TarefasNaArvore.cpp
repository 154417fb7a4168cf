/*
 * Links the task list to the request tree. localizaPesquisa finds the tree node of the selected
 * task, or shows a message box saying why it cannot. expandeMinhasPesquisas collapses the tree and
 * expands the requests that hold the listed tasks.
 */
#include "queue/tasks/TarefasNaArvore.h"

#include "platform/MessageBoxes.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/NavegacaoArvore.h"

namespace quiral {

TarefasNaArvore::TarefasNaArvore(NavegacaoArvore& navegacao, ArvoreSolicitacoes& arvore, MessageBoxes& caixas)
    : navegacao_(navegacao), arvore_(arvore), caixas_(caixas) {}

NoArvore* TarefasNaArvore::localizaPesquisa(const std::optional<TDadosTarefa>& tarefa, bool listaTemLinhas,
                                            bool filtroAtivo, qsizetype totalNos) {
    // An empty list or an inactive filter returns quietly, with no message.
    if (!listaTemLinhas || !filtroAtivo)
        return nullptr;
    if (totalNos < 2) {
        caixas_.ok("Informação!",
                   "Não há nenhum filtro aplicado, portanto, não é possível localizar o ítem selecionado.",
                   Icone::Informacao);
        return nullptr;
    }
    if (!tarefa) {
        caixas_.ok("Alerta", "Favor selecionar uma tarefa para localização!", Icone::Aviso);
        return nullptr;
    }
    NoArvore* item = navegacao_.buscaPesquisa(tarefa->cdPesq);
    if (!item)
        caixas_.ok("Atenção!", "Ítem não localizado. Por favor, tente localizá-lo manualmente.",
                   Icone::Aviso);
    return item;
}

void TarefasNaArvore::expandeMinhasPesquisas(const QString& solicitacoes) {
    navegacao_.reduz();
    navegacao_.garanteSelecaoVisivel();
    std::vector<NoArvore*> minhas;
    for (NoArvore* no : arvore_.emOrdem()) {
        const TDadosSolic* solic = no->solic();
        // The bars keep codes whole: the text "|7|12|" matches requests 7 and 12 but not 1 or 112.
        if (solic && solicitacoes.contains("|" + QString::number(solic->cdSolPesq) + "|"))
            minhas.push_back(no);
    }
    // The matches are passed in display order.
    navegacao_.expandeEMostra(minhas);
}

} // namespace quiral
