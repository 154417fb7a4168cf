/*
 * Checks that Qt's standard message-box buttons carry Portuguese texts, which holds only if the
 * test program installs Qt's Portuguese translations before this test runs.
 */
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// The test programs load Qt's Portuguese texts as the program does.
TEST(TraducoesQt, StandardButtonsSpeakPortuguese) {
    QMessageBox caixa(QMessageBox::Question, "Confirmação", "Deseja SAIR do Programa?",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The ampersand marks the mnemonic letter and is part of the button text, so it is compared
    // too; Cancelar has none.
    const std::pair<QMessageBox::StandardButton, const char*> botoes[] = {
        {QMessageBox::Yes, "&Sim"}, {QMessageBox::No, "&Não"}, {QMessageBox::Cancel, "Cancelar"}};
    for (const auto& [botao, texto] : botoes)
        EXPECT_EQ(caixa.button(botao)->text(), QString::fromUtf8(texto));
}

} // namespace
