#pragma once

#include <QString>
#include <qnamespace.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quiral {

namespace db {
class Connection;
}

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

ControlesRestricao criaControlesRestricao(QWidget* pai, bool comOrgao, int alturaObservacao);
// Fills the kind list from a statement of kinds (code, description and, when present, the usual
// body), with nothing chosen.
void carregaTiposRestricao(QComboBox& tipos, db::Connection& conexao, const QString& sql);

} // namespace quiral
