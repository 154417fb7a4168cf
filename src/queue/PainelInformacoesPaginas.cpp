/*
 * Builds the "Sintetico", "Solicitacao" and "Pesquisa" pages of the information panel. Each page
 * is a named QWidget parented to the panel, and every value label is stored in a PainelInformacoes
 * member as it is created. Values are empty, word-wrapped labels, laid out beside their titles in
 * QFormLayout rows. Client labels also get a hint, with the panel installed as their event filter.
 * The red minimum-reference warnings start hidden and empty.
 */
#include "PainelInformacoes.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quiral {

namespace {

// The colour of the two minimum-reference warning labels.
const QColor vermelho(Qt::red);

// Values start with no text and wrap, so a long name grows the row downward rather than widening
// the page.
QLabel* criaValor(const QString& nome, QWidget* pai) {
    QLabel* valor = criaRotulo(nome, "", pai);
    valor->setWordWrap(true);
    return valor;
}

// The title takes its parent from the value. The value must therefore already be created on the
// page, or the title would get a null parent.
void adicionaLinha(QFormLayout& layout, const QString& nomeTitulo, const QString& titulo, QWidget* valor) {
    layout.addRow(criaRotulo(nomeTitulo, titulo, valor->parentWidget()), valor);
}

// The object name is the one passed in, e.g. "Pesquisa", and the page has no layout until its
// builder sets one.
QWidget* criaPagina(const QString& nome, QWidget* pai) {
    auto* pagina = new QWidget(pai);
    pagina->setObjectName(nome);
    return pagina;
}

} // namespace

// installEventFilter(this) routes the label's events through the panel's eventFilter before the
// label sees them.
QLabel* PainelInformacoes::criaClienteComHint(const QString& nome, QWidget* pai) {
    QLabel* cliente = criaValor(nome, pai);
    defineHint(*cliente, "Clique duas vezes para abrir a tela de Transportadoras do cliente.");
    cliente->installEventFilter(this);
    return cliente;
}

// A single bold caption aligned right and top. The stretch below it keeps the caption at the top
// however tall the page is.
QWidget* PainelInformacoes::criaPaginaSintetico() {
    QWidget* pagina = criaPagina("Sintetico", this);
    lblDsItemSint_ = criaValor("lblDsItemSint", pagina);
    negritaRotulo(*lblDsItemSint_);
    lblDsItemSint_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(lblDsItemSint_);
    layout->addStretch(1);
    return pagina;
}

QWidget* PainelInformacoes::criaPaginaSolicitacao() {
    QWidget* pagina = criaPagina("Solicitacao", this);
    lblDsAlvoSolic_ = criaValor("lblDsAlvoSolic", pagina);
    negritaRotulo(*lblDsAlvoSolic_);
    lblNrSolicSolic_ = criaValor("lblNrSolicSolic", pagina);
    lblStSolic_ = criaValor("lblStSolic", pagina);
    lblDsCliSolic_ = criaClienteComHint("lblDsCliSolic", pagina);
    lblDsPASSolic_ = criaValor("lblDsPASSolic", pagina);
    lblDhSolicSolic_ = criaValor("lblDhSolicSolic", pagina);
    // The warning is created hidden and empty, so it takes no space until shown with a text.
    lbQtdeMinRefPess2_ = criaAviso("lbQtdeMinRefPess2", "", vermelho, pagina);
    lbQtdeMinRefPess2_->hide();

    // Passing the page makes this its layout. Rows given a single widget span both columns, as the
    // target line and the warning do.
    auto* layout = new QFormLayout(pagina);
    // The title sits on its own row, with the bold target on the row beneath instead of beside it.
    layout->addRow(criaRotulo("lblTitAlvoSolic", "Solicitação de pesquisa para:", pagina));
    layout->addRow(lblDsAlvoSolic_);
    adicionaLinha(*layout, "lblTitNrSolicSolic", "Solicitação:", lblNrSolicSolic_);
    adicionaLinha(*layout, "lblTitStSolic", "Situação:", lblStSolic_);
    adicionaLinha(*layout, "lblTitCliSolic", "Cliente:", lblDsCliSolic_);
    adicionaLinha(*layout, "lblTitPASSolic", "P.A.S.:", lblDsPASSolic_);
    adicionaLinha(*layout, "lblTitDhSolicSolic", "Data/Hora:", lblDhSolicSolic_);
    layout->addRow(lbQtdeMinRefPess2_);
    return pagina;
}

QWidget* PainelInformacoes::criaPaginaPesquisa() {
    QWidget* pagina = criaPagina("Pesquisa", this);
    lblDsPesquisa_ = criaValor("lblDsPesquisa", pagina);
    lblDsAlvoPesq_ = criaValor("lblDsAlvoPesq", pagina);
    negritaRotulo(*lblDsAlvoPesq_);
    // A read-only line edit rather than a label, so the number can be selected and copied but not
    // changed.
    ednrCGCPF_ = new QLineEdit(pagina);
    ednrCGCPF_->setObjectName("ednrCGCPF");
    ednrCGCPF_->setReadOnly(true);
    lblDsSitPesq_ = criaValor("lblDsSitPesq", pagina);
    lblCdSolicPesq_ = criaValor("lblCdSolicPesq", pagina);
    lblDsUsuario_ = criaValor("lblDsUsuario", pagina);
    lblDsCliPesq_ = criaClienteComHint("lblDsCliPesq", pagina);
    lblDsPasPesq_ = criaValor("lblDsPasPesq", pagina);
    lblDhSolicPesq_ = criaValor("lblDhSolicPesq", pagina);
    lbQtdeMinRefPess1_ = criaAviso("lbQtdeMinRefPess1", "", vermelho, pagina);
    lbQtdeMinRefPess1_->hide();

    auto* layout = new QFormLayout(pagina);
    layout->addRow(lblDsPesquisa_);
    layout->addRow(lblDsAlvoPesq_);
    // Unlike the other titles, this one is kept in a member, created directly instead of through
    // adicionaLinha.
    lblCGCCPF_ = criaRotulo("lblCGCCPF", "CPF/CNPJ:", pagina);
    layout->addRow(lblCGCCPF_, ednrCGCPF_);
    adicionaLinha(*layout, "lblTitSitPesq", "Situação:", lblDsSitPesq_);
    adicionaLinha(*layout, "lblTitCdSolicPesq", "Solicitação:", lblCdSolicPesq_);
    adicionaLinha(*layout, "lblTitUsuario", "Usuário:", lblDsUsuario_);
    adicionaLinha(*layout, "lblTitCliPesq", "Cliente:", lblDsCliPesq_);
    adicionaLinha(*layout, "lblTitPasPesq", "P.A.S.:", lblDsPasPesq_);
    adicionaLinha(*layout, "lblTitDhSolicPesq", "Data/Hora:", lblDhSolicPesq_);
    layout->addRow(lbQtdeMinRefPess1_);
    return pagina;
}

} // namespace quiral
