/*
 * Drives small dialogs as an operator would. Each widget is found by object name and clicked or
 * typed into with QTest. Afterwards the visible state, the clipboard, a registry file, the dialog
 * result and the scripted message boxes are checked. Fixtures declare the registry or boxes before
 * the dialog built over them, so they exist when it is constructed.
 */
#include "data/AmbienteSql.h"
#include "data/TraceSql.h"
#include "dialogs/TfrmDadosPessoa.h"
#include "dialogs/TfrmDebug.h"
#include "dialogs/TfrmHistoricoVersoes.h"
#include "support/Filhos.h"
#include "dialogs/TfrmTranspCliNew.h"
#include "platform/UserRegistry.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/FakeClock.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TextosEsperados.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Forwards to test::filho, which finds the child by its object name.
template <typename T> T& child(QWidget& window, const char* name) {
    return test::filho<T>(window, name);
}

// Blank and whitespace-only text disable selecting, and copying stays disabled in every case until
// something is selected.
TEST(TfrmDadosPessoa, ButtonsFollowTheTextAndTheSelection) {
    struct Case {
        QString text;
        bool select;
        bool copy;
    };
    for (const auto& [text, select, copy] : std::vector<Case>{{"", false, false}, {"   ", false, false}, {"Nome: ANA", true, false}}) {
        TfrmDadosPessoa window;
        window.defineTexto(text);
        EXPECT_EQ(select, child<QPushButton>(window, "btnSelTexto").isEnabled()) << text.toStdString();
        EXPECT_EQ(copy, child<QPushButton>(window, "btnCopiarTexto").isEnabled()) << text.toStdString();
    }
}

// Selecting enables the copy button, and copying puts the whole text on the clipboard, line break
// included; OK then accepts.
TEST(TfrmDadosPessoa, SelectThenCopyPutsTheTextOnTheClipboard) {
    TfrmDadosPessoa window;
    window.show();
    window.defineTexto("Nome: ANA\nCPF: 123.456.789-01");
    EXPECT_TRUE(child<QPlainTextEdit>(window, "memDados").isReadOnly());
    QTest::mouseClick(&child<QPushButton>(window, "btnSelTexto"), Qt::LeftButton);
    auto& copy = child<QPushButton>(window, "btnCopiarTexto");
    ASSERT_TRUE(copy.isEnabled());
    QTest::mouseClick(&copy, Qt::LeftButton);
    EXPECT_EQ("Nome: ANA\nCPF: 123.456.789-01", QApplication::clipboard()->text());
    QTest::mouseClick(&child<QPushButton>(window, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, window.result());
}

// Before any load the grid's model has no rows, the code column is hidden and the name column is
// shown.
TEST(TfrmTranspCliNew, ShowsTheClientAndAnEmptyGridUntilLoaded) {
    TfrmTranspCliNew window;
    window.defineNomeCliente("TRANSPORTES ALFA");
    EXPECT_EQ("Transportadoras do Cliente", window.windowTitle());
    EXPECT_EQ(" Cliente: TRANSPORTES ALFA", child<QLabel>(window, "pnlNomeCliente").text());
    auto& grid = child<QTableView>(window, "grdTransportadoras");
    EXPECT_EQ(0, grid.model()->rowCount());
    EXPECT_TRUE(grid.isColumnHidden(TfrmTranspCliNew::colCdTransp));
    EXPECT_FALSE(grid.isColumnHidden(TfrmTranspCliNew::colDsNomeTransp));
    auto& close = child<QPushButton>(window, "btnFechar");
    EXPECT_EQ("Fecha esta janela", close.toolTip());
    window.show();
    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_EQ(QDialog::Rejected, window.result());
}

// The members initialize in declaration order: folder, then registry, then window, then pages,
// each needing the one before. Each test gets a fresh registry file in its own temporary folder.
class VersionHistory : public testing::Test {
protected:
    QTemporaryDir folder;
    UserRegistry registry = UserRegistry::inFile(folder.filePath("registro.ini"));
    TfrmHistoricoVersoes window{registry};
    QTabWidget& pages = child<QTabWidget>(window, "pcHistoricoVersoes");
};

// All five tabs exist at first; mostraSomentePesquisa leaves only the fifth visible and makes it
// current.
TEST_F(VersionHistory, OpenedFromTheMainWindowShowsOnlyTheResearchPage) {
    const QStringList titles{"Tabelas Básicas", "Monitoração", "Faturamento", "Relatórios", "Pesquisa"};
    ASSERT_EQ(5, pages.count());
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_EQ(titles[i], pages.tabText(i));
    window.mostraSomentePesquisa();
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_EQ(i == 4, pages.isTabVisible(i)) << i;
    EXPECT_EQ(4, pages.currentIndex());
}

// Closed with no version defined, the window overwrites the empty section's value with an empty
// text. Given Versão 2.4.1 and a section, it writes the text after the first blank, 2.4.1, under
// that section.
TEST_F(VersionHistory, ClosingWritesTheVersionAfterItsFirstBlank) {
    registry.GravaValorRegistro("", "Versão", "antiga");
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ("", registry.value("", "Versão"));

    TfrmHistoricoVersoes named{registry};
    named.defineVersao("Versão 2.4.1");
    named.defineSecao("Pesquisa");
    named.show();
    QTest::mouseClick(&child<QPushButton>(named, "btnRetornar"), Qt::LeftButton);
    EXPECT_EQ("2.4.1", registry.value("Pesquisa", "Versão"));
}

class DebugWindow : public testing::Test {
protected:
    test::ScriptedMessageBoxes boxes;
    TfrmDebug window{boxes};
};

// Each expect scripts the answer to the next box: No leaves both appended lines, and Yes clears
// the text.
TEST_F(DebugWindow, ClearingAsksFirstAndNoKeepsTheText) {
    window.acrescenta("-- ==> Origem: .frmLogin.QueryAux (SelectSQL)\n");
    window.acrescenta("SELECT 1\n");
    boxes.expect(Botao::Nao);
    QTest::mouseClick(&child<QPushButton>(window, "btnLimpar"), Qt::LeftButton);
    EXPECT_EQ("Atenção", boxes.last().caption);
    EXPECT_EQ("Confirma exclusão das instruções do Log?", boxes.last().text);
    EXPECT_EQ(Icone::Nenhum, boxes.last().icon);
    EXPECT_EQ(Botao::Sim | Botao::Nao, boxes.last().buttons);
    EXPECT_EQ("-- ==> Origem: .frmLogin.QueryAux (SelectSQL)\nSELECT 1\n", window.texto());

    boxes.expect(Botao::Sim);
    QTest::mouseClick(&child<QPushButton>(window, "btnLimpar"), Qt::LeftButton);
    EXPECT_EQ("", window.texto());
}

// With the window set as trace output, each TraceSQL call returns true and appends one block, in
// call order, in the form test::blocoTrace builds.
TEST_F(DebugWindow, TracedStatementsGoIntoItsText) {
    test::FakeClock clock;
    test::AreaTransferenciaTeste clipboard;
    AmbienteSql ambiente(boxes, ProgramLocation{}, clock, clipboard);
    ambiente.defineSaidaTrace(&window);
    EXPECT_TRUE(TraceSQL(ambiente, "SELECT 1", ".frmLogin.QueryAux (SelectSQL)"));
    EXPECT_TRUE(TraceSQL(ambiente, "SELECT 2", ".frmLogin.QueryAux (AdoSelectSQL)"));
    EXPECT_EQ(test::blocoTrace(".frmLogin.QueryAux (SelectSQL)", "SELECT 1") +
                  test::blocoTrace(".frmLogin.QueryAux (AdoSelectSQL)", "SELECT 2"),
              window.texto());
}

// Its owner turns tracing off when it ends, however the operator closed it.
TEST_F(DebugWindow, ClosingByItsButtonOrByTheTitleBarEndsIt) {
    // The spy counts finished once per close, whether by the button or by close(), so an owner
    // listening to it sees both endings.
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QTest::mouseClick(&child<QPushButton>(window, "btnFechar"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(1, finished.count());

    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(2, finished.count());
}

// Select followed by copy puts the whole appended text on the clipboard.
TEST_F(DebugWindow, SelectAndCopyTakeTheWholeText) {
    window.acrescenta("SELECT 1\n");
    EXPECT_EQ("Debug de Instruções SQL", window.windowTitle());
    EXPECT_EQ("Selecionar todo o conteúdo.", child<QPushButton>(window, "btnSelecionar").statusTip());
    EXPECT_EQ("Limpar as instruções do Log atual.", child<QPushButton>(window, "btnLimpar").toolTip());
    QTest::mouseClick(&child<QPushButton>(window, "btnSelecionar"), Qt::LeftButton);
    QTest::mouseClick(&child<QPushButton>(window, "btnCopiar"), Qt::LeftButton);
    EXPECT_EQ("SELECT 1\n", QApplication::clipboard()->text());
}

} // namespace
