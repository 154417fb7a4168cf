/*
 * Builds the task panel: a title row holds the operator's name, sort buttons, a button that emits
 * the list's request codes and a height toggle, and below it a tree view shows a ListaTarefas
 * model that the panel owns. The sort buttons call the model's slots directly. The panel finds,
 * selects and removes rows for its caller, shows a context menu whose actions come from
 * adicionaAcoes, and reports double clicks on the list. The toggle switches between two heights,
 * through a parent splitter when there is one, and every resize updates the glyph and hides the
 * list at the short height.
 */
#include "queue/tasks/PainelTarefas.h"

#include "queue/tasks/FigurasTarefas.h"
#include "queue/tasks/ListaTarefas.h"
#include "session/TiposPesquisa.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace quiral {

namespace {

// Starting widths per column, in ColunaTarefa order; ajustaLarguras only ever widens them.
constexpr int largurasDasColunas[totalColunasTarefa] = {250, 80, 150, 130, 200, 170};
// Room around a caption or a cell's text, and for the sort mark of a header.
constexpr int folgaCabecalho = 16;
// Room beyond the widest item-kind text in its column.
constexpr int folgaCelula = 12;
// Room for the sort mark, given only to the two columns that can show one.
constexpr int larguraMarca = 20;

// The toggle's glyph tells where the panel goes: up when short, down when tall.
const QString glifoSobe = QStringLiteral("▲");
const QString glifoDesce = QStringLiteral("▼");

} // namespace

PainelTarefas::PainelTarefas(const ImagensArvore& imagens, const QString& nomeOperador, QWidget* parent)
    : QWidget(parent), lista_(new ListaTarefas(imagens, this)) {
    setObjectName("pnlTarefas");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(criaCabecalho(nomeOperador));
    criaLista(nomeOperador);
    layout->addWidget(lvTarefas_, 1);
    // The figure buttons are enabled only while the model has rows. A reset or a removal rechecks
    // this, and the call below sets the first state.
    connect(lista_, &QAbstractItemModel::modelReset, this, &PainelTarefas::atualizaBotoes);
    connect(lista_, &QAbstractItemModel::rowsRemoved, this, &PainelTarefas::atualizaBotoes);
    atualizaBotoes();
}

QWidget* PainelTarefas::criaCabecalho(const QString& nomeOperador) {
    auto* titulo = new QWidget(this);
    auto* layout = new QHBoxLayout(titulo);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(criaAviso("lblDsTarefas", "Tarefas agendadas para " + nomeOperador,
                                palette().color(QPalette::WindowText), titulo));
    layout->addStretch();
    // Each entry pairs a button with the model slot it triggers, so one loop makes and connects
    // them all.
    const struct {
        const char* nome;
        QIcon figura;
        const char* acessivel;
        const char* hint;
        void (ListaTarefas::*ordena)();
    } ordens[] = {
        {"btnOrdemNomeASC", figuraOrdemNome(true), "Ordenar a pesquisa de A a Z",
         "Ordena a coluna Pesquisa em ordem Alfabética crescente", &ListaTarefas::btnOrdemNomeASCClick},
        {"btnOrdemNomeDESC", figuraOrdemNome(false), "Ordenar a pesquisa de Z a A",
         "Ordena a coluna Pesquisa em ordem Alfabética decrescente", &ListaTarefas::btnOrdemNomeDESCClick},
        {"btnOrdemDataSolicASC", figuraOrdemData(), "Ordenar pela data da solicitação",
         "Ordena a coluna Data e Hora da Solicitação em ordem crescente de data",
         &ListaTarefas::btnOrdemDataSolicASCClick},
    };
    for (const auto& ordem : ordens) {
        QToolButton* botao = criaBotaoFigura(ordem.nome, ordem.figura, ordem.acessivel, ordem.hint);
        connect(botao, &QToolButton::clicked, lista_, ordem.ordena);
        layout->addWidget(botao);
    }
    QToolButton* expande =
        criaBotaoFigura("btnExpandMyPesqs", figuraMinhasPesquisas(), "Expandir as minhas pesquisas",
                        "Localizar e expandir as pesquisas que estão comigo");
    // Emits the request codes in the "|code|" form of solicitacoes, in the current row order.
    connect(expande, &QToolButton::clicked, this,
            [this] { emit expandeMinhasPesquisas(lista_->solicitacoes()); });
    layout->addWidget(expande);
    layout->addSpacing(8);
    // Not made by criaBotaoFigura, so it is not in botoesDaLista_ and stays enabled on an empty
    // list.
    btnAlturaTarefas_ = new QToolButton(titulo);
    btnAlturaTarefas_->setObjectName("btnAlturaTarefas");
    btnAlturaTarefas_->setFixedSize(24, 24);
    connect(btnAlturaTarefas_, &QToolButton::clicked, this, &PainelTarefas::alternaAltura);
    layout->addWidget(btnAlturaTarefas_);
    // lvTarefas_ does not exist yet, so this sets only the toggle's glyph and name; the list's
    // visibility is settled by later resizes.
    mostraAltura();
    return titulo;
}

QToolButton* PainelTarefas::criaBotaoFigura(const char* nome, const QIcon& figura, const QString& acessivel,
                                            const QString& hint) {
    auto* botao = new QToolButton(this);
    botao->setObjectName(nome);
    botao->setIcon(figura);
    botao->setIconSize(QSize(16, 16));
    botao->setFixedSize(24, 24);
    botao->setAccessibleName(acessivel);
    defineHint(*botao, hint);
    // Every button made here is enabled and disabled with the list's rows by atualizaBotoes.
    botoesDaLista_ << botao;
    return botao;
}

void PainelTarefas::criaLista(const QString& nomeOperador) {
    lvTarefas_ = new QTreeView(this);
    lvTarefas_->setObjectName("lvTarefas");
    lvTarefas_->setAccessibleName("Tarefas agendadas para " + nomeOperador);
    defineHint(*lvTarefas_, "Dê duplo clique sobre o nome para localizar o nome na pesquisa.");
    lvTarefas_->setModel(lista_);
    lvTarefas_->setRootIsDecorated(false);
    lvTarefas_->setItemsExpandable(false);
    lvTarefas_->setUniformRowHeights(true);
    lvTarefas_->setAllColumnsShowFocus(true);
    lvTarefas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTarefas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTarefas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Short panels leave no room for the list: it gives way to the title.
    lvTarefas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    QHeaderView* cabecalho = lvTarefas_->header();
    // Header clicks do not reach the model, so sorting comes from the title buttons or from a
    // caller of lvTarefasColumnClick.
    cabecalho->setSectionsClickable(false);
    cabecalho->setSectionsMovable(false);
    cabecalho->setStretchLastSection(true);
    // Needs the model already set, because it reads the header titles from it.
    ajustaLarguras();
    // Double clicks arrive at the viewport, not at the view, so the filter watches the viewport.
    lvTarefas_->viewport()->installEventFilter(this);
    // Owned by the list view. It stays empty until adicionaAcoes adds actions, and mostraPopup
    // never shows an empty menu.
    pmTarefas_ = new QMenu(lvTarefas_);
    pmTarefas_->setObjectName("pmTarefas");
    lvTarefas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvTarefas_, &QWidget::customContextMenuRequested, this, &PainelTarefas::mostraPopup);
}

// The widths were made for a smaller font than ours: a column widens where its caption (with the
// sort mark) or an item kind would be cut.
void PainelTarefas::ajustaLarguras() {
    const QFontMetrics cabecalho = lvTarefas_->header()->fontMetrics();
    for (int coluna = 0; coluna < totalColunasTarefa; ++coluna) {
        const bool temMarca = coluna == colPesquisa || coluna == colDataSolicitacao;
        // For example, a 120 px title in the Pesquisa column needs 120+16+20 = 156, which is below
        // its 250, so 250 stays.
        const QString titulo = lista_->headerData(coluna, Qt::Horizontal).toString();
        const int precisa =
            cabecalho.horizontalAdvance(titulo) + folgaCabecalho + (temMarca ? larguraMarca : 0);
        lvTarefas_->setColumnWidth(coluna, std::max(largurasDasColunas[coluna], precisa));
    }
    // The kind column fits the longest text of every known kind, not just the kinds in the rows,
    // so reloading never changes its width.
    int tipos = lvTarefas_->columnWidth(colTipoPesquisa);
    for (const LinhaTipoPesquisa& tipo : tiposPesquisa())
        tipos = std::max(tipos, lvTarefas_->fontMetrics().horizontalAdvance(tipo.textoTarefa) + folgaCelula);
    lvTarefas_->setColumnWidth(colTipoPesquisa, tipos);
}

void PainelTarefas::adicionaAcoes(const QList<QAction*>& acoes) {
    pmTarefas_->addActions(acoes);
}

std::optional<TDadosTarefa> PainelTarefas::tarefaSelecionada() const {
    const QModelIndexList linhas = lvTarefas_->selectionModel()->selectedRows();
    if (linhas.isEmpty())
        return std::nullopt;
    // The row's data is copied into the optional, so it stays valid after the row is removed.
    return lista_->linha(linhas.first().row()).dados;
}

bool PainelTarefas::selecionaTarefa(int cdTarefa) {
    return selecionaLinha(lista_->linhaDaTarefa(cdTarefa));
}

bool PainelTarefas::selecionaPesquisa(int cdPesq) {
    return selecionaLinha(lista_->linhaDaPesquisa(cdPesq));
}

bool PainelTarefas::selecionaLinha(int linha) {
    // Both finders return -1 when nothing matches, which fails here and leaves the selection as it
    // was.
    if (linha < 0 || linha >= lista_->rowCount())
        return false;
    const QModelIndex indice = lista_->index(linha, colPesquisa);
    // Replaces any selection with the whole row and makes that row current.
    lvTarefas_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    lvTarefas_->scrollTo(indice);
    return true;
}

void PainelTarefas::removeSelecionada() {
    const QModelIndexList linhas = lvTarefas_->selectionModel()->selectedRows();
    if (linhas.isEmpty())
        return;
    const int linha = linhas.first().row();
    lista_->remove(linha);
    lvTarefas_->selectionModel()->clearSelection();
    // Selects the row that moved into the removed row's place. For example, removing row 2 of 4
    // selects the old row 3, now row 2. Removing the last row leaves nothing selected.
    selecionaLinha(linha);
}

void PainelTarefas::atualizaBotoes() {
    for (QToolButton* botao : botoesDaLista_)
        botao->setEnabled(!lista_->vazia());
}

void PainelTarefas::mostraPopup(const QPoint& ponto) {
    const QModelIndex indice = lvTarefas_->indexAt(ponto);
    // A right click on a row selects it first, so the menu's actions apply to that row. A click on
    // empty space keeps the selection.
    if (indice.isValid())
        selecionaLinha(indice.row());
    if (!pmTarefas_->isEmpty())
        pmTarefas_->popup(lvTarefas_->viewport()->mapToGlobal(ponto));
}

bool PainelTarefas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lvTarefas_->viewport() && evento->type() == QEvent::MouseButtonDblClick)
        emit duploClique();
    return QWidget::eventFilter(objeto, evento);
}

void PainelTarefas::alternaAltura() {
    // Any height other than the short one counts as tall, so the first click after dragging the
    // panel to another height shrinks it.
    defineAltura(height() == alturaReduzida ? alturaAmpliada : alturaReduzida);
}

// Inside a splitter the neighbour above gives or takes the difference.
void PainelTarefas::defineAltura(int altura) {
    auto* divisor = qobject_cast<QSplitter*>(parentWidget());
    if (!divisor) {
        resize(width(), altura);
        return;
    }
    QList<int> tamanhos = divisor->sizes();
    const int posicao = divisor->indexOf(this);
    // The neighbour is the pane above, or the pane below when the panel comes first.
    const int vizinho = posicao > 0 ? posicao - 1 : posicao + 1;
    // A panel alone in the splitter has no neighbour, so only its own size is set.
    if (vizinho < tamanhos.size())
        tamanhos[vizinho] += tamanhos[posicao] - altura;
    tamanhos[posicao] = altura;
    divisor->setSizes(tamanhos);
}

void PainelTarefas::resizeEvent(QResizeEvent* evento) {
    // Runs on every size change, including splitter drags, so the glyph and the list's visibility
    // follow the actual height.
    QWidget::resizeEvent(evento);
    mostraAltura();
}

void PainelTarefas::mostraAltura() {
    const bool reduzido = height() == alturaReduzida;
    btnAlturaTarefas_->setText(reduzido ? glifoSobe : glifoDesce);
    btnAlturaTarefas_->setAccessibleName(reduzido ? "Ampliar o painel de tarefas"
                                                  : "Reduzir o painel de tarefas");
    if (lvTarefas_)
        lvTarefas_->setVisible(height() > alturaReduzida);
}

} // namespace quiral
