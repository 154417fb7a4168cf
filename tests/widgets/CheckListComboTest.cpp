#include "widgets/CheckListCombo.h"

#include "support/QtPrinters.h"
#include "widgets/GrupoOpcoes.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

class CheckList : public testing::Test {
protected:
    CheckList() {
        combo.adiciona("MOTORISTAS", 1);
        combo.adiciona("VEÍCULOS", 2);
        combo.adiciona("EXPIRADOS", 3);
    }
    CheckListCombo combo;
    QSignalSpy alterada{&combo, &CheckListCombo::marcacaoAlterada};
};

TEST_F(CheckList, ItemsStartUncheckedAndCheckedValuesJoinInItemOrder) {
    EXPECT_EQ(3, combo.count());
    EXPECT_FALSE(combo.algumMarcado());
    EXPECT_EQ("", combo.valoresMarcados());
    combo.marca(2, true);
    combo.marca(0, true);
    EXPECT_TRUE(combo.algumMarcado());
    EXPECT_EQ("1, 3", combo.valoresMarcados());
    EXPECT_EQ("MOTORISTAS, EXPIRADOS", combo.textosMarcados());
    EXPECT_EQ(2, alterada.count());
}

TEST_F(CheckList, UncheckAllAndClearTellTheChange) {
    combo.marca(1, true);
    alterada.clear();
    combo.desmarcaTodos();
    EXPECT_FALSE(combo.algumMarcado());
    EXPECT_GE(alterada.count(), 1);
    combo.marca(1, true);
    alterada.clear();
    combo.limpa();
    EXPECT_EQ(0, combo.count());
    EXPECT_EQ(1, alterada.count());
}

TEST_F(CheckList, ClickingAnItemTogglesItAndKeepsTheListOpen) {
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QAbstractItemView* lista = combo.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    const QPoint segundo = lista->visualRect(lista->model()->index(1, 0)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_TRUE(combo.marcado(1));
    EXPECT_TRUE(lista->isVisible());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_FALSE(combo.marcado(1));
    EXPECT_EQ(2, alterada.count());
}

TEST(GrupoOpcoes, ReadsAndSetsTheChosenIndex) {
    QWidget pai;
    QGroupBox* grupo = criaGrupoOpcoes("rgTeste", "Título", {"Somente", "Exceto", "Indiferente"}, 1, &pai);
    EXPECT_EQ("rgTeste", grupo->objectName());
    EXPECT_EQ("Título", grupo->title());
    EXPECT_EQ(1, indiceOpcao(*grupo));
    auto* indiferente = grupo->findChild<QRadioButton*>("rgTeste2");
    ASSERT_NE(nullptr, indiferente);
    EXPECT_EQ("Indiferente", indiferente->text());
    indiferente->click();
    EXPECT_EQ(2, indiceOpcao(*grupo));
    defineIndiceOpcao(*grupo, 0);
    EXPECT_EQ(0, indiceOpcao(*grupo));
    EXPECT_FALSE(indiferente->isChecked());
}

} // namespace
