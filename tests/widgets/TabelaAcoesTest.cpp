/*
 * Builds a TabelaAcoes over an owner widget and a busy predicate, and adds rows that give a name,
 * a text, a key, a status tip, an enable rule, a handler and an optional label function. Each row
 * becomes a QAction of the owner: its text loses a trailing shortcut that matches its key, while
 * iconText keeps the full wording. atualiza applies the rules and the label functions together.
 * While the owner is busy every action is disabled, and a trigger runs nothing. exige returns an
 * action or throws std::logic_error naming the misspelt action.
 */
#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quiral;

namespace {

class Tabela : public ::testing::Test {
protected:
    QWidget dono;
    bool ocupada = false;
    bool permitida = true;
    int execucoes = 0;
    // The predicate reads ocupada on each call, so the tests only flip the field.
    TabelaAcoes tabela{dono, [this] { return ocupada; }};
    QAction* reservar = tabela.adiciona({"actReservarPesq", "Reservar (F3)", Qt::Key_F3, "Reserva a tarefa",
                                         [this] { return permitida; }, [this] { ++execucoes; }});
    QAction* buscar =
        tabela.adiciona({"actBuscar", "Buscar Placa/Pessoa", {}, {}, {}, [this] { ++execucoes; }});
};

TEST_F(Tabela, EachRowIsAnActionOfTheOwner) {
    EXPECT_EQ(tabela.acao("actReservarPesq"), reservar);
    EXPECT_EQ(tabela.acao("actNenhuma"), nullptr);
    EXPECT_TRUE(dono.actions().contains(reservar));
    EXPECT_EQ(reservar->iconText(), "Reservar (F3)");
    // " (F3)" is dropped because it matches the F3 shortcut.
    EXPECT_EQ(reservar->text(), "Reservar");
    EXPECT_EQ(reservar->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(reservar->statusTip(), "Reserva a tarefa");
    EXPECT_EQ(buscar->toolTip(), "Buscar Placa/Pessoa");
}

TEST_F(Tabela, ARequiredActionIsFoundOrTheMisspeltNameIsTold) {
    EXPECT_EQ(&tabela.exige("actBuscar"), buscar);
    try {
        tabela.exige("actReservarPsq");
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& erro) {
        EXPECT_STREQ(erro.what(), "no action named \"actReservarPsq\"");
    }
}

TEST_F(Tabela, RulesAreEvaluatedTogetherAndABusyOwnerRefusesEverything) {
    // Only the row whose rule is false is disabled.
    permitida = false;
    tabela.atualiza();
    EXPECT_FALSE(reservar->isEnabled());
    EXPECT_TRUE(buscar->isEnabled());

    ocupada = true;
    permitida = true;
    tabela.atualiza();
    EXPECT_FALSE(reservar->isEnabled());
    EXPECT_FALSE(buscar->isEnabled());

    // A trigger that arrives anyway (a key pressed while busy) runs nothing.
    buscar->setEnabled(true);
    buscar->trigger();
    EXPECT_EQ(execucoes, 0);
    ocupada = false;
    buscar->trigger();
    EXPECT_EQ(execucoes, 1);
}

TEST_F(Tabela, AWordingThatFollowsTheSelectionIsAppliedWithTheRules) {
    RotuloAcao rotulo{"Liberar/Reabrir (F8)", {}};
    QAction* liberar = tabela.adiciona(
        {"actCancPesqAdmin", "Liberar/Reabrir (F8)", Qt::Key_F8, {}, {}, {}, [&rotulo] { return rotulo; }});
    rotulo = {"Reabrir (F8)", "Torna a pesquisa novamente disponível para os usuários"};
    tabela.atualiza();
    EXPECT_EQ(liberar->text(), "Reabrir");
    EXPECT_EQ(liberar->iconText(), "Reabrir (F8)");
    EXPECT_EQ(liberar->statusTip(), "Torna a pesquisa novamente disponível para os usuários");
    rotulo = {"Liberar/Reabrir (F8)", {}};
    tabela.atualiza();
    EXPECT_EQ(liberar->text(), "Liberar/Reabrir");
    // An empty tip clears the status tip set before.
    EXPECT_EQ(liberar->statusTip(), "");
    EXPECT_EQ(liberar->toolTip(), "Liberar/Reabrir (F8)");
}

TEST(TextoSemAtalho, OnlyATrailingShortcutIsDropped) {
    // "(F3)" is dropped only when the key is F3, and a Ctrl+F11 key matches "(Ctrl+F11)".
    const std::tuple<const char*, QKeySequence, const char*> casos[] = {
        {"Reservar (F3)", Qt::Key_F3, "Reservar"},
        {"Reduzir (Ctrl+F11)", Qt::CTRL | Qt::Key_F11, "Reduzir"},
        {"Reservar (F3)", Qt::Key_F4, "Reservar (F3)"},
        {"Buscar Placa/Pessoa", {}, "Buscar Placa/Pessoa"},
    };
    for (const auto& [texto, atalho, esperado] : casos)
        EXPECT_EQ(textoSemAtalho(texto, atalho), esperado) << texto;
}

} // namespace
