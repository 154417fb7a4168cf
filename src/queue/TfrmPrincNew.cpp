/*
 * Main queue window. The constructor reads the operator and builds the widgets. FormCreate then
 * sets up the timers and loads the express bands, the rights, the first tree and the e-mail
 * parameters, in that order. ligaSessao turns SessaoFila signals into widget changes: a load
 * freezes tree repainting, and its end repaints and refreshes the information panel through
 * tvSolPesqChange. The window answers queries about the selected node, task, focus and load state
 * by delegating to the navigation, task panel and session. The first show and a confirmed close
 * each write an access log entry.
 */
#include "TfrmPrincNew.h"

#include "AcoesFila.h"
#include "InterruptorTrace.h"
#include "data/AmbienteSql.h"
#include "data/LeitoresValor.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "platform/AppContext.h"
#include "queue/actions/LigacaoCadastro.h"
#include "queue/conclusion/AvisosConclusao.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "queue/tasks/ListaTarefas.h"
#include "queue/tasks/PainelTarefas.h"
#include "queue/tasks/TarefasNaArvore.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CoresPrazo.h"
#include "queue/tree/DelegadoArvore.h"
#include "queue/tree/NavegacaoArvore.h"
#include "queue/tree/RelogioPintura.h"
#include "queue/tree/ResumoAlvo.h"
#include "session/ArquivoConfiguracao.h"
#include "session/CifraTexto.h"
#include "session/LogAcesso.h"
#include "session/TDmPesquisasNew.h"
#include "session/Tdm.h"
#include "session/TemposLimite.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/PinturaPendente.h"
#include "widgets/TabelaAcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTreeView>

namespace quiral {

namespace {

// Blink half-period in ms: the alert panel is 500 ms shown, then 500 ms hidden.
constexpr int intervaloAlerta = 500;
// 300000 ms gives an automatic refresh every five minutes.
constexpr int intervaloAtualizacao = 300000;
// Status bar panels: 0 shows status tips, 1 the load message, 3 the user, and the six counters
// take panels 4 to 9.
constexpr int painelCarga = 1;
constexpr int primeiroContador = 4;

// Sorted by cdfaixa, which is the order the code list is built in.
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

// contextoFila_ refers to usuario_ and direitos_, which leUsuario and FormCreate fill only after
// it is built.
TfrmPrincNew::TfrmPrincNew(AppContext& contexto, Tdm& dm, TDmPesquisasNew& dmPesquisas,
                           db::Connection& contadores, AmbienteSql& ambiente, PreenchimentoJanelas preencheJanelas,
                           QWidget* parent)
    : QMainWindow(parent), contexto_(contexto), dm_(dm), dmPesquisas_(dmPesquisas), ambiente_(ambiente),
      preencheJanelas_(std::move(preencheJanelas)),
      contextoFila_{.plataforma = contexto.platform,
                    .ambiente = ambiente,
                    .dm = dmPesquisas,
                    .geral = dm.AdoDbGeral(),
                    .contadores = contadores,
                    .operador = usuario_,
                    .direitos = direitos_,
                    .janela = *this},
      QueryFaixaExpressa_(dmPesquisas.AdoDb(), this, "QueryFaixaExpressa"),
      tmrAlertaPesqExpressa_(this), TimerAtualizacaoAutomatica_(this) {
    setObjectName("frmPrincNew");
    setWindowTitle("Cadastro (F12)");
    // leUsuario must run before FormCreate, which uses usuario_ for rights, the status bar and the
    // tree load.
    leUsuario();
    criaJanela();
    FormCreate();
}

// Hiding the window moves the focus: the actions must not look at panels already gone.
TfrmPrincNew::~TfrmPrincNew() {
    disconnect(qApp, &QApplication::focusChanged, &aviso(), nullptr);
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
    db::setQueriesCommandTimeout(*this, tempoLimiteComandoFila);
    resumo_->mostra(false);
    tmrAlertaPesqExpressa_.setObjectName("tmrAlertaPesqExpressa");
    tmrAlertaPesqExpressa_.setInterval(intervaloAlerta);
    // Toggling visibility on each tick makes the panel blink until paraAlerta stops the timer and
    // hides it.
    connect(&tmrAlertaPesqExpressa_, &QTimer::timeout, this,
            [this] { pnlAlertaPesqExpressa_->setVisible(pnlAlertaPesqExpressa_->isHidden()); });
    TimerAtualizacaoAutomatica_.setObjectName("TimerAtualizacaoAutomatica");
    TimerAtualizacaoAutomatica_.setInterval(intervaloAtualizacao);
    // Automatic refresh runs the same Atualizar as a manual one. The timer only starts when the
    // box is checked.
    connect(&TimerAtualizacaoAutomatica_, &QTimer::timeout, sessao_.get(), &SessaoFila::Atualizar);
    // The band list is set before the first load.
    carregaFaixasExpressas();
    direitos_.CarregaDireitos(ambiente_, dm_.AdoDbGeral(), usuario_.codigo, "50");
    // Panel 3 shows the operator's name with the connection's SPID in parentheses.
    sbGeral_->setPanelText(3, usuario_.nome + " (" + SpidConexao(ambiente_, dm_.AdoDbGeral()) + ")");
    sessao_->Atualizar();
    leParametros();
    // Without a window manager nobody maximizes: the window takes the screen itself.
    setGeometry(screen()->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPrincNew::ligaSessao() {
    SessaoFila& sessao = *sessao_;
    connect(&sessao, &SessaoFila::cargaIniciada, this, [this] {
        paraAlerta();
        // Repainting stays off until cargaConcluida turns it back on.
        tvSolPesq_->setUpdatesEnabled(false);
        avisaMudanca();
        pintaPendente(*this);
    });
    connect(&sessao, &SessaoFila::cargaConcluida, this, &TfrmPrincNew::cargaConcluida);
    connect(&sessao, &SessaoFila::filtroMudou, this, [this] {
        // The nodes stay, painted without deadline colours.
        tvSolPesq_->viewport()->update();
        tvSolPesqChange();
    });
    connect(&sessao, &SessaoFila::mensagemCarga, this, [this](const QString& texto) {
        sbGeral_->setPanelText(painelCarga, texto);
        pintaPendente(*sbGeral_);
    });
    connect(&sessao, &SessaoFila::contadoresMudaram, this, &TfrmPrincNew::mostraContadores);
    // qOverload selects the argument-less QTimer::start, which keeps the 500 ms interval.
    connect(&sessao, &SessaoFila::faixaExpirando, &tmrAlertaPesqExpressa_, qOverload<>(&QTimer::start));
    // Every new filter leaves automatic refresh stopped and the box unchecked. The box is visible
    // only when the filter offers it.
    connect(&sessao, &SessaoFila::desabAtualizacaoOferecida, this, [this](bool visivel) {
        cbDesabAtualizacao_->setChecked(false);
        TimerAtualizacaoAutomatica_.stop();
        cbDesabAtualizacao_->setVisible(visivel);
    });
}

void TfrmPrincNew::carregaFaixasExpressas() {
    // When the select fails the session gets an empty list, and the delegate's bands are left
    // untouched.
    if (!dmPesquisas_.selecionaEm(QueryFaixaExpressa_, sqlFaixasExpressas())) {
        sessao_->defineListaFaixasExpressas({});
        return;
    }
    QString lista;
    // Every code ends up between two bars: codes 3 and 7 give "|3|7|".
    for (QueryFaixaExpressa_.first(); !QueryFaixaExpressa_.eof(); QueryFaixaExpressa_.next())
        lista += "|" + QueryFaixaExpressa_.field("cdFaixa").asString();
    sessao_->defineListaFaixasExpressas(lista + "|");
    delegado_->setFaixasExpressas(leFaixasExpressas(QueryFaixaExpressa_));
}

void TfrmPrincNew::leParametros() {
    db::Query& aux = dmPesquisas_.QueryAux();
    // If the select fails or returns no row, the e-mail settings stay as they were.
    if (!dmPesquisas_.selecionaEm(aux, sqlParametros()) || aux.isEmpty())
        return;
    aux.first();
    email_.servidor = aux.field("SMTP_OPEN").asString();
    email_.caixa = aux.field("POP_OPEN").asString();
    email_.usuario = aux.field("USMTP_OPEN").asString();
    const QString senha = aux.field("PSMTP_OPEN").asString();
    // An empty stored password is left out of CifraTexto and email_.senha is not set.
    if (!senha.isEmpty())
        email_.senha = CifraTexto(senha, chaveCifra(dm_.dadosUsuario()), false);
}

void TfrmPrincNew::paraAlerta() {
    tmrAlertaPesqExpressa_.stop();
    pnlAlertaPesqExpressa_->hide();
}

void TfrmPrincNew::mostraContadores(const QStringList& textos) {
    // Text i goes to panel 4 + i, so "Expirados" lands in panel 4 and "Normal-Val" in panel 9.
    for (int i = 0; i < textos.size(); ++i)
        sbGeral_->setPanelText(primeiroContador + i, textos[i]);
}

// After every load the panel shows the node that stays selected, never one that is gone.
void TfrmPrincNew::cargaConcluida() {
    tvSolPesq_->setUpdatesEnabled(true);
    navegacao_->garanteSelecaoVisivel();
    tvSolPesqChange();
    pintaPendente(*this);
}

void TfrmPrincNew::tvSolPesqChange() {
    // noMostrado_ records which node the panel shows, so atualizaAposSelecao can skip a refresh
    // for the same node.
    noMostrado_ = navegacao_->selecionado();
    // The pop-up state the panel returns is kept in popup_ until the next refresh.
    popup_ = painel_->mostra(noMostrado_, sessao_->filtroAtivo(), usuario_.codigo);
    avisaMudanca();
}

// Current and selection change apart (a click sets one and then the other): the panel follows
// whichever settles on a new node.
void TfrmPrincNew::atualizaAposSelecao() {
    if (navegacao_->selecionado() != noMostrado_)
        tvSolPesqChange();
}

void TfrmPrincNew::cbDesabAtualizacaoClick() {
    // Checking the box starts the five-minute timer, and unchecking it stops the timer.
    if (cbDesabAtualizacao_->isChecked())
        TimerAtualizacaoAutomatica_.start();
    else
        TimerAtualizacaoAutomatica_.stop();
}

bool TfrmPrincNew::event(QEvent* evento) {
    if (evento->type() == QEvent::StatusTip) {
        // Every status tip goes to panel 0. Returning true skips QMainWindow's own handling.
        sbGeral_->setPanelText(0, static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    return QMainWindow::event(evento);
}

void TfrmPrincNew::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // showEvent fires on every show, and mostrado_ limits the opening log to the first one.
    if (mostrado_)
        return;
    mostrado_ = true;
    GravaLogAcesso(dm_.db1(), contexto_.platform.clock, contexto_.location.executableName(), usuario_.codigo,
                   TipoAcesso::Abertura);
}

void TfrmPrincNew::closeEvent(QCloseEvent* evento) {
    // Sim is the default button. Any other answer keeps the window open and writes no log.
    const auto resposta = contexto_.platform.boxes.show(
        {"Confirmação", "Deseja SAIR do Programa?", Icone::Pergunta, Botao::Sim | Botao::Nao, Botao::Sim});
    if (resposta != Botao::Sim) {
        evento->ignore();
        return;
    }
    GravaLogAcesso(dm_.db1(), contexto_.platform.clock, contexto_.location.executableName(), usuario_.codigo,
                   TipoAcesso::Fechamento);
    evento->accept();
}

NoArvore* TfrmPrincNew::no() const {
    return navegacao_->selecionado();
}

std::optional<TDadosTarefa> TfrmPrincNew::tarefa() const {
    return tarefas_->tarefaSelecionada();
}

FocoFila TfrmPrincNew::foco() const {
    // A focus widget missing from focos_, or no focus at all, gives outro.
    return focos_.value(QApplication::focusWidget(), FocoFila::outro);
}

bool TfrmPrincNew::filtroAtivo() const {
    return sessao_->filtroAtivo();
}

bool TfrmPrincNew::atualizacaoSuspensa() const {
    return cbDesabAtualizacao_->isChecked();
}

bool TfrmPrincNew::carregando() const {
    return sessao_->carregando();
}

bool TfrmPrincNew::buscaNomePlaca(const QString& texto) {
    return navegacao_->buscaNomePlaca(texto);
}

NoArvore* TfrmPrincNew::buscaPesquisa(int cdPesq) {
    return navegacao_->buscaPesquisa(cdPesq);
}

void TfrmPrincNew::reduz() {
    navegacao_->reduz();
}

void TfrmPrincNew::pedeFiltro() {
    acoesFila_->filtra();
}

void TfrmPrincNew::paraAlertaExpressas() {
    paraAlerta();
    pintaPendente(*this);
}

void TfrmPrincNew::mostraSelecionado() {
    tvSolPesqChange();
}

void TfrmPrincNew::carregaTarefas() {
    tarefas_->lista().CarregarTarefas(dmPesquisas_, usuario_.codigo);
}

void TfrmPrincNew::selecionaTarefa(int cdTarefa) {
    // An unknown task code leaves the list with no task selected.
    if (!tarefas_->selecionaTarefa(cdTarefa))
        tarefas_->lvTarefas().clearSelection();
}

void TfrmPrincNew::removeTarefaSelecionada() {
    tarefas_->removeSelecionada();
}

} // namespace quiral
