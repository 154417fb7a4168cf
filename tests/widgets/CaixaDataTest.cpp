#include "widgets/CaixaData.h"

#include "widgets/MaskEdit.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using quiral::CaixaData;

namespace {

TEST(CaixaData, TheCalendarDropsDownInPortugueseAndFillsTheBox) {
    CaixaData caixa;
    caixa.defineData(QDate(2026, 3, 10));
    caixa.show();
    QTest::keyClick(&caixa.editor(), Qt::Key_Down, Qt::AltModifier);
    auto* calendario = caixa.findChild<QCalendarWidget*>("calendario");
    ASSERT_NE(nullptr, calendario);
    EXPECT_TRUE(calendario->isVisible());
    EXPECT_EQ(QDate(2026, 3, 10), calendario->selectedDate());
    EXPECT_EQ(QLocale::Portuguese, calendario->locale().language());

    QSignalSpy saidas(&caixa, &CaixaData::saida);
    emit calendario->activated(QDate(2026, 3, 17));
    EXPECT_FALSE(calendario->isVisible());
    EXPECT_EQ(QDate(2026, 3, 17), caixa.data());
    EXPECT_EQ("17/03/2026", caixa.editor().text());
    EXPECT_EQ(0, saidas.count());
}

TEST(CaixaData, AnInvalidDateIsNeverTaken) {
    CaixaData caixa;
    caixa.defineData(QDate(2026, 3, 10));
    caixa.defineData(QDate());
    EXPECT_FALSE(caixa.data().has_value());
    EXPECT_EQ("", caixa.editor().value());
}

} // namespace
