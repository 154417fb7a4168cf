/*
 * Holds the operator's task rows as a Qt table model. CarregarTarefas reruns the task statement
 * for an operator, and carrega rebuilds every row from it inside a model reset. Sorting, from a
 * column click or a button, reorders the rows with a stable sort and moves persistent indexes so
 * that selections follow their rows. The sort state and each header's image are kept here and
 * served by headerData, and the rows' pictures come from the copied tree images.
 */
#include "queue/tasks/ListaTarefas.h"

#include "db/Query.h"
#include "queue/tasks/FigurasTarefas.h"
#include "queue/tree/ImagensArvore.h"
#include "session/TDmPesquisasNew.h"

#include <algorithm>
#include <numeric>

namespace quiral {

namespace {

// One title per column, in ColunaTarefa order; headerData indexes it by section.
const char* const titulosDasColunas[totalColunasTarefa] = {
    "Pesquisa",         "N° Solicitação", "Data e Hora da Solicitação",
    "Tipo de Pesquisa", "Transportadora", "Faixa de Horário"};

} // namespace

ListaTarefas::ListaTarefas(const ImagensArvore& imagens, QObject* parent)
    : QAbstractTableModel(parent), imagens_(imagens), marcaCrescente_(figuraColunaOrdenada(true)),
      marcaDecrescente_(figuraColunaOrdenada(false)) {
    // -1 in every header means no sort mark until a load or a button sets one.
    imagensCabecalho_.fill(-1);
    // Case-insensitive, so texts that differ only in case compare equal and keep their previous
    // order under the stable sort.
    comparador_.setCaseSensitivity(Qt::CaseInsensitive);
}

void ListaTarefas::CarregarTarefas(TDmPesquisasNew& dm, int operador) {
    db::Query& tarefas = dm.qryTarefas();
    // The statement is closed before its parameter changes and reopened so it runs with the new
    // operator.
    tarefas.close();
    tarefas.setParam("cdOp", operador);
    tarefas.open();
    carrega(tarefas);
}

void ListaTarefas::carrega(db::Query& tarefas) {
    beginResetModel();
    linhas_.clear();
    const LeitorTarefas leitor(tarefas);
    // The loop starts at first(), so a read position left by earlier use does not matter.
    for (tarefas.first(); !tarefas.eof(); tarefas.next())
        linhas_.push_back(leitor.le());
    endResetModel();
    // Loading leaves ultimaColuna_ and crescente_ as they were. Only the header marks change,
    // showing that the load order is ascending by date.
    defineImagemCabecalho(colPesquisa, -1);
    defineImagemCabecalho(colDataSolicitacao, imagemCrescente);
}

int ListaTarefas::linhaDaTarefa(int cdTarefa) const {
    const auto it = std::find_if(linhas_.begin(), linhas_.end(),
                                 [cdTarefa](const LinhaTarefa& l) { return l.dados.cdTarefa == cdTarefa; });
    return it == linhas_.end() ? -1 : static_cast<int>(it - linhas_.begin());
}

int ListaTarefas::linhaDaPesquisa(int cdPesq) const {
    const auto it = std::find_if(linhas_.begin(), linhas_.end(),
                                 [cdPesq](const LinhaTarefa& l) { return l.dados.cdPesq == cdPesq; });
    return it == linhas_.end() ? -1 : static_cast<int>(it - linhas_.begin());
}

void ListaTarefas::remove(int linha) {
    if (linha < 0 || linha >= rowCount())
        return;
    beginRemoveRows({}, linha, linha);
    linhas_.erase(linhas_.begin() + linha);
    endRemoveRows();
}

QString ListaTarefas::solicitacoes() const {
    QString texto;
    for (const LinhaTarefa& linha : linhas_)
        texto += "|" + QString::number(linha.dados.cdSolPesq) + "|";
    return texto;
}

void ListaTarefas::lvTarefasColumnClick(int coluna) {
    if (linhas_.empty())
        return;
    // For example, clicking column 2 twice sorts ascending and then descending, and clicking
    // column 4 next keeps descending. This path does not change the header marks.
    if (coluna == ultimaColuna_)
        crescente_ = !crescente_;
    else
        ultimaColuna_ = coluna;
    ordena(coluna);
}

void ListaTarefas::btnOrdemNomeASCClick() {
    ordenaPeloBotao(colPesquisa, true, colDataSolicitacao);
}

void ListaTarefas::btnOrdemNomeDESCClick() {
    ordenaPeloBotao(colPesquisa, false, colDataSolicitacao);
}

void ListaTarefas::btnOrdemDataSolicASCClick() {
    ordenaPeloBotao(colDataSolicitacao, true, colPesquisa);
}

// The state is left as a column click would leave it, so the next click on that column flips it.
void ListaTarefas::ordenaPeloBotao(int coluna, bool crescente, int colunaSemImagem) {
    ultimaColuna_ = coluna;
    crescente_ = crescente;
    // On an empty list only the state and the header marks change.
    if (!linhas_.empty())
        ordena(coluna);
    defineImagemCabecalho(coluna, crescente ? imagemCrescente : imagemDecrescente);
    defineImagemCabecalho(colunaSemImagem, -1);
}

// Texts are compared as the operator reads them, so dates ("dd/mm/yyyy") sort by day first.
void ListaTarefas::ordena(int coluna) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> ordem(linhas_.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    const auto texto = [&](int linha) { return linhas_[static_cast<size_t>(linha)].textos.at(coluna); };
    // stable_sort keeps rows with equal texts in their previous order, so a sort by one column
    // keeps the earlier order among its ties.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const int comparacao = comparador_.compare(texto(a), texto(b));
        // Descending swaps the test instead of negating it, so equal texts are not "less" in
        // either direction, as a strict weak ordering requires.
        return crescente_ ? comparacao < 0 : comparacao > 0;
    });
    std::vector<LinhaTarefa> ordenadas;
    // novaLinha maps each old row to its new one. For example, ordem {2,0,1} gives novaLinha
    // {1,2,0}.
    std::vector<int> novaLinha(ordem.size());
    for (size_t i = 0; i < ordem.size(); ++i) {
        ordenadas.push_back(std::move(linhas_[static_cast<size_t>(ordem[i])]));
        novaLinha[static_cast<size_t>(ordem[i])] = static_cast<int>(i);
    }
    linhas_ = std::move(ordenadas);
    // Persistent indexes, such as the view's selection and current row, are moved to their rows'
    // new positions between the two layout signals.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    for (const QModelIndex& indice : antes)
        depois << index(novaLinha[static_cast<size_t>(indice.row())], indice.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListaTarefas::defineImagemCabecalho(int coluna, int imagem) {
    imagensCabecalho_.at(static_cast<size_t>(coluna)) = imagem;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int ListaTarefas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ListaTarefas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : totalColunasTarefa;
}

QVariant ListaTarefas::data(const QModelIndex& indice, int role) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    const LinhaTarefa& l = linha(indice.row());
    switch (role) {
    case Qt::DisplayRole:
        return l.textos.at(indice.column());
    case Qt::DecorationRole:
        // Only the Pesquisa column carries the row's picture. An image of -1 is passed to icone
        // unchanged.
        return indice.column() == colPesquisa ? QVariant(imagens_.icone(l.imagem)) : QVariant();
    case ImagemRole:
        return indice.column() == colPesquisa ? QVariant(l.imagem) : QVariant();
    default:
        return {};
    }
}

QVariant ListaTarefas::headerData(int secao, Qt::Orientation orientacao, int role) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= totalColunasTarefa)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString(titulosDasColunas[secao]);
    case Qt::DecorationRole:
        return marcaCabecalho(imagemCabecalho(secao));
    case ImagemRole:
        return imagemCabecalho(secao);
    default:
        return {};
    }
}

// The tree's pictures 26 and 27 are band tiles here: the header gets a plain sort mark instead.
QVariant ListaTarefas::marcaCabecalho(int imagem) const {
    if (imagem == imagemCrescente)
        return marcaCrescente_;
    // Any other value, including -1, shows no mark.
    return imagem == imagemDecrescente ? QVariant(marcaDecrescente_) : QVariant();
}

Qt::ItemFlags ListaTarefas::flags(const QModelIndex& indice) const {
    // Rows can be selected but not edited or dragged.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quiral
