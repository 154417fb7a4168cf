#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QToolButton;

namespace quiral {

class MaskEdit;

// A date typed as dd/MM/yyyy or picked from a calendar that drops down from its button (or with
// Alt+Down), and that may be left empty: clearing the digits empties it. Text that is not a
// whole date when the operator leaves the box goes back to the last date.
class CaixaData : public QWidget {
    Q_OBJECT
public:
    explicit CaixaData(QWidget* parent = nullptr);

    std::optional<QDate> data() const { return data_; }
    void defineData(const std::optional<QDate>& data);
    MaskEdit& editor() const { return *editor_; }

signals:
    // The operator moved on to another control of the window.
    void saida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void textoEditado();
    void mostraData();
    void abreCalendario();
    void escolheNoCalendario(QDate data);

    MaskEdit* editor_;
    QToolButton* botao_;
    QCalendarWidget* calendario_ = nullptr;
    std::optional<QDate> data_;
};

} // namespace quiral
