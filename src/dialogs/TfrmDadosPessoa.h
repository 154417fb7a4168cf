#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quiral {

// The person's data as text, to read, select and copy.
class TfrmDadosPessoa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosPessoa(QWidget* parent = nullptr);

    void defineTexto(const QString& texto);

private:
    void atualizaBotoes();
    void btnSelTextoClick();

    QPlainTextEdit* memDados_;
    QPushButton* btnOK_;
    QPushButton* btnCopiarTexto_;
    QPushButton* btnSelTexto_;
};

} // namespace quiral
