#include "TfrmPrincNew.h"

#include "ArvoreSolicitacoes.h"
#include "CoresPrazo.h"
#include "DelegadoArvore.h"
#include "NavegacaoArvore.h"
#include "RelogioPintura.h"
#include "TDmPesquisasNew.h"
#include "data/AmbienteSql.h"
#include "data/LeitoresValor.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "platform/AppContext.h"
#include "startup/ArquivoConfiguracao.h"
#include "startup/CifraTexto.h"
#include "startup/LogAcesso.h"
#include "startup/Tdm.h"
#include "widgets/PanelStatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTreeView>

namespace quiral {

namespace {

constexpr int intervaloAlerta = 500;
constexpr int intervaloAtualizacao = 300000;

QString sqlFaixasExpressas() {
    return "SELECT cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa FROM FaixasPesquisa "
           "(NOLOCK) "
           "order by cdfaixa ";
}

QString sqlParametros() {
    return "SELECT cdParam, SMTP_OPEN, POP_OPEN, USMTP_OPEN, PSMTP_OPEN, vlMaxPNRefPes, vlMaxPNRefCom, "
           "vlMaxPNAntCrim, vlMaxPNDetran, vlMaxPNProprietario, vlMaxPNCNH, vlMaxPNRF FROM dbo.Param "
           "(NOLOCK)";
}

} // namespace

TfrmPrincNew::TfrmPrincNew(AppContext& contexto, Tdm& dm, TDmPesquisasNew& dmPesquisas, AmbienteSql& ambiente,
                           QWidget* parent)
    : QMainWindow(parent), contexto_(contexto), dm_(dm), dmPesquisas_(dmPesquisas), ambiente_(ambiente),
      QueryFaixaExpressa_(dmPesquisas.AdoDb(), this, "QueryFaixaExpressa"), tmrAlertaPesqExpressa_(this),
      TimerAtualizacaoAutomatica_(this) {
    setObjectName("frmPrincNew");
    setWindowTitle("Cadastro (F12)");
    leUsuario();
    criaJanela();
    FormCreate();
}

TfrmPrincNew::~TfrmPrincNew() {
    ambiente_.ligaTraceSql(false);
}

// Without the operator's row the window still opens, as an operator who is not an administrator.
void TfrmPrincNew::leUsuario() {
    try {
        usuario_ = LerUsuario(dmPesquisas_, dm_.dadosUsuario());
    } catch (const db::DbError& erro) {
        usuario_ = {dm_.dadosUsuario().value("CODUSR").toInt(), dm_.dadosUsuario().value("NOMEUSR"), false};
        TraduzErroBanco(erro.text(), contexto_.platform.boxes);
    }
}

void TfrmPrincNew::FormCreate() {
    mostraProgresso(false);
    tmrAlertaPesqExpressa_.setObjectName("tmrAlertaPesqExpressa");
    tmrAlertaPesqExpressa_.setInterval(intervaloAlerta);
    connect(&tmrAlertaPesqExpressa_, &QTimer::timeout, this, &TfrmPrincNew::alternaAlerta);
    TimerAtualizacaoAutomatica_.setObjectName("TimerAtualizacaoAutomatica");
    TimerAtualizacaoAutomatica_.setInterval(intervaloAtualizacao);
    connect(&TimerAtualizacaoAutomatica_, &QTimer::timeout, this, &TfrmPrincNew::Atualizar);
    carregaFaixasExpressas();
    direitos_.CarregaDireitos(ambiente_, dm_.AdoDbGeral(), usuario_.codigo, "50");
    sbGeral_->setPanelText(3, usuario_.nome + " (" + SpidConexao(ambiente_, dm_.AdoDbGeral()) + ")");
    filtroAtivo_ = false;
    Atualizar();
    leParametros();
    atualizaAcoes();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPrincNew::carregaFaixasExpressas() {
    listaFaixasExpressas_.clear();
    if (!dmPesquisas_.selecionaEm(QueryFaixaExpressa_, sqlFaixasExpressas()))
        return;
    for (QueryFaixaExpressa_.first(); !QueryFaixaExpressa_.eof(); QueryFaixaExpressa_.next())
        listaFaixasExpressas_ += "|" + QueryFaixaExpressa_.field("cdFaixa").asString();
    listaFaixasExpressas_ += "|";
    delegado_->setFaixasExpressas(leFaixasExpressas(QueryFaixaExpressa_));
}

void TfrmPrincNew::leParametros() {
    db::Query& aux = dmPesquisas_.QueryAux();
    if (!dmPesquisas_.selecionaEm(aux, sqlParametros()) || aux.isEmpty())
        return;
    aux.first();
    email_.servidor = aux.field("SMTP_OPEN").asString();
    email_.caixa = aux.field("POP_OPEN").asString();
    email_.usuario = aux.field("USMTP_OPEN").asString();
    const QString senha = aux.field("PSMTP_OPEN").asString();
    if (!senha.isEmpty())
        email_.senha = CifraTexto(senha, chaveCifra(dm_.dadosUsuario()), false);
}

bool TfrmPrincNew::event(QEvent* evento) {
    if (evento->type() == QEvent::StatusTip) {
        sbGeral_->setPanelText(0, static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    return QMainWindow::event(evento);
}

void TfrmPrincNew::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (mostrado_)
        return;
    mostrado_ = true;
    GravaLogAcesso(dm_.db1(), contexto_.platform.clock, contexto_.location.executableName(), usuario_.codigo,
                   TipoAcesso::Abertura);
}

void TfrmPrincNew::closeEvent(QCloseEvent* evento) {
    const auto resposta =
        contexto_.platform.boxes.show({"Confirmação", "Deseja SAIR do Programa?", QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes});
    if (resposta != QMessageBox::Yes) {
        evento->ignore();
        return;
    }
    GravaLogAcesso(dm_.db1(), contexto_.platform.clock, contexto_.location.executableName(), usuario_.codigo,
                   TipoAcesso::Fechamento);
    evento->accept();
}

void TfrmPrincNew::alternaAlerta() {
    pnlAlertaPesqExpressa_->setVisible(pnlAlertaPesqExpressa_->isHidden());
}

void TfrmPrincNew::cbDesabAtualizacaoClick() {
    if (cbDesabAtualizacao_->isChecked())
        TimerAtualizacaoAutomatica_.start();
    else
        TimerAtualizacaoAutomatica_.stop();
}

void TfrmPrincNew::alternaTraceSql() {
    const bool ligar = !ambiente_.traceSql();
    ambiente_.ligaTraceSql(ligar, this);
    if (ligar)
        ambiente_.frmDebug()->show();
}

} // namespace quiral
