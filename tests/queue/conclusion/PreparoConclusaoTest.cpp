/*
 * Tests how the conclusion dialog is prepared for a queued request, and when the conclude action
 * is enabled, against the test database that BancoConclusao seeds. Each Preparo test seeds
 * requests with solicitacao and opens the dialog through conclui. The callback reads the verdict
 * button, the items panel, the two text boxes and the height, then returns Rejected so the dialog
 * is cancelled. A reopening is a later request linked to an earlier concluded one through
 * cdSolAnc, and the dialog then lists the earlier refusals that still stand. Habilitacao checks
 * one case of right, filter and selected request per instance, and also checks the fixed
 * properties of the single action row.
 */
#include "BancoConclusao.h"
#include "session/SqlPesquisas.h"
#include "support/Filhos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gmock/gmock.h>

namespace quiral::test {
namespace {

// What the operator sees when the dialog opens.
struct Abertura {
    // These defaults survive only if conclui never runs the callback; otherwise every field is
    // overwritten from the live dialog.
    bool aprovada = true;
    bool itensVisiveis = false;
    QString itens;
    QString observacao;
    // Height of the dialog as prepared; the tests only bound it from below, because showing the
    // panels makes the dialog taller.
    int altura = 0;
};

class Preparo : public BancoConclusao {
protected:
    // The dialog as prepared for the request, then cancelled.
    Abertura abre(int cdSolPesq) {
        Abertura vista;
        conclui(cdSolPesq, [&vista](TfrmConcSolic& dialogo) {
            vista.aprovada = filho<QRadioButton>(dialogo, "rbAprovada").isChecked();
            // isHidden is used rather than isVisible: the dialog is not necessarily shown on
            // screen here, so isVisible would be false even for a panel the code left unhidden.
            vista.itensVisiveis = !filho<QWidget>(dialogo, "Panel2").isHidden();
            vista.itens = filho<QPlainTextEdit>(dialogo, "Memo1").toPlainText();
            vista.observacao = filho<QPlainTextEdit>(dialogo, "memObs").toPlainText();
            vista.altura = dialogo.height();
            // Returning Rejected makes this the cancel path, so abre inspects the prepared state
            // without concluding the request.
            return int(QDialog::Rejected);
        });
        return vista;
    }
    // Request 1 concluded as refused for its criminal records, item 12 of 9 March at 10:00, and
    // request 2 reopening it for the kinds given, all approved.
    void reabertura(const QList<Item>& itens) {
        solicitacao(1, ana, 600, {{0, 2}, {1, 2}, {2, 3}, {5, 2}, {6, 2}});
        encerra(1, 8);
        // Fixing the inclusion time of that item keeps the listed text comparable with an exact
        // string.
        exec("UPDATE Pesquisa SET dtIncl = '2026-03-09 10:00:00' WHERE cdPesq = 12");
        solicitacao(2, ana, 20, itens);
        // Without this link, request 2 has no ancestor and the dialog lists no earlier refusals.
        exec("UPDATE SolicitacaoPesquisa SET cdSolAnc = 1 WHERE cdSolPesq = 2");
    }
};

// Neither request has an ancestor, so the verdict is proposed from the request's own items and the
// items panel stays hidden. The request with the refused kind 2 gets a taller dialog (at least 295
// against 206), and no message box is shown.
TEST_F(Preparo, AFullRequestProposesItsOwnVerdict) {
    solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}, {6, 2}});
    solicitacao(2, bruno, 20, {{0, 2}, {1, 2}, {2, 3}, {5, 2}, {6, 2}});
    const Abertura aprovada = abre(1);
    EXPECT_TRUE(aprovada.aprovada);
    EXPECT_FALSE(aprovada.itensVisiveis);
    EXPECT_GE(aprovada.altura, 206);
    const Abertura negativada = abre(2);
    EXPECT_FALSE(negativada.aprovada);
    EXPECT_FALSE(negativada.itensVisiveis);
    EXPECT_GE(negativada.altura, 295);
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(Preparo, AReopeningListsTheAncestorsRefusalStillStanding) {
    // The reopening covers only kinds 5 and 6, so the ancestor's refusal of kind 2 is not
    // superseded. The dialog therefore proposes refusal and shows the panel listing it.
    reabertura({{5, 2}, {6, 2}});
    const Abertura vista = abre(2);
    EXPECT_FALSE(vista.aprovada);
    EXPECT_TRUE(vista.itensVisiveis);
    EXPECT_EQ(vista.itens, "Antecedentes\t - Solicitação em: 09/03/2026 10:00:00");
    EXPECT_GE(vista.altura, 385);
    // After preparing, the queue query holds the standard text again, so opening the dialog leaves
    // no altered query behind for the next reload.
    EXPECT_EQ(dm->qryPesquisas().text(), sqlpesquisas::pesquisas());
}

TEST_F(Preparo, ANewerApprovalOfTheKindDropsTheOlderRefusal) {
    // Kind 2 is approved again in the newer request, which drops the older refusal. Nothing is
    // left to list, so approval is proposed and the panel stays hidden.
    reabertura({{2, 2}, {5, 2}});
    const Abertura vista = abre(2);
    EXPECT_TRUE(vista.aprovada);
    EXPECT_FALSE(vista.itensVisiveis);
    EXPECT_EQ(vista.itens, "");
    EXPECT_EQ(dm->qryPesquisas().text(), sqlpesquisas::pesquisas());
}

// Every kind has its label, aligned with tabs; the newest refusal of a kind comes first.
TEST_F(Preparo, EveryRefusedKindHasItsLabel) {
    // Every kind of request 1 is refused, and the next line gives all its items one inclusion
    // time. The reopening's kind 3 matches none of them, so all five refusals are listed.
    solicitacao(1, ana, 600, {{0, 3}, {1, 3}, {2, 3}, {5, 3}, {6, 3}});
    encerra(1, 8);
    exec("UPDATE Pesquisa SET dtIncl = '2026-03-09 10:00:00'");
    solicitacao(2, ana, 20, {{3, 2}});
    exec("UPDATE SolicitacaoPesquisa SET cdSolAnc = 1 WHERE cdSolPesq = 2");
    EXPECT_EQ(abre(2).itens, "Receita Federal \t\t - Solicitação em: 09/03/2026 10:00:00\n"
                             "CNH\t\t - Solicitação em: 09/03/2026 10:00:00\n"
                             "Antecedentes\t - Solicitação em: 09/03/2026 10:00:00\n"
                             "Referência Comercial - Solicitação em: 09/03/2026 10:00:00\n"
                             "Referência Pessoal    - Solicitação em: 09/03/2026 10:00:00");
}

TEST_F(Preparo, TheClientsRemarkIsShownForPersonRequests) {
    // Every client gets the same remark. The second request's subject, abc1234, is not a person
    // request, so its remark box must stay empty while the first shows the text.
    exec("UPDATE Cliente SET dsObsConclPesq = 'Avisar o cliente por telefone.'");
    solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}, {6, 2}});
    solicitacao(2, abc1234, 20, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 2}});
    const Abertura pessoa = abre(1);
    EXPECT_EQ(pessoa.observacao, "Avisar o cliente por telefone.");
    EXPECT_GE(pessoa.altura, 385);
    EXPECT_EQ(abre(2).observacao, "");
}

// Dropping the table makes the preparation fail. Exactly one message box is expected, no dialog
// callback runs, and recargas stays at zero, so the queue is not reloaded after the error.
TEST_F(Preparo, AnErrorWhilePreparingIsToldWithoutDialogNorReload) {
    solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}, {6, 2}});
    seleciona(1);
    exec("DROP TABLE Pesquisa");
    contexto.boxes().expect();
    acoes.conclui();
    EXPECT_EQ(contexto.boxes().shown().size(), 1u);
    EXPECT_EQ(recargas, 0);
}

// The action: the right to conclude, a filter, a request done with its items, and a band other
// than that of the validated expired requests.
struct CasoHabilitacao {
    const char* nome;
    int cdSolPesq;
    bool direito;
    bool filtro;
    bool habilitada;
};

class Habilitacao : public BancoConclusao, public ::testing::WithParamInterface<CasoHabilitacao> {};

TEST_P(Habilitacao, FollowsTheSelectedRequest) {
    solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}});
    solicitacao(2, bruno, 20, {{0, 2}, {1, 3}, {2, 2}, {5, 2}});
    // The third value of the second item leaves request 3 still running, which is the emAndamento
    // case that disables the action.
    solicitacao(3, ana, 25, {{0, 2}, {1, 1, 15}});
    // The two trailing arguments put request 4 in the band of validated expired requests, the case
    // the action excludes.
    solicitacao(4, bruno, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}}, 4, 821);
    seleciona(GetParam().cdSolPesq);
    selecao.filtro = GetParam().filtro;
    if (!GetParam().direito) {
        // Removing this group's right and reloading the rights afterwards is what makes
        // podeConcluir see the missing right.
        exec("DELETE FROM AplGrupo WHERE cdApl = '500002001'");
        EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *geral, 15, "50"));
    }
    EXPECT_EQ(acoes.podeConcluir(), GetParam().habilitada);
    // Whatever the case, exactly one row describes the action, and its name, text, F2 shortcut and
    // hint never change; only the enablement follows the parameters.
    const std::vector<LinhaAcao> linhas = acoes.linhas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].nome, "actConcSol");
    EXPECT_EQ(linhas[0].texto, "Concl. Solicitação (F2)");
    EXPECT_EQ(linhas[0].atalho, QKeySequence(Qt::Key_F2));
    EXPECT_EQ(linhas[0].hint, "Conclui a solicitação e remove ela da lista de solicitações");
}

INSTANTIATE_TEST_SUITE_P(Conclusao, Habilitacao,
                         ::testing::Values(CasoHabilitacao{"semNegativacoes", 1, true, true, true},
                                           CasoHabilitacao{"comNegativacoes", 2, true, true, true},
                                           CasoHabilitacao{"emAndamento", 3, true, true, false},
                                           CasoHabilitacao{"expiradosValidados", 4, true, true, false},
                                           CasoHabilitacao{"semDireito", 1, false, true, false},
                                           CasoHabilitacao{"semFiltro", 1, true, false, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The plain fixture selects no request, so the action must be disabled even before any request
// exists.
TEST_F(BancoConclusao, NothingSelectedDisablesTheAction) {
    EXPECT_FALSE(acoes.podeConcluir());
}

} // namespace
} // namespace quiral::test
