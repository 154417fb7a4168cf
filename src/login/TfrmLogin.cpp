/*
 * Builds the login dialog: the domain list, the access name and password boxes, three buttons and
 * a layered module caption. The constructor creates the controls, lays them out, connects them,
 * sets the caption, loads the domains and focuses the list, in that order. Button and domain
 * handlers run inside semExcecao. Closing the dialog always closes the domain-list connection.
 */
#include "TfrmLogin.h"

#include "db/Query.h"
#include "platform/AppContext.h"
#include "session/ModuloSuite.h"
#include "session/Tdm.h"
#include "widgets/CaixasSenha.h"
#include "widgets/Controles.h"
#include "widgets/PanelStatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quiral {

namespace {

// Both boxes take upper-case input and start disabled.
QLineEdit* criaCaixaMaiusculas(const QString& nome, QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setValidator(new ValidadorMaiusculas(caixa));
    caixa->setEnabled(false);
    return caixa;
}

QLabel* criaRotuloDe(const QString& nome, const QString& texto, QWidget& campo, QWidget* pai) {
    QLabel* rotulo = criaRotulo(nome, texto, pai);
    rotulo->setBuddy(&campo);
    // The accessible name is the label text without mnemonic markers, so "&Senha" becomes "Senha".
    campo.setAccessibleName(QString(texto).remove('&'));
    return rotulo;
}

QString legendaModulo(const AppContext& contexto) {
    // When the executable matches no module, the caption reads "Zelora - " with nothing after it.
    const auto modulo = moduloDoExecutavel(contexto.location.executablePath);
    return "Zelora - " + (modulo ? modulo->tituloLogin : QString());
}

} // namespace

// dominios_ uses the domain query created just before it, which relies on ADOqryDominios_ being
// declared before dominios_, since members are initialized in declaration order.
TfrmLogin::TfrmLogin(AppContext& contexto, Tdm& dm, TunidacDM& unidac, AmbienteSql& ambiente, QWidget* parent)
    : TfrmBase(contexto.platform.boxes, parent), contexto_(contexto), dm_(dm), unidac_(unidac),
      ambiente_(ambiente), QueryAux_(new db::Query(dm.db1(), this, "QueryAux")),
      ADOqryDominios_(new db::Query(dm.ADOConnectDominio(), this, "ADOqryDominios")),
      dominios_(ambiente, dm, *ADOqryDominios_) {
    setObjectName("frmLogin");
    setWindowTitle("Login do Aplicativo");
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar without the system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sbar().hide();
    criaControles();
    montaTela();
    liga();
    lbModulo1_->setText(legendaModulo(contexto));
    // The shadow label gets the same text.
    lbModulo2_->setText(lbModulo1_->text());
    // Loaded before the focus is set, so the list is filled when the operator starts.
    carregaDominios();
    cmbDominios_->setFocus();
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::criaControles() {
    QWidget* pai = &conteudo();
    cmbDominios_ = new QComboBox(pai);
    cmbDominios_->setObjectName("cmbDominios");
    dfNomeAcesso_ = criaCaixaMaiusculas("dfNomeAcesso", pai);
    dfNomeAcesso_->setCompleter(new QCompleter(dfNomeAcesso_));
    dfSenha_ = criaCaixaMaiusculas("dfSenha", pai);
    dfSenha_->setEchoMode(QLineEdit::Password);
    // The dialog owns the style, so it outlives the box that uses it.
    auto* eco = new EcoSenha('#');
    eco->setParent(this);
    dfSenha_->setStyle(eco);
    // "OK" runs through this action, which the button triggers.
    actCarregar_ = new QAction("&OK", this);
    actCarregar_->setObjectName("actCarregar");
    pbOK_ = criaBotao("pbOK", "&OK", pai);
    pbOK_->setDefault(true);
    pbMudaSenha_ = criaBotao("pbMudaSenha", "Troca &Senha", pai);
    pbMudaSenha_->setEnabled(false);
    pbRetorna_ = criaBotao("pbRetorna", "&Encerra", pai);
    lbModulo1_ = criaRotulo("lbModulo1", "", pai);
    lbModulo2_ = criaRotulo("lbModulo2", "", pai);
}

// The module's caption in white over a grey copy set two pixels off.
QWidget* TfrmLogin::criaCabecalho() {
    auto* cabecalho = new QWidget(&conteudo());
    auto* camadas = new QGridLayout(cabecalho);
    camadas->setContentsMargins(0, 0, 0, 0);
    // Both labels sit in cell (0,0) and overlap, bold and four points larger.
    for (QLabel* rotulo : {lbModulo2_, lbModulo1_}) {
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        fonte.setPointSize(fonte.pointSize() + 4);
        rotulo->setFont(fonte);
        rotulo->setAlignment(Qt::AlignCenter);
        camadas->addWidget(rotulo, 0, 0);
    }
    // The 2-pixel top and left margins shift the grey copy's text down and right, making the
    // shadow.
    lbModulo2_->setContentsMargins(2, 2, 0, 0);
    pintaRotulo(*lbModulo2_, Qt::darkGray);
    pintaRotulo(*lbModulo1_, Qt::white);
    cabecalho->setAutoFillBackground(true);
    QPalette fundo = cabecalho->palette();
    // Grey 128 lightened by 130 percent gives a value of about 166.
    fundo.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80).lighter(130));
    cabecalho->setPalette(fundo);
    return cabecalho;
}

void TfrmLogin::montaTela() {
    QWidget* pai = &conteudo();
    auto* grade = new QGridLayout(pai);
    grade->setContentsMargins(12, 12, 12, 12);
    grade->addWidget(criaCabecalho(), 0, 0, 1, 2);
    grade->addWidget(criaRotuloDe("lblDominio", "Selecione o domínio de trabalho", *cmbDominios_, pai), 1, 0,
                     1, 2);
    grade->addWidget(cmbDominios_, 2, 0, 1, 2);
    grade->addWidget(criaRotuloDe("lblNomeAcesso", "Nome de Acesso", *dfNomeAcesso_, pai), 3, 0);
    grade->addWidget(criaRotuloDe("lblSenha", "Senha", *dfSenha_, pai), 3, 1);
    grade->addWidget(dfNomeAcesso_, 4, 0);
    grade->addWidget(dfSenha_, 4, 1);
    // Row 5 holds no widget; it keeps an 8-pixel gap above the buttons.
    grade->setRowMinimumHeight(5, 8);
    grade->addLayout(criaLinhaBotoes({pbOK_, pbMudaSenha_, pbRetorna_}), 6, 0, 1, 2);
    setMinimumWidth(380);
}

void TfrmLogin::liga() {
    connect(pbOK_, &QPushButton::clicked, actCarregar_, &QAction::trigger);
    connect(actCarregar_, &QAction::triggered, this,
            [this] { semExcecao([this] { actCarregarExecute(); }); });
    connect(pbMudaSenha_, &QPushButton::clicked, this,
            [this] { semExcecao([this] { pbMudaSenhaClick(); }); });
    connect(pbRetorna_, &QPushButton::clicked, this, [this] { semExcecao([this] { pbRetornaClick(); }); });
    // activated fires only on the operator's choice, not when code changes the selection.
    connect(cmbDominios_, &QComboBox::activated, this,
            [this] { semExcecao([this] { cmbDominiosPropertiesChange(true); }); });
    // The enabled state is refreshed on every keystroke, and the exit handler runs when Enter is
    // pressed or the box loses focus.
    connect(dfNomeAcesso_, &QLineEdit::textChanged, this, &TfrmLogin::atualizaHabilitacao);
    connect(dfNomeAcesso_, &QLineEdit::editingFinished, this, &TfrmLogin::dfNomeAcessoExit);
}

void TfrmLogin::done(int resultado) {
    // Closed before the base finishes, whatever the result.
    dm_.ADOConnectDominio().close();
    TfrmBase::done(resultado);
}

} // namespace quiral
