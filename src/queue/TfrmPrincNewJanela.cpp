/*
 * Builds the main window's widgets and wires the action groups, the tree, the task panel and the
 * menus. criaJanela fixes the order. The right column comes first because it creates painel_ and
 * resumo_. The tree comes next, because the session needs its model. The actions follow, since
 * they need the session and navegacao_. The left column, status bar and menu come last, because
 * they consume the arranged actions in dispostas_ and trace_. Each action group adds its rows to
 * one TabelaAcoes, which re-evaluates them whenever AvisoSelecao::mudou fires.
 */
#include "AcoesFila.h"
#include "InterruptorTrace.h"
#include "TfrmPrincNew.h"
#include "data/TAFQuickMail.h"
#include "dialogs/RecursosJanelaItem.h"
#include "dialogs/TfrmHistoricoVersoes.h"
#include "platform/AppContext.h"
#include "queue/actions/DisposicaoFila.h"
#include "queue/actions/LigacaoCadastro.h"
#include "queue/conclusion/NotificacoesConclusao.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "queue/tasks/ListaTarefas.h"
#include "queue/tasks/PainelTarefas.h"
#include "queue/tasks/TarefasNaArvore.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/DelegadoArvore.h"
#include "queue/tree/LegendaPrazo.h"
#include "queue/tree/NavegacaoArvore.h"
#include "queue/tree/PainelInformacoes.h"
#include "queue/tree/RelogioPintura.h"
#include "queue/tree/ResumoAlvo.h"
#include "session/TDmPesquisasNew.h"
#include "session/Tdm.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/PinturaPendente.h"
#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quiral {

namespace {

// A button of the action column: takes the action's caption, hint and enabled state.
QToolButton* botaoAcao(const QString& nome, QAction* acao, QWidget* pai) {
    // With the action as default, the button follows the action's text, tip and enabled state, and
    // triggering the button runs the action.
    auto* botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setDefaultAction(acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botao->setFocusPolicy(Qt::StrongFocus);
    return botao;
}

} // namespace

void TfrmPrincNew::criaJanela() {
    QWidget* direita = criaColunaDireita();
    // The tree is made without a parent. It is placed into the left column's layout later, in
    // criaColunaEsquerda.
    criaArvore(nullptr);
    const SelecaoFila& selecao = *this;
    VistaFila& vista = *this;
    sessao_ = std::make_unique<SessaoFila>(dmPesquisas_, *modelo_, selecao, vista, *resumo_,
                                           contexto_.platform.boxes, usuario_.codigo);
    criaAcoes();
    auto* divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName("splitterVertical");
    divisor->addWidget(criaColunaEsquerda());
    divisor->addWidget(direita);
    divisor->setStretchFactor(0, 1);
    // Initial widths of the left and right columns; stretch factor 1 gives extra width to the left
    // one.
    divisor->setSizes({900, 271});
    setCentralWidget(divisor);
    criaBarraStatus();
    criaMenu();
    ligaSessao();
}

void TfrmPrincNew::criaAcoesTarefas() {
    // The window registry must exist before AcoesTarefas, which holds a reference to it.
    janelas_ = std::make_unique<JanelasPesquisa>(contexto_.platform.modal);
    const SelecaoFila& selecao = *this;
    VistaFila& vista = *this;
    acoesTarefas_ =
        std::make_unique<AcoesTarefas>(contextoFila_, selecao, vista, *sessao_, *modelo_, *janelas_);
    // Without a filling function, the registry stays empty.
    if (preencheJanelas_)
        preencheJanelas_(
            *janelas_,
            RecursosJanelaItem{
                .dm = dmPesquisas_,
                .caixas = contexto_.platform.boxes,
                .modal = contexto_.platform.modal,
                .relogio = contexto_.platform.clock,
                .operador = usuario_.codigo,
                .destino = *acoesTarefas_,
                .executarCadastro = [this](const QString& macro) { ligacaoCadastro().executa(macro); },
                .ambiente = ambiente_,
                .contadores = contextoFila_.contadores,
                .geral = dm_.AdoDbGeral(),
            });
    // Needs navegacao_, so it runs only after criaArvore.
    tarefasNaArvore_ = std::make_unique<TarefasNaArvore>(*navegacao_, *modelo_, contexto_.platform.boxes);
}

// Every group's rows go into one table; DisposicaoFila says where each one shows.
void TfrmPrincNew::criaAcoes() {
    // The table asks for the loading state each time it updates, rather than taking a copy.
    acoes_ = new TabelaAcoes(*this, [this] { return carregando(); });
    // The rules follow the selection, the task list and where the focus is.
    connect(&aviso(), &AvisoSelecao::mudou, acoes_, &TabelaAcoes::atualiza);
    // Every focus change in the application counts as a selection change, since the actions depend
    // on which widget has focus.
    connect(qApp, &QApplication::focusChanged, &aviso(), &AvisoSelecao::mudou);
    const SelecaoFila& selecao = *this;
    VistaFila& vista = *this;
    acoesFila_ = std::make_unique<AcoesFila>(contextoFila_, selecao, vista, *sessao_, *navegacao_, popup_);
    criaAcoesConclusao();
    criaAcoesTarefas();
    // The order of the groups is the order their rows enter the table. The rows are moved out of
    // each group.
    GrupoAcoes* const grupos[] = {acoesFila_.get(), acoesConclusao_.get(), acoesTarefas_.get()};
    for (GrupoAcoes* grupo : grupos)
        for (LinhaAcao& linha : grupo->linhas())
            acoes_->adiciona(std::move(linha));
    // dispostas_ must be filled before criaBotoes, criaPainelTarefas and criaMenu read its button,
    // task and menu lists.
    dispostas_ = dispoe(disposicaoFila(), *acoes_);
    auto* menu = new QMenu(tvSolPesq_);
    menu->setObjectName("pmTVSolPesq");
    menu->addActions(dispostas_.popup);
    connect(tvSolPesq_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& ponto) {
        const QModelIndex indice = tvSolPesq_->indexAt(ponto);
        // A right click on a node selects it first, so the popup acts on that node. A click on
        // empty space keeps the current selection.
        if (indice.isValid())
            navegacao_->seleciona(modelo_->no(indice));
        menu->popup(tvSolPesq_->viewport()->mapToGlobal(ponto));
    });
    // Built here because criaMenu adds its action to the Sistema menu.
    trace_ = new InterruptorTrace(ambiente_, *this);
}

void TfrmPrincNew::criaAcoesConclusao() {
    const Platform& plataforma = contexto_.platform;
    correio_ = new TAFQuickMail(plataforma.mail, plataforma.boxes, this);
    // The notice settings are read once from the user data when the window is built.
    avisos_ = std::make_unique<NotificacoesConclusao>(
        RecursosAvisos{.fila = contextoFila_,
                       .correio = *correio_,
                       .configuracao = leConfiguracaoAvisos(dm_.dadosUsuario())});
    const SelecaoFila& selecao = *this;
    acoesConclusao_ = std::make_unique<AcoesConclusao>(contextoFila_, selecao, *avisos_,
                                                       [this] { sessao_->AplicarFiltro(true); });
}

// The registration module is reached only when a window asks for it the first time.
LigacaoCadastro& TfrmPrincNew::ligacaoCadastro() {
    if (!ligacaoCadastro_)
        ligacaoCadastro_ =
            std::make_unique<LigacaoCadastro>(contexto_.platform.siblings, contexto_.platform.boxes,
                                              contexto_.platform.clock, usuario_.codigo, usuario_.nome);
    return *ligacaoCadastro_;
}

// Holds the tree and action buttons above, and the task panel below. criaBotoes needs acoes_ and
// dispostas_, so this runs after criaAcoes.
QWidget* TfrmPrincNew::criaColunaEsquerda() {
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->setObjectName("splitterHorizontal");
    auto* superior = new QWidget(divisor);
    superior->setMinimumHeight(100);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(
        criaAviso("lblTitulo", " Solicitações de pesquisa", palette().color(QPalette::WindowText), superior));
    titulo->addStretch();
    cbDesabAtualizacao_ = new QCheckBox("Desabilitar atualização automática", superior);
    cbDesabAtualizacao_->setObjectName("cbDesabAtualizacao");
    // Hidden until AplicarFiltro shows it for a filter result that asks for it.
    cbDesabAtualizacao_->hide();
    connect(cbDesabAtualizacao_, &QCheckBox::clicked, this, &TfrmPrincNew::cbDesabAtualizacaoClick);
    titulo->addWidget(cbDesabAtualizacao_);
    titulo->addWidget(criaAviso("lbVersao", dm_.dadosUsuario().value("nrVersao"), Qt::blue, superior));

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(tvSolPesq_, 1);
    corpo->addWidget(criaBotoes());
    auto* layout = new QVBoxLayout(superior);
    layout->addLayout(titulo);
    layout->addLayout(corpo, 1);

    // Goes into the splitter as its second pane. It uses painel_, which criaColunaDireita created.
    criaPainelTarefas(divisor);
    // The task panel opens tall and keeps its height; the tree takes what the window gains.
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 0);
    divisor->setSizes({1000, PainelTarefas::alturaAmpliada});
    return divisor;
}

void TfrmPrincNew::criaArvore(QWidget* pai) {
    modelo_ = new ArvoreSolicitacoes(imagens_, this);
    tvSolPesq_ = new QTreeView(pai);
    tvSolPesq_->setObjectName("tvSolPesq");
    tvSolPesq_->setAccessibleName("Solicitações de pesquisa");
    tvSolPesq_->setModel(modelo_);
    tvSolPesq_->setHeaderHidden(true);
    tvSolPesq_->setIndentation(19);
    tvSolPesq_->setUniformRowHeights(true);
    tvSolPesq_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSolPesq_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Recording the tree in focos_ lets the actions tell when the focus is on it.
    navegacao_ = std::make_unique<NavegacaoArvore>(*tvSolPesq_, *modelo_);
    focos_.insert(tvSolPesq_, FocoFila::arvore);
    relogio_ = std::make_unique<RelogioPintura>(dmPesquisas_.AdoDb(), contexto_.platform.clock);
    // The delegate reads the session's filter state through the lambda each time it calls it, so
    // switching the filter needs only a viewport repaint.
    delegado_ = new DelegadoArvore(
        *relogio_, [this] { return sessao_->filtroAtivo(); }, tvSolPesq_);
    tvSolPesq_->setItemDelegate(delegado_);
    QItemSelectionModel* selecao = tvSolPesq_->selectionModel();
    // Changes of the current index and of the selection both re-evaluate the window state.
    connect(selecao, &QItemSelectionModel::currentChanged, this, &TfrmPrincNew::atualizaAposSelecao);
    connect(selecao, &QItemSelectionModel::selectionChanged, this, &TfrmPrincNew::atualizaAposSelecao);
    // Expanding a node refreshes the information panel when something is selected; otherwise the
    // focus returns to the tree.
    connect(tvSolPesq_, &QTreeView::expanded, this, [this] {
        if (navegacao_->selecionado())
            tvSolPesqChange();
        else
            tvSolPesq_->setFocus();
    });
}

void TfrmPrincNew::criaPainelTarefas(QWidget* pai) {
    tarefas_ = new PainelTarefas(imagens_, usuario_.nome, pai);
    tarefas_->adicionaAcoes(dispostas_.tarefa);
    focos_.insert(&tarefas_->lvTarefas(), FocoFila::listaTarefas);
    connect(tarefas_->lvTarefas().selectionModel(), &QItemSelectionModel::selectionChanged, &aviso(),
            &AvisoSelecao::mudou);
    connect(tarefas_, &PainelTarefas::duploClique, this, [this] {
        // A double click looks for the selected task's search in the tree. It passes whether the
        // list has rows, whether the filter is on, and how many nodes the tree has.
        tarefasNaArvore_->localizaPesquisa(tarefas_->tarefaSelecionada(), tarefas_->lista().rowCount() > 0,
                                           sessao_->filtroAtivo(), modelo_->totalNos());
    });
    connect(tarefas_, &PainelTarefas::expandeMinhasPesquisas, this,
            [this](const QString& solicitacoes) { tarefasNaArvore_->expandeMinhasPesquisas(solicitacoes); });
    // A task chosen from the information panel is selected in the task list by its cdPesq.
    painel_->defineSelecionaTarefa([this](int cdPesq) { tarefas_->selecionaPesquisa(cdPesq); });
}

QWidget* TfrmPrincNew::criaBotoes() {
    auto* coluna = new QWidget;
    coluna->setObjectName("pnlBotoes");
    coluna->setFixedWidth(150);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(0, 0, 0, 0);
    // The button applies the filter again as it stands; F5 also keeps the selection.
    QAction& actAtualizar = acoes_->exige("actAtualizar");
    auto* atualizar = criaBotao("btnAtualizar", "Atualizar (F5)", coluna);
    defineHint(*atualizar, actAtualizar.statusTip());
    atualizar->setEnabled(actAtualizar.isEnabled());
    // The button reapplies the filter through the session rather than triggering the action, and
    // only its enabled state follows the action.
    connect(atualizar, &QPushButton::clicked, this, [this] { sessao_->AplicarFiltro(true); });
    connect(&actAtualizar, &QAction::enabledChanged, atualizar, &QPushButton::setEnabled);
    layout->addWidget(atualizar);
    for (const BotaoDisposto& disposto : dispostas_.botoes) {
        QToolButton* botao = botaoAcao(disposto.nome, disposto.acao, coluna);
        layout->addWidget(botao);
        // Buttons arranged with FocoFila::outro are not recorded in focos_.
        if (disposto.foco != FocoFila::outro)
            focos_.insert(botao, disposto.foco);
    }
    pnlAlertaPesqExpressa_ = criaAviso("pnlAlertaPesqExpressa", "EXPRESSAS EXPIRANDO", Qt::red, coluna);
    pnlAlertaPesqExpressa_->setAlignment(Qt::AlignCenter);
    pnlAlertaPesqExpressa_->setWordWrap(true);
    defineHint(*pnlAlertaPesqExpressa_, "Há pesquisas expressas com tempo expirando");
    pnlAlertaPesqExpressa_->hide();
    layout->addWidget(pnlAlertaPesqExpressa_);
    layout->addStretch();
    return coluna;
}

QWidget* TfrmPrincNew::criaColunaDireita() {
    auto* coluna = new QWidget;
    coluna->setObjectName("pnlInfo");
    coluna->setMinimumWidth(250);
    auto* layout = new QVBoxLayout(coluna);
    painel_ = new PainelInformacoes(dmPesquisas_, contexto_.platform.modal, coluna);
    layout->addWidget(painel_);
    layout->addWidget(new LegendaPrazo(coluna));
    auto* registros = criaBotao("btnRegistros", "Registros...", coluna);
    // Both buttons are created disabled, and nothing in this window enables them.
    registros->setEnabled(false);
    auto* historico = criaBotao("btnHistorico", "Histórico", coluna);
    historico->setEnabled(false);
    auto* saibaMais = criaBotao("btnSaibaMais", "Saiba Mais", coluna);
    // The window's inputs stay empty: it writes an empty "Versão" when it closes.
    connect(saibaMais, &QPushButton::clicked, this, [this] {
        TfrmHistoricoVersoes historicoVersoes(contexto_.registry, this);
        historicoVersoes.mostraSomentePesquisa();
        contexto_.platform.modal.run(historicoVersoes);
    });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(registros);
    botoes->addWidget(historico);
    botoes->addWidget(saibaMais);
    layout->addLayout(botoes);
    // Created after painel_ so it can be handed to the panel at once.
    resumo_ = new ResumoAlvo(dmPesquisas_, coluna);
    painel_->defineResumo(resumo_);
    layout->addWidget(resumo_, 1);
    return coluna;
}

void TfrmPrincNew::criaBarraStatus() {
    sbGeral_ = new PanelStatusBar(this);
    sbGeral_->setObjectName("sbGeral");
    // Each pair gives a panel's initial text and width. Index 1 receives the load message and
    // indexes 4 to 9 receive the counters, matching painelCarga and primeiroContador.
    const std::pair<const char*, int> paineis[] = {{"", 350},
                                                   {"", 185},
                                                   {"Usuário", 50},
                                                   {"", 130},
                                                   {"Expirados: 0", 95},
                                                   {"Expressa: 0", 95},
                                                   {"Normal: 0", 95},
                                                   {"Expirados-Val: 0", 110},
                                                   {"Expressa-Val: 0", 110},
                                                   {"Normal-Val: 0", 110}};
    for (const auto& [texto, largura] : paineis)
        sbGeral_->addPanel(texto, Qt::AlignLeft, 0, largura);
    setStatusBar(sbGeral_);
}

void TfrmPrincNew::criaMenu() {
    QMenu* sistema = menuBar()->addMenu("&Sistema");
    QAction* direitos = sistema->addAction("Atualizar Direitos de Acesso");
    direitos->setObjectName("mnAtualizarDireitos");
    connect(direitos, &QAction::triggered, this,
            [this] { direitos_.CarregaDireitos(ambiente_, dm_.AdoDbGeral(), usuario_.codigo, "50"); });
    sistema->addAction(trace_->acao());
    QAction* sair = sistema->addAction("Sair");
    sair->setObjectName("mnSair");
    // Closing goes through close(), so closeEvent still runs.
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu* fila = menuBar()->addMenu("&Fila");
    fila->setObjectName("mnFila");
    // The Fila menu lists the arranged queue actions, then a separate section for the actions on
    // the selected task.
    fila->addActions(dispostas_.menu);
    fila->addSection("Tarefa selecionada");
    fila->addActions(dispostas_.tarefa);
}

} // namespace quiral
