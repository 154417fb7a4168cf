/*
 * Runs the filter dialog and turns its criteria into the SQL of the request and partial count
 * queries, then triggers the load. actFiltrarExecute asks for criteria, and AplicarFiltro(true)
 * builds the condition and band list with montaFiltro and calls Atualizar. Calling
 * AplicarFiltro(false) only switches the filter off and leaves the nodes in place. Both paths
 * return early while a load is running.
 */
#include "AplicarFiltro.h"
#include "ArvoreSolicitacoes.h"
#include "NavegacaoArvore.h"
#include "TDmPesquisasNew.h"
#include "TfrmFiltro.h"
#include "TfrmPrincNew.h"
#include "data/AmbienteSql.h"
#include "platform/AppContext.h"
#include "startup/Tdm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTreeView>

namespace quiral {

namespace {

// The hourglass for the life of the guard.
class CursorEspera {
public:
    // The override cursor is pushed here and popped in the destructor, so it is restored even when
    // the load throws.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace

void TfrmPrincNew::actFiltrarExecute() {
    if (carregando_)
        return;
    tmrAlertaPesqExpressa_.stop();
    pnlAlertaPesqExpressa_->hide();
    repaint();
    // Bands from the previous filter are dropped before the dialog opens.
    listaFaixas_.clear();
    TfrmFiltro filtro(contexto_.platform.boxes, ambiente_, dm_.AdoDbGeral(), dmPesquisas_, this);
    filtro.preparaExibicao(criterios_.exibeVeiculos, criterios_.exibePessoas, criterios_.status);
    // Cancelling the dialog empties the queue and switches the filter off.
    if (contexto_.platform.modal.run(filtro) != QDialog::Accepted) {
        limpaArvore("Nenhum filtro aplicado");
        filtroAtivo_ = false;
        atualizaAcoes();
        return;
    }
    criterios_ = filtro.criterios();
    if (criterios_.pesqExpressa || criterios_.pesqExpressaVal)
        carregaFaixasExpressas();
    // The hourglass stays up through the whole load started by AplicarFiltro below.
    const CursorEspera espera;
    navegacao_->reduz();
    AplicarFiltro(true);
    actAtualizar_->setEnabled(true);
    activateWindow();
}

void TfrmPrincNew::AplicarFiltro(bool ativo) {
    if (ativo && carregando_)
        return;
    filtroAtivo_ = ativo;
    if (!ativo) {
        // The nodes stay, painted without deadline colours.
        tvSolPesq_->viewport()->update();
        atualizaAcoes();
        return;
    }
    const ResultadoFiltro resultado = montaFiltro(criterios_, listaFaixasExpressas_);
    condicaoFiltro_ = resultado.condicao;
    listaFaixas_ = resultado.listaFaixas;
    // With no time band chosen, the dialog opens again. The recursive call does the whole
    // filtering itself, so this call only returns.
    if (resultado.faltaFaixa) {
        contexto_.platform.boxes.ok("Atenção", "É necessário selecionar ao menos 1 (uma) faixa de horário!",
                                    QMessageBox::Warning);
        actFiltrarExecute();
        return;
    }
    db::Query& solicitacoes = dmPesquisas_.qrySolicitacoes();
    const QString sql = sqlSolicitacoesFiltrado(dmPesquisas_.sqlInicialSolicitacoes(), condicaoFiltro_);
    solicitacoes.setText(sql);
    ambiente_.areaTransferencia().copia(sql);
    dmPesquisas_.qryContarParcial().setText(
        sqlContarParcialFiltrado(dmPesquisas_.sqlInicialContarParcial(), condicaoFiltro_));
    // Automatic refresh is switched off for every new filter. The checkbox is shown again only
    // when the filter result asks for it.
    cbDesabAtualizacao_->setChecked(false);
    TimerAtualizacaoAutomatica_.stop();
    cbDesabAtualizacao_->setVisible(resultado.mostraDesabAtualizacao);
    Atualizar();
}

} // namespace quiral
