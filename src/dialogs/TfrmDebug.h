#pragma once

#include "data/SaidaTrace.h"

#include <QDialog>

class QPlainTextEdit;

namespace quiral {

class MessageBoxes;

// Shows the traced statements while SQL tracing is on. Closing it, by its button or by the title
// bar, ends it with finished(), so its owner can turn tracing off.
class TfrmDebug : public QDialog, public SaidaTrace {
    Q_OBJECT
public:
    explicit TfrmDebug(MessageBoxes& caixas, QWidget* parent = nullptr);

    void acrescenta(const QString& bloco) override;
    QString texto() const;

private:
    void limpa();

    MessageBoxes& caixas_;
    QPlainTextEdit* mmDebug_;
};

} // namespace quiral
