/*
 * Tests the criminal-records item window on its own: created from the fixture's resources,
 * initialised with item 22 and shown. escolhe picks a framing by code and emits activated as a
 * user choice would. salva queues Sim plus one OK for each warning expected before triggering
 * Salvar. The tests cover the body and mother's names filled from a framing, the matching rows
 * written for item 32, the entry opened for a mother's-name divergence, Tab order, the order of
 * checks, verbatim storage and the grid of earlier findings.
 */
#include "items/antcrim/TfrmCadAntCrimNew.h"

#include "JanelaItemFixture.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// ANA's criminal records item 22 and another open one (32) that receives the replicas, and
// four framings: 161 is the divergence of the mother's name; AMEACA has no default body.
class AntCrimTest : public JanelaItemFixture {
protected:
    AntCrimTest() {
        solicitacao(2, ana, 5, {{2, 1, 15}});
        solicitacao(3, ana, 4, {{2, 1, 17}});
        exec(R"(
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (157, '171', 'ESTELIONATO', 'CP', 'TJ-SP', 1)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (161, '0', 'DIVERGENCIA DE FILIACAO', 'CDL', 'SERASA', 1)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (200, '155', 'FURTO', 'CP', 'DELEGACIA', 1)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (300, '147', 'AMEACA', 'CP', NULL, 1)
INSERT INTO HistConsultaCDL (cdPesq, dsNomeMae, dsNomeMaeCDL) VALUES (22, 'MARIA JOSE', 'MARIA JOSEFA')
)");
    }
    // Each call builds a new window and the unique_ptr destroys the old one. An ASSERT failure
    // here only returns from abre, not from the calling test.
    void abre() {
        janela = std::make_unique<TfrmCadAntCrimNew>(recursos());
        janela->inicializa(22);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    QComboBox& enquadramento() { return filho<QComboBox>(*janela, "cmbEnquadLegal"); }
    QString texto(const char* caixa) { return filho<QLineEdit>(*janela, caixa).text(); }
    void escolhe(int cdEnquadLegal) {
        // findData gives -1 for an unknown code, which setCurrentIndex takes as clearing the
        // selection.
        const int indice = enquadramento().findData(cdEnquadLegal);
        enquadramento().setCurrentIndex(indice);
        // Needed because setCurrentIndex does not emit activated, and the window reacts to the
        // user's choice.
        emit enquadramento().activated(indice);
    }
    // Yes to the save question, then OK to each warning that follows.
    void salva(int avisos = 0) {
        // Answers are consumed in the order the boxes appear, so Sim for the question comes before
        // the OKs for the warnings.
        contexto.boxes().expect(Botao::Sim);
        for (int aviso = 0; aviso < avisos; ++aviso)
            contexto.boxes().expect();
        acao("actSalvar").trigger();
    }

    std::unique_ptr<TfrmCadAntCrimNew> janela;
};

TEST_F(AntCrimTest, ANewEntryTakesItsBodyFromTheFramingAndItsReplicasFollowAChangedFraming) {
    abre();
    acao("actNovo").trigger();
    // Novo puts the focus on the framing.
    EXPECT_EQ(QApplication::focusWidget(), &enquadramento());
    escolhe(157);
    EXPECT_EQ(texto("edtDsOrgaoInf"), "TJ-SP");
    EXPECT_EQ(texto("edtNomeMae"), "MARIA JOSE");
    EXPECT_EQ(texto("edtNomeMaeCDL"), "MARIA JOSEFA");
    // Return on the framing moves the focus to the observation, which the cast below checks.
    QTest::keyClick(&enquadramento(), Qt::Key_Return);
    auto* observacao = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(observacao, nullptr);
    observacao->insertPlainText("Inquérito arquivado");
    salva();
    const char* entradas =
        "SELECT cdHistCrim > 0, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, CdOp, dtConsulta "
        "FROM HistCriminal ORDER BY cdPesq";
    // Both items receive the same row; cdHistCrim > 0 shows as 1, CdOp is the fixture's operator
    // 15, and dtConsulta is the fixture clock.
    EXPECT_EQ(rowTexts(banco->run(entradas)),
              (QStringList{"1|22|10|157|TJ-SP|Inquérito arquivado|15|2026-03-10 15:00:00",
                           "1|32|10|157|TJ-SP|Inquérito arquivado|15|2026-03-10 15:00:00"}));
    // Changing the framing and saving updates both rows, their body going from TJ-SP to DELEGACIA
    // with framing 200.
    escolhe(200);
    salva();
    EXPECT_EQ(
        rowTexts(banco->run("SELECT cdPesq, cdEnquadLegal, dsOrgaoInf FROM HistCriminal ORDER BY cdPesq")),
        (QStringList{"22|200|DELEGACIA", "32|200|DELEGACIA"}));
}

TEST_F(AntCrimTest, ADivergenceOfTheMothersNameOpensWithAFraming161EntryWhoseBodyFollowsTheCheck) {
    const struct {
        const char* situacao;
        const char* orgao;
    } casos[] = {{"NULL", "SERASA"}, {"0", "TJ-SP"},  {"1", "TJ-SP"},
                 {"2", "CDL"},       {"4", "SERASA"}, {"9", "SERASA"}};
    // Each case replaces the check row and opens a fresh window, which always starts on framing
    // 161 with Salvar on.
    for (const auto& caso : casos) {
        exec("DELETE FROM HistPesqCrim");
        exec(QString("INSERT INTO HistPesqCrim (cdPesq, flSitNMae, flFaseNMae) VALUES (22, %1, 4)")
                 .arg(caso.situacao));
        abre();
        EXPECT_EQ(enquadramento().currentData().toInt(), 161) << caso.situacao;
        EXPECT_TRUE(acao("actSalvar").isEnabled()) << caso.situacao;
        EXPECT_EQ(texto("edtDsOrgaoInf"), caso.orgao) << caso.situacao;
        // Destroys the window before the next case changes the data.
        janela.reset();
    }
    // Once a framing 161 entry is stored, the window opens with nothing pending to save.
    exec("INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dtConsulta, CdOp) "
         "VALUES "
         "(5, 22, 10, 161, 'CDL', '2026-03-10 14:00:00', 15)");
    abre();
    EXPECT_FALSE(acao("actSalvar").isEnabled());
}

TEST_F(AntCrimTest, CadastroOpensThePersonOrTheVehiclesOwner) {
    solicitacao(4, abc1234, 3, {{2, 1, 15}});
    QStringList macros;
    RecursosJanelaItem r = recursos();
    r.executarCadastro = [&macros](const QString& macro) { macros << macro; };
    // Windows are only initialised, never shown; item 22 belongs to the person's request and item
    // 42 to the vehicle's request 4.
    for (int item : {22, 42}) {
        TfrmCadAntCrimNew janela(r);
        janela.inicializa(item);
        filho<QAction>(janela, "actAbrirCad").trigger();
    }
    EXPECT_EQ(macros, (QStringList{"pf(10)", "pf(12)"}));
}

// The boxes that only show are passed by: Tab goes from the framing to the observation.
TEST_F(AntCrimTest, TabGoesFromTheFramingToTheObservation) {
    abre();
    // Keyboard focus only moves in an active window.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    acao("actNovo").trigger();
    ASSERT_EQ(QApplication::focusWidget(), &enquadramento());
    QTest::keyClick(&enquadramento(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &filho<QPlainTextEdit>(*janela, "memDsObs"));
}

TEST_F(AntCrimTest, ClearingTheFramingClearsTheBodyAndTheMothersNames) {
    abre();
    acao("actNovo").trigger();
    escolhe(157);
    // Cleared without emitting activated, so the body and names react to the index change itself.
    enquadramento().setCurrentIndex(-1);
    EXPECT_EQ(texto("edtDsOrgaoInf"), "");
    EXPECT_EQ(texto("edtNomeMae"), "");
    EXPECT_EQ(texto("edtNomeMaeCDL"), "");
}

TEST_F(AntCrimTest, TheFramingIsCheckedBeforeTheBody) {
    abre();
    acao("actNovo").trigger();
    // One warning: the framing is empty.
    salva(1);
    EXPECT_EQ(contexto.boxes().last().text,
              " O campo \"Enquadramento Legal\" está vazio, \r\n preencha corretamente antes de salvá-lo ");
    // Framing 300 has no default body, so the next save stops at the body.
    escolhe(300);
    salva(1);
    EXPECT_EQ(contexto.boxes().last().text,
              "O campo \"Órgão de Informação\" está vazio. \r\nÓrgão de Informação "
              "deve estar cadastrado no Enquadramento Legal.");
    // Salvar stays on and nothing reaches HistCriminal.
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM HistCriminal")), QStringList{"0"});
}

TEST_F(AntCrimTest, AnyObservationIsStoredExactly) {
    const QString textos[] = {"O'Brien \"aspas\"; DROP TABLE HistCriminal; --", "/* comentário */ ção€😀",
                              QString(5000, u'x') + "ção€😀"};
    abre();
    // All three texts go into the same window, one new entry each, and each is read back from the
    // newest row (highest cdHistCrim).
    for (const QString& observacao : textos) {
        acao("actNovo").trigger();
        escolhe(157);
        auto& memo = filho<QPlainTextEdit>(*janela, "memDsObs");
        memo.setFocus();
        memo.insertPlainText(observacao);
        salva();
        EXPECT_EQ(banco->run("SELECT dsObs FROM HistCriminal WHERE cdPesq = 22 ORDER BY cdHistCrim DESC")
                      .value(0, 0)
                      .toString(),
                  observacao);
    }
    // Three rows, all with the one body from framing 157.
    EXPECT_EQ(rowTexts(banco->run(
                  "SELECT COUNT(*), COUNT(DISTINCT dsOrgaoInf) FROM HistCriminal WHERE cdPesq = 22")),
              QStringList{"3|1"});
}

TEST_F(AntCrimTest, EarlierFindingsOfTheSubjectShowWithTheirProcess) {
    // An earlier finding of the same subject (CdPFJ 10) on item 7, with a city and a process
    // result that the grid must resolve to their descriptions.
    exec(R"(
INSERT INTO ComboFixa (dsChave, cdCodigo, dsDesc) VALUES ('SITPROC', 1, 'EM ANDAMENTO')
INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, dsNomeVitima, cdResultProces, CdCid, dtConsulta, CdOp)
  VALUES (9, 7, 10, 157, 'TJ-SP', '2ª Vara Criminal', 'POSTO SERRANO', 1, 2, '2025-11-03 09:00:00', 17)
)");
    abre();
    QAbstractItemModel& historico = *filho<QTableView>(*janela, "grdHistorico").model();
    ASSERT_EQ(historico.rowCount(), 1);
    QStringList linha;
    for (int coluna = 0; coluna < historico.columnCount(); ++coluna)
        linha << historico.headerData(coluna, Qt::Horizontal).toString() + "=" +
                     historico.index(0, coluna).data().toString();
    // Dates show as dd/MM/yyyy, CdCid 2 shows SANTOS, and result 1 shows its SITPROC description.
    EXPECT_EQ(linha.join("|"),
              "Usuário=ANA|Data da Consulta=03/11/2025 09:00:00|Órgão de Informações=TJ-SP|"
              "Dispositivo Legal=CP|Artigo=171|Descrição=ESTELIONATO|Cidade do Processo=SANTOS|"
              "Nome da Vítima=POSTO SERRANO|Resultado do Processo=EM ANDAMENTO");
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObsHistorico").toPlainText(), "2ª Vara Criminal");
    EXPECT_EQ(janela->windowTitle(), "Pesquisa de antecedentes");
}

} // namespace
} // namespace quiral::test
