/*
 * Concludes a whole request. The operator picks approved or not indicated, may set a provisional
 * expiry date when the right allows it, sees any negated items the caller lists, and writes a
 * remark. The caller prepares the dialog with the define and show methods, runs exec, then reads
 * aprovada, observacao and dataExpiracaoProvisoria. On leaving the date box, the chosen date is
 * checked against the server clock passed in.
 */
#include "TfrmConcSolic.h"

#include "platform/MessageBoxes.h"
#include "session/DireitosOperador.h"
#include "widgets/CaixaData.h"
#include "widgets/Controles.h"
#include "widgets/MaskEdit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quiral {

namespace {

// Right code checked once in the constructor; rights changed later do not affect an open dialog.
const QString direitoDataExpiracao = "500001009";

QPlainTextEdit* criaMemo(const QString& nome, int linhas, QWidget* pai) {
    auto* memo = new QPlainTextEdit(pai);
    memo->setObjectName(nome);
    memo->setTabChangesFocus(true);
    // The height is a number of text lines plus 12 pixels for frame and margins.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * linhas + 12);
    return memo;
}

} // namespace

TfrmConcSolic::TfrmConcSolic(const DireitosOperador& direitos, MessageBoxes& caixas,
                             RelogioServidor relogioServidor, QWidget* parent)
    : QDialog(parent), caixas_(caixas), relogioServidor_(std::move(relogioServidor)),
      podeDefinirData_(direitos.TemDireito(direitoDataExpiracao)), memObs_(criaMemo("memObs", 4, this)) {
    setObjectName("frmConcSolic");
    setWindowTitle("Concluir Solicitação");

    QLabel* observacoes = criaRotulo("Label4", "Observações", this);
    observacoes->setBuddy(memObs_);
    QPushButton* ok = criaBotao("btnOk", "OK", this);
    QPushButton* cancelar = criaBotao("btnCancelar", "Cancelar", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaSituacao());
    layout->addWidget(criaExpiracao());
    layout->addWidget(criaItensNegativados());
    layout->addWidget(observacoes);
    layout->addWidget(memObs_);
    layout->addLayout(criaLinhaBotoes({ok, cancelar}));
    setMinimumWidth(460);
    // Four lines at least; a taller dialog gives the remark the rest.
    memObs_->setMaximumHeight(QWIDGETSIZE_MAX);
    // Sets the date box's initial state from the radios, so criaExpiracao must already have run.
    opcaoEscolhida();
}

QWidget* TfrmConcSolic::criaSituacao() {
    auto* grupo = new QGroupBox("Informe a situação da solicitação para conclui-la", this);
    grupo->setObjectName("gbSituacao");
    rbAprovada_ = new QRadioButton("Aprovada", grupo);
    rbAprovada_->setObjectName("rbAprovada");
    rbAprovada_->setChecked(true);
    rbNegativada_ = new QRadioButton("Não indicada", grupo);
    rbNegativada_->setObjectName("rbNegativada");
    // Only one radio is connected: both share a parent, so checking either one toggles
    // rbAprovada_.
    connect(rbAprovada_, &QRadioButton::toggled, this, &TfrmConcSolic::opcaoEscolhida);
    auto* layout = new QHBoxLayout(grupo);
    layout->addWidget(rbAprovada_);
    layout->addWidget(rbNegativada_);
    layout->addStretch();
    return grupo;
}

QWidget* TfrmConcSolic::criaExpiracao() {
    auto* linha = new QWidget(this);
    linha->setObjectName("pnlExpProvisoria");
    dtExpProvisoria_ = new CaixaData(linha);
    dtExpProvisoria_->setObjectName("dtExpProvisoria");
    QLabel* rotulo = criaRotulo("lblExpProvisoria", "Data de Expiração Provisória:", linha);
    rotulo->setBuddy(dtExpProvisoria_);
    dtExpProvisoria_->editor().setAccessibleName("Data de Expiração Provisória");
    connect(dtExpProvisoria_, &CaixaData::saida, this, &TfrmConcSolic::dtExpProvisoriaExit);
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotulo);
    layout->addWidget(dtExpProvisoria_);
    layout->addStretch();
    // Hidden without the right, and then dataExpiracaoProvisoria returns nothing whatever the box
    // holds.
    linha->setVisible(podeDefinirData_);
    return linha;
}

QWidget* TfrmConcSolic::criaItensNegativados() {
    Panel2_ = new QWidget(this);
    Panel2_->setObjectName("Panel2");
    QLabel* titulo =
        criaAviso("lblNegativada", "ESTA SOLICITAÇÃO POSSUI ÍTENS NEGATIVADOS:", Qt::red, Panel2_);
    QLabel* itens = criaRotulo("lblItens", "", Panel2_);
    Memo1_ = criaMemo("Memo1", 5, Panel2_);
    Memo1_->setReadOnly(true);
    Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The callers align the item kinds with tabs of eight characters.
    Memo1_->setTabStopDistance(Memo1_->fontMetrics().averageCharWidth() * 8);
    Memo1_->setAccessibleName(titulo->text());
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(titulo);
    cabecalho->addWidget(itens, 1);
    auto* layout = new QVBoxLayout(Panel2_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(cabecalho);
    layout->addWidget(Memo1_);
    // Stays hidden until the caller lists negated items.
    Panel2_->hide();
    return Panel2_;
}

void TfrmConcSolic::defineAprovada(bool aprovada) {
    (aprovada ? rbAprovada_ : rbNegativada_)->setChecked(true);
}

bool TfrmConcSolic::aprovada() const {
    return rbAprovada_->isChecked();
}

void TfrmConcSolic::mostraItensNegativados(const QStringList& itens) {
    // One item per line.
    Memo1_->setPlainText(itens.join(u'\n'));
    Panel2_->show();
}

void TfrmConcSolic::ocultaItensNegativados() {
    Panel2_->hide();
}

void TfrmConcSolic::defineObservacao(const QString& texto) {
    memObs_->setPlainText(texto);
}

QString TfrmConcSolic::observacao() const {
    return memObs_->toPlainText();
}

std::optional<QDate> TfrmConcSolic::dataExpiracaoProvisoria() const {
    // Also empty when the operator left the box blank.
    return podeDefinirData_ ? dtExpProvisoria_->data() : std::nullopt;
}

void TfrmConcSolic::defineAltura(int altura) {
    // Only the height changes; the width stays as it is.
    resize(width(), altura);
}

// A refused request gets no provisional expiry date.
void TfrmConcSolic::opcaoEscolhida() {
    dtExpProvisoria_->setEnabled(aprovada());
    // Clears any date typed before switching to "not indicated". Switching back does not restore
    // it.
    if (!aprovada())
        dtExpProvisoria_->defineData(std::nullopt);
}

// The date counts from midnight, so today itself is already past.
void TfrmConcSolic::dtExpProvisoriaExit() {
    const std::optional<QDate> data = dtExpProvisoria_->data();
    if (!data)
        return;
    // The server's clock decides, not the workstation's.
    const QDateTime agora = relogioServidor_();
    // A date of tomorrow has its midnight after now and is kept. A date of yesterday is earlier,
    // so the message appears and the box is set to the server's current date.
    if (QDateTime(*data, QTime(0, 0)) >= agora)
        return;
    caixas_.ok(QGuiApplication::applicationDisplayName(),
               "A data selecionada não pode ser menor que a data de hoje (" + agora.toString("dd/MM/yyyy") +
                   ")",
               Icone::Nenhum);
    dtExpProvisoria_->defineData(agora.date());
}

} // namespace quiral
