/*
 * Holds the request tree as owned nodes under a list of roots and shows it to Qt views as a
 * one-column model whose indexes carry the node pointer. Nodes added through adiciona notify the
 * views and raise the node count. Loaders instead build a band detached with the static helpers
 * and hand it over whole with anexa, which counts its subtree once. Each node's linha must equal
 * its position among its siblings, because indexes and parents are rebuilt from it.
 */
#include "queue/tree/ArvoreSolicitacoes.h"

#include "queue/tree/ImagensArvore.h"

namespace quiral {

// Counts ancestors: a band is 0, its group 1, a request 2, and an item or sub-group under a
// request 3.
int NoArvore::nivel() const {
    int n = 0;
    for (const NoArvore* p = pai; p; p = p->pai)
        ++n;
    return n;
}

const TDadosSolic& DadosSolic(const NoArvore& no) {
    if (const TDadosSolic* solic = no.solic())
        return *solic;
    throw ErroTipoNo("O item não é um item do tipo solicitação");
}

bool DadosPesq(const NoArvore& no, TDadosPesq& registro) {
    const TDadosPesq* pesq = no.pesq();
    if (pesq)
        registro = *pesq;
    return pesq != nullptr;
}

bool DadosSint(const NoArvore& no, TDadosSint& registro) {
    const TDadosSint* sint = no.sint();
    if (sint)
        registro = *sint;
    return sint != nullptr;
}

ArvoreSolicitacoes::ArvoreSolicitacoes(const ImagensArvore& imagens, QObject* parent)
    : QAbstractItemModel(parent), imagens_(imagens) {}

ArvoreSolicitacoes::~ArvoreSolicitacoes() = default;

void ArvoreSolicitacoes::limpa() {
    // The clear sits inside a model reset because destroying the nodes invalidates every index the
    // views hold.
    beginResetModel();
    raizes_.clear();
    total_ = 0;
    endResetModel();
}

NoArvore* ArvoreSolicitacoes::adiciona(NoArvore* pai, const QString& texto, TDadosNo dados) {
    auto& irmaos = pai ? pai->filhos : raizes_;
    // The new row is the current sibling count, so linha matches the node's position.
    const int linha = static_cast<int>(irmaos.size());
    beginInsertRows(indice(pai), linha, linha);
    std::unique_ptr<NoArvore> no = novoNo(texto, std::move(dados));
    no->pai = pai;
    no->linha = linha;
    irmaos.push_back(std::move(no));
    ++total_;
    endInsertRows();
    return irmaos.back().get();
}

std::unique_ptr<NoArvore> ArvoreSolicitacoes::novoNo(const QString& texto, TDadosNo&& dados) {
    // Built with its record in place: a load makes tens of thousands of nodes.
    return std::unique_ptr<NoArvore>(new NoArvore{texto, std::move(dados), nullptr, 0, {}});
}

// Neither tells the views nor adds to total_. It is meant for nodes not yet attached, whose count
// anexa adds later.
NoArvore* ArvoreSolicitacoes::adicionaSolto(NoArvore& pai, const QString& texto, TDadosNo&& dados) {
    std::unique_ptr<NoArvore> no = novoNo(texto, std::move(dados));
    no->pai = &pai;
    no->linha = static_cast<int>(pai.filhos.size());
    pai.filhos.push_back(std::move(no));
    return pai.filhos.back().get();
}

namespace {

qsizetype contaNos(const NoArvore& no) {
    qsizetype total = 1;
    for (const auto& filho : no.filhos)
        total += contaNos(*filho);
    return total;
}

} // namespace

NoArvore* ArvoreSolicitacoes::anexa(std::unique_ptr<NoArvore> no) {
    const int linha = static_cast<int>(raizes_.size());
    beginInsertRows({}, linha, linha);
    no->pai = nullptr;
    no->linha = linha;
    // Counts the whole subtree: a band with 2 groups of 3 requests each adds 1 + 2 + 6 = 9.
    total_ += contaNos(*no);
    raizes_.push_back(std::move(no));
    endInsertRows();
    return raizes_.back().get();
}

void ArvoreSolicitacoes::alterado(NoArvore& no) {
    const QModelIndex i = indice(&no);
    emit dataChanged(i, i);
}

NoArvore* ArvoreSolicitacoes::no(const QModelIndex& indice) const {
    return indice.isValid() ? static_cast<NoArvore*>(indice.internalPointer()) : nullptr;
}

QModelIndex ArvoreSolicitacoes::indice(const NoArvore* no) const {
    // The index is built from the stored linha, so a stale linha would point views at the wrong
    // row.
    return no ? createIndex(no->linha, 0, const_cast<NoArvore*>(no)) : QModelIndex();
}

std::vector<NoArvore*> ArvoreSolicitacoes::emOrdem() const {
    std::vector<NoArvore*> nos;
    nos.reserve(static_cast<size_t>(total_));
    std::vector<NoArvore*> pilha;
    // Roots and children are pushed in reverse so the first is popped first, giving depth-first
    // order without recursion. For example, roots A (children A1, A2) and B yield A, A1, A2, B.
    for (auto it = raizes_.rbegin(); it != raizes_.rend(); ++it)
        pilha.push_back(it->get());
    while (!pilha.empty()) {
        NoArvore* no = pilha.back();
        pilha.pop_back();
        nos.push_back(no);
        for (auto it = no->filhos.rbegin(); it != no->filhos.rend(); ++it)
            pilha.push_back(it->get());
    }
    return nos;
}

const std::vector<std::unique_ptr<NoArvore>>& ArvoreSolicitacoes::filhosDe(const NoArvore* pai) const {
    return pai ? pai->filhos : raizes_;
}

QModelIndex ArvoreSolicitacoes::index(int row, int column, const QModelIndex& parent) const {
    const auto& filhos = filhosDe(no(parent));
    // Only column 0 and rows within the sibling count get an index; anything else yields an
    // invalid one.
    if (column != 0 || row < 0 || row >= static_cast<int>(filhos.size()))
        return {};
    return createIndex(row, 0, filhos[static_cast<size_t>(row)].get());
}

QModelIndex ArvoreSolicitacoes::parent(const QModelIndex& child) const {
    const NoArvore* filho = no(child);
    return filho ? indice(filho->pai) : QModelIndex();
}

int ArvoreSolicitacoes::rowCount(const QModelIndex& parent) const {
    // Children hang only off column 0.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(filhosDe(no(parent)).size());
}

int ArvoreSolicitacoes::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ArvoreSolicitacoes::data(const QModelIndex& i, int role) const {
    const NoArvore* n = no(i);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->texto;
    case Qt::DecorationRole:
        // The icon comes from the model's own copy of the images, by the node's image index.
        return imagens_.icone(n->dados.imageIndex);
    case ImagemRole:
        return n->dados.imageIndex;
    default:
        return {};
    }
}

Qt::ItemFlags ArvoreSolicitacoes::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quiral
