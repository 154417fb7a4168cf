/*
 * Tests dispoe, which places a queue window's actions on buttons, the menu, the task list and the
 * pop-up. It takes a DisposicaoFila listing action names and looks each one up in a TabelaAcoes.
 * Layouts it refuses throw std::logic_error. recusa turns that into its message text, so tests
 * compare it as a string, empty meaning accepted.
 */
#include "queue/actions/DisposicaoFila.h"

#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace quiral::test {
namespace {

// Three actions: two with keys, the search without one.
class Disposicao : public ::testing::Test {
protected:
    Disposicao() {
        // actFiltrar and actAbrirTarefa have keys; actBuscar has none, so it may be left out of
        // the menu.
        acoes.adiciona({"actFiltrar", "Filtrar (F10)", Qt::Key_F10, {}, {}, {}, {}});
        acoes.adiciona({"actAbrirTarefa", "Abrir...", Qt::CTRL | Qt::Key_F4, {}, {}, {}, {}});
        acoes.adiciona({"actBuscar", "Buscar Placa/Pessoa", {}, {}, {}, {}, {}});
    }
    // What dispoe says when it refuses the layout; empty when it takes it.
    std::string recusa(const DisposicaoFila& disposicao) const {
        try {
            dispoe(disposicao, acoes);
        } catch (const std::logic_error& erro) {
            return erro.what();
        }
        return {};
    }
    QStringList nomes(const QList<QAction*>& lista) const {
        QStringList nomes;
        for (const QAction* acao : lista)
            nomes << acao->objectName();
        return nomes;
    }

    QWidget dono;
    TabelaAcoes acoes{dono, [] { return false; }};
};

TEST_F(Disposicao, EachPlaceGetsItsActionsInTheTablesOrder) {
    // Buttons keep the order they are listed in, and one action may appear in several places.
    const AcoesDispostas dispostas =
        dispoe({.botoes = {{"btnBuscar", "actBuscar"}, {"btnFiltrar", "actFiltrar", FocoFila::filtrar}},
                .menu = {"actFiltrar", "actBuscar"},
                .tarefa = {"actAbrirTarefa"},
                .popup = {"actBuscar"}},
               acoes);
    ASSERT_EQ(dispostas.botoes.size(), 2u);
    EXPECT_STREQ(dispostas.botoes[0].nome, "btnBuscar");
    EXPECT_EQ(dispostas.botoes[0].acao, acoes.acao("actBuscar"));
    // A button listed without a focus gets FocoFila::outro.
    EXPECT_EQ(dispostas.botoes[0].foco, FocoFila::outro);
    EXPECT_EQ(dispostas.botoes[1].acao, acoes.acao("actFiltrar"));
    EXPECT_EQ(dispostas.botoes[1].foco, FocoFila::filtrar);
    EXPECT_EQ(nomes(dispostas.menu), QStringList({"actFiltrar", "actBuscar"}));
    EXPECT_EQ(nomes(dispostas.tarefa), QStringList({"actAbrirTarefa"}));
    EXPECT_EQ(nomes(dispostas.popup), QStringList({"actBuscar"}));
}

// A misspelt name stops the window from being built, wherever it stands, instead of leaving a
// blank button or a missing entry.
TEST_F(Disposicao, AnUnknownNameThrowsNamingIt) {
    // The same unknown name is tried in each of the four places, and the message is the same every
    // time.
    const std::pair<const char*, DisposicaoFila> casos[] = {
        {"button", {.botoes = {{"btnReservar", "actReservarPsq"}}}},
        {"menu", {.menu = {"actReservarPsq"}}},
        {"task list", {.tarefa = {"actReservarPsq"}}},
        {"pop-up", {.popup = {"actReservarPsq"}}},
    };
    for (const auto& [lugar, disposicao] : casos)
        EXPECT_EQ(recusa(disposicao), "no action named \"actReservarPsq\"") << lugar;
}

TEST_F(Disposicao, AnActionWithAKeyMustHaveAPlaceInTheQueueMenu) {
    // actAbrirTarefa, with Ctrl+F4, is left out, so the layout is refused. Listing it under tarefa
    // is enough, and actBuscar, having no key, may stay unplaced.
    EXPECT_EQ(recusa({.menu = {"actFiltrar"}}),
              "action \"actAbrirTarefa\" has a key but no place in the Fila menu");
    EXPECT_EQ(recusa({.menu = {"actFiltrar"}, .tarefa = {"actAbrirTarefa"}}), "");
}

} // namespace
} // namespace quiral::test
