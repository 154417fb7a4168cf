/*
 * Tests the conclusion dialog one item at a time. item() rebuilds a request holding a single item
 * of the given kind and points, janela() loads it into a dialog over the queue's connection, the
 * scripted boxes and a DestinoGravado, and gravado() reads back what was written. Outside
 * personal-reference mode, points above the kind's maximum make OK ask first; in that mode the
 * client's minimum of positive references decides whether to ask. On a warning, Cancel keeps the
 * dialog open, and OK concludes with state 3 instead of 2, reported to the destination as the
 * item's code and state.
 */
#include "dialogs/TfrmConcPesqNew.h"

#include "BancoDialogos.h"
#include "db/Query.h"
#include "dialogs/DestinoConclusaoPesquisa.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using quiral::Botao;
using quiral::Icone;
using quiral::TfrmConcPesqNew;

namespace {

using Avisos = std::vector<std::pair<int, int>>;

// The common ending of every warning; each kind puts its own reason in front of it.
const QString sufixoAviso =
    "Se você prosseguir, a pesquisa será negativada. Deseja prosseguir e negativar esta "
    "pesquisa?";

// What the queue is told of each concluded item: its code and its new state.
class DestinoGravado : public quiral::DestinoConclusaoPesquisa {
public:
    // Keeps each notification in call order, so tests can compare the whole sequence.
    void pesquisaConcluida(int cdPesq, int estado) override { avisos.emplace_back(cdPesq, estado); }
    Avisos avisos;
};

class ConclusaoItem : public BancoDialogos {
protected:
    // Maximum of the federal tax kind: 5 points.
    ConclusaoItem() { banco->run("UPDATE Param SET vlMaxPNRF = 5"); }

    // The item of the kind in a fresh request 100 of the client, with its stored points, held by operator 7.
    int item(int tipo, int pontos, int cliente = 51, bool veiculo = false) {
        // The tables are emptied so that repeated calls within one test leave a single request,
        // item and task.
        banco->run(
            "DELETE FROM RefPes DELETE FROM Tarefa DELETE FROM Pesquisa DELETE FROM SolicitacaoPesquisa");
        solicitacao(100, cliente, 1, {tipo}, veiculo);
        // The item is taken to be numbered 1000 plus its kind, so kind 6 gives 1006; the points
        // update and the callers depend on that number.
        const int cdPesq = 1000 + tipo;
        tarefa(1, cdPesq, 7);
        banco->run("UPDATE Pesquisa SET tlPontosNeg = :pontos WHERE cdPesq = :cdPesq",
                   {{"pontos", pontos}, {"cdPesq", cdPesq}});
        return cdPesq;
    }
    // Inserts one reference per classification, numbered from 1; a null QVariant stores an
    // unclassified reference.
    void referencias(int cdPesq, const QVariantList& classificacoes) {
        for (int i = 0; i < classificacoes.size(); ++i)
            banco->run("INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef, CdPesq) VALUES (10, :i, "
                       "'REFERENCIA', :v, :p)",
                       {{"i", i + 1}, {"v", classificacoes[i]}, {"p", cdPesq}});
    }

    // The mode is set before CarregaPesquisa loads the item, and the dialog is then shown so
    // clicks and keys reach it.
    std::unique_ptr<TfrmConcPesqNew> janela(int cdPesq, bool modoRefPessoais = false) {
        auto dialogo = std::make_unique<TfrmConcPesqNew>(*fila, caixas, destino);
        dialogo->defineModoRefPessoais(modoRefPessoais);
        dialogo->CarregaPesquisa(cdPesq);
        dialogo->show();
        return dialogo;
    }
    static QString texto(const TfrmConcPesqNew& dialogo, const char* rotulo) {
        return filho<QLabel>(dialogo, rotulo).text();
    }
    static void clicaOk(TfrmConcPesqNew& dialogo) {
        QTest::mouseClick(&filho<QPushButton>(dialogo, "btnOk"), Qt::LeftButton);
    }
    // The item's state, and its task's state and remark.
    QStringList gravado(int cdPesq) {
        // The LEFT JOIN keeps the item's row when it has no task. An untouched item reads
        // 1|0|NULL, and a concluded one shows its new state, task state 1 and the remark, which is
        // empty text when nothing was typed.
        return linhas(
            "SELECT p.stPesq, t.stTarefa, t.dsObsConc FROM Pesquisa p LEFT JOIN Tarefa t ON t.cdPesq = "
            "p.cdPesq WHERE p.cdPesq = :cdPesq",
            {{"cdPesq", cdPesq}});
    }

    DestinoGravado destino;
};

// The conclusion is never given up by the client, whatever the connection's own timeout.
TEST_F(ConclusaoItem, QueriesAreNeverGivenUpByTheClient) {
    // Both queries carry a command timeout of 999999.
    const auto dialogo = janela(item(6, 0));
    for (const char* nome : {"qryInfoPesquisa", "qryConcPesquisa"})
        EXPECT_EQ(999999, filho<quiral::db::Query>(*dialogo, nome).commandTimeout()) << nome;
}

// The information statement is kept in the server's dialect, line by line, and CdPesq is bound as
// an Int rather than as text.
TEST_F(ConclusaoItem, InformationStatementAsStoredWithTheItemCodeAsInteger) {
    const int cdPesq = item(6, 0);
    const auto dialogo = janela(cdPesq);
    const auto& consulta = filho<quiral::db::Query>(*dialogo, "qryInfoPesquisa");
    EXPECT_EQ(QStringList({"select",
                           "  p.tlPontosNeg,",
                           "  p.TpPesq,",
                           "  param.vlMaxPNAntCrim,",
                           "  param.vlMaxPNRefPes,",
                           "  param.vlMaxPNRefCom,",
                           "  param.vlMaxPNDetran,",
                           "  param.vlMaxPNCNH,",
                           "  param.vlMaxPNProprietario,",
                           "  param.vlMaxPNRF,",
                           "  isNull(cli.vlQtMinRefPessoais, 0) vlQtMinRefPessoais,",
                           "  tlRefPessoaisPositivas = isNull((select count(CdPesq) qt from RefPes (NOLOCK) "
                           "where CdPesq = :CdPesq and flClassifRef <> 2), 0),",
                           "  isnull(c.dsNome, v.nrPlaca) dsPesq",
                           "from",
                           "  Pesquisa p (NOLOCK)",
                           "  inner join SolicitacaoPesquisa sp (nolock) on p.cdSolPesq = sp.cdSolPesq",
                           "  inner join cliente cli (nolock) on sp.CdCli = cli.cdcli",
                           "  left join cadastropfj c (NOLOCK) on sp.cdpfj = c.cdpfj",
                           "  left join veiculo v (NOLOCK) on sp.cdveic = v.cdVeic",
                           "  , Param (NOLOCK)",
                           "where",
                           "  p.CdPesq = :CdPesq"}),
              consulta.text().split('\n'));
    EXPECT_EQ(QVariant(cdPesq), consulta.param("CdPesq"));
    EXPECT_EQ(QMetaType::Int, consulta.param("CdPesq").typeId());
}

// Kind 6's maximum is 5, set by the constructor, so 5 points is within it. OK shows no box, the
// dialog is accepted, state 2 is reported and stored, and the remark is passed to
// ConcluirPesquisa.
TEST_F(ConclusaoItem, PointsAtTheMaximumConcludeWithoutAsking) {
    const int cdPesq = item(6, 5);
    const auto dialogo = janela(cdPesq);
    EXPECT_EQ("Concluir Pesquisa de ANA SOUZA", dialogo->windowTitle());
    EXPECT_EQ("5", texto(*dialogo, "lblTlPN"));
    EXPECT_EQ("5", texto(*dialogo, "lblMaxPN"));
    EXPECT_EQ("Aprovada", texto(*dialogo, "lblResultado"));

    QTest::keyClicks(&filho<QPlainTextEdit>(*dialogo, "memObs"), "Nada consta.");
    clicaOk(*dialogo);
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(QDialog::Accepted, dialogo->result());
    EXPECT_EQ(destino.avisos, (Avisos{{cdPesq, 2}}));
    EXPECT_EQ(gravado(cdPesq), QStringList{"2|1|Nada consta."});
    const auto& conclusao = filho<quiral::db::Query>(*dialogo, "qryConcPesquisa");
    EXPECT_EQ("exec ConcluirPesquisa :cdPesq, :dsObs", conclusao.text());
    EXPECT_EQ(QMetaType::Int, conclusao.param("cdPesq").typeId());
    EXPECT_EQ("Nada consta.", conclusao.param("dsObs").toString());
}

// 6 points exceed 5. Answering Cancel to the warning leaves the dialog open with nothing written
// or reported. A second OK answered with Ok concludes with state 3 and an empty remark.
TEST_F(ConclusaoItem, PointsAboveTheMaximumAskFirstAndCancelWritesNothing) {
    const int cdPesq = item(6, 6);
    const auto dialogo = janela(cdPesq);
    EXPECT_EQ("6", texto(*dialogo, "lblTlPN"));
    EXPECT_EQ("Não indicada", texto(*dialogo, "lblResultado"));

    caixas.expect(Botao::Cancelar);
    clicaOk(*dialogo);
    ASSERT_EQ(1u, caixas.shown().size());
    EXPECT_EQ("Aviso", caixas.last().caption);
    EXPECT_EQ("As restrições informadas impedem a aprovação da Receita Federal. " + sufixoAviso,
              caixas.last().text);
    EXPECT_EQ(Icone::Aviso, caixas.last().icon);
    EXPECT_EQ(Botao::Ok | Botao::Cancelar, caixas.last().buttons);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(destino.avisos.empty());
    EXPECT_EQ(gravado(cdPesq), QStringList{"1|0|NULL"});

    caixas.expect(Botao::Ok);
    clicaOk(*dialogo);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(QDialog::Accepted, dialogo->result());
    EXPECT_EQ(destino.avisos, (Avisos{{cdPesq, 3}}));
    EXPECT_EQ(gravado(cdPesq), QStringList{"3|1|"});
}

// Each kind gets one point above its maximum, so every case asks; all are cancelled, which leaves
// no notification. Kind 0, with maximum 0, already asks at 1 point.
TEST_F(ConclusaoItem, EachKindHasItsMaximumAndItsReason) {
    const struct {
        int tipo;
        int maximo;
        const char* motivo;
    } casos[] = {
        {0, 0, "As referências pessoais fornecidas são insuficientes para a aprovação desta pessoa. "},
        {1, 5, "As referências comerciais fornecidas são insuficientes para a aprovação desta pessoa. "},
        {2, 10, "Os antecedentes criminais desta pessoa impedem sua aprovação. "},
        {3, 3, "As restrições informadas impedem a aprovação do veículo. "},
        {4, 4, "As restrições informadas impedem a aprovação do proprietário. "},
        {5, 2, "As restrições informadas impedem a aprovação da CNH. "},
        {6, 5, "As restrições informadas impedem a aprovação da Receita Federal. "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        const auto dialogo = janela(item(caso.tipo, caso.maximo + 1));
        EXPECT_EQ(QString::number(caso.maximo), texto(*dialogo, "lblMaxPN"));
        EXPECT_EQ("Não indicada", texto(*dialogo, "lblResultado"));
        caixas.expect(Botao::Cancelar);
        clicaOk(*dialogo);
        EXPECT_EQ(caso.motivo + sufixoAviso, caixas.last().text);
        EXPECT_TRUE(dialogo->isVisible());
    }
    EXPECT_TRUE(destino.avisos.empty());
}

// Client 50 demands three positive references; refused (2) and unclassified ones do not count.
TEST_F(ConclusaoItem, PersonalReferencesAreJudgedByTheClientsMinimum) {
    // nenhuma is a null QVariant. With {1, 0, 2, nenhuma}, two references count against the
    // minimum of three, so the warning is asked; {1, 1, 0, 2} reaches three and no box appears.
    const QVariant nenhuma;
    const struct {
        const char* nome;
        QVariantList classificacoes;
        std::optional<Botao> resposta;
        Avisos avisos;
        QString gravado;
    } casos[] = {
        {"two positive, the operator cancels", {1, 0, 2, nenhuma}, Botao::Cancelar, {}, "1|0|NULL"},
        {"two positive, the operator goes on", {1, 0, 2, nenhuma}, Botao::Ok, {{1000, 3}}, "3|1|"},
        {"three positive", {1, 1, 0, 2}, std::nullopt, {{1000, 2}}, "2|1|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The destination and the boxes outlive each case, so notifications are cleared and the
        // box count is taken before clicking.
        destino.avisos.clear();
        const int cdPesq = item(0, 0, 50);
        referencias(cdPesq, caso.classificacoes);
        const auto dialogo = janela(cdPesq, true);
        const size_t antes = caixas.shown().size();
        if (caso.resposta)
            caixas.expect(*caso.resposta);
        clicaOk(*dialogo);
        ASSERT_EQ(antes + (caso.resposta ? 1 : 0), caixas.shown().size());
        if (caso.resposta) {
            EXPECT_EQ("As referências pessoais fornecidas são insuficientes para a aprovação desta pessoa. " +
                          sufixoAviso,
                      caixas.last().text);
        }
        // Only a Cancel answer leaves the dialog unaccepted. When nothing is asked, the empty
        // optional compares unequal to Cancelar, so acceptance is expected.
        EXPECT_EQ(caso.resposta != Botao::Cancelar, dialogo->result() == QDialog::Accepted);
        EXPECT_EQ(caso.avisos, destino.avisos);
        EXPECT_EQ(gravado(cdPesq), QStringList{caso.gravado});
    }
}

// Client 51 sets no minimum. In personal-reference mode, 7 points over kind 0's maximum still show
// Não indicada, yet OK concludes with state 3 without any box.
TEST_F(ConclusaoItem, WithoutAClientMinimumPersonalReferencesNeverAsk) {
    const int cdPesq = item(0, 7, 51);
    const auto dialogo = janela(cdPesq, true);
    EXPECT_EQ("Não indicada", texto(*dialogo, "lblResultado"));
    clicaOk(*dialogo);
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(QDialog::Accepted, dialogo->result());
    EXPECT_EQ(destino.avisos, (Avisos{{cdPesq, 3}}));
}

// -2 points show as 0 and count as within the maximum. The title takes the plate, as
// isnull(c.dsNome, v.nrPlaca) does when no person name is found.
TEST_F(ConclusaoItem, NegativePointsShowAsNoneAndAVehicleIsNamedByItsPlate) {
    banco->run("INSERT INTO Veiculo (cdVeic, nrPlaca) VALUES (5, 'ABC1234')");
    const auto dialogo = janela(item(3, -2, 51, true));
    EXPECT_EQ("0", texto(*dialogo, "lblTlPN"));
    EXPECT_EQ("Aprovada", texto(*dialogo, "lblResultado"));
    EXPECT_EQ("Concluir Pesquisa de ABC1234", dialogo->windowTitle());
}

// The item is not concluded: the dialog stays open with the error told, and Cancel still ends it.
TEST_F(ConclusaoItem, AFailedConclusionIsShownAndTheDialogStaysOpen) {
    // The request is built without a task and loaded as item 1006, and the database's error is
    // shown in a single box captioned Informação do Banco de Dados.
    banco->run("DELETE FROM Tarefa DELETE FROM Pesquisa DELETE FROM SolicitacaoPesquisa");
    solicitacao(100, 51, 6, {6});
    const auto dialogo = janela(1006);
    caixas.expect();
    clicaOk(*dialogo);
    ASSERT_EQ(1u, caixas.shown().size());
    EXPECT_EQ("Informação do Banco de Dados", caixas.last().caption);
    EXPECT_TRUE(caixas.last().text.contains("a pesquisa 1006 já está concluída"))
        << caixas.last().text.toStdString();
    EXPECT_TRUE(dialogo->isVisible());
    // The result stays Rejected because the dialog was never accepted, and nothing is reported
    // either after the failure or after Cancel.
    EXPECT_EQ(QDialog::Rejected, dialogo->result());
    EXPECT_TRUE(destino.avisos.empty());
    QTest::mouseClick(&filho<QPushButton>(*dialogo, "btnCancelar"), Qt::LeftButton);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(destino.avisos.empty());
}

// The same item is loaded twice. Cancel and Escape both reject, and afterwards the item still
// reads 1|0|NULL with no notification.
TEST_F(ConclusaoItem, CancelAndEscapeEndWithoutConcluding) {
    const int cdPesq = item(6, 0);
    for (const bool escape : {false, true}) {
        const auto dialogo = janela(cdPesq);
        if (escape)
            QTest::keyClick(dialogo.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(&filho<QPushButton>(*dialogo, "btnCancelar"), Qt::LeftButton);
        EXPECT_EQ(QDialog::Rejected, dialogo->result());
        EXPECT_EQ("Concluir Pesquisa de ANA SOUZA", dialogo->windowTitle());
    }
    EXPECT_EQ(gravado(cdPesq), QStringList{"1|0|NULL"});
    EXPECT_TRUE(destino.avisos.empty());
}

} // namespace
