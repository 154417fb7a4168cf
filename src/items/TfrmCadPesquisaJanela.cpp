/*
 * Builds the common window of a search item: a toolbar of navigation and editing actions over a
 * tab holding the entries grid and the item's form, and a second tab holding the history panel. A
 * subclass calls monta once with its form and history widgets, and only after that do edicao_,
 * modelo_ and grade_ exist. monta creates the editor over entradas_ with the form's rules and
 * wires its signals. It also ties the grid's current row and the dataset's current row to each
 * other. criaBarra builds each action from a table whose enable tests are lambdas reading forma_
 * and entradas_ when called. keyPressEvent swallows Esc when the form turns keys off.
 */
#include "data/BuscaId.h"
#include "data/TraduzErroBanco.h"
#include "db/DataSetModel.h"
#include "items/LigacaoCampos.h"
#include "items/TfrmCadPesquisa.h"
#include "widgets/Controles.h"
#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace quiral {

void TfrmCadPesquisa::monta(Forma forma, QWidget* formulario, QWidget* historico) {
    // forma_ is set first because the editor below and every action lambda in criaBarra read
    // forma_, not the parameter.
    forma_ = std::move(forma);
    edicao_ = std::make_unique<EdicaoEntradas>(
        *entradas_,
        EdicaoEntradas::Servicos{r_.caixas, r_.relogio, r_.operador,
                                 [this](const QString& contador) {
                                     // The editor asks for a new key by counter name, and this
                                     // lambda forwards that name to NovoCodigo with the shared
                                     // "contadores" table.
                                     return NovoCodigo(r_.ambiente, r_.contadores, r_.geral, "contadores",
                                                       contador);
                                 }},
        forma_.regras);
    // The editor's answers leave through this window's respondida signal, and a finished save
    // re-evaluates the action states.
    connect(edicao_.get(), &EdicaoEntradas::respondida, this, &TfrmCadPesquisa::respondida);
    connect(edicao_.get(), &EdicaoEntradas::gravada, this, &TfrmCadPesquisa::atualizaAcoes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaBarra(forma_.atalhos));

    auto* paginas = new QTabWidget(this);
    paginas->setObjectName("pgcPesquisa");
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName("tsInformacoes");
    auto* conteudo = new QVBoxLayout(pagina);
    conteudo->addWidget(
        criaAviso("lblCabecalho", forma_.cabecalho, palette().color(QPalette::WindowText), pagina));
    // The dataset keeps its own current row, so the two connections below keep it and the grid in
    // step: picking a grid row moves the dataset, and a dataset move selects the grid row.
    modelo_ = new db::DataSetModel(*entradas_, this);
    grade_ = new QTableView(pagina);
    grade_->setObjectName("grdEntradas");
    grade_->setAccessibleName(forma_.cabecalho.trimmed());
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setTabKeyNavigation(false);
    grade_->setWordWrap(false);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo_,
            &db::DataSetModel::setCurrentRowFromIndex);
    connect(modelo_, &db::DataSetModel::currentRowChanged, grade_, &QTableView::selectRow);
    // Database errors raised inside the model are handed to TraduzErroBanco with the window's
    // message boxes.
    connect(modelo_, &db::DataSetModel::failed, this,
            [this](const QString& mensagem) { TraduzErroBanco(mensagem, r_.caixas); });
    conteudo->addWidget(grade_, 1);
    conteudo->addWidget(formulario);
    paginas->addTab(pagina, forma_.paginaEntradas);
    // setParent hands ownership of the history panel to the tab widget, whatever parent it had
    // before.
    historico->setParent(paginas);
    paginas->addTab(historico, forma_.paginaHistorico);
    layout->addWidget(paginas, 1);
    // Runs only once every widget and label is in place, so the whole widget tree is reached.
    nomeiaPelosRotulos(*this);
    resize(820, 620);
}

QWidget* TfrmCadPesquisa::criaBarra(bool atalhos) {
    acoes_ = new TabelaAcoes(*this, [] { return false; });
    // With atalhos off, every action gets an empty key sequence, so none of the F-key or Ctrl
    // shortcuts below apply.
    const auto tecla = [atalhos](const QKeySequence& sequencia) {
        return atalhos ? sequencia : QKeySequence();
    };
    // A move is offered only where it would reach another entry.
    const auto atras = [this] { return forma_.navegacao && entradas_->row() > 0; };
    // Example with 3 records: rows 0 and 1 may move forward and row 2 may not. With no current
    // record (row -1), neither direction is offered.
    const auto adiante = [this] {
        return forma_.navegacao && entradas_->row() >= 0 && entradas_->row() < entradas_->recordCount() - 1;
    };
    // Turns a DataSet member pointer such as &db::DataSet::next into an action that std::invoke
    // calls on *entradas_, inside protege like every other action here.
    const auto move = [this](auto movimento) {
        return [this, movimento] { protege([this, movimento] { std::invoke(movimento, *entradas_); }); };
    };
    // Adding and deleting need navigation on, no edit in progress and noDetalhe false.
    const auto livre = [this] { return forma_.navegacao && !editando() && !noDetalhe(); };
    // clang-format off
    const LinhaAcao linhas[] = {
        {"actAbrirCad", "Cadastro", tecla(Qt::Key_F1), "Abrir Cadastro", {},
         [this] { if (r_.executarCadastro) r_.executarCadastro(sujeito_.macroCadastro(tipo_.cadastro)); }},
        {"actPrimeiro", "Primeiro", tecla(Qt::Key_F2), {}, atras, move(&db::DataSet::first)},
        {"actAnterior", "Anterior", tecla(Qt::Key_F3), {}, atras, move(&db::DataSet::prior)},
        {"actProximo", "Próximo", tecla(Qt::Key_F4), {}, adiante, move(&db::DataSet::next)},
        {"actUltimo", "Último", tecla(Qt::Key_F5), {}, adiante, move(&db::DataSet::last)},
        {"actNovo", "&Novo", tecla(Qt::CTRL | Qt::Key_N), "Novo",
         [this, livre] { return livre() && campos_->edicaoPermitida() && entradas_->isActive(); },
         [this] { protege([this] { novo(); }); }},
        {"actExcluir", "Excluir", tecla(Qt::CTRL | Qt::Key_X), {},
         [this, livre] { return livre() && !entradas_->isEmpty() && podeExcluir_ && !excluirEspera_; },
         [this] { protege([this] { excluir(); }); }},
        {"actSalvar", "Salvar", tecla(Qt::CTRL | Qt::Key_S), {}, [this] { return edicao_->pendente(); },
         [this] { protege([this] { edicao_->pergunta(); }); }},
        {"actConcluir", "Concluir", tecla(Qt::Key_F6), {}, [this] { return !daConsulta_ && podeConcluir(); },
         [this] { protege([this] { concluir(); }); }},
    };
    // clang-format on
    auto* barra = new QToolBar(this);
    barra->setObjectName("tbPesquisa");
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each table row becomes one toolbar action, in table order.
    for (const LinhaAcao& linha : linhas)
        barra->addAction(acoes_->adiciona(linha));
    // Closing is a plain button, not a table action, so no enable test governs it.
    auto* sair = new QToolButton(barra);
    sair->setObjectName("btnSair");
    sair->setText("Fechar");
    sair->setToolTip("Fechar (Esc)");
    connect(sair, &QToolButton::clicked, this, &QDialog::reject);
    barra->addWidget(sair);
    return barra;
}

// Where the window has no keys, Esc does not close it either.
void TfrmCadPesquisa::keyPressEvent(QKeyEvent* evento) {
    // Other keys, and Esc when atalhos is on, go to QDialog, whose Esc handling rejects the
    // dialog.
    if (evento->key() == Qt::Key_Escape && !forma_.atalhos) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace quiral
