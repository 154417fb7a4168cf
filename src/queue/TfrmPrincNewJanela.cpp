#include "ArvoreSolicitacoes.h"
#include "DelegadoArvore.h"
#include "LegendaPrazo.h"
#include "NavegacaoArvore.h"
#include "PainelInformacoes.h"
#include "RelogioPintura.h"
#include "ResumoAlvo.h"
#include "TDmPesquisasNew.h"
#include "TfrmPrincNew.h"
#include "dialogs/TfrmHistoricoVersoes.h"
#include "platform/AppContext.h"
#include "startup/Tdm.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"
#include "widgets/PanelStatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quiral {

namespace {

QAction* criaAcao(QWidget* dono, const QString& nome, const QString& texto, const QKeySequence& atalho,
                  const QString& hint) {
    auto* acao = new QAction(texto, dono);
    acao->setObjectName(nome);
    acao->setShortcut(atalho);
    acao->setStatusTip(hint);
    acao->setToolTip(hint);
    dono->addAction(acao);
    return acao;
}

// A button of the action column: takes the action's caption, hint and enabled state.
QToolButton* botaoAcao(const QString& nome, QAction* acao, QWidget* pai) {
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
    criaAcoes();
    auto* divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName("splitterVertical");
    divisor->addWidget(criaColunaEsquerda());
    divisor->addWidget(criaColunaDireita());
    divisor->setStretchFactor(0, 1);
    divisor->setSizes({900, 271});
    setCentralWidget(divisor);
    criaBarraStatus();
    criaMenu();
}

void TfrmPrincNew::criaAcoes() {
    actAtualizar_ = criaAcao(this, "actAtualizar", "Atualizar (F5)", Qt::Key_F5,
                             "Atualiza a lista de solicitações com o filtro aplicado");
    actFiltrar_ = criaAcao(this, "actFiltrar", "Filtrar (F10)", Qt::Key_F10,
                           "Seleciona um conjunto de solicitações para visualização");
    actLimparFiltro_ = criaAcao(this, "actLimparFiltro", "Limpar filtro (F11)", Qt::Key_F11,
                                "Remove o filtro selecionado (não exibe solicitação nenhuma)");
    actAbrirCad_ = criaAcao(this, "actAbrirCad", "Cadastro (F12)", Qt::Key_F12, "Abrir Cadastro");
    actConSolic_ = criaAcao(this, "actConSolic", "Consultar (F6)", Qt::Key_F6,
                            "Consulta solicitações antigas e permite sua reabertura");
    actConcSol_ = criaAcao(this, "actConcSol", "Concl. Solicitação (F2)", Qt::Key_F2,
                           "Conclui a solicitação e remove ela da lista de solicitações");
    actReservarPesq_ = criaAcao(this, "actReservarPesq", "Reservar (F3)", Qt::Key_F3,
                                "Reserva a tarefa, criando uma tarefa relacionada");
    actAbrirPesq_ = criaAcao(this, "actAbrirPesq", "Abrir (F4)", Qt::Key_F4,
                             "Reserva e/ou abre a pesquisa para edição de resultados");
    actCancPesqAdmin_ = criaAcao(this, "actCancPesqAdmin", "Liberar/Reabrir (F8)", Qt::Key_F8, {});
    actCancPesq_ = criaAcao(this, "actCancPesq", "Cancelar (F7)", Qt::Key_F7,
                            "Cancela a tarefa relacionada e libera a pesquisa");
    actDadosPessoa_ =
        criaAcao(this, "actDadosPessoa", "Dados da pessoa (F9)", Qt::Key_F9, "Exibe os dados da pessoa");
    actBuscar_ = criaAcao(this, "actBuscar", "Buscar Placa/Pessoa", {},
                          "Localizar pessoa ou placa (procura o texto informado em qualquer parte do nome)");
    actReduzir_ = criaAcao(this, "actReduzir", "Reduzir (Ctrl+F11)", Qt::CTRL | Qt::Key_F11, "Reduzir");
    actExpandir_ = criaAcao(this, "actExpandir", "Expandir (Ctrl+F12)", Qt::CTRL | Qt::Key_F12, "Expandir");
    actManutencaoVeiculo_ =
        criaAcao(this, "actStatusManutVeic", "Consultar status de manutenção do veículo", {}, {});
    actSuspensaoMotorista_ =
        criaAcao(this, "actStatusSuspMot", "Consultar status de suspensão do motorista", {}, {});
    // Nothing to apply again until a filter was chosen.
    actAtualizar_->setEnabled(false);
    connect(actAtualizar_, &QAction::triggered, this, &TfrmPrincNew::atualizaMantendoSelecao);
    connect(actFiltrar_, &QAction::triggered, this, &TfrmPrincNew::actFiltrarExecute);
    connect(actLimparFiltro_, &QAction::triggered, this, [this] { AplicarFiltro(false); });
    connect(actBuscar_, &QAction::triggered, this, &TfrmPrincNew::buscaNomePlaca);
    connect(actReduzir_, &QAction::triggered, this, [this] { navegacao_->reduz(); });
    connect(actExpandir_, &QAction::triggered, this, [this] { navegacao_->expandeTudo(); });
}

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
    cbDesabAtualizacao_->hide();
    connect(cbDesabAtualizacao_, &QCheckBox::clicked, this, &TfrmPrincNew::cbDesabAtualizacaoClick);
    titulo->addWidget(cbDesabAtualizacao_);
    titulo->addWidget(criaAviso("lbVersao", dm_.dadosUsuario().value("nrVersao"), Qt::blue, superior));

    criaArvore(superior);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(tvSolPesq_, 1);
    corpo->addWidget(criaBotoes());
    auto* layout = new QVBoxLayout(superior);
    layout->addLayout(titulo);
    layout->addLayout(corpo, 1);

    criaPainelTarefas(divisor);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    return divisor;
}

void TfrmPrincNew::criaArvore(QWidget* pai) {
    modelo_ = new ArvoreSolicitacoes(imagens_, this);
    tvSolPesq_ = new QTreeView(pai);
    tvSolPesq_->setObjectName("tvSolPesq");
    tvSolPesq_->setModel(modelo_);
    tvSolPesq_->setHeaderHidden(true);
    tvSolPesq_->setIndentation(19);
    tvSolPesq_->setUniformRowHeights(true);
    tvSolPesq_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSolPesq_->setContextMenuPolicy(Qt::CustomContextMenu);
    navegacao_ = std::make_unique<NavegacaoArvore>(*tvSolPesq_, *modelo_);
    relogio_ = std::make_unique<RelogioPintura>(dmPesquisas_.AdoDb(), contexto_.platform.clock);
    delegado_ = new DelegadoArvore(
        *relogio_, [this] { return filtroAtivo_; }, tvSolPesq_);
    tvSolPesq_->setItemDelegate(delegado_);
    connect(tvSolPesq_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmPrincNew::tvSolPesqChange);
    connect(tvSolPesq_, &QTreeView::expanded, this, [this] {
        if (navegacao_->selecionado())
            tvSolPesqChange();
        else
            tvSolPesq_->setFocus();
    });
    auto* menu = new QMenu(tvSolPesq_);
    menu->setObjectName("pmTVSolPesq");
    menu->addActions({actManutencaoVeiculo_, actSuspensaoMotorista_});
    connect(tvSolPesq_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& ponto) {
        const QModelIndex indice = tvSolPesq_->indexAt(ponto);
        if (indice.isValid())
            navegacao_->seleciona(modelo_->no(indice));
        menu->popup(tvSolPesq_->viewport()->mapToGlobal(ponto));
    });
}

void TfrmPrincNew::criaPainelTarefas(QWidget* pai) {
    auto* tarefas = new QWidget(pai);
    tarefas->setObjectName("pnlTarefas");
    auto* layoutTarefas = new QVBoxLayout(tarefas);
    layoutTarefas->addWidget(criaAviso("lblDsTarefas", "Tarefas agendadas para " + usuario_.nome,
                                       palette().color(QPalette::WindowText), tarefas));
    auto* lista = new QTreeWidget(tarefas);
    lista->setObjectName("lvTarefas");
    lista->setHeaderLabels({"Pesquisa", "N° Solicitação", "Data e Hora da Solicitação", "Tipo de Pesquisa",
                            "Transportadora", "Faixa de Horário"});
    lista->setRootIsDecorated(false);
    layoutTarefas->addWidget(lista);
}

QWidget* TfrmPrincNew::criaBotoes() {
    auto* coluna = new QWidget;
    coluna->setObjectName("pnlBotoes");
    coluna->setFixedWidth(150);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* atualizar = criaBotao("btnAtualizar", "Atualizar (F5)", coluna);
    defineHint(*atualizar, actAtualizar_->statusTip());
    atualizar->setEnabled(false);
    connect(atualizar, &QPushButton::clicked, this, [this] { AplicarFiltro(true); });
    connect(actAtualizar_, &QAction::enabledChanged, atualizar, &QPushButton::setEnabled);
    layout->addWidget(atualizar);
    const std::pair<const char*, QAction*> botoes[] = {
        {"btnFiltrar", actFiltrar_},
        {"btnCadastro", actAbrirCad_},
        {"btnConsultar", actConSolic_},
        {"btnConclSolic", actConcSol_},
        {"btnReservar", actReservarPesq_},
        {"btnAbrir", actAbrirPesq_},
        {"btnLiberarReabrir", actCancPesqAdmin_},
        {"btnCancelar", actCancPesq_},
        {"btnDadosPessoa", actDadosPessoa_},
        {"btnBuscar", actBuscar_},
        {"btnReduzir", actReduzir_},
        {"btnExpandir", actExpandir_},
    };
    for (const auto& [nome, acao] : botoes) {
        QToolButton* botao = botaoAcao(nome, acao, coluna);
        if (acao == actFiltrar_)
            btnFiltrar_ = botao;
        else if (acao == actConcSol_)
            btnConclSolic_ = botao;
        layout->addWidget(botao);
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
    registros->setEnabled(false);
    auto* historico = criaBotao("btnHistorico", "Histórico", coluna);
    historico->setEnabled(false);
    auto* saibaMais = criaBotao("btnSaibaMais", "Saiba Mais", coluna);
    connect(saibaMais, &QPushButton::clicked, this, [this] {
        TfrmHistoricoVersoes historicoVersoes(contexto_.registry, this);
        historicoVersoes.defineVersao(dm_.dadosUsuario().value("nrVersao"));
        historicoVersoes.mostraSomentePesquisa();
        contexto_.platform.modal.run(historicoVersoes);
    });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(registros);
    botoes->addWidget(historico);
    botoes->addWidget(saibaMais);
    layout->addLayout(botoes);
    resumo_ = new ResumoAlvo(dmPesquisas_, coluna);
    painel_->defineResumo(resumo_);
    layout->addWidget(resumo_, 1);
    return coluna;
}

void TfrmPrincNew::criaBarraStatus() {
    sbGeral_ = new PanelStatusBar(this);
    sbGeral_->setObjectName("sbGeral");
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
    QMenu* menu = menuBar()->addMenu("&Sistema");
    QAction* direitos = menu->addAction("Atualizar Direitos de Acesso");
    direitos->setObjectName("mnAtualizarDireitos");
    connect(direitos, &QAction::triggered, this,
            [this] { direitos_.CarregaDireitos(ambiente_, dm_.AdoDbGeral(), usuario_.codigo, "50"); });
    QAction* trace = menu->addAction("Rastrear instruções SQL");
    trace->setObjectName("mnTraceSql");
    trace->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    connect(trace, &QAction::triggered, this, &TfrmPrincNew::alternaTraceSql);
    QAction* sair = menu->addAction("Sair");
    sair->setObjectName("mnSair");
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

} // namespace quiral
