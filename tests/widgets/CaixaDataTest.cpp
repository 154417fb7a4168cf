/*
 * Tests the date box: its calendar drop-down, refusal of an invalid date, and how an impossible
 * day typed in is reported only on leaving while the last valid date is kept.
 */
#include "widgets/CaixaData.h"

#include "widgets/MaskEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using quiral::CaixaData;

namespace {

TEST(CaixaData, TheCalendarDropsDownInPortugueseAndFillsTheBox) {
    CaixaData caixa;
    caixa.defineData(QDate(2026, 3, 10));
    caixa.show();
    // The box is shown so the calendar popup can become visible; Alt+Down on the editor opens it.
    QTest::keyClick(&caixa.editor(), Qt::Key_Down, Qt::AltModifier);
    auto* calendario = caixa.findChild<QCalendarWidget*>("calendario");
    ASSERT_NE(nullptr, calendario);
    EXPECT_TRUE(calendario->isVisible());
    EXPECT_EQ(QDate(2026, 3, 10), calendario->selectedDate());
    EXPECT_EQ(QLocale::Portuguese, calendario->locale().language());

    QSignalSpy saidas(&caixa, &CaixaData::saida);
    // Emitting activated stands for a choice in the calendar: the popup closes and the date
    // reaches the box and the editor without a saida signal.
    emit calendario->activated(QDate(2026, 3, 17));
    EXPECT_FALSE(calendario->isVisible());
    EXPECT_EQ(QDate(2026, 3, 17), caixa.data());
    EXPECT_EQ("17/03/2026", caixa.editor().text());
    EXPECT_EQ(0, saidas.count());
}

TEST(CaixaData, AnInvalidDateIsNeverTaken) {
    CaixaData caixa;
    caixa.defineData(QDate(2026, 3, 10));
    // An invalid date clears the box rather than keeping the date set before.
    caixa.defineData(QDate());
    EXPECT_FALSE(caixa.data().has_value());
    EXPECT_EQ("", caixa.editor().value());
}

TEST(CaixaData, LeavingWithADayThatDoesNotExistTellsItAndKeepsTheLastDate) {
    QWidget janela;
    auto* caixa = new CaixaData(&janela);
    auto* outra = new QLineEdit(&janela);
    janela.setLayout(new QVBoxLayout);
    janela.layout()->addWidget(caixa);
    janela.layout()->addWidget(outra);
    janela.show();
    janela.activateWindow();
    // Focus changes only count in an active window, so the test waits for one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    caixa->defineData(QDate(2026, 3, 10));
    QSignalSpy impossiveis(caixa, &CaixaData::dataImpossivel);
    QSignalSpy editadas(caixa, &CaixaData::dataEditada);
    caixa->editor().setFocus();
    caixa->editor().selectAll();
    // Digits only, since the editor's mask supplies the separators; an impossible day sends no
    // dataEditada while it is typed.
    QTest::keyClicks(&caixa->editor(), "31022026");
    EXPECT_EQ(0, editadas.count());
    // Leaving reports the impossible text once and keeps the date set before.
    outra->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(1, impossiveis.count());
    EXPECT_EQ("31/02/2026", impossiveis.first().first().toString());
    EXPECT_EQ(QDate(2026, 3, 10), caixa->data());
    caixa->editor().setFocus();
    caixa->editor().selectAll();
    QTest::keyClicks(&caixa->editor(), "28022026");
    // A real day is taken while typing, with one dataEditada, and leaving adds no report.
    EXPECT_EQ(1, editadas.count());
    outra->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(1, impossiveis.count());
    EXPECT_EQ(QDate(2026, 2, 28), caixa->data());
}

} // namespace
