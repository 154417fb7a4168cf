#include "app/Programa.h"
#include "queue/TfrmPrincNew.h"
#include "startup/Tdm.h"
#include "support/TestContext.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

class EntrySequence : public testing::Test {
protected:
    test::TestContext context;
    Programa programa{context.context()};
};

TEST_F(EntrySequence, OperatorOnTheCommandLineOpensTheMainWindow) {
    context.writeSettings({"user=Sistema"});
    ASSERT_TRUE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ("Zelora - Módulo Pesquisas", QApplication::applicationDisplayName());
    ASSERT_NE(nullptr, programa.janelaPrincipal());
    EXPECT_TRUE(programa.janelaPrincipal()->isVisible());
    const DadosUsuario& session = programa.dm().dadosUsuario();
    EXPECT_EQ("15", session.value("CODUSR"));
    EXPECT_EQ("MARIA", session.value("NOMEUSR"));
    EXPECT_EQ("15", programa.dm().CodOperadorSessao());
    for (const char* loginKey : {"NOMEOP", "DSEMAIL", "DSSENHAUSR", "CDDOMINIO", "ACESSOPORDOMINIO"})
        EXPECT_EQ("", session.value(loginKey)) << loginKey;
}

TEST_F(EntrySequence, WithoutAnOperatorStartUpSaysOneIsRequired) {
    context.writeSettings({"user=Sistema"});
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    EXPECT_EQ("Processo de Inicialização", context.boxes().last().caption);
    EXPECT_TRUE(context.boxes().last().text.contains("operador"));
}

TEST_F(EntrySequence, MissingSettingsFileEndsTheProgramAfterBothModulesSayIt) {
    context.boxes().expect();
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    EXPECT_EQ(2u, context.boxes().shown().size());
}

} // namespace
