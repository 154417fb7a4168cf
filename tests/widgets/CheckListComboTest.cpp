/*
 * Tests the check-list combo and the option group helper: marking items and the signals each
 * change sends. With the combo shown in a real window, it also tests how the drop-down list opens
 * and closes, toggles items under the mouse, and sizes itself to its texts within the screen.
 */
#include "widgets/CheckListCombo.h"

#include "support/QtPrinters.h"
#include "widgets/GrupoOpcoes.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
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
    // Although marked out of order, values and texts still join in item order with ", ", the
    // tooltip follows the texts, and each marca sends one signal.
    combo.marca(2, true);
    combo.marca(0, true);
    EXPECT_TRUE(combo.algumMarcado());
    EXPECT_EQ("1, 3", combo.valoresMarcados());
    EXPECT_EQ("MOTORISTAS, EXPIRADOS", combo.textosMarcados());
    EXPECT_EQ("MOTORISTAS, EXPIRADOS", combo.toolTip());
    EXPECT_EQ(2, alterada.count());
}

TEST_F(CheckList, UncheckAllAndClearTellTheChange) {
    combo.marca(1, true);
    alterada.clear();
    // Unchecking all may signal more than once, hence the lower bound; limpa removes every item
    // and signals exactly once.
    combo.desmarcaTodos();
    EXPECT_FALSE(combo.algumMarcado());
    EXPECT_GE(alterada.count(), 1);
    combo.marca(1, true);
    alterada.clear();
    combo.limpa();
    EXPECT_EQ(0, combo.count());
    EXPECT_EQ(1, alterada.count());
}

// The combo in a window of its own, clicked and typed at as the operator does: the mouse goes
// through the window, so the open list gets the release of the click that opened it.
class CheckListAberta : public testing::Test {
protected:
    CheckListAberta() {
        for (const auto& [texto, valor] : {std::pair{"MOTORISTAS", 1}, {"VEÍCULOS", 2}, {"EXPIRADOS", 3}})
            combo.adiciona(texto, valor);
        janela.resize(300, 200);
        combo.setGeometry(10, 10, 100, combo.sizeHint().height());
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    QWindow* tela() { return janela.windowHandle(); }
    QPoint centro() { return combo.geometry().center(); }
    void clicaNoCombo() {
        QTest::mousePress(tela(), Qt::LeftButton, {}, centro());
        QTest::mouseRelease(tela(), Qt::LeftButton, {}, centro());
    }
    bool aberta() { return combo.view()->isVisible(); }
    std::vector<bool> marcas() {
        std::vector<bool> lista;
        for (int linha = 0; linha < combo.count(); ++linha)
            lista.push_back(combo.marcado(linha));
        return lista;
    }
    QPoint centroDoItem(int linha) {
        QAbstractItemView* lista = combo.view();
        return lista->visualRect(lista->model()->index(linha, 0)).center();
    }

    QWidget janela;
    // Owned by janela, which is declared first and deletes it; the spy declared after it needs the
    // combo already built.
    CheckListCombo& combo = *new CheckListCombo(&janela);
    QSignalSpy alterada{&combo, &CheckListCombo::marcacaoAlterada};
};

TEST_F(CheckListAberta, OpeningAndClosingChangesNothing) {
    combo.marca(2, true);
    alterada.clear();
    const auto fecha = [this](Qt::Key tecla) { QTest::keyClick(combo.view(), tecla); };
    const auto abrePeloTeclado = [this] { QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier); };
    // Each way of opening, a click or Alt+Down, is paired with a closing key, Escape, Return or
    // Enter; none of them may toggle the marked item or send a signal.
    const std::pair<std::function<void()>, Qt::Key> casos[] = {
        {[this] { clicaNoCombo(); }, Qt::Key_Escape},
        {[this] { clicaNoCombo(); }, Qt::Key_Return},
        {abrePeloTeclado, Qt::Key_Escape},
        {abrePeloTeclado, Qt::Key_Enter},
    };
    for (const auto& [abre, tecla] : casos) {
        abre();
        // The list lives in a popup window of its own, so the test waits for that window to be
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window()));
        EXPECT_TRUE(aberta());
        fecha(tecla);
        EXPECT_FALSE(aberta()) << tecla;
        EXPECT_EQ((std::vector<bool>{false, false, true}), marcas()) << tecla;
    }
    EXPECT_EQ(0, alterada.count());
}

TEST_F(CheckListAberta, AClickTogglesOnlyItsItemAndKeepsTheListOpen) {
    clicaNoCombo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window()));
    QWidget* lista = combo.view()->viewport();
    // Clicks go to the viewport at each item's centre; the list stays open, so several items
    // toggle in one opening, three toggles in all here.
    QTest::mouseClick(lista, Qt::LeftButton, {}, centroDoItem(1));
    EXPECT_EQ((std::vector<bool>{false, true, false}), marcas());
    EXPECT_TRUE(aberta());
    QTest::mouseClick(lista, Qt::LeftButton, {}, centroDoItem(2));
    QTest::mouseClick(lista, Qt::LeftButton, {}, centroDoItem(1));
    EXPECT_EQ((std::vector<bool>{false, false, true}), marcas());
    EXPECT_EQ(3, alterada.count());
    // Pressed on one item and released on another: neither changes.
    QTest::mousePress(lista, Qt::LeftButton, {}, centroDoItem(0));
    QTest::mouseRelease(lista, Qt::LeftButton, {}, centroDoItem(1));
    EXPECT_EQ((std::vector<bool>{false, false, true}), marcas());
}

TEST_F(CheckListAberta, TheListIsAsWideAsItsLongestTextWithinTheScreen) {
    combo.adiciona("TRANSPORTADORA RODOVIÁRIA DE CARGAS PESADAS DO VALE LTDA", 4);
    clicaNoCombo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window()));
    QAbstractItemView* lista = combo.view();
    // The viewport must fit the widest item, which makes the popup wider than the combo itself.
    EXPECT_GE(lista->viewport()->width(), lista->sizeHintForColumn(0));
    EXPECT_GT(lista->window()->width(), combo.width());
    QTest::keyClick(lista, Qt::Key_Escape);

    // With a 400-character text, the popup's left edge must stay inside the available screen area
    // and its width must equal that area's width.
    combo.adiciona(QString("ABCDEFGHIJ").repeated(40), 5);
    clicaNoCombo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    const QRect tela = combo.screen()->availableGeometry();
    EXPECT_GE(lista->window()->x(), tela.left());
    EXPECT_EQ(tela.width(), lista->window()->width());
    QTest::keyClick(lista, Qt::Key_Escape);
}

TEST(GrupoOpcoes, ReadsAndSetsTheChosenIndex) {
    QWidget pai;
    // Index 1 is checked at creation; buttons are named after the group plus their index, so the
    // third one is rgTeste2.
    QGroupBox* grupo = criaGrupoOpcoes("rgTeste", "Título", {"Somente", "Exceto", "Indiferente"}, 1, &pai);
    EXPECT_EQ("rgTeste", grupo->objectName());
    EXPECT_EQ("Título", grupo->title());
    EXPECT_EQ(1, indiceOpcao(*grupo));
    auto* indiferente = grupo->findChild<QRadioButton*>("rgTeste2");
    ASSERT_NE(nullptr, indiferente);
    EXPECT_EQ("Indiferente", indiferente->text());
    indiferente->click();
    EXPECT_EQ(2, indiceOpcao(*grupo));
    // Setting the index checks that button and unchecks the one clicked before.
    defineIndiceOpcao(*grupo, 0);
    EXPECT_EQ(0, indiceOpcao(*grupo));
    EXPECT_FALSE(indiferente->isChecked());
}

} // namespace
