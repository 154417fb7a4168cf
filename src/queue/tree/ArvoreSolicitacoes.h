#pragma once

#include "queue/tree/ImagensArvore.h"
#include "queue/tree/RegistrosArvore.h"

#include <QAbstractItemModel>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quiral {

// One node of the request tree: its text and its record; it owns its children.
struct NoArvore {
    QString texto;
    TDadosNo dados;
    NoArvore* pai = nullptr;
    int linha = 0;
    std::vector<std::unique_ptr<NoArvore>> filhos;

    int nivel() const;
    bool temFilhos() const { return !filhos.empty(); }
    const TDadosSint* sint() const { return std::get_if<TDadosSint>(&dados.dados); }
    const TDadosSolic* solic() const { return std::get_if<TDadosSolic>(&dados.dados); }
    const TDadosPesq* pesq() const { return std::get_if<TDadosPesq>(&dados.dados); }
    TDadosSint* sint() { return std::get_if<TDadosSint>(&dados.dados); }
    TDadosSolic* solic() { return std::get_if<TDadosSolic>(&dados.dados); }
    TDadosPesq* pesq() { return std::get_if<TDadosPesq>(&dados.dados); }
};

// Asking a node for a record of another kind.
class ErroTipoNo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The request record of a node; any other node raises "O item não é um item do tipo solicitação".
const TDadosSolic& DadosSolic(const NoArvore& no);
// The item record into registro; any other node leaves registro as it was and answers false.
bool DadosPesq(const NoArvore& no, TDadosPesq& registro);
// The synthetic record into registro; a request or item node leaves registro as it was.
bool DadosSint(const NoArvore& no, TDadosSint& registro);

// The request tree as an item model: texts, images, and the node behind every index.
class ArvoreSolicitacoes : public QAbstractItemModel {
    Q_OBJECT
public:
    // The node's image index, for tests and for the enable rules.
    static constexpr int ImagemRole = Qt::UserRole + 1;

    explicit ArvoreSolicitacoes(const ImagensArvore& imagens, QObject* parent = nullptr);
    ~ArvoreSolicitacoes() override;

    void limpa();
    // Adds a node as the last child of pai (nullptr: at the root) and returns it.
    NoArvore* adiciona(NoArvore* pai, const QString& texto, TDadosNo dados);
    // A load builds each band apart and attaches it whole: the views then hear of one row, not of
    // every node under it. A node not yet in a tree, a child added to one, and the attachment as
    // the last root.
    static std::unique_ptr<NoArvore> novoNo(const QString& texto, TDadosNo&& dados);
    static NoArvore* adicionaSolto(NoArvore& pai, const QString& texto, TDadosNo&& dados);
    NoArvore* anexa(std::unique_ptr<NoArvore> no);
    // Tells the views that the node's text, image or record changed.
    void alterado(NoArvore& no);

    const std::vector<std::unique_ptr<NoArvore>>& raizes() const { return raizes_; }
    qsizetype totalNos() const { return total_; }
    NoArvore* no(const QModelIndex& indice) const;
    QModelIndex indice(const NoArvore* no) const;
    // Every node in display order (depth first).
    std::vector<NoArvore*> emOrdem() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    const std::vector<std::unique_ptr<NoArvore>>& filhosDe(const NoArvore* pai) const;

    // A copy (the icons are shared): the views may still paint while the window that owns the
    // pictures is being destroyed.
    const ImagensArvore imagens_;
    std::vector<std::unique_ptr<NoArvore>> raizes_;
    qsizetype total_ = 0;
};

} // namespace quiral
