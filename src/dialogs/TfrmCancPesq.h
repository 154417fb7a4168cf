#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quiral {

// Asks for an optional remark before the operator's task is given back.
class TfrmCancPesq : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCancPesq(QWidget* parent = nullptr);

    QString observacao() const;

private:
    QPlainTextEdit* memObs_;
};

} // namespace quiral
