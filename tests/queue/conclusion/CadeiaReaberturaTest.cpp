/*
 * Checks that a reopening chain, followed from request to request through cdSolAnc, is refused
 * once it comes back to a request already walked or grows past PercursoReabertura::limite. The
 * first test drives PercursoReabertura directly: it starts at one request, each passa steps to the
 * next, and atual reports the latest step. The two fixture tests replay the same loops, a
 * self-reference and a two-request cycle, through the conclusion action and through the result
 * e-mail. Each expects the loop's message in an error box, with no status written, no queue reload
 * and no mail handed off.
 */
#include "BancoAvisos.h"
#include "BancoConclusao.h"
#include "session/CadeiaReabertura.h"

#include <QGuiApplication>
#include <gmock/gmock.h>

namespace quiral::test::cadeia {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The walk ends at the first request that comes back, or past the bound.
TEST(PercursoReabertura, StopsAtARequestAlreadyWalkedOrPastTheBound) {
    PercursoReabertura volta(3);
    volta.passa(2);
    volta.passa(1);
    // atual follows the walk, so after stepping 3, 2, 1 it reports the last request passed rather
    // than the starting one.
    EXPECT_EQ(volta.atual(), 1);
    try {
        volta.passa(3);
        ADD_FAILURE() << "the loop went on";
    } catch (const CadeiaReaberturaInvalida& erro) {
        // The message lists the walk in order, the starting request first, and then repeats the
        // request that closed the loop.
        EXPECT_STREQ(erro.what(), "A cadeia de reaberturas volta à solicitação 3, já percorrida "
                                  "(solicitações 3, 2, 1, 3).\nCorrija as solicitações anteriores dessas "
                                  "solicitações.");
    }
    // Starting at 1 and passing 2 up to limite gives limite distinct requests with none repeated,
    // so the throw on the next passa can come only from the bound.
    PercursoReabertura longa(1);
    for (int i = 2; i <= PercursoReabertura::limite; ++i)
        longa.passa(i);
    EXPECT_THROW(longa.passa(PercursoReabertura::limite + 1), CadeiaReaberturaInvalida);
}

// A request that reopens itself, and two that reopen each other.
struct CasoLaco {
    // SQL run after both requests exist, linking them through cdSolAnc into a loop.
    QStringList anteriores;
    QString mensagem;
};

// In the second case request 2 points at 1 and 1 points back at 2, so the walk from 2 reads 2, 1,
// 2.
const QList<CasoLaco> lacos{
    {{"UPDATE SolicitacaoPesquisa SET cdSolAnc = 2 WHERE cdSolPesq = 2"},
     "A cadeia de reaberturas volta à solicitação 2, já percorrida (solicitações 2, 2).\n"
     "Corrija as solicitações anteriores dessas solicitações."},
    {{"UPDATE SolicitacaoPesquisa SET cdSolAnc = 1 WHERE cdSolPesq = 2",
      "UPDATE SolicitacaoPesquisa SET cdSolAnc = 2 WHERE cdSolPesq = 1"},
     "A cadeia de reaberturas volta à solicitação 2, já percorrida (solicitações 2, 1, 2).\n"
     "Corrija as solicitações anteriores dessas solicitações."},
};

class LacoNaConclusao : public BancoConclusao {};

TEST_F(LacoNaConclusao, IsToldBeforeTheDialogAndNothingIsWritten) {
    for (const CasoLaco& caso : lacos) {
        // Both tables are cleared on each pass, so the previous case's requests and loop do not
        // carry over.
        exec("DELETE FROM Pesquisa DELETE FROM SolicitacaoPesquisa");
        // Request 1 is created and closed before request 2, and only then is the loop SQL run, so
        // the requests exist for the links to name.
        solicitacao(1, ana, 600, {{0, 2}, {1, 2}, {2, 3}, {5, 2}, {6, 2}});
        encerra(1, 8);
        solicitacao(2, ana, 20, {{5, 2}, {6, 2}});
        for (const QString& sql : caso.anteriores)
            exec(sql);
        contexto.boxes().expect();
        seleciona(2);
        acoes.conclui();
        // In the conclusion path the caption is the application's display name; the e-mail path
        // below shows "Erro" instead.
        EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{QGuiApplication::applicationDisplayName(),
                                                           caso.mensagem, Icone::Erro, Botao::Ok, Botao::Ok}));
        // Request 2 keeps status 4, the status a request has in the other tests before any
        // conclusion, so nothing was written.
        EXPECT_EQ(valor("SELECT stSolPesq FROM SolicitacaoPesquisa WHERE cdSolPesq = 2"), "4");
    }
    // No reload over both cases: the loop stops the action before any point where even a cancelled
    // question reloads the queue.
    EXPECT_EQ(recargas, 0);
    EXPECT_THAT(avisos.chamadas, IsEmpty());
}

class LacoNoEmail : public BancoAvisos {};

TEST_F(LacoNoEmail, IsToldAndNoMailIsHandedOff) {
    for (const CasoLaco& caso : lacos) {
        banco->run("DELETE FROM SolicitacaoPesquisa");
        // Request 1 exists only so that the loop SQL has a request to point at; request 2 is the
        // one whose e-mail is attempted.
        insere({.cdSolPesq = 1, .alvo = ana, .retorno = "cliente@alfa.com.br"});
        const Pedido pedido{.cdSolPesq = 2, .alvo = ana, .retorno = "cliente@alfa.com.br"};
        insere(pedido);
        for (const QString& sql : caso.anteriores)
            banco->run(sql);
        contexto.boxes().expect();
        // Status 6 and a password in the conclusion's format are passed directly, as after a plain
        // approval.
        avisos.enviaEmailResultado(solicitacao(pedido), true, 6, "10/03/2026 14:30:0010");
        EXPECT_EQ(contexto.boxes().last(),
                  (MessageBoxSpec{"Erro", caso.mensagem, Icone::Erro, Botao::Ok, Botao::Ok}));
    }
    // Checked once after both cases: neither loop reached the mail composer.
    EXPECT_THAT(contexto.mail().messages(), IsEmpty());
}

} // namespace quiral::test::cadeia
