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

void TfrmCadPesquisa::monta(const Forma& forma, QWidget* formulario, QWidget* historico) {
    setWindowTitle(forma.legenda);
    botoesPergunta_ = forma.botoesPergunta;
    escFecha_ = forma.atalhos;
    naoSegue_ = forma.naoSegue;
    perguntaAoFechar_ = forma.perguntaAoFechar;
    navegacao_ = forma.navegacao;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaBarra(forma.atalhos));

    auto* paginas = new QTabWidget(this);
    paginas->setObjectName("pgcPesquisa");
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName("tsInformacoes");
    auto* conteudo = new QVBoxLayout(pagina);
    conteudo->addWidget(
        criaAviso("lblCabecalho", forma.cabecalho, palette().color(QPalette::WindowText), pagina));
    modelo_ = new db::DataSetModel(*entradas_, this);
    grade_ = new QTableView(pagina);
    grade_->setObjectName("grdEntradas");
    grade_->setAccessibleName(forma.paginaEntradas);
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo_,
            &db::DataSetModel::setCurrentRowFromIndex);
    connect(modelo_, &db::DataSetModel::currentRowChanged, grade_, &QTableView::selectRow);
    connect(modelo_, &db::DataSetModel::failed, this,
            [this](const QString& mensagem) { TraduzErroBanco(mensagem, r_.caixas); });
    conteudo->addWidget(grade_, 1);
    conteudo->addWidget(formulario);
    paginas->addTab(pagina, forma.paginaEntradas);
    historico->setParent(paginas);
    paginas->addTab(historico, forma.paginaHistorico);
    layout->addWidget(paginas, 1);
    resize(820, 620);
}

QWidget* TfrmCadPesquisa::criaBarra(bool atalhos) {
    acoes_ = new TabelaAcoes(*this, [] { return false; });
    const auto tecla = [atalhos](const QKeySequence& sequencia) {
        return atalhos ? sequencia : QKeySequence();
    };
    const auto temEntradas = [this] { return navegacao_ && !entradas_->isEmpty(); };
    const auto move = [this](auto movimento) {
        return [this, movimento] { protege([this, movimento] { std::invoke(movimento, *entradas_); }); };
    };
    // clang-format off
    const LinhaAcao linhas[] = {
        {"actAbrirCad", "Cadastro", tecla(Qt::Key_F1), "Abrir Cadastro", {},
         [this] { if (r_.executarCadastro) r_.executarCadastro(macroCadastro()); }},
        {"actPrimeiro", "Primeiro", tecla(Qt::Key_F2), {}, temEntradas, move(&db::DataSet::first)},
        {"actAnterior", "Anterior", tecla(Qt::Key_F3), {}, temEntradas, move(&db::DataSet::prior)},
        {"actProximo", "Próximo", tecla(Qt::Key_F4), {}, temEntradas, move(&db::DataSet::next)},
        {"actUltimo", "Último", tecla(Qt::Key_F5), {}, temEntradas, move(&db::DataSet::last)},
        {"actNovo", "&Novo", tecla(Qt::CTRL | Qt::Key_N), {},
         [this] {
             return navegacao_ && !editando() && !noDetalhe() && campos_->edicaoPermitida() && entradas_->isActive();
         },
         [this] { protege([this] { novo(); }); }},
        {"actExcluir", "Excluir", tecla(Qt::CTRL | Qt::Key_X), {},
         [this] { return navegacao_ && !editando() && !noDetalhe() && !entradas_->isEmpty() && podeExcluir_; },
         [this] { protege([this] { excluir(); }); }},
        {"actSalvar", "Salvar", tecla(Qt::CTRL | Qt::Key_S), {}, [this] { return editando() || detalheEmEdicao(); },
         [this] { salvar(); }},
        {"actConcluir", "Concluir", tecla(Qt::Key_F6), {}, [this] { return !daConsulta_ && podeConcluir(); },
         [this] { protege([this] { concluir(); }); }},
    };
    // clang-format on
    auto* barra = new QToolBar(this);
    barra->setObjectName("tbPesquisa");
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const LinhaAcao& linha : linhas)
        barra->addAction(acoes_->adiciona(linha));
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
    if (evento->key() == Qt::Key_Escape && !escFecha_) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace quiral
