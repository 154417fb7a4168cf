#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quiral {

class MessageBoxes;

// Shows the traced statements while SQL tracing is on.
class TfrmDebug : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDebug(MessageBoxes& caixas, QWidget* parent = nullptr);

    void adicionaTexto(const QString& texto);
    QString texto() const;

private:
    void limpa();

    MessageBoxes& caixas_;
    QPlainTextEdit* mmDebug_;
};

} // namespace quiral
