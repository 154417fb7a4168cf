#pragma once

#include "items/TfrmCadPesquisa.h"

#include <memory>

class QComboBox;

namespace quiral {

class PainelHistorico;
struct ModoDetran;

// Restrictions of a vehicle request at the state vehicle registry: the vehicle's own (item kind 3)
// or its owner's (kind 4), one window for both, in the mode of the item's kind. Each entry is a
// restriction kind and an observation; earlier items of the same vehicle show as history.
class TfrmCadDetranNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    TfrmCadDetranNew(RecursosJanelaItem recursos, int modo, QWidget* parent = nullptr);
    ~TfrmCadDetranNew() override;

    int modo() const;

protected:
    void abre() override;
    void recarrega() override;

private:
    RegrasEdicao regras() const;
    QWidget* criaFormulario();
    void carregaTipos();
    void tipoEscolhido();
    void mostraTipoAntigo();

    const ModoDetran& modo_;
    std::unique_ptr<db::DataSet> historico_;
    PainelHistorico* painelHistorico_ = nullptr;
    QComboBox* cmbTpRestr_ = nullptr;
};

} // namespace quiral
