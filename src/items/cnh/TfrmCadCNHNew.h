#pragma once

#include "items/TfrmCadPesquisa.h"

#include <memory>

class QComboBox;

namespace quiral {

class PainelHistorico;

// Restrictions on the driver's licence: one entry per restriction kind and the body that
// reported it, with the licence findings of earlier items of the same person.
class TfrmCadCNHNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    explicit TfrmCadCNHNew(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadCNHNew() override;

protected:
    void abre() override;

private:
    QWidget* criaFormulario();
    void carregaTipos();
    void tipoEscolhido(int indice);

    std::unique_ptr<db::DataSet> historico_;
    PainelHistorico* painelHistorico_ = nullptr;
    QComboBox* cmbTpRestr_ = nullptr;
};

} // namespace quiral
