/*
 * Tests the main window's SQL trace menu action. Turning it on opens a debug window that receives
 * each statement followed by a dashed rule. Turning it off, or destroying the main window,
 * switches tracing off in the environment.
 */
#include "JanelaPrincipal.h"
#include "dialogs/TfrmDebug.h"

#include <QAction>
#include <QPointer>

using namespace quiral;
using namespace quiral::test;

namespace {

class TraceJanela : public JanelaPrincipal {};

TEST_F(TraceJanela, TheDebugWindowGetsTheTracesUntilTracingGoesOff) {
    abre();
    acao("mnTraceSql").trigger();
    // QPointer turns null when the debug window is deleted, so the second trigger can be checked
    // for closing it without keeping a dangling pointer.
    QPointer<TfrmDebug> frmDebug = janela->findChild<TfrmDebug*>();
    ASSERT_FALSE(frmDebug.isNull());
    EXPECT_TRUE(dm->selecionaEm(dm->QueryAux(), "SELECT 3 AS tres"));
    // Each traced statement is followed by a newline, a rule of 80 dashes and a blank line.
    EXPECT_TRUE(frmDebug->texto().endsWith("SELECT 3 AS tres\n" + QString(80, '-') + "\n\n"));

    acao("mnTraceSql").trigger();
    EXPECT_TRUE(frmDebug.isNull());
    EXPECT_FALSE(ambiente.traceSql());
}

TEST_F(TraceJanela, ClosingTheMainWindowWithTracingOnLeavesNoTraceBehind) {
    abre();
    acao("mnTraceSql").trigger();
    ASSERT_TRUE(ambiente.traceSql());
    janela.reset();
    EXPECT_FALSE(ambiente.traceSql());
}

} // namespace
