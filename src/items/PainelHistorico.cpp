/*
 * Builds a read-only page of earlier records: a title, a grid over a ModeloGradeLeitura and a box
 * showing one column of the current row. The rows come either through mostra or from a data set
 * the model follows. Around each model reset, the row current before it is kept in linhaAntes_ and
 * restored by carregado, which also refits the column widths. Every change of the current row
 * refreshes the observation box and emits linhaAtualMudou.
 */
#include "items/PainelHistorico.h"

#include "widgets/Controles.h"
#include "widgets/LargurasColunas.h"
#include "widgets/ModeloGradeLeitura.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

PainelHistorico::PainelHistorico(const QString& titulo, std::vector<Coluna> colunas,
                                 const QString& colunaObservacao, QWidget* parent)
    : QWidget(parent), colunas_(std::move(colunas)), colunaObservacao_(colunaObservacao),
      modelo_(new ModeloGradeLeitura(this)), grade_(criaGradeLeitura("grdHistorico", titulo, *modelo_, this)),
      observacao_(criaTextoSomenteLeitura("memObsHistorico", this)) {
    setObjectName("tsHistorico");
    QStringList visiveis;
    // Only the listed columns are visible, each with its own title.
    for (const Coluna& coluna : colunas_) {
        visiveis << coluna.nome;
        modelo_->defineTitulo(coluna.nome, coluna.titulo);
    }
    modelo_->defineVisiveis(visiveis);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaAviso("lblHistorico", titulo, palette().color(QPalette::WindowText), this));
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grade_, 1);
    QLabel* rotuloObservacao = criaRotulo("lblObsHistorico", "Observação", this);
    rotuloObservacao->setBuddy(observacao_);
    observacao_->setAccessibleName("Observação da pesquisa anterior");
    observacao_->setMaximumHeight(90);
    layout->addWidget(rotuloObservacao);
    layout->addWidget(observacao_);
    // The current row is read before the reset, while the old rows still stand.
    connect(modelo_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { linhaAntes_ = linhaAtual(); });
    connect(modelo_, &QAbstractItemModel::modelReset, this, &PainelHistorico::carregado);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { mostraObservacao(atual.row()); });
}

PainelHistorico::PainelHistorico(db::DataSet& historico, const QString& titulo, std::vector<Coluna> colunas,
                                 const QString& colunaObservacao, QWidget* parent)
    : PainelHistorico(titulo, std::move(colunas), colunaObservacao, parent) {
    modelo_->acompanha(historico);
}

void PainelHistorico::mostra(db::ResultSet linhas) {
    modelo_->mostra(std::move(linhas));
}

int PainelHistorico::linhaAtual() const {
    return grade_->currentIndex().row();
}

// A reload keeps the line where it was, else the first one is current.
void PainelHistorico::carregado() {
    const int linhas = modelo_->rowCount();
    // linhaAntes_ 5 with 3 rows falls back to 0; with no rows, -1. A row of 2 with 3 rows stays at
    // 2.
    const int linha = linhaAntes_ >= 0 && linhaAntes_ < linhas ? linhaAntes_ : linhas > 0 ? 0 : -1;
    // Setting the current index raises currentRowChanged, which fills the box. With no rows
    // nothing is raised, so the box is cleared here directly.
    if (linha >= 0)
        grade_->setCurrentIndex(modelo_->index(linha, 0));
    else
        mostraObservacao(-1);
    ajustaColunas();
}

void PainelHistorico::ajustaColunas() {
    // Columns are matched by name, ignoring case; an unlisted column gets 0 characters.
    ajustaLargurasColunas(*grade_, [this](int secao) {
        const QString nome = modelo_->nomeDaSecao(secao);
        for (const Coluna& coluna : colunas_)
            if (nome.compare(coluna.nome, Qt::CaseInsensitive) == 0)
                return coluna.largura;
        return 0;
    });
}

void PainelHistorico::mostraObservacao(int linha) {
    const db::ResultSet& linhas = modelo_->linhas();
    // columnIndex is negative when the rows lack the observation column; then the box stays empty.
    const qsizetype coluna = linhas.columnIndex(colunaObservacao_);
    observacao_->setPlainText(linha >= 0 && coluna >= 0 ? linhas.value(linha, coluna).toString() : QString());
    // Also emitted with -1 when no line is current.
    emit linhaAtualMudou(linha);
}

} // namespace quiral
