/*
 * Builds a titled box holding one radio button per option in a row, each registered in a
 * QButtonGroup under its index. The choice is read and set through that group, which is found as a
 * direct child of the box.
 */
#include "GrupoOpcoes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace quiral {

QGroupBox* criaGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& opcoes, int indice,
                           QWidget* pai) {
    auto* grupo = new QGroupBox(titulo, pai);
    grupo->setObjectName(nome);
    // Because the box is the group's parent, indiceOpcao and defineIndiceOpcao can find the group
    // later. The group also keeps the buttons mutually exclusive.
    auto* botoes = new QButtonGroup(grupo);
    auto* layout = new QHBoxLayout(grupo);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes[i], grupo);
        opcao->setObjectName(nome + QString::number(i));
        botoes->addButton(opcao, i);
        layout->addWidget(opcao);
    }
    // An index with no button, such as -1, leaves every option unchecked.
    defineIndiceOpcao(*grupo, indice);
    return grupo;
}

int indiceOpcao(const QGroupBox& grupo) {
    const auto* botoes = grupo.findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    return botoes ? botoes->checkedId() : -1;
}

void defineIndiceOpcao(QGroupBox& grupo, int indice) {
    const auto* botoes = grupo.findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    // A box without a group, or an index with no button, changes nothing.
    if (QAbstractButton* botao = botoes ? botoes->button(indice) : nullptr)
        botao->setChecked(true);
}

} // namespace quiral
