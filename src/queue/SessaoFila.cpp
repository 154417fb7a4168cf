/*
 * Loads the request tree from the filter criteria and reports every change through signals.
 * aplicaCriterios stores the criteria and AplicarFiltro builds the condition with montaFiltro.
 * Atualizar then guards against reentry with carregando_, wraps carregaArvore between
 * cargaIniciada and cargaConcluida, and retries once on failure. carregaFiltrada clears the tree,
 * runs CarregadorArvore and publishes the counters. It also restores the selection that
 * SetFocusUltimaPesquisaSelecionada remembers in phase 'I' and looks up again in phase 'F'.
 */
#include "SessaoFila.h"

#include "ContadoresFila.h"
#include "db/DbError.h"
#include "platform/MessageBoxes.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/actions/VistaFila.h"
#include "queue/filter/AplicarFiltro.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CarregadorArvore.h"
#include "session/TDmPesquisasNew.h"

#include <QScopedValueRollback>
#include <optional>

namespace quiral {

SessaoFila::SessaoFila(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, const SelecaoFila& selecao,
                       VistaFila& vista, ProgressoCarga& progresso, MessageBoxes& caixas, int operador,
                       QObject* parent)
    : QObject(parent), dm_(dm), arvore_(arvore), selecao_(selecao), vista_(vista), progresso_(progresso),
      caixas_(caixas), operador_(operador) {}

void SessaoFila::aplicaCriterios(const CriteriosFiltro& criterios) {
    criterios_ = criterios;
    // The tree is collapsed before the reload replaces its nodes.
    vista_.reduz();
    AplicarFiltro(true);
}

void SessaoFila::cancelaFiltro() {
    // Cancelling leaves one placeholder node with the filter off. No load runs, so filtroMudou
    // tells the window instead.
    limpaArvore("Nenhum filtro aplicado");
    filtroAtivo_ = false;
    emit filtroMudou();
}

void SessaoFila::AplicarFiltro(bool ativo) {
    // During a load an "on" request is dropped entirely, with filtroAtivo_ left as it was. An
    // "off" request still applies.
    if (ativo && carregando_)
        return;
    filtroAtivo_ = ativo;
    if (!ativo) {
        emit filtroMudou();
        return;
    }
    // The condition and band list are stored even when faltaFaixa aborts below.
    const ResultadoFiltro resultado = montaFiltro(criterios_, listaFaixasExpressas_);
    condicaoFiltro_ = resultado.condicao;
    listaFaixas_ = resultado.listaFaixas;
    // A missing band warns and reopens the filter dialog without loading, yet filtroAtivo_ is
    // already true.
    if (resultado.faltaFaixa) {
        caixas_.ok("Atenção", textoFaltaFaixa, Icone::Aviso);
        vista_.pedeFiltro();
        return;
    }
    dm_.defineCondicaoFiltro(condicaoFiltro_);
    emit desabAtualizacaoOferecida(resultado.mostraDesabAtualizacao);
    Atualizar();
}

void SessaoFila::Atualizar() {
    // The load lets input through; a second load meanwhile would pull the tree from under it.
    if (carregando_)
        return;
    std::optional<QString> falha;
    {
        // The rollback sets carregando_ back to false when the block ends, even if an exception
        // not caught here escapes.
        const QScopedValueRollback<bool> carregando(carregando_, true);
        emit cargaIniciada();
        try {
            carregaArvore();
        } catch (const db::DbError& erro) {
            falha = erro.text();
        } catch (const std::exception& erro) {
            falha = QString::fromUtf8(erro.what());
        }
        // The progress display is hidden on every path, before any error box appears.
        progresso_.mostra(false);
    }
    // The error is handled after carregando_ is false again, so the retry in mostraErroCarga is
    // not blocked by the guard.
    if (falha)
        mostraErroCarga(*falha);
    // After a retry, the window receives the retry's cargaConcluida first, then this one.
    emit cargaConcluida();
}

void SessaoFila::limpaArvore(const QString& mensagem) {
    arvore_.limpa();
    itemSelecionado_ = {};
    emit mensagemCarga(mensagem);
    emit contadoresMudaram(contadores::zerados());
    // The placeholder's caption is the message in angle brackets, e.g. "<Nenhum filtro aplicado>",
    // with no image.
    TDadosSint sint;
    sint.caption = "<" + mensagem + ">";
    arvore_.adiciona(nullptr, sint.caption, {sint, imagem::nenhuma});
}

void SessaoFila::carregaArvore() {
    dm_.contaTodas();
    if (filtroAtivo_)
        carregaFiltrada();
    else
        limpaArvore("Nenhum filtro aplicado");
    vista_.carregaTarefas();
}

void SessaoFila::carregaFiltrada() {
    vista_.reduz();
    emit mensagemCarga("Filtrando...");
    emit contadoresMudaram(contadores::zerados());
    // Phase 'I' must run before arvore_.limpa, while the selected node still exists.
    SetFocusUltimaPesquisaSelecionada('I');
    arvore_.limpa();
    progresso_.mostra(true);
    CarregadorArvore carregador(dm_, arvore_, progresso_, operador_);
    carregador.carrega(criterios_, condicaoFiltro_, listaFaixas_);
    if (carregador.temFaixaExpirando())
        emit faixaExpirando();
    contaExibidas();
    if (const std::optional<QStringList> textos = contadores::conta(dm_))
        emit contadoresMudaram(*textos);
    if (selecao_.foco() == FocoFila::filtrar)
        vista_.reduz();
    else
        SetFocusUltimaPesquisaSelecionada('F');
    // With nothing found, the filter is turned off so the next Atualizar shows the placeholder
    // instead of reloading.
    if (arvore_.totalNos() == 0) {
        limpaArvore("Nenhum registro localizado");
        filtroAtivo_ = false;
    }
}

void SessaoFila::contaExibidas() {
    const qint64 exibidas = dm_.contaExibidas(criterios_.exibePessoas, criterios_.exibeVeiculos);
    const qint64 todas = dm_.contaTodas();
    // For example, "Exibindo 12 de 40 solicitações".
    emit mensagemCarga(QString("Exibindo %1 de %2 solicitações").arg(exibidas).arg(todas));
}

// A load that fails is tried once more from a fresh filter; a second failure leaves the queue
// empty instead of asking again and again.
void SessaoFila::mostraErroCarga(const QString& mensagem) {
    caixas_.ok("Erro!", "Exceção: " + mensagem, Icone::Erro);
    AplicarFiltro(false);
    // On a first failure recarregando_ is false, so it is set and the filter reapplied. A failure
    // inside that retry finds it true and clears the tree, and the rollback then resets the flag.
    if (recarregando_ || !temCriterios()) {
        limpaArvore("Nenhum filtro aplicado");
        return;
    }
    const QScopedValueRollback<bool> recarregando(recarregando_, true);
    AplicarFiltro(true);
}

void SessaoFila::SetFocusUltimaPesquisaSelecionada(char fase) {
    if (fase == 'I') {
        itemSelecionado_ = {};
        const NoArvore* no = selecao_.no();
        const FocoFila foco = selecao_.foco();
        // Nothing is remembered when focus is on the filter or conclusion, when the tree has at
        // most one node (such as the placeholder), or when no node is selected.
        if (foco == FocoFila::filtrar || foco == FocoFila::conclusao || arvore_.totalNos() <= 1 || !no)
            return;
        if (const TDadosSolic* solic = no->solic())
            itemSelecionado_ = {1, -1, solic->dsAlvo};
        else if (const TDadosPesq* pesq = no->pesq())
            itemSelecionado_ = {2, pesq->cdPesq, {}};
        return;
    }
    // Phase 'F' searches by target text (several matches are selected in turn and the last stays)
    // or by code. A miss collapses the tree.
    if (arvore_.totalNos() <= 1)
        return;
    bool achou = false;
    if (itemSelecionado_.tipo == 1)
        achou = vista_.buscaNomePlaca(itemSelecionado_.dsAlvo);
    else if (itemSelecionado_.tipo == 2)
        achou = vista_.buscaPesquisa(itemSelecionado_.cdPesq) != nullptr;
    if (!achou)
        vista_.reduz();
}

void SessaoFila::atualizaMantendoSelecao() {
    // F5 does nothing before any filter was chosen or while a load runs.
    if (!temCriterios() || carregando_)
        return;
    SetFocusUltimaPesquisaSelecionada('I');
    // Off then on rebuilds the condition from the stored criteria and reloads. The phases around
    // it restore the selection again after the reload.
    AplicarFiltro(false);
    AplicarFiltro(true);
    SetFocusUltimaPesquisaSelecionada('F');
}

} // namespace quiral
