/*
 * Fills the stacked panel with the details of a tree node. mostra decides from the filter state
 * and the node's kind, and one of three mostra* methods switches to the matching page and writes
 * its labels from the node's record. The panel remembers the client and the research code last
 * shown. A double click on a client label, caught by eventFilter, therefore opens the carriers
 * window for the client of the node last shown. Showing a request also returns the pop-up entries
 * that apply and asks the optional ResumoAlvo to reload. Showing an item reserved by the operator
 * calls the optional selecionaTarefa callback.
 */
#include "queue/tree/PainelInformacoes.h"

#include "dialogs/TfrmTranspCliNew.h"
#include "platform/ModalRunner.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/FormatosPainel.h"
#include "queue/tree/LinhasFila.h"
#include "queue/tree/ResumoAlvo.h"
#include "session/TDmPesquisasNew.h"
#include "session/TiposPesquisa.h"
#include "session/VerificacoesComuns.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quiral {

namespace {

// Throws when a node that needs a parent has none; mostra catches it, so the panel keeps its
// earlier content.
const NoArvore& pai(const NoArvore& no) {
    if (!no.pai)
        throw std::runtime_error("nó sem pai");
    return *no.pai;
}

// Fills a fresh record through DadosSint and keeps only its caption.
QString legendaFaixa(const NoArvore& faixa) {
    TDadosSint sint;
    DadosSint(faixa, sint);
    return sint.caption;
}

void mostraMinimoReferencias(QLabel& rotulo, int minimo) {
    rotulo.setText("Qtde Min Ref Pessoais: " + QString::number(minimo));
    // A zero or negative minimum hides the label.
    rotulo.setVisible(minimo > 0);
}

bool penduradoEmProprietario(const NoArvore& no) {
    // A root node, or a parent that is not synthetic, gives false.
    const TDadosSint* grupo = no.pai ? no.pai->sint() : nullptr;
    return grupo && grupo->tpSint == sintProprietario;
}

} // namespace

PainelInformacoes::PainelInformacoes(TDmPesquisasNew& dm, ModalRunner& modal, QWidget* parent)
    : QWidget(parent), dm_(dm), modal_(modal), nbInfoAd_(new QStackedWidget(this)) {
    setObjectName("pnlInformacoes");
    nbInfoAd_->setObjectName("nbInfoAd");
    pgPesquisa_ = criaPaginaPesquisa();
    pgSolicitacao_ = criaPaginaSolicitacao();
    pgSintetico_ = criaPaginaSintetico();
    // mostraPagina switches by widget, so the order of addition does not matter to it. The panel
    // starts on the synthetic page.
    for (QWidget* pagina : {pgPesquisa_, pgSolicitacao_, pgSintetico_})
        nbInfoAd_->addWidget(pagina);
    nbInfoAd_->setCurrentWidget(pgSintetico_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nbInfoAd_);
}

PainelInformacoes::EstadoPopup PainelInformacoes::mostra(const NoArvore* selecionado, bool filtroAtivo,
                                                         int operador) {
    EstadoPopup estado;
    try {
        if (!filtroAtivo) {
            // Without an active filter the client is forgotten, so a double click on a client
            // label opens nothing.
            cdCliMostrado_ = 0;
            lblDsItemSint_->setText("Nenhum filtro aplicado");
            mostraPagina(pgSintetico_);
        } else if (selecionado) {
            mostraNo(*selecionado, operador, estado);
        }
    } catch (const std::exception&) {
        // The panel only informs: what it cannot show stays as it was.
    }
    return estado;
}

void PainelInformacoes::mostraNo(const NoArvore& no, int operador, EstadoPopup& estado) {
    // Dispatches on the variant's index; each branch sets cdCliMostrado_ for the carriers window.
    switch (no.dados.tipo()) {
    case TipoNo::Sintetico:
        mostraSintetico(no);
        break;
    case TipoNo::Solicitacao:
        mostraSolicitacao(no, estado);
        break;
    case TipoNo::Pesquisa:
        mostraPesquisa(no, operador);
        break;
    }
}

void PainelInformacoes::mostraSintetico(const NoArvore& no) {
    // Synthetic nodes have no client.
    cdCliMostrado_ = 0;
    mostraPagina(pgSintetico_);
    TDadosSint sint;
    DadosSint(no, sint);
    // For sintVeiculo and any other kind, the page is shown but the label keeps its earlier text.
    switch (sint.tpSint) {
    case sintFaixa:
        lblDsItemSint_->setText("PAS: " + sint.caption);
        break;
    case sintPessoas:
        // Groups name the band above them, which is their parent.
        lblDsItemSint_->setText("Pesquisas de pessoas em " + legendaFaixa(pai(no)));
        break;
    case sintVeiculos:
        lblDsItemSint_->setText("Pesquisas de veículos em " + legendaFaixa(pai(no)));
        break;
    case sintProprietario: {
        // Owner and Detran sub-groups read the request they hang from, for its target and owner
        // name.
        const TDadosSolic& solic = DadosSolic(pai(no));
        lblDsItemSint_->setText("Pesquisas do proprietário do veículo " + solic.dsAlvo + " (" +
                                solic.dsNomePropVeic + ")");
        break;
    }
    case sintDetran: {
        const TDadosSolic& solic = DadosSolic(pai(no));
        lblDsItemSint_->setText("Pesquisas do Detran do veículo " + solic.dsAlvo + " (" +
                                solic.dsNomePropVeic + ")");
        break;
    }
    default:
        break;
    }
}

void PainelInformacoes::mostraSolicitacao(const NoArvore& no, EstadoPopup& estado) {
    const TDadosSolic& solic = DadosSolic(no);
    cdCliMostrado_ = solic.CdCli;
    mostraPagina(pgSolicitacao_);
    lblDsAlvoSolic_->setText(solic.dsAlvo);
    lblNrSolicSolic_->setText(formataCodigoSolicitacao(solic.cdSolPesq));
    lblStSolic_->setText(solic.dsStSolPesq);
    lblDsCliSolic_->setText(solic.DsNomeCli);
    lblDsPASSolic_->setText(solic.dsPAS);
    lblDhSolicSolic_->setText(formataDataHora(solic.DhSolPesq));
    mostraMinimoReferencias(*lbQtdeMinRefPess2_, solic.vlQtMinRefPessoais);
    // A request whose CPF/CNPJ is blank or only spaces counts as a vehicle request. Exactly one of
    // the two pop-up entries comes back on.
    const bool veiculo = solic.nrCGCCPF.trimmed().isEmpty();
    estado.manutencaoVeiculo = veiculo;
    estado.suspensaoMotorista = !veiculo;
    // Without a summary set, nothing is queried.
    if (resumo_)
        resumo_->FiltrarPesquisas(no);
}

void PainelInformacoes::mostraPesquisa(const NoArvore& no, int operador) {
    TDadosPesq pesq;
    DadosPesq(no, pesq);
    // This is recorded before any label is written, so ultimoCdPesq reports the item even if pai
    // throws later in mostraDocumento.
    ultimoCdPesq_ = pesq.cdPesq;
    cdCliMostrado_ = pesq.CdCli;
    mostraPagina(pgPesquisa_);
    // CNH keeps its description's case; other kinds go through Minusculas so they read as part of
    // the sentence.
    const QString tipo = ehTipo(pesq.TpPesq, TipoPesquisa::cnh) ? pesq.dsTpPesq : Minusculas(pesq.dsTpPesq);
    lblDsPesquisa_->setText("Pesquisa de " + tipo + " para:");
    lblDsAlvoPesq_->setText(pesq.dsAlvo);
    lblDsSitPesq_->setText(pesq.dsStPesq);
    lblCdSolicPesq_->setText(formataCodigoSolicitacao(pesq.cdSolPesq));
    // A user name that is blank or only spaces shows as <nenhum>.
    lblDsUsuario_->setText(pesq.dsNomeAcesso.trimmed().isEmpty() ? QString("<nenhum>") : pesq.dsNomeAcesso);
    lblDsCliPesq_->setText(pesq.DsNomeCli);
    lblDsPasPesq_->setText(pesq.dsPAS);
    mostraMinimoReferencias(*lbQtdeMinRefPess1_, pesq.vlQtMinRefPessoais);
    lblDhSolicPesq_->setText(formataDataHora(pesq.DhSolPesq));
    mostraDocumento(no, pesq);
    // For example, item 42 with stPesq 1 and cdOpAtual equal to operador calls
    // selecionaTarefa_(42); any other status or operator calls nothing.
    if (pesq.stPesq == 1 && pesq.cdOpAtual == operador && selecionaTarefa_)
        selecionaTarefa_(pesq.cdPesq);
}

// Vehicle items and the owner's items show the plate of their request instead of a CPF.
void PainelInformacoes::mostraDocumento(const NoArvore& no, const TDadosPesq& pesq) {
    // For a plate, the text comes from the node two levels up. A node without a grandparent throws
    // out of pai, and mostra catches it.
    const bool placa = doVeiculo(pesq.TpPesq) || penduradoEmProprietario(no);
    lblCGCCPF_->setText(placa ? "PLACA:" : "CPF/CNPJ:");
    ednrCGCPF_->setText(placa ? pai(pai(no)).texto : formataCpf(pesq.nrCGCCPF));
}

void PainelInformacoes::mostraPagina(QWidget* pagina) {
    nbInfoAd_->setCurrentWidget(pagina);
}

void PainelInformacoes::abreTransportadoras(const QString& nomeCliente) {
    // cdCliMostrado_ is 0 after a synthetic node or with no filter, so nothing opens then.
    if (cdCliMostrado_ <= 0)
        return;
    TfrmTranspCliNew transportadoras(this);
    transportadoras.defineNomeCliente(nomeCliente);
    // The window loads carriers for the client last shown, running its SQL through the data
    // module's selecionaEm.
    transportadoras.CarregaTransportadoras(
        dm_.AdoDb(), [this](db::Query& query, const QString& sql) { return dm_.selecionaEm(query, sql); },
        cdCliMostrado_);
    // The window lives on this stack frame, so it must be finished with when the modal runner
    // returns.
    modal_.run(transportadoras);
}

bool PainelInformacoes::eventFilter(QObject* objeto, QEvent* evento) {
    // Only double clicks on the two client labels act. Every event, these included, still goes on
    // to the base filter.
    if (evento->type() == QEvent::MouseButtonDblClick &&
        (objeto == lblDsCliPesq_ || objeto == lblDsCliSolic_))
        abreTransportadoras(static_cast<QLabel*>(objeto)->text());
    return QWidget::eventFilter(objeto, evento);
}

} // namespace quiral
