/*
 * Checks how LigacaoCadastro sends a command to the sibling module: directly when it is running,
 * after starting it when it is not, and with an explanatory message box when it cannot be started.
 * The scripted link records commands and launches, the scripted boxes record what was shown, and
 * the fake clock records waits. Each test therefore reads the effects without a real process.
 */
#include "queue/actions/LigacaoCadastro.h"

#include "support/FakeClock.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ScriptedSiblingLink.h"

#include <gtest/gtest.h>

namespace quiral::test {
namespace {

class LigacaoCadastroTest : public ::testing::Test {
protected:
    // Each sent command as service:text, e.g. Fendo:pf(10).
    QStringList comandos() const {
        QStringList textos;
        for (const auto& comando : irmaos.commands())
            textos << comando.module.service + ":" + comando.text;
        return textos;
    }

    ScriptedSiblingLink irmaos;
    ScriptedMessageBoxes caixas;
    FakeClock relogio;
    // Built with 1 and DEMO, which the start test expects as the launch arguments in that order.
    LigacaoCadastro cadastro{irmaos, caixas, relogio, 1, "DEMO"};
};

TEST_F(LigacaoCadastroTest, ARunningModuleGetsTheCommandWithoutAStart) {
    irmaos.setRunning(true);
    cadastro.executa("pf(10)");
    EXPECT_EQ(comandos(), QStringList{"Fendo:pf(10)"});
    EXPECT_TRUE(irmaos.launches().empty());
}

TEST_F(LigacaoCadastroTest, TheModuleIsStartedWithTheOperatorFirst) {
    irmaos.expectStart(SiblingLink::Start::started);
    cadastro.executa("veic(5)");
    ASSERT_EQ(irmaos.launches().size(), 1u);
    EXPECT_EQ(irmaos.launches()[0].arguments, (QStringList{"1", "DEMO"}));
    EXPECT_EQ(comandos(), QStringList{"Fendo:veic(5)"});
}

TEST_F(LigacaoCadastroTest, AMissingOrSilentModuleIsExplained) {
    irmaos.expectStart(SiblingLink::Start::missing);
    caixas.expect();
    cadastro.executa("pf(10)");
    EXPECT_EQ(caixas.last(),
              (MessageBoxSpec{"Atenção!",
                              "O módulo \"Fendo\" não foi localizado na pasta do Módulo de Pesquisa, "
                              "portanto, não pode ser aberto através deste botão. Abra-o externamente.",
                              Icone::Aviso, Botao::Ok, Botao::Ok}));

    // A failed start gives a different message from a missing module, and neither case sends the
    // command.
    irmaos.expectStart(SiblingLink::Start::failed);
    caixas.expect();
    cadastro.executa("pf(10)");
    EXPECT_EQ(caixas.last().text, "Não foi encontrado o programa Cadastro \"Fendo.exe\" nesta pasta.");
    EXPECT_TRUE(comandos().isEmpty());
    // A wait was recorded on the fake clock, so waiting for the module is bounded and not endless.
    EXPECT_FALSE(relogio.waits().empty()) << "the wait for the module has an end";
}

} // namespace
} // namespace quiral::test
