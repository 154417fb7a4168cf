/*
 * Drives the conclusion of a queued request end to end against a test database. Each test creates
 * a request with its items, concludes it through the dialog (conclui with a callback acting as the
 * operator, or concluiComo for a verdict and an optional date) and reads back the tables the
 * conclusion writes. The ConclusaoSolicitacao fixture adds readers for the status, the password
 * and a snapshot of every written column, which proves that a failure leaves the database as it
 * was. The parameterised suites cover the confirmation questions, the status written, the
 * provisional expiry dates, the propagation of client links to the target, the password and the
 * offer of the result e-mail. avisos.chamadas records the follow-up calls and recargas counts
 * queue reloads.
 */
#include "BancoConclusao.h"
#include "support/Filhos.h"

#include <QRadioButton>
#include <gmock/gmock.h>

namespace quiral::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The two lists differ only in item 2, whose second value is 2 here and 3 in comAntecedentes; that
// alone changes the starting status, the dialog's default verdict and which questions are asked.
const QList<BancoConclusao::Item> aprovados5{{0, 2}, {1, 2}, {2, 2}, {5, 2}, {6, 2}};
const QList<BancoConclusao::Item> comAntecedentes{{0, 2}, {1, 2}, {2, 3}, {5, 2}, {6, 2}};

// Every confirmation question shares this caption, icon, OK/Cancel buttons and OK as default; only
// the text varies.
MessageBoxSpec pergunta(const QString& texto) {
    return {"Confirmação", texto, Icone::Pergunta, Botao::Ok | Botao::Cancelar, Botao::Ok};
}

const MessageBoxSpec aprovarMesmoAssim =
    pergunta("Esta solicitação possui negativações.\nDeseja aprová-la mesmo assim?");
const MessageBoxSpec negativarMesmoAssim =
    pergunta("Esta solicitação não apresentou negativações.\nDeseja negativá-la mesmo assim?");
// The e-mail offer has its own caption, ending in an exclamation mark, with Yes/No buttons and Yes
// as the default.
const MessageBoxSpec enviarEmail{"Confirmação!",
                                 "Deseja enviar email do resultado da pesquisa para o Cliente?",
                                 Icone::Pergunta, Botao::Sim | Botao::Nao, Botao::Sim};

class ConclusaoSolicitacao : public BancoConclusao {
protected:
    // valor returns the column as text, with a null shown as the string "NULL", which the password
    // checks rely on.
    QString situacao(int cdSolPesq) const {
        return valor(
            QString("SELECT stSolPesq FROM SolicitacaoPesquisa WHERE cdSolPesq = %1").arg(cdSolPesq));
    }
    QString senha(int cdSolPesq) const {
        return valor(QString("SELECT dsSenha FROM SolicitacaoPesquisa WHERE cdSolPesq = %1").arg(cdSolPesq));
    }
    // Everything the conclusion writes, to compare before and after a failure.
    QStringList escrito() const {
        // The three tables are concatenated into one list, so a single equality compares the
        // request, the registration and the links; ORDER BY keeps the comparison independent of
        // row order.
        return linhas("SELECT cdSolPesq, stSolPesq, CdOpConc, dsObsConc, dhConc, dsSenha FROM "
                      "SolicitacaoPesquisa ORDER BY cdSolPesq")
               << linhas("SELECT CdPFJ, dtExpProvisoria FROM PF ORDER BY CdPFJ")
               << linhas("SELECT CdPFJ, CdCli, flVinculo, CdOp, DtIncl, dtExpProvisoria FROM PFCli "
                         "ORDER BY CdPFJ, CdCli");
    }
};

// Status 5 approved only with the operator's confirmation; cancelling writes nothing but the
// queue is loaded again.
struct CasoAprovaNegativada {
    // Button pressed on the approve-anyway question.
    Botao resposta;
    QString situacao;
    // Expected status, operator, observation and conclusion time, joined by "|".
    QString conclusao;
};

class AprovaNegativada : public ConclusaoSolicitacao,
                         public ::testing::WithParamInterface<CasoAprovaNegativada> {};

TEST_P(AprovaNegativada, AsksBeforeApprovingARequestWithRefusals) {
    solicitacao(1, ana, 20, comAntecedentes);
    contexto.boxes().expect(GetParam().resposta);
    // The callback acts as the operator: it finds the refused option preselected and Panel2
    // hidden, then switches to approved, types an observation and accepts.
    conclui(1, [](TfrmConcSolic& dialogo) {
        EXPECT_TRUE(filho<QRadioButton>(dialogo, "rbNegativada").isChecked());
        EXPECT_TRUE(filho<QWidget>(dialogo, "Panel2").isHidden());
        dialogo.defineAprovada(true);
        dialogo.defineObservacao("Conferido com o cliente.");
        // Returning Accepted lets the conclusion go on to the approve-anyway question.
        return int(QDialog::Accepted);
    });
    EXPECT_THAT(contexto.boxes().shown(), ElementsAre(aprovarMesmoAssim));
    EXPECT_EQ(valor("SELECT stSolPesq, CdOpConc, dsObsConc, dhConc FROM SolicitacaoPesquisa"),
              GetParam().conclusao);
    // The queue reloads once whether the question was answered with OK or with Cancel.
    EXPECT_EQ(recargas, 1);
    EXPECT_THAT(avisos.chamadas, IsEmpty());
}

// OK writes status 7 with the operator's code, the observation and the server's time; Cancel
// leaves status 5 and the three conclusion columns NULL.
INSTANTIATE_TEST_SUITE_P(
    Conclusao, AprovaNegativada,
    ::testing::Values(CasoAprovaNegativada{Botao::Ok, "7",
                                           "7|15|Conferido com o cliente.|2026-03-10 14:30:00"},
                      CasoAprovaNegativada{Botao::Cancelar, "5", "5|NULL|NULL|NULL"}));

// Refusing a request without refusals is confirmed only when it has exactly the four items of a
// full request.
struct CasoNegativa {
    QList<BancoConclusao::Item> itens;
    // Whether the refuse-anyway question must appear.
    bool pergunta;
};

class NegativaSemRestricoes : public ConclusaoSolicitacao,
                              public ::testing::WithParamInterface<CasoNegativa> {};

TEST_P(NegativaSemRestricoes, AsksOnlyForExactlyFourItems) {
    solicitacao(1, ana, 20, GetParam().itens);
    if (GetParam().pergunta)
        contexto.boxes().expect(Botao::Ok);
    concluiComo(1, false);
    // The question is counted, so a box that appears when it should not also fails.
    EXPECT_EQ(contexto.boxes().shown().size(), GetParam().pergunta ? 1u : 0u);
    if (GetParam().pergunta)
        EXPECT_EQ(contexto.boxes().last(), negativarMesmoAssim);
    // A refusal always ends at status 8, whether it was asked or not.
    EXPECT_EQ(situacao(1), "8");
    EXPECT_THAT(avisos.chamadas, ElementsAre("reanalise 1 1"));
    // A refusal stores no password.
    EXPECT_EQ(senha(1), "NULL");
}

// Four items (0, 1, 2, 5) get the question; the five of aprovados5, which add item 6, do not.
INSTANTIATE_TEST_SUITE_P(Conclusao, NegativaSemRestricoes,
                         ::testing::Values(CasoNegativa{{{0, 2}, {1, 2}, {2, 2}, {5, 2}}, true},
                                           CasoNegativa{aprovados5, false}));

// Cancelling the refusal question leaves status 4 and makes no follow-up call, yet the queue still
// reloads once, unlike rejecting the dialog below.
TEST_F(ConclusaoSolicitacao, CancellingTheRefusalQuestionWritesNothing) {
    solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}});
    contexto.boxes().expect(Botao::Cancelar);
    concluiComo(1, false);
    EXPECT_EQ(situacao(1), "4");
    EXPECT_THAT(avisos.chamadas, IsEmpty());
    EXPECT_EQ(recargas, 1);
}

TEST_F(ConclusaoSolicitacao, CancellingTheDialogWritesNothingAndKeepsTheQueue) {
    solicitacao(1, ana, 20, aprovados5);
    // Rejecting the dialog is the only path in this file that writes nothing and does not reload
    // the queue.
    conclui(1, [](TfrmConcSolic&) { return int(QDialog::Rejected); });
    EXPECT_EQ(situacao(1), "4");
    EXPECT_EQ(recargas, 0);
}

TEST_F(ConclusaoSolicitacao, WithAutomaticUpdateDisabledTheQueueIsNotReloaded) {
    solicitacao(1, ana, 20, aprovados5);
    // With selecao suspended the conclusion still writes status 6 but skips the reload.
    selecao.suspensa = true;
    concluiComo(1, true);
    EXPECT_EQ(situacao(1), "6");
    EXPECT_EQ(recargas, 0);
}

// The provisional expiry date of the registration and of the links of the request's client
// and its research group; a refusal dates every link of the person.
struct CasoExpiracao {
    bool aprovada;
    // Date entered in the dialog, or none.
    std::optional<QDate> data;
    // Expected dtExpProvisoria of the person's registration, as text.
    QString cadastro;
    // Expected PFCli rows as person|client|date.
    QStringList vinculos;
};

class Expiracao : public ConclusaoSolicitacao, public ::testing::WithParamInterface<CasoExpiracao> {};

TEST_P(Expiracao, DatesTheRegistrationAndTheClientLinks) {
    solicitacao(1, ana, 20, comAntecedentes);
    // Person 10 is linked to clients 50, 60 and 70, and person 11 to 50; group 1 holds 50 and 70,
    // so 60 lies outside the request's group.
    exec(R"(
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, dtExpProvisoria) VALUES (10, 50, 'T', '2026-01-15')
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, dtExpProvisoria) VALUES (10, 60, 'T', '2026-01-15')
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, dtExpProvisoria) VALUES (10, 70, 'T', '2026-01-15')
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, dtExpProvisoria) VALUES (11, 50, 'T', '2026-01-15')
INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 50)
INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 70)
)");
    // comAntecedentes is used, so only an approval meets the approve-anyway question.
    if (GetParam().aprovada)
        contexto.boxes().expect(Botao::Ok);
    concluiComo(1, GetParam().aprovada, GetParam().data);
    EXPECT_EQ(valor("SELECT dtExpProvisoria FROM PF WHERE CdPFJ = 10"), GetParam().cadastro);
    EXPECT_EQ(linhas("SELECT CdPFJ, CdCli, dtExpProvisoria FROM PFCli ORDER BY CdPFJ, CdCli"),
              GetParam().vinculos);
}

// Approved with a date: the registration and the links to 50 and 70 take it, while 60 and person
// 11 keep theirs. Approved without a date: the same rows become NULL. Refused: every link of
// person 10 becomes NULL, 60 included, and person 11 is untouched.
INSTANTIATE_TEST_SUITE_P(
    Conclusao, Expiracao,
    ::testing::Values(
        CasoExpiracao{true,
                      QDate(2026, 4, 10),
                      "2026-04-10 00:00:00",
                      {"10|50|2026-04-10 00:00:00", "10|60|2026-01-15 00:00:00", "10|70|2026-04-10 00:00:00",
                       "11|50|2026-01-15 00:00:00"}},
        CasoExpiracao{true,
                      std::nullopt,
                      "NULL",
                      {"10|50|NULL", "10|60|2026-01-15 00:00:00", "10|70|NULL", "11|50|2026-01-15 00:00:00"}},
        CasoExpiracao{false,
                      std::nullopt,
                      "NULL",
                      {"10|50|NULL", "10|60|NULL", "10|70|NULL", "11|50|2026-01-15 00:00:00"}}));

TEST_F(ConclusaoSolicitacao, AValidatedRequestKeepsTheRegistrationsDateUnlessRefused) {
    // Created with the extra argument 4, the approval leaves the registration's date as it was,
    // even though a date is given.
    solicitacao(1, ana, 20, aprovados5, 4);
    concluiComo(1, true, QDate(2026, 4, 10));
    EXPECT_EQ(valor("SELECT dtExpProvisoria FROM PF WHERE CdPFJ = 10"), "2026-01-15 00:00:00");
}

// The target gets, with each client linked to the request's client, the link it has with that
// client ("F" becomes "A", none becomes "T"), added or replaced.
struct CasoVinculo {
    // The target's link flag with the request's client 50, empty for no link.
    QString vinculoCliente;
    // Flag expected on the links written for clients 60 and 70.
    QString propagado;
};

class Propagacao : public ConclusaoSolicitacao, public ::testing::WithParamInterface<CasoVinculo> {};

TEST_P(Propagacao, LinksTheTargetToEveryLinkedClient) {
    solicitacao(1, ana, 20, aprovados5);
    // Client 50 is linked to 60 and 70; the 80–90 pair belongs to another client and must bring
    // nothing. Person 10 already has a link with 70, which is replaced, while the one with 60 is
    // added.
    exec(R"(
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 60)
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 70)
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (80, 90)
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, CdOp, DtIncl) VALUES (10, 70, 'T', 15, '2025-05-01')
)");
    if (!GetParam().vinculoCliente.isEmpty())
        exec("INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, CdOp) VALUES (10, 50, '" +
             GetParam().vinculoCliente + "', 15)");
    concluiComo(1, true);
    const QString l = GetParam().propagado;
    // Both rows show operator 0 and the server's time as inclusion and alteration, even for 70,
    // whose earlier operator and inclusion date are overwritten.
    EXPECT_EQ(
        linhas("SELECT CdCli, flVinculo, CdOp, DtIncl, DtAlter FROM PFCli WHERE CdPFJ = 10 AND CdCli <> 50 "
               "ORDER BY CdCli"),
        QStringList({"60|" + l + "|0|2026-03-10 14:30:00|2026-03-10 14:30:00",
                     "70|" + l + "|0|2026-03-10 14:30:00|2026-03-10 14:30:00"}));
}

// "F" becomes "A", "P" stays "P", and no link gives "T".
INSTANTIATE_TEST_SUITE_P(Conclusao, Propagacao,
                         ::testing::Values(CasoVinculo{"F", "A"}, CasoVinculo{"P", "P"},
                                           CasoVinculo{"", "T"}));

TEST_F(ConclusaoSolicitacao, AVehicleIsDatedAndLinkedThroughItsOwnTables) {
    // The vehicle's items differ from a person's; its conclusion goes to Veiculo and VeicCli
    // instead of PF and PFCli.
    solicitacao(1, abc1234, 20, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 2}});
    // Vehicle 5 already has links with 50 (flag F) and 70; client 50 is linked to 60 and 70, and
    // no research group is set up here.
    exec(R"(
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 60)
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 70)
INSERT INTO VeicCli (CdVeic, CdCli, flVinculo, dtExpProvisoria) VALUES (5, 50, 'F', '2026-01-15')
INSERT INTO VeicCli (CdVeic, CdCli, flVinculo, CdOpIncl, dtExpProvisoria) VALUES (5, 70, 'T', 15, '2026-01-15')
)");
    concluiComo(1, true, QDate(2026, 5, 2));
    EXPECT_EQ(valor("SELECT dtExpProvisoria FROM Veiculo WHERE cdVeic = 5"), "2026-05-02 00:00:00");
    // The link with 50 keeps its flag and takes the date. 60 is added and 70 replaced, both as "A"
    // (from 50's "F") with operator 0 and the server's time, but only the client's own link is
    // dated: 70 keeps its old date and 60 gets none.
    EXPECT_THAT(
        linhas("SELECT CdCli, flVinculo, CdOpIncl, DtIncl, dtExpProvisoria FROM VeicCli ORDER BY CdCli"),
        ElementsAre("50|F|NULL|NULL|2026-05-02 00:00:00", "60|A|0|2026-03-10 14:30:00|NULL",
                    "70|A|0|2026-03-10 14:30:00|2026-01-15 00:00:00"));
    // The password ends with the vehicle's code 5 instead of a person's code.
    EXPECT_EQ(senha(1), "10/03/2026 14:30:005");
}

// The tree shows a vehicle without owner among the persons; its conclusion still writes the
// vehicle, never the person that happens to have the vehicle's code.
TEST_F(ConclusaoSolicitacao, AVehicleWithoutOwnerIsConcludedAsAVehicle) {
    // xyz9876 is vehicle 6; person 6 is inserted only to show that it is left alone.
    solicitacao(1, xyz9876, 20, {{3, 2}, {4, 2}});
    exec("INSERT INTO PF (CdPFJ, dtExpProvisoria) VALUES (6, '2026-01-15')");
    concluiComo(1, true, QDate(2026, 5, 2));
    EXPECT_EQ(valor("SELECT dtExpProvisoria FROM Veiculo WHERE cdVeic = 6"), "2026-05-02 00:00:00");
    EXPECT_EQ(valor("SELECT dtExpProvisoria FROM PF WHERE CdPFJ = 6"), "2026-01-15 00:00:00");
}

// The consultation password: made at the first approval as the server's date, time and the
// target's code, kept when it exists, none for a refusal. The e-mail gets it.
struct CasoSenha {
    // Password stored before the conclusion, empty for none.
    QString existente;
    QList<BancoConclusao::Item> itens;
    bool aprovada;
    QString senha;
    // E-mail call expected last, ending with the password it was given.
    QString email;
};

class Senha : public ConclusaoSolicitacao, public ::testing::WithParamInterface<CasoSenha> {};

TEST_P(Senha, IsMadeOnceAtTheFirstApproval) {
    solicitacao(1, ana, 20, GetParam().itens);
    // The client is made to want results, so every case ends with the e-mail question.
    exec("UPDATE Cliente SET flEnviaResultPesq = 1");
    if (!GetParam().existente.isEmpty())
        exec("UPDATE SolicitacaoPesquisa SET dsSenha = '" + GetParam().existente + "'");
    // Yes is the only answer queued: refusing a request with comAntecedentes asks nothing before
    // the e-mail offer.
    contexto.boxes().expect(Botao::Sim);
    concluiComo(1, GetParam().aprovada);
    EXPECT_EQ(senha(1), GetParam().senha);
    EXPECT_EQ(contexto.boxes().last(), enviarEmail);
    EXPECT_EQ(avisos.chamadas.last(), GetParam().email);
}

// The first approval stores the server's date and time followed by the target's code 10; an
// existing password is kept and sent unchanged; a refusal stores NULL and sends status 8 with an
// empty password.
INSTANTIATE_TEST_SUITE_P(Conclusao, Senha,
                         ::testing::Values(CasoSenha{"", aprovados5, true, "10/03/2026 14:30:0010",
                                                     "email 1 1 6 10/03/2026 14:30:0010"},
                                           CasoSenha{"01/02/2026 08:00:0010", aprovados5, true,
                                                     "01/02/2026 08:00:0010",
                                                     "email 1 1 6 01/02/2026 08:00:0010"},
                                           CasoSenha{"", comAntecedentes, false, "NULL", "email 1 1 8 "}));

// A request approved with a date, whose client wants results and is linked to client 60; the
// person is linked to the client.
class FalhaNaConclusao : public ConclusaoSolicitacao, public ::testing::WithParamInterface<QString> {
protected:
    // Each parameter adds one failing piece of SQL on top of this set-up, so every case would
    // otherwise write the request, the registration, the link with 60 and the links' date.
    FalhaNaConclusao() {
        solicitacao(1, ana, 20, aprovados5);
        exec(R"(
UPDATE Cliente SET flEnviaResultPesq = 1
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 60)
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, dtExpProvisoria) VALUES (10, 50, 'T', '2026-01-15')
)");
    }
};

TEST_P(FalhaNaConclusao, LeavesTheRequestAsItWasAndInTheQueue) {
    // The snapshot is taken before the failing SQL is installed, and that SQL changes no compared
    // row, so any difference comes from the conclusion.
    const QStringList antes = escrito();
    exec(GetParam());
    contexto.boxes().expect();
    concluiComo(1, true, QDate(2026, 4, 10));
    // Only the database box shows: the approval of aprovados5 asks nothing beforehand, and the
    // failure stops the e-mail offer.
    ASSERT_EQ(contexto.boxes().shown().size(), 1u);
    EXPECT_EQ(contexto.boxes().last().caption, "Informação do Banco de Dados");
    // Whichever write failed, all the conclusion's writes are undone together.
    EXPECT_EQ(escrito(), antes);
    EXPECT_THAT(avisos.chamadas, IsEmpty());
    EXPECT_EQ(recargas, 1);
    // The queue reloads once and request 1 is selected again, compared by address with the item
    // seleciona returns.
    EXPECT_EQ(&seleciona(1), selecao.selecionado);
}

// Each write of the conclusion refused in turn: the verdict, the registration's date, the
// password, the link of the linked client, the links' date; and a table gone.
INSTANTIATE_TEST_SUITE_P(
    Conclusao, FalhaNaConclusao,
    ::testing::Values(
        "CREATE TRIGGER trRecusa BEFORE UPDATE OF stSolPesq ON SolicitacaoPesquisa BEGIN SELECT RAISE(ABORT, "
        "'recusada'); END",
        "CREATE TRIGGER trRecusa BEFORE UPDATE ON PF BEGIN SELECT RAISE(ABORT, 'recusada'); END",
        "CREATE TRIGGER trRecusa BEFORE INSERT ON PFCli BEGIN SELECT RAISE(ABORT, 'recusada'); END",
        "CREATE TRIGGER trRecusa BEFORE UPDATE OF dtExpProvisoria ON PFCli BEGIN SELECT RAISE(ABORT, "
        "'recusada'); END",
        "DROP TABLE CliVinculoPesquisa"));

TEST_F(ConclusaoSolicitacao, APasswordThatCannotBeMadeIsToldAndNothingIsWritten) {
    solicitacao(1, ana, 20, aprovados5);
    // The trigger aborts only updates of dsSenha, so the status and expiry writes reach the
    // database before the password fails.
    exec(R"(
INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 60)
CREATE TRIGGER trSemSenha BEFORE UPDATE OF dsSenha ON SolicitacaoPesquisa BEGIN SELECT RAISE(ABORT, 'sem senha'); END
)");
    const QStringList antes = escrito();
    contexto.boxes().expect();
    concluiComo(1, true);
    // The password failure has its own warning instead of the database box.
    EXPECT_THAT(contexto.boxes().shown(),
                ElementsAre(MessageBoxSpec{"Atenção",
                                           "Problemas durante a tentativa de geração/atualização da senha da "
                                           "solicitação da pesquisa!",
                                           Icone::Aviso, Botao::Ok, Botao::Ok}));
    EXPECT_EQ(escrito(), antes);
    // No link with 60 is left behind, although client 50 is linked to it.
    EXPECT_EQ(linhas("SELECT flVinculo FROM PFCli WHERE CdCli = 60"), QStringList());
    EXPECT_EQ(recargas, 1);
}

// The result e-mail is offered when the client wants results, except for a reopening with a
// federal tax item; No sends nothing.
struct CasoEmail {
    // Value given to flEnviaResultPesq.
    bool clienteQuer;
    // Gives the request a previous request, cdSolAnc 99, which the test never creates.
    bool reabertura;
    // Button answering the e-mail question, or Nenhum when no question is expected.
    Botao resposta;
    QStringList chamadas;
};

class EmailResultado : public ConclusaoSolicitacao, public ::testing::WithParamInterface<CasoEmail> {};

TEST_P(EmailResultado, IsOfferedOnlyWhenTheClientWantsIt) {
    solicitacao(1, ana, 20, aprovados5);
    exec(QString("UPDATE Cliente SET flEnviaResultPesq = %1").arg(GetParam().clienteQuer));
    if (GetParam().reabertura)
        exec("UPDATE SolicitacaoPesquisa SET cdSolAnc = 99");
    if (GetParam().resposta != Botao::Nenhum)
        contexto.boxes().expect(GetParam().resposta);
    concluiComo(1, true);
    // Nenhum means no box at all, so both the offer and its absence are checked.
    EXPECT_EQ(contexto.boxes().shown().size(), GetParam().resposta != Botao::Nenhum ? 1u : 0u);
    EXPECT_EQ(avisos.chamadas, GetParam().chamadas);
}

// Yes records one e-mail call; No, a client not wanting results and a reopening record none.
INSTANTIATE_TEST_SUITE_P(
    Conclusao, EmailResultado,
    ::testing::Values(CasoEmail{true, false, Botao::Sim, {"email 1 1 6 10/03/2026 14:30:0010"}},
                      CasoEmail{true, false, Botao::Nao, {}}, CasoEmail{false, false, Botao::Nenhum, {}},
                      CasoEmail{true, true, Botao::Nenhum, {}}));

} // namespace
} // namespace quiral::test
