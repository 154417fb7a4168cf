/*
 * Loads the request tree from the filter already built, shows load progress and the counters in
 * the status bar, and keeps the selection across a reload. Atualizar wraps carregaArvore, which
 * clears the tree, has CarregadorArvore fill it, and then writes the shown and total counts.
 * SetFocusUltimaPesquisaSelecionada is called with 'I' before the tree is cleared to remember the
 * selected node, and with 'F' afterwards to find it again. A failed load is reported and tried
 * once more through AplicarFiltro. The carregando_ flag blocks a second load while input is let
 * through mid-load.
 */
#include "ArvoreSolicitacoes.h"
#include "ContadoresFila.h"
#include "NavegacaoArvore.h"
#include "PainelInformacoes.h"
#include "ResumoAlvo.h"
#include "TDmPesquisasNew.h"
#include "TfrmPrincNew.h"
#include "db/DbError.h"
#include "platform/AppContext.h"
#include "widgets/PanelStatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTreeView>

namespace quiral {

namespace {

// Index of the status panel that shows the load message. It is the 185-wide panel that
// criaBarraStatus adds second.
constexpr int painelCarga = 1;
// Counter texts start at status panel 4, the "Expirados: 0" panel of criaBarraStatus. A list of
// six texts fills panels 4 to 9.
constexpr int primeiroContador = 4;
// Milliseconds between redraws of the progress bar, so at most about ten redraws a second.
constexpr int intervaloProgresso = 100;

} // namespace

// Writes the zero texts into consecutive panels from primeiroContador on.
void TfrmPrincNew::zeraContadores() {
    const QStringList zerados = contadores::zerados();
    for (int i = 0; i < zerados.size(); ++i)
        sbGeral_->setPanelText(primeiroContador + i, zerados[i]);
}

// Leaves one placeholder root node captioned "<mensagem>", for example "<Nenhum filtro aplicado>".
// It also forgets the remembered selection, so a later 'F' phase finds nothing to restore.
void TfrmPrincNew::limpaArvore(const QString& mensagem) {
    modelo_->limpa();
    itemSelecionado_ = {};
    sbGeral_->setPanelText(painelCarga, mensagem);
    zeraContadores();
    TDadosSint sint;
    sint.caption = "<" + mensagem + ">";
    modelo_->adiciona(nullptr, sint.caption, {sint, imagem::nenhuma});
}

// Maximum and value are reset on both show and hide, so the next load starts from an empty bar
// even before inicia sets the real maximum.
void TfrmPrincNew::mostraProgresso(bool visivel) {
    if (visivel)
        resumo_->lbSolics()->setText("Localizando solicitações...");
    resumo_->lbSolics()->setVisible(visivel);
    resumo_->pbSolics()->setVisible(visivel);
    resumo_->pbSolics()->setMaximum(100);
    resumo_->pbSolics()->setValue(0);
}

// Invalidating the timer makes the first avanca after this draw at once instead of waiting 100 ms.
void TfrmPrincNew::inicia(int maximo) {
    progresso_ = 0;
    resumo_->pbSolics()->setMaximum(maximo);
    resumo_->pbSolics()->setValue(0);
    exibicaoProgresso_.invalidate();
}

// Input is let through after every row; the bar and its label are redrawn a few times a second,
// since painting them row by row would cost more than the load itself.
void TfrmPrincNew::avanca(const QString& texto) {
    // The counter always advances, but the bar only catches up when the interval has passed. With
    // rows 10 ms apart, about every tenth row is drawn.
    ++progresso_;
    if (!exibicaoProgresso_.isValid() || exibicaoProgresso_.elapsed() >= intervaloProgresso) {
        resumo_->pbSolics()->setValue(progresso_);
        resumo_->lbSolics()->setText(texto);
        exibicaoProgresso_.start();
    }
    QApplication::processEvents();
}

void TfrmPrincNew::Atualizar() {
    // The load lets input through; a second load meanwhile would pull the tree from under it.
    if (carregando_)
        return;
    std::optional<QString> falha;
    {
        // The rollback clears carregando_ when the block ends, even if the load throws. The error
        // is shown only after that, so the retry in mostraErroCarga can load again.
        const QScopedValueRollback<bool> carregando(carregando_, true);
        tmrAlertaPesqExpressa_.stop();
        pnlAlertaPesqExpressa_->hide();
        // Hides the alert on screen before a load that may take a while.
        repaint();
        try {
            carregaArvore();
        } catch (const db::DbError& erro) {
            falha = erro.text();
        } catch (const std::exception& erro) {
            falha = QString::fromUtf8(erro.what());
        }
        mostraProgresso(false);
    }
    if (falha)
        mostraErroCarga(*falha);
    atualizaAcoes();
    repaint();
}

void TfrmPrincNew::carregaArvore() {
    db::Query& total = dmPesquisas_.qryContarTl();
    total.close();
    // The total count query is reopened on every load, filtered or not.
    total.open();
    if (!filtroAtivo_) {
        limpaArvore("Nenhum filtro aplicado");
    } else {
        navegacao_->reduz();
        const SemRepintura semRepintura(*tvSolPesq_);
        sbGeral_->setPanelText(painelCarga, "Filtrando...");
        zeraContadores();
        sbGeral_->repaint();
        // Must run before modelo_->limpa(), while the previous selection still exists.
        SetFocusUltimaPesquisaSelecionada('I');
        modelo_->limpa();
        mostraProgresso(true);
        CarregadorArvore carregador(dmPesquisas_, *modelo_, *this, usuario_.codigo);
        carregador.carrega(criterios_, condicaoFiltro_, listaFaixas_);
        if (carregador.temFaixaExpirando())
            tmrAlertaPesqExpressa_.start();
        contaExibidas();
        atualizaContadores();
        // When the filter button has focus, the tree is collapsed instead of restoring the
        // selection.
        if (btnFiltrar_->hasFocus())
            navegacao_->reduz();
        else
            SetFocusUltimaPesquisaSelecionada('F');
        // A filter that finds nothing turns itself off and leaves the "Nenhum registro localizado"
        // placeholder.
        if (modelo_->totalNos() == 0) {
            limpaArvore("Nenhum registro localizado");
            filtroAtivo_ = false;
        }
    }
    // Refreshes the information panel for whatever node is still selected after the load.
    if (navegacao_->selecionado())
        tvSolPesqChange();
}

void TfrmPrincNew::contaExibidas() {
    db::Query& parcial = dmPesquisas_.qryContarParcial();
    parcial.close();
    parcial.setParam("PFJ", criterios_.exibePessoas);
    parcial.setParam("Veic", criterios_.exibeVeiculos);
    parcial.open();
    // An empty count result counts as 0. The panel then reads, for example, "Exibindo 12 de 40
    // solicitações".
    qtdeExibida_ = parcial.isEmpty() ? 0 : static_cast<int>(parcial.field(0).asInteger());
    db::Query& total = dmPesquisas_.qryContarTl();
    total.close();
    total.open();
    const qint64 todas = total.isEmpty() ? 0 : total.field(0).asInteger();
    sbGeral_->setPanelText(painelCarga,
                           QString("Exibindo %1 de %2 solicitações").arg(qtdeExibida_).arg(todas));
}

void TfrmPrincNew::atualizaContadores() {
    const std::optional<QStringList> textos = contadores::conta(dmPesquisas_);
    // When no counts come back, the panels keep their current texts, which carregaArvore has just
    // zeroed.
    if (!textos)
        return;
    for (int i = 0; i < textos->size(); ++i)
        sbGeral_->setPanelText(primeiroContador + i, textos->at(i));
}

// A load that fails is tried once more from a fresh filter; a second failure leaves the queue
// empty instead of asking again and again.
void TfrmPrincNew::mostraErroCarga(const QString& mensagem) {
    contexto_.platform.boxes.ok("Erro!", "Exceção: " + mensagem, QMessageBox::Critical);
    AplicarFiltro(false);
    // If a load is already being retried, or neither people nor vehicles are shown, the queue is
    // left empty. recarregando_ is set only around the retry, so a failure inside it ends here.
    if (recarregando_ || (!criterios_.exibePessoas && !criterios_.exibeVeiculos)) {
        limpaArvore("Nenhum filtro aplicado");
        return;
    }
    recarregando_ = true;
    AplicarFiltro(true);
    recarregando_ = false;
}

void TfrmPrincNew::SetFocusUltimaPesquisaSelecionada(char fase) {
    // 'I' records what is selected: tipo 1 is a request, found again by dsAlvo, and tipo 2 is a
    // search, found again by cdPesq. Nothing is recorded when a filter or conclude button has
    // focus, when there is no selection, or when the tree has at most one node.
    if (fase == 'I') {
        itemSelecionado_ = {};
        const bool botaoComFoco = btnFiltrar_->hasFocus() || btnConclSolic_->hasFocus();
        const NoArvore* no = navegacao_->selecionado();
        if (botaoComFoco || modelo_->totalNos() <= 1 || !no)
            return;
        if (const TDadosSolic* solic = no->solic())
            itemSelecionado_ = {1, -1, solic->dsAlvo};
        else if (const TDadosPesq* pesq = no->pesq())
            itemSelecionado_ = {2, pesq->cdPesq, {}};
        return;
    }
    // Any phase other than 'I' restores. A tree of at most one node, such as the placeholder
    // alone, has nothing to search, and a node that is not found collapses the tree.
    if (modelo_->totalNos() <= 1)
        return;
    bool achou = false;
    if (itemSelecionado_.tipo == 1)
        achou = navegacao_->buscaNomePlaca(itemSelecionado_.dsAlvo);
    else if (itemSelecionado_.tipo == 2)
        achou = navegacao_->buscaPesquisa(itemSelecionado_.cdPesq) != nullptr;
    if (!achou)
        navegacao_->reduz();
}

void TfrmPrincNew::atualizaMantendoSelecao() {
    // With neither people nor vehicles shown, there is nothing to reload.
    if (!criterios_.exibePessoas && !criterios_.exibeVeiculos)
        return;
    SetFocusUltimaPesquisaSelecionada('I');
    AplicarFiltro(false);
    // Turning the filter off and on again rebuilds the tree from the current criteria.
    AplicarFiltro(true);
    SetFocusUltimaPesquisaSelecionada('F');
}

void TfrmPrincNew::buscaNomePlaca() {
    QInputDialog pergunta(this);
    pergunta.setObjectName("dlgLocalizarNomePlaca");
    pergunta.setWindowTitle("Localizar nome ou placa");
    pergunta.setLabelText("Informe o nome ou placa a localizar");
    if (contexto_.platform.modal.run(pergunta) != QDialog::Accepted)
        return;
    // A name or plate that is not found only produces an information box; the selection is not
    // changed.
    if (!navegacao_->buscaNomePlaca(pergunta.textValue()))
        contexto_.platform.boxes.ok(
            "Informação!", "Nome/Placa não localizado(a). Por favor, tente localizá-lo(a) manualmente.",
            QMessageBox::Information);
}

void TfrmPrincNew::tvSolPesqChange() {
    // The popup state from the information panel decides whether the vehicle maintenance and
    // driver suspension actions are available.
    const PainelInformacoes::EstadoPopup estado =
        painel_->mostra(navegacao_->selecionado(), filtroAtivo_, usuario_.codigo);
    actManutencaoVeiculo_->setEnabled(estado.manutencaoVeiculo);
    actSuspensaoMotorista_->setEnabled(estado.suspensaoMotorista);
    atualizaAcoes();
}

void TfrmPrincNew::atualizaAcoes() {
    // Clearing the filter is possible only while a filter is active.
    actLimparFiltro_->setEnabled(filtroAtivo_);
    for (QAction* acao : {actAbrirCad_, actConSolic_, actConcSol_, actReservarPesq_, actAbrirPesq_,
                          actCancPesqAdmin_, actCancPesq_, actDadosPessoa_})
        acao->setEnabled(false);
}

} // namespace quiral
