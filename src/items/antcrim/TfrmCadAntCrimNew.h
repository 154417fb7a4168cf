#pragma once

#include "items/TfrmCadPesquisa.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace quiral {

class PainelHistorico;

// Criminal records: one entry per legal framing found for the subject, with the body that
// reported it (never typed: the framing and the mother's-name check tell it), and the criminal
// findings of earlier items. A divergence of the mother's name opens with a framing 161 entry.
class TfrmCadAntCrimNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    explicit TfrmCadAntCrimNew(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadAntCrimNew() override;

protected:
    void abre() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RegrasEdicao regras() const;
    bool orgaoPreenchido();
    QWidget* criaFormulario();
    QLineEdit* criaSomenteLeitura(const QString& nome, const QString& rotulo, QWidget* pai);
    void carregaEnquadramentos();
    void preparaDivergencia();
    void enquadramentoMudou();
    QString orgaoDoEnquadramento(int indice);
    void mostraNomesMae();

    std::unique_ptr<db::DataSet> historico_;
    PainelHistorico* painelHistorico_ = nullptr;
    QComboBox* cmbEnquadLegal_ = nullptr;
    QLineEdit* edtOrgao_ = nullptr;
    QLineEdit* edtNomeMae_ = nullptr;
    QLineEdit* edtNomeMaeCdl_ = nullptr;
    QPlainTextEdit* memObs_ = nullptr;
};

} // namespace quiral
