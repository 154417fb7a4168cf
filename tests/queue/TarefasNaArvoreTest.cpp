/*
 * Tests TarefasNaArvore, which turns the task list's rows into actions on the request tree.
 * localizaPesquisa finds, selects and reveals the node of a task, or explains in a box why it
 * cannot. expandeMinhasPesquisas opens only the branches that hold the given requests. The fixture
 * seeds three requests and two tasks, loads ListaTarefas for cdop 15, puts ArvoreSolicitacoes on a
 * QTreeView and fills it through CarregadorArvore, so every test starts from the same tree.
 * NavegacaoArvore works on that same view and model, and TarefasNaArvore selects and expands
 * through it, reporting through the fixture's message boxes.
 */
#include "queue/tasks/TarefasNaArvore.h"

#include "BancoTarefas.h"
#include "TextoArvore.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CarregadorArvore.h"
#include "queue/tree/ImagensArvore.h"
#include "queue/tree/NavegacaoArvore.h"
#include "support/QtPrinters.h"

#include <QTreeView>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;

namespace {

// Progress sink whose callbacks do nothing, so CarregadorArvore can load without a progress
// display.
class SemProgresso : public ProgressoCarga {
public:
    void mostra(bool) override {}
    void inicia(int) override {}
    void avanca(const QString&) override {}
};

// MARIA holds items of ANA SOUZA and of the vehicle ABC1234; BRUNO LIMA, in the express band,
// holds none of hers.
class TarefasNaArvoreTest : public BancoTarefas {
protected:
    // The members are constructed before this body runs, so the list, tree and view already exist
    // when they are filled here.
    TarefasNaArvoreTest() {
        solicitacao(1, ana, 10, {{0}, {2}});
        solicitacao(2, abc1234, 12, {{1}, {3}});
        solicitacao(3, bruno, 70, {{0}}, 1);
        // The second argument is the cdPesq the tests later look up with linhaDaPesquisa (12 and
        // 23).
        tarefa(1, 12);
        tarefa(2, 23);
        // The list is loaded only after the seed rows exist.
        lista.CarregarTarefas(*dm, 15);
        // The view must show arvore so that isExpanded on arvore.indice refers to these nodes.
        tvSolPesq.setModel(&arvore);
        CriteriosFiltro criterios;
        // Both families are shown, giving the tree its Pessoas and Veículos branches.
        criterios.exibePessoas = criterios.exibeVeiculos = true;
        QString listaFaixas;
        // The temporary loader fills arvore once; listaFaixas is passed but never read here.
        CarregadorArvore(*dm, arvore, progresso, 15).carrega(criterios, {}, listaFaixas);
    }

    // Task data on a list row; an empty optional is what localizaPesquisa receives when no task is
    // selected.
    std::optional<TDadosTarefa> tarefaDe(int linha) const { return lista.linha(linha).dados; }
    // Texts of the expanded nodes in display order, the form ElementsAre compares against.
    QStringList expandidos() const {
        QStringList textos;
        for (const NoArvore* no : arvore.emOrdem())
            if (tvSolPesq.isExpanded(arvore.indice(no)))
                textos << no->texto;
        return textos;
    }

    // Declaration order matters: lista and arvore need imagens, navegacao needs tvSolPesq and
    // arvore, and tarefas needs navegacao and arvore, so each is declared after what it takes.
    ImagensArvore imagens;
    ListaTarefas lista{imagens};
    ArvoreSolicitacoes arvore{imagens};
    QTreeView tvSolPesq;
    SemProgresso progresso;
    NavegacaoArvore navegacao{tvSolPesq, arvore};
    TarefasNaArvore tarefas{navegacao, arvore, contexto.boxes()};
};

TEST_F(TarefasNaArvoreTest, ADoubleClickSelectsTheItemOfTheTask) {
    // Row of the task on pesquisa 12; a successful lookup selects its node and opens the parent so
    // the node is visible.
    const int antecedentes = lista.linhaDaPesquisa(12);
    NoArvore* item = tarefas.localizaPesquisa(tarefaDe(antecedentes), true, true, arvore.totalNos());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pesq()->cdPesq, 12);
    EXPECT_EQ(navegacao.selecionado(), item);
    EXPECT_TRUE(tvSolPesq.isExpanded(arvore.indice(item->pai)));
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

// One failing double-click scenario; an empty mensagem means the call must fail without any box.
struct CasoDuploClique {
    const char* nome;
    bool comTarefa;
    bool listaTemLinhas;
    bool filtroAtivo;
    qsizetype totalNos;
    MessageBoxSpec mensagem;
};

TEST_F(TarefasNaArvoreTest, ADoubleClickThatCannotFindTheItemSaysWhy) {
    const auto informacao = [](const char* titulo, const char* texto, Icone icone) {
        return MessageBoxSpec{titulo, texto, icone, Botao::Ok, Botao::Ok};
    };
    // An empty list and an inactive filter both return null silently; a tree of only one node gets
    // the no-filter information box, and a missing task gets the selection alert.
    const CasoDuploClique casos[] = {
        {"empty list", true, false, true, 30, {}},
        {"no filter", true, true, false, 30, {}},
        {"a tree of one node", true, true, true, 1,
         informacao("Informação!",
                    "Não há nenhum filtro aplicado, portanto, não é possível localizar o ítem selecionado.",
                    Icone::Informacao)},
        {"no task selected", false, true, true, 30,
         informacao("Alerta", "Favor selecionar uma tarefa para localização!", Icone::Aviso)},
    };
    for (const CasoDuploClique& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Counting boxes before and after proves the silent cases show none.
        const size_t antes = contexto.boxes().shown().size();
        const bool avisa = !caso.mensagem.text.isEmpty();
        if (avisa)
            contexto.boxes().expect();
        // comTarefa alone decides between row 0's data and no task.
        const std::optional<TDadosTarefa> tarefa = caso.comTarefa ? tarefaDe(0) : std::nullopt;
        EXPECT_EQ(tarefas.localizaPesquisa(tarefa, caso.listaTemLinhas, caso.filtroAtivo, caso.totalNos),
                  nullptr);
        ASSERT_EQ(contexto.boxes().shown().size(), antes + (avisa ? 1 : 0));
        if (!avisa)
            continue;
        const MessageBoxSpec& caixa = contexto.boxes().last();
        EXPECT_EQ(
            std::tuple(caixa.caption, caixa.text, caixa.icon, caixa.buttons),
            std::tuple(caso.mensagem.caption, caso.mensagem.text, caso.mensagem.icon, caso.mensagem.buttons));
    }
    // No scenario may leave a node selected.
    EXPECT_EQ(navegacao.selecionado(), nullptr);
}

TEST_F(TarefasNaArvoreTest, AnItemMissingFromTheTreeIsReported) {
    // Pesquisa 23 keeps its task but loses its row, so the rebuilt tree has no node for it.
    exec("DELETE FROM Pesquisa WHERE cdPesq = 23");
    // Only the tree is rebuilt; the task list still holds the task of the deleted row.
    arvore.limpa();
    CriteriosFiltro criterios;
    criterios.exibePessoas = criterios.exibeVeiculos = true;
    QString listaFaixas;
    CarregadorArvore(*dm, arvore, progresso, 15).carrega(criterios, {}, listaFaixas);
    contexto.boxes().expect();
    EXPECT_EQ(tarefas.localizaPesquisa(tarefaDe(lista.linhaDaPesquisa(23)), true, true, arvore.totalNos()),
              nullptr);
    const MessageBoxSpec& caixa = contexto.boxes().last();
    EXPECT_EQ(std::tuple(caixa.caption, caixa.text, caixa.icon),
              std::tuple(QString("Atenção!"),
                         QString("Ítem não localizado. Por favor, tente localizá-lo manualmente."),
                         Icone::Aviso));
}

TEST_F(TarefasNaArvoreTest, ExpandingMyRequestsOpensExactlyTheRequestsThatHoldMyTasks) {
    // expandAll first, so the result proves the call also closes what it must not open: the
    // express band stays collapsed.
    tvSolPesq.expandAll();
    tarefas.expandeMinhasPesquisas(lista.solicitacoes());
    EXPECT_THAT(expandidos(), ElementsAre("PESQUISA NORMAL - 00:00:00 (NOVO)", "Pessoas", "ANA SOUZA",
                                          "Veículos", "ABC1234"));
    // The view ends with updates enabled, whatever the call did while expanding.
    EXPECT_TRUE(tvSolPesq.updatesEnabled());
}

TEST_F(TarefasNaArvoreTest, ExpandingWithoutTasksLeavesTheTreeCollapsed) {
    tvSolPesq.expandAll();
    // With no requests everything collapses, including what expandAll opened.
    tarefas.expandeMinhasPesquisas({});
    EXPECT_TRUE(expandidos().isEmpty());
}

} // namespace
