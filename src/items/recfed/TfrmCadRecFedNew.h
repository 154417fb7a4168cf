#pragma once

#include "items/TfrmCadPesquisa.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace quiral {

class PainelHistorico;

// The subject's CPF status at the federal tax registry: the newest check recorded for the person,
// which the operator classifies (the classification gives the item its negative points),
// annotates and saves as a new check; the person's name may be corrected from the registry's.
class TfrmCadRecFedNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    explicit TfrmCadRecFedNew(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadRecFedNew() override;

protected:
    void abre() override;
    void recarrega() override;
    void depoisDeConcluir() override;

private:
    QWidget* criaFormulario();
    void carregaClassificacoes();
    void editaAtual();
    bool grava();
    void atualizaNome();
    bool completa();
    bool insereConsulta();
    bool atualizaPontos();
    void enfileiraReenvio();
    // Runs a statement through the research data module, which logs and shows a failure.
    bool executa(db::Query& comando, const QString& texto);

    std::unique_ptr<db::DataSet> historico_;
    PainelHistorico* painelHistorico_ = nullptr;
    QWidget* formulario_ = nullptr;
    QComboBox* cmbClassificacao_ = nullptr;
    QPushButton* btnAtualizaNome_ = nullptr;
};

} // namespace quiral
