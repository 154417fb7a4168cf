#pragma once

#include "items/TfrmCadPesquisa.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;

namespace quiral {

class ModeloHistoricoRefPes;

// Personal references of the request's person: every reference ever registered for the person,
// re-checked and classified here, numbered within the person, with the change log of them all.
// Concluir waits until none is left unclassified, and concludes by the positive references.
class TfrmCadRefPesNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    explicit TfrmCadRefPesNew(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadRefPesNew() override;

protected:
    void showEvent(QShowEvent* evento) override;

    void abre() override;
    void recarrega() override;
    bool podeConcluir() const override;
    void antesDeExcluir() override;
    void estadoMudou() override;

private:
    QWidget* criaFormulario();
    QWidget* criaHistorico();
    void carregaRelacionamentos();
    void carregaCidades();
    void cidadeEscolhida(int indice);
    void contaSemClassificacao();
    void abreHistorico();
    int proximoNumero();

    qint64 semClassificacao_ = -1;
    int lembrado_ = 0;
    bool cidadesCarregadas_ = false;
    std::unique_ptr<db::DataSet> historico_;
    ModeloHistoricoRefPes* modeloHistorico_ = nullptr;
    QTableView* grdHistorico_ = nullptr;
    QComboBox* cmbTipoRelac_ = nullptr;
    QComboBox* cmbCidade_ = nullptr;
    QLineEdit* edtDDD1_ = nullptr;
    QLineEdit* edtDDD2_ = nullptr;
};

} // namespace quiral
