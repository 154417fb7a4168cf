/*
 * Checks that nomeiaPelosRotulos gives each control the text of the label whose buddy it is as its
 * accessible name, without the '&' mnemonic or the surrounding spaces, and leaves alone a name
 * that was already set. It also checks that a CaixaData passes that name on to its editor and its
 * calendar button. The second test checks that criaCaixaSomenteLeitura gives a read-only box,
 * reached only by clicking and painted in the window's colour.
 */
#include "widgets/Controles.h"

#include "widgets/CaixaData.h"
#include "widgets/MaskEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace quiral::test {
namespace {

TEST(NomeiaPelosRotulosTest, EachControlTakesItsOwnLabelAndKeepsANameItWasGiven) {
    QWidget janela;
    auto* relacionamento = new QComboBox(&janela);
    relacionamento->addItem("AMIGO");
    criaRotulo("lblTipoRelac", "&Relacionamento", &janela)->setBuddy(relacionamento);
    auto* ddd = new QLineEdit(&janela);
    ddd->setAccessibleName("DDD do Fone 1");
    criaRotulo("lblNrDDD1", "DDD", &janela)->setBuddy(ddd);
    auto* data = new CaixaData(&janela);
    criaRotulo("lblData", " Últ. Ocorrência ", &janela)->setBuddy(data);

    nomeiaPelosRotulos(janela);

    EXPECT_EQ(relacionamento->accessibleName(), "Relacionamento");
    EXPECT_EQ(ddd->accessibleName(), "DDD do Fone 1");
    EXPECT_EQ(data->accessibleName(), "Últ. Ocorrência");
    EXPECT_EQ(data->editor().accessibleName(), "Últ. Ocorrência");
    // The date box's tool button gets the label text after "Calendário de", so its name differs
    // from the editor's.
    EXPECT_EQ(data->findChild<QToolButton*>()->accessibleName(), "Calendário de Últ. Ocorrência");
}

TEST(CaixaSomenteLeituraTest, OnlyShowsLooksLikeTheWindowAndIsNoTabStop) {
    QWidget janela;
    QLineEdit* caixa = criaCaixaSomenteLeitura("edtDsOrgaoInf", &janela);
    EXPECT_EQ(caixa->objectName(), "edtDsOrgaoInf");
    EXPECT_TRUE(caixa->isReadOnly());
    EXPECT_EQ(caixa->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(caixa->palette().color(QPalette::Base), janela.palette().color(QPalette::Window));
}

} // namespace
} // namespace quiral::test
