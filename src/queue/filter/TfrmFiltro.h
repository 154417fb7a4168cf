#pragma once

#include "queue/filter/CriteriosFiltro.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quiral {

namespace db {
class Connection;
class Query;
} // namespace db
class AmbienteSql;
class CheckListCombo;
class MessageBoxes;
class TDmPesquisasNew;

// "Filtrar pesquisas": the operator's choice of what the queue shows. Every choice starts from
// its default each time the dialog is made, except families and statuses (preparaExibicao).
class TfrmFiltro : public QDialog {
    Q_OBJECT
public:
    TfrmFiltro(MessageBoxes& caixas, AmbienteSql& ambiente, db::Connection& geral, TDmPesquisasNew& dm,
               QWidget* parent = nullptr);

    // Families as the main window keeps them (both when neither), its statuses; "Filtrar" gets the focus.
    void preparaExibicao(bool exibeVeiculos, bool exibePessoas, const std::array<bool, 6>& status);
    CriteriosFiltro criterios() const;

private:
    QWidget* criaGrupoSituacao();
    QWidget* criaGrupoOutros();
    QWidget* criaGrupoFaixas(AmbienteSql& ambiente, db::Connection& geral);
    QWidget* criaFaixasExpressas(AmbienteSql& ambiente, db::Connection& geral);
    QWidget* criaGrupoTipos();
    QWidget* criaGrupoClientes();
    QWidget* criaGrupoGruposPAS();
    void ligaSituacao();
    void ligaOutros();
    void ligaFaixas();
    void ligaGruposPAS();

    void cbAlfaClick(bool marcado);
    void ChbxHoraClick(bool marcado);
    bool algumaFaixaMarcada() const;
    void atualizaGruposPAS();
    void preencheCombo(db::Query& query, const QString& sql, CheckListCombo& combo, const QString& campoTexto,
                       const QString& campoValor);
    void btnFiltrarClick();

    MessageBoxes& caixas_;
    TDmPesquisasNew& dm_;
    QCheckBox* cbStSolic_ = nullptr;
    std::array<QCheckBox*, 6> cbStatus_{};
    QCheckBox* cbVeic_ = nullptr;
    QCheckBox* cbPess_ = nullptr;
    QCheckBox* cbAlfa_ = nullptr;
    QLineEdit* edtAlfaIni_ = nullptr;
    QLineEdit* edtAlfaFim_ = nullptr;
    QGroupBox* rgSelPesquisaWeb_ = nullptr;
    QCheckBox* ChbxHora_ = nullptr;
    std::array<QCheckBox*, 5> faixasNormais_{};
    std::vector<QCheckBox*> faixasExpressas_;
    // Expirados, Expressa, Normal, Normal - Validado, Expressa - Validado, Expirados - Validado.
    std::array<QCheckBox*, 6> tipos_{};
    CheckListCombo* cbClientes_ = nullptr;
    QGroupBox* rgPesqCliente_ = nullptr;
    CheckListCombo* cbGrupoPAS_ = nullptr;
    QPushButton* btnDesmarcaGrupos_ = nullptr;
    QGroupBox* rgSelGrupoPAS_ = nullptr;
    QPushButton* btnFiltrar_ = nullptr;
};

} // namespace quiral
