/*
 * Builds the three pages of the information panel and keeps pointers to their value labels for
 * PainelInformacoes to fill. Value labels are ValorComLinhas, which reserve a number of text
 * lines. LinhasPagina lays a page out as a two-column grid, adding rows from the top and leaving
 * the leftover height empty under the last row. The two client labels get a hint and send their
 * events through the panel's eventFilter.
 */
#include "queue/tree/PainelInformacoes.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace quiral {

namespace {

const QColor vermelho(Qt::red);

// A value that keeps room for the lines a long text takes, so that what lies under it stays in
// place whatever is selected; a longer text still gets all the lines it needs.
class ValorComLinhas : public QLabel {
public:
    ValorComLinhas(int linhas, QWidget* pai) : QLabel(pai), linhas_(linhas) {
        // Word wrap is what lets heightForWidth grow past one line.
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Names and notices from the database: shown as they are, never as markup.
        setTextFormat(Qt::PlainText);
    }
    int heightForWidth(int largura) const override {
        // Takes the larger of the wrapped text's height and the reserve. A text that wraps into
        // more lines than reserved gets its own height.
        return std::max(QLabel::heightForWidth(largura), reserva());
    }
    QSize sizeHint() const override { return comReserva(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return comReserva(QLabel::minimumSizeHint()); }

private:
    int reserva() const {
        // Reserve = lines × font line spacing + top and bottom content margins. For example, 2 ×
        // 16 + 0 + 0 = 32 px.
        const QMargins margens = contentsMargins();
        return linhas_ * fontMetrics().lineSpacing() + margens.top() + margens.bottom();
    }
    // Only the height is raised; the width the label asks for is kept.
    QSize comReserva(QSize tamanho) const { return {tamanho.width(), std::max(tamanho.height(), reserva())}; }

    int linhas_;
};

// Values that a long name, status or profile wraps keep two lines.
constexpr int linhasValorLongo = 2;

QLabel* criaValor(const QString& nome, QWidget* pai, int linhas = 1) {
    // Every value is a ValorComLinhas, one line unless more are asked for.
    auto* valor = new ValorComLinhas(linhas, pai);
    valor->setObjectName(nome);
    return valor;
}

QLabel* criaValorLongo(const QString& nome, QWidget* pai) {
    return criaValor(nome, pai, linhasValorLongo);
}

// The minimum of references is shown only when there is one; its row keeps its place.
QLabel* criaMinimoReferencias(const QString& nome, QWidget* pai) {
    // Built empty and hidden; its text and visibility come when a record is shown.
    QLabel* minimo = criaAviso(nome, "", vermelho, pai);
    QSizePolicy politica = minimo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    minimo->setSizePolicy(politica);
    minimo->hide();
    return minimo;
}

// The rows of a page from the top: a title beside its value, or one control across the page.
class LinhasPagina {
public:
    explicit LinhasPagina(QWidget& pagina) : grade_(new QGridLayout(&pagina)) {
        // Column 1, the values, takes all spare width, and titles in column 0 keep their natural
        // width.
        grade_->setColumnStretch(1, 1);
    }

    // Spans both columns and moves to the next row.
    void inteira(QWidget* controle) { grade_->addWidget(controle, linha_++, 0, 1, 2); }
    void titulada(QLabel* titulo, QWidget* valor, Qt::Alignment alinhamento = Qt::AlignTop) {
        // Titles are top-aligned by default so they line up with the first line of a value that
        // wraps.
        grade_->addWidget(titulo, linha_, 0, Qt::AlignLeft | alinhamento);
        grade_->addWidget(valor, linha_++, 1);
    }
    void titulada(const QString& nomeTitulo, const QString& titulo, QWidget* valor) {
        // The title takes the value's parent, so the value must already be parented to the page.
        titulada(criaRotulo(nomeTitulo, titulo, valor->parentWidget()), valor);
    }
    // What the rows leave of the page stays empty under them.
    void fecha() { grade_->setRowStretch(linha_, 1); }

private:
    QGridLayout* grade_;
    int linha_ = 0;
};

QWidget* criaPagina(const QString& nome, QWidget* pai) {
    auto* pagina = new QWidget(pai);
    pagina->setObjectName(nome);
    return pagina;
}

} // namespace

QLabel* PainelInformacoes::criaClienteComHint(const QString& nome, QWidget* pai) {
    QLabel* cliente = criaValorLongo(nome, pai);
    defineHint(*cliente, "Clique duas vezes para abrir a tela de Transportadoras do cliente.");
    // The panel filters this label's events, which is how a double click reaches
    // abreTransportadoras.
    cliente->installEventFilter(this);
    return cliente;
}

QWidget* PainelInformacoes::criaPaginaSintetico() {
    QWidget* pagina = criaPagina("Sintetico", this);
    lblDsItemSint_ = criaValor("lblDsItemSint", pagina);
    negritaRotulo(*lblDsItemSint_);
    // Right-aligned, and the only value on its page, above a stretch.
    lblDsItemSint_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(lblDsItemSint_);
    layout->addStretch(1);
    return pagina;
}

QWidget* PainelInformacoes::criaPaginaSolicitacao() {
    QWidget* pagina = criaPagina("Solicitacao", this);
    lblDsAlvoSolic_ = criaValorLongo("lblDsAlvoSolic", pagina);
    negritaRotulo(*lblDsAlvoSolic_);
    lblNrSolicSolic_ = criaValor("lblNrSolicSolic", pagina);
    lblStSolic_ = criaValorLongo("lblStSolic", pagina);
    lblDsCliSolic_ = criaClienteComHint("lblDsCliSolic", pagina);
    lblDsPASSolic_ = criaValorLongo("lblDsPASSolic", pagina);
    lblDhSolicSolic_ = criaValor("lblDhSolicSolic", pagina);
    lbQtdeMinRefPess2_ = criaMinimoReferencias("lbQtdeMinRefPess2", pagina);

    // LinhasPagina installs its grid as the page's layout, so the page must not have one yet. The
    // labels were made first so they can be placed in row order.
    LinhasPagina linhas(*pagina);
    linhas.inteira(criaRotulo("lblTitAlvoSolic", "Solicitação de pesquisa para:", pagina));
    linhas.inteira(lblDsAlvoSolic_);
    linhas.titulada("lblTitNrSolicSolic", "Solicitação:", lblNrSolicSolic_);
    linhas.titulada("lblTitStSolic", "Situação:", lblStSolic_);
    linhas.titulada("lblTitCliSolic", "Cliente:", lblDsCliSolic_);
    linhas.titulada("lblTitPASSolic", "P.A.S.:", lblDsPASSolic_);
    linhas.titulada("lblTitDhSolicSolic", "Data/Hora:", lblDhSolicSolic_);
    linhas.inteira(lbQtdeMinRefPess2_);
    linhas.fecha();
    return pagina;
}

QWidget* PainelInformacoes::criaPaginaPesquisa() {
    QWidget* pagina = criaPagina("Pesquisa", this);
    lblDsPesquisa_ = criaValorLongo("lblDsPesquisa", pagina);
    lblDsAlvoPesq_ = criaValorLongo("lblDsAlvoPesq", pagina);
    negritaRotulo(*lblDsAlvoPesq_);
    ednrCGCPF_ = new QLineEdit(pagina);
    ednrCGCPF_->setObjectName("ednrCGCPF");
    // Read-only, so the number can be selected and copied but not edited.
    ednrCGCPF_->setReadOnly(true);
    lblDsSitPesq_ = criaValorLongo("lblDsSitPesq", pagina);
    lblCdSolicPesq_ = criaValor("lblCdSolicPesq", pagina);
    lblDsUsuario_ = criaValor("lblDsUsuario", pagina);
    lblDsCliPesq_ = criaClienteComHint("lblDsCliPesq", pagina);
    lblDsPasPesq_ = criaValorLongo("lblDsPasPesq", pagina);
    lblDhSolicPesq_ = criaValor("lblDhSolicPesq", pagina);
    lbQtdeMinRefPess1_ = criaMinimoReferencias("lbQtdeMinRefPess1", pagina);

    LinhasPagina linhas(*pagina);
    linhas.inteira(lblDsPesquisa_);
    linhas.inteira(lblDsAlvoPesq_);
    // Kept as a member because mostraDocumento switches its text between CPF/CNPJ and PLACA. It is
    // centred vertically because the line edit is taller than one label line.
    lblCGCCPF_ = criaRotulo("lblCGCCPF", "CPF/CNPJ:", pagina);
    lblCGCCPF_->setBuddy(ednrCGCPF_);
    linhas.titulada(lblCGCCPF_, ednrCGCPF_, Qt::AlignVCenter);
    linhas.titulada("lblTitSitPesq", "Situação:", lblDsSitPesq_);
    linhas.titulada("lblTitCdSolicPesq", "Solicitação:", lblCdSolicPesq_);
    linhas.titulada("lblTitUsuario", "Usuário:", lblDsUsuario_);
    linhas.titulada("lblTitCliPesq", "Cliente:", lblDsCliPesq_);
    linhas.titulada("lblTitPasPesq", "P.A.S.:", lblDsPasPesq_);
    linhas.titulada("lblTitDhSolicPesq", "Data/Hora:", lblDhSolicPesq_);
    // The last row holds the minimum of references, under all the titled rows.
    linhas.inteira(lbQtdeMinRefPess1_);
    linhas.fecha();
    return pagina;
}

} // namespace quiral
