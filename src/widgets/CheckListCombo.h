#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>
#include <QVariant>

class QStandardItemModel;

namespace quiral {

// A combo whose items carry a check box and a value; clicking an item in the list checks or
// unchecks it and keeps the list open. The closed combo shows the checked texts.
class CheckListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CheckListCombo(QWidget* parent = nullptr);

    void limpa();
    void adiciona(const QString& texto, const QVariant& valor);
    void marca(int linha, bool marcado);
    bool marcado(int linha) const;
    bool algumMarcado() const;
    void desmarcaTodos();
    // The values of the checked items, joined with ", ".
    QString valoresMarcados() const;
    QString textosMarcados() const;

    // Opens the list as wide as its longest text, as far as the screen allows.
    void showPopup() override;

signals:
    void marcacaoAlterada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QStringList marcados(int papel) const;
    bool trataMouseNaLista(QEvent* evento);
    void alargaLista();

    QStandardItemModel* modelo_;
    // The item under the last press inside the open list; a release toggles only that item.
    QPersistentModelIndex pressionado_;
};

} // namespace quiral
