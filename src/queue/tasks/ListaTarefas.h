#pragma once

#include "queue/tasks/LinhaTarefa.h"
#include "queue/tree/ImagensArvore.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QIcon>
#include <vector>

namespace quiral {

namespace db {
class Query;
}
class TDmPesquisasNew;

// The operator's open tasks as the rows of the task list, with the list's sort state (the last
// sorted column and its direction) and the images of its column headers.
class ListaTarefas : public QAbstractTableModel {
    Q_OBJECT
public:
    // The image index of a row (column 0) or of a column header; -1 when none. The rows show the
    // tree's pictures, the headers a sort mark.
    static constexpr int ImagemRole = Qt::UserRole + 1;
    static constexpr int imagemCrescente = 26;
    static constexpr int imagemDecrescente = 27;

    explicit ListaTarefas(const ImagensArvore& imagens, QObject* parent = nullptr);

    // Opens qryTarefas for the operator and loads its rows; database errors reach the caller.
    void CarregarTarefas(TDmPesquisasNew& dm, int operador);
    // One row per record of the opened task statement, in its order (oldest request first); the
    // date column shows the ascending image.
    void carrega(db::Query& tarefas);

    bool vazia() const { return linhas_.empty(); }
    const LinhaTarefa& linha(int linha) const { return linhas_.at(static_cast<size_t>(linha)); }
    // The row of the task or of the item; -1 when none.
    int linhaDaTarefa(int cdTarefa) const;
    int linhaDaPesquisa(int cdPesq) const;
    void remove(int linha);
    // "|cdSolPesq|" for every row, in row order.
    QString solicitacoes() const;

    int ultimaColuna() const { return ultimaColuna_; }
    bool crescente() const { return crescente_; }
    int imagemCabecalho(int coluna) const { return imagensCabecalho_.at(static_cast<size_t>(coluna)); }
    // The same column again flips the direction; another column keeps it. Nothing on an empty list.
    void lvTarefasColumnClick(int coluna);
    void btnOrdemNomeASCClick();
    void btnOrdemNomeDESCClick();
    void btnOrdemDataSolicASCClick();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int role = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    void ordenaPeloBotao(int coluna, bool crescente, int colunaSemImagem);
    void ordena(int coluna);
    void defineImagemCabecalho(int coluna, int imagem);
    QVariant marcaCabecalho(int imagem) const;

    // A copy (the icons are shared): the views may still paint while the window that owns the
    // pictures is being destroyed.
    const ImagensArvore imagens_;
    std::vector<LinhaTarefa> linhas_;
    std::array<int, totalColunasTarefa> imagensCabecalho_;
    int ultimaColuna_ = -1;
    bool crescente_ = true;
    QCollator comparador_;
    QIcon marcaCrescente_;
    QIcon marcaDecrescente_;
};

} // namespace quiral
