#include "CheckListCombo.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quiral {

namespace {

// A list's own item drawing, whose size counts the check box, with rows a little taller so that
// accents do not touch the row above.
class DelegadoListaMarcavel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        return QStyledItemDelegate::sizeHint(opcao, indice) + QSize(0, 4);
    }
};

} // namespace

CheckListCombo::CheckListCombo(QWidget* parent) : QComboBox(parent), modelo_(new QStandardItemModel(this)) {
    setModel(modelo_);
    // Sized by what it draws, so the list can be made wide enough for every name.
    setItemDelegate(new DelegadoListaMarcavel(this));
    view()->viewport()->installEventFilter(this);
    connect(modelo_, &QStandardItemModel::itemChanged, this, &CheckListCombo::marcacaoAlterada);
    connect(this, &CheckListCombo::marcacaoAlterada, this, [this] {
        setToolTip(textosMarcados());
        update();
    });
}

void CheckListCombo::limpa() {
    const bool havia = algumMarcado();
    modelo_->clear();
    if (havia)
        emit marcacaoAlterada();
}

void CheckListCombo::adiciona(const QString& texto, const QVariant& valor) {
    auto* item = new QStandardItem(texto);
    item->setData(valor, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    modelo_->appendRow(item);
}

void CheckListCombo::marca(int linha, bool marcado) {
    if (QStandardItem* item = modelo_->item(linha))
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

bool CheckListCombo::marcado(int linha) const {
    const QStandardItem* item = modelo_->item(linha);
    return item && item->checkState() == Qt::Checked;
}

bool CheckListCombo::algumMarcado() const {
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        if (marcado(linha))
            return true;
    return false;
}

void CheckListCombo::desmarcaTodos() {
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        marca(linha, false);
}

QString CheckListCombo::valoresMarcados() const {
    return marcados(Qt::UserRole).join(", ");
}

QString CheckListCombo::textosMarcados() const {
    return marcados(Qt::DisplayRole).join(", ");
}

QStringList CheckListCombo::marcados(int papel) const {
    QStringList lista;
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        if (marcado(linha))
            lista << modelo_->item(linha)->data(papel).toString();
    return lista;
}

void CheckListCombo::showPopup() {
    pressionado_ = QPersistentModelIndex();
    QComboBox::showPopup();
    alargaLista();
}

void CheckListCombo::alargaLista() {
    QWidget* lista = view()->window();
    const int bordas = lista->width() - view()->viewport()->width();
    const QRect tela = screen()->availableGeometry();
    const int largura =
        std::min(std::max(lista->width(), view()->sizeHintForColumn(0) + bordas), tela.width());
    const int x = std::clamp(lista->x(), tela.left(), tela.left() + tela.width() - largura);
    lista->setGeometry(x, lista->y(), largura, lista->height());
}

bool CheckListCombo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == view()->viewport() && trataMouseNaLista(evento))
        return true;
    return QComboBox::eventFilter(objeto, evento);
}

// A click on an item toggles it instead of choosing it and closing the list. The list opens
// under the mouse, so the release of the click that opened it lands on an item: only a release
// on the item that was pressed inside the list counts.
bool CheckListCombo::trataMouseNaLista(QEvent* evento) {
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
        tipo != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    const QModelIndex indice = view()->indexAt(mouse->position().toPoint());
    if (tipo != QEvent::MouseButtonRelease) {
        pressionado_ = mouse->button() == Qt::LeftButton ? indice : QModelIndex();
        return false;
    }
    if (indice.isValid() && indice == pressionado_)
        marca(indice.row(), !marcado(indice.row()));
    pressionado_ = QPersistentModelIndex();
    return true;
}

void CheckListCombo::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    // The checked names cut short to the box; the whole list is in the tooltip.
    const QRect campo =
        style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, this);
    opcao.currentText = fontMetrics().elidedText(textosMarcados(), Qt::ElideRight, campo.width());
    opcao.currentIcon = {};
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

} // namespace quiral
