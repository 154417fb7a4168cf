/*
 * Tests the amount box: reading amounts with a decimal comma and dot groups into exact decimals,
 * refusing other text, writing decimals back, and its behaviour while typed into and left.
 */
#include "widgets/CaixaValor.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using quiral::CaixaValor;
using quiral::db::Decimal;

namespace {

TEST(CaixaValor, ReadsAmountsAsTheOperatorWritesThem) {
    // Each reading here carries two decimals: a single decimal is padded, a whole number gains
    // .00, surrounding spaces are ignored and an 18-digit integer part stays exact.
    const struct {
        const char* digitado;
        const char* exato;
    } casos[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"},
        {"1234,5", "1234.50"},   {"7", "7.00"},
        {"-0,01", "-0.01"},      {"0,10", "0.10"},
        {" 12,30 ", "12.30"},    {"123.456.789.012.345.678,99", "123456789012345678.99"},
    };
    for (const auto& caso : casos) {
        const std::optional<Decimal> valor = CaixaValor::le(caso.digitado);
        ASSERT_TRUE(valor) << caso.digitado;
        EXPECT_EQ(valor->text(), caso.exato) << caso.digitado;
    }
}

TEST(CaixaValor, RefusesWhatIsNotAnAmount) {
    // Refused: more than two decimals, a dot as decimal point, groups shorter than three digits,
    // repeated commas or signs, exponents and a missing integer part.
    for (const char* texto :
         {"", "abc", "1,234", "12.34", "1.23,45", "1,2,3", "--1", "1.234.5,00", "1e3", ",5"})
        EXPECT_FALSE(CaixaValor::le(texto)) << texto;
}

TEST(CaixaValor, WritesAmountsWithGroupsAndTwoDecimals) {
    const struct {
        const char* exato;
        const char* escrito;
    } casos[] = {{"1234.56", "1.234,56"}, {"0", "0,00"},        {"-1234567.8", "-1.234.567,80"},
                 {"999", "999,00"},       {"1000", "1.000,00"}, {"0.005", "0,01"}};
    for (const auto& caso : casos)
        EXPECT_EQ(CaixaValor::escreve(*Decimal::parse(caso.exato)), caso.escrito) << caso.exato;
}

TEST(CaixaValor, TypingTellsTheExactValueAndLeavingWritesItTheUsualWay) {
    QWidget janela;
    auto& caixa = *new CaixaValor(&janela);
    auto& outra = *new QLineEdit(&janela);
    janela.setLayout(new QVBoxLayout);
    janela.layout()->addWidget(&caixa);
    janela.layout()->addWidget(&outra);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QSignalSpy editados(&caixa, &CaixaValor::valorEditado);
    caixa.setFocus();
    // The x is not taken, so six characters went in and each one sent a valorEditado.
    QTest::keyClicks(&caixa, "1234,5x");
    EXPECT_EQ(caixa.text(), "1234,5");
    EXPECT_EQ(editados.count(), 6);
    EXPECT_EQ(caixa.valor()->text(), "1234.50");
    // Only leaving rewrites the text with groups and two decimals.
    outra.setFocus();
    EXPECT_EQ(caixa.text(), "1.234,50");
    caixa.defineValor(std::nullopt);
    EXPECT_EQ(caixa.text(), "");
    EXPECT_FALSE(caixa.valor());
}

} // namespace
