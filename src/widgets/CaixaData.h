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
// whole date when the operator leaves the box goes back to the last date; a date that does not
// exist ("31/02/2026") is told first, so the window can say why.
class CaixaData : public QWidget {
    Q_OBJECT
public:
    explicit CaixaData(QWidget* parent = nullptr);

    std::optional<QDate> data() const { return data_; }
    void defineData(const std::optional<QDate>& data);
    MaskEdit& editor() const { return *editor_; }
    // The box, its digits and its calendar button named for a screen reader.
    void nomeia(const QString& nome);

signals:
    // The operator moved on to another control of the window.
    void saida();
    // The operator typed or picked a date, or emptied the box.
    void dataEditada();
    // The operator left the box with all digits typed but no such day.
    void dataImpossivel(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void textoEditado();
    bool dataInexistente() const;
    void mostraData();
    void abreCalendario();
    void escolheNoCalendario(QDate data);

    MaskEdit* editor_;
    QToolButton* botao_;
    QCalendarWidget* calendario_ = nullptr;
    std::optional<QDate> data_;
};

} // namespace quiral
