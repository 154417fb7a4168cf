#pragma once

#include <QString>
#include <qnamespace.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quiral {

class LigacaoCampos;

namespace db {
class Connection;
class DataSetModel;
} // namespace db

// The boxes most item kinds record a restriction with: its kind, the body that reported it (when
// the kind has one) and an observation, each with its label as buddy. The kind lays them out.
struct ControlesRestricao {
    QLabel* rotuloTipo;
    QComboBox* tipo;
    QLabel* rotuloOrgao = nullptr;
    QLineEdit* orgao = nullptr;
    QLabel* rotuloObs;
    QPlainTextEdit* observacao;
};

// The item data role where each kind keeps its usual reporting body.
constexpr int papelOrgaoPadrao = Qt::UserRole + 1;

// The boxes, bound to the entry's kind, body and observation columns.
ControlesRestricao criaControlesRestricao(QWidget* pai, LigacaoCampos& campos, bool comOrgao,
                                          int alturaObservacao);
// The same boxes one under the other, in a form of their own.
QWidget* criaFormularioRestricao(LigacaoCampos& campos, bool comOrgao, ControlesRestricao& controles);
// Fills the kind list from a statement of kinds (code, description and, when present, the usual
// body), with nothing chosen.
void carregaTiposRestricao(QComboBox& tipos, db::Connection& conexao, const QString& sql);
// The grid shows the kind's description where the entry holds its code.
void mostraDescricaoTipo(db::DataSetModel& modelo, const QString& coluna, const QComboBox& tipos);

} // namespace quiral
