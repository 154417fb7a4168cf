#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace quiral {

class CaixaData;
class DireitosOperador;
class MessageBoxes;

// Asks how a request is concluded: approved or not recommended, with a provisional expiry date
// (for operators with the right to set it) and a remark. It writes nothing itself.
class TfrmConcSolic : public QDialog {
    Q_OBJECT
public:
    using RelogioServidor = std::function<QDateTime()>;

    TfrmConcSolic(const DireitosOperador& direitos, MessageBoxes& caixas, RelogioServidor relogioServidor,
                  QWidget* parent = nullptr);

    void defineAprovada(bool aprovada);
    bool aprovada() const;
    // The refused items, one per line, shown under their heading.
    void mostraItensNegativados(const QStringList& itens);
    void ocultaItensNegativados();
    void defineObservacao(const QString& texto);
    QString observacao() const;
    // None when the box was left empty or the operator may not set it.
    std::optional<QDate> dataExpiracaoProvisoria() const;
    // The remark takes what the height leaves; the dialog never gets shorter than its contents.
    void defineAltura(int altura);

private:
    QWidget* criaSituacao();
    QWidget* criaExpiracao();
    QWidget* criaItensNegativados();
    void opcaoEscolhida();
    void dtExpProvisoriaExit();

    MessageBoxes& caixas_;
    RelogioServidor relogioServidor_;
    bool podeDefinirData_;
    QRadioButton* rbAprovada_;
    QRadioButton* rbNegativada_;
    CaixaData* dtExpProvisoria_;
    QWidget* Panel2_;
    QPlainTextEdit* Memo1_;
    QPlainTextEdit* memObs_;
};

} // namespace quiral
