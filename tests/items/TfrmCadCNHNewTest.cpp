/*
 * Tests the licence-restriction item window on its own, opened on the fixture's item 15 with the
 * fixture's resources. escolheTipo selects the combo's first restriction kind and emits activated
 * as a user choice would. The tests cover the default body, the order of the empty-field checks,
 * Concluir on an empty list, the delete confirmation, and when Excluir comes back on after the
 * save question.
 */
#include "items/cnh/TfrmCadCNHNew.h"

#include "JanelaItemFixture.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

class CnhTest : public JanelaItemFixture {
protected:
    // An ASSERT failure here only returns from abre, not from the calling test.
    void abre() {
        janela = std::make_unique<TfrmCadCNHNew>(recursos());
        janela->inicializa(15);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    void escolheTipo() {
        QComboBox& tipo = filho<QComboBox>(*janela, "cmbTpRestr");
        // Index 0 turns out to be kind 502, as the stored row shows.
        tipo.setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which is what fills the body.
        emit tipo.activated(0);
    }

    std::unique_ptr<TfrmCadCNHNew> janela;
};

TEST_F(CnhTest, AKindBringsItsDefaultBodyWhichTheOperatorMayChange) {
    abre();
    acao("actNovo").trigger();
    escolheTipo();
    QLineEdit& orgao = filho<QLineEdit>(*janela, "edtDsOrgaoInf");
    EXPECT_EQ(orgao.text(), "DETRAN");
    orgao.setFocus();
    // selectAll makes the typed text replace the default body rather than extend it.
    orgao.selectAll();
    QTest::keyClicks(&orgao, "DETRAN-SP");
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    // The edited body is stored, with operator 15 and the fixture clock.
    EXPECT_EQ(rowTexts(banco->run(
                  "SELECT cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, CdOp, dtConsulta FROM HistRestrCNH")),
              QStringList{"15|10|502|DETRAN-SP|15|2026-03-10 15:00:00"});
}

TEST_F(CnhTest, TheBodyIsCheckedBeforeTheKind) {
    abre();
    acao("actNovo").trigger();
    // Each failed save consumes a Sim for the question and one OK for the warning.
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    // The expected messages are compared with their exact spacing and line breaks, which differ
    // between the two fields.
    EXPECT_EQ(
        contexto.boxes().last().text,
        "  O campo \"Órgão de Informação\" está vazio,  \r\n  preencha corretamente antes de salvá-lo  ");
    QLineEdit& orgao = filho<QLineEdit>(*janela, "edtDsOrgaoInf");
    orgao.setFocus();
    QTest::keyClicks(&orgao, "DETRAN");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    EXPECT_EQ(
        contexto.boxes().last().text,
        "  O campo \"Tipo de Restrição\" está vazio,    \r\n  preencha corretamente antes de salvá-lo  ");
}

TEST_F(CnhTest, AnEmptyListConcludesNothingAndEarlierFindingsShow) {
    // An earlier finding on item 5, not on the item opened.
    exec("INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dsObs, dtConsulta, CdOp) VALUES "
         "(5, 10, 502, 'DETRAN', 'vencida desde 2024', '2025-11-03 09:00:00', 17)");
    abre();
    // Item 15 has no entries, so Concluir is off; the earlier finding still fills the grid and its
    // observation.
    EXPECT_FALSE(acao("actConcluir").isEnabled());
    acao("actConcluir").trigger();
    EXPECT_EQ(filho<QTableView>(*janela, "grdHistorico").model()->rowCount(), 1);
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObsHistorico").toPlainText(), "vencida desde 2024");
}

TEST_F(CnhTest, DeletingAsksFirst) {
    exec("INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dtConsulta, CdOp) VALUES "
         "(15, 10, 502, 'DETRAN', '2026-03-10 14:00:00', 15)");
    abre();
    // Cancel at the warning keeps the row; the later Ok deletes it.
    contexto.boxes().expect(Botao::Cancelar);
    acao("actExcluir").trigger();
    EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{"Aviso", "Excluir o registro atual?", Icone::Aviso,
                                                       Botao::Ok | Botao::Cancelar, Botao::Ok}));
    contexto.boxes().expect(Botao::Ok);
    acao("actExcluir").trigger();
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM HistRestrCNH")), QStringList{"0"});
}

// Não or Cancel at the save question leave Excluir off until a save completes.
TEST_F(CnhTest, ExcluirWaitsForACompletedSaveAfterTheSaveQuestion) {
    exec("INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dtConsulta, CdOp) VALUES "
         "(15, 10, 502, 'DETRAN', '2026-03-10 14:00:00', 15)");
    abre();
    QPlainTextEdit& observacao = filho<QPlainTextEdit>(*janela, "memDsObs");
    observacao.setPlainText("primeira");
    // Cancel keeps the typed text, and Não then discards it; neither re-enables Excluir.
    contexto.boxes().expect(Botao::Cancelar);
    acao("actSalvar").trigger();
    EXPECT_FALSE(acao("actExcluir").isEnabled());
    contexto.boxes().expect(Botao::Nao);
    acao("actSalvar").trigger();
    EXPECT_FALSE(acao("actExcluir").isEnabled());
    observacao.setPlainText("segunda");
    contexto.boxes().expect(Botao::Sim);
    // Only a Sim that completes the save turns Excluir back on, and only "segunda" is ever stored.
    acao("actSalvar").trigger();
    EXPECT_TRUE(acao("actExcluir").isEnabled());
    EXPECT_EQ(rowTexts(banco->run("SELECT dsObs FROM HistRestrCNH")), QStringList{"segunda"});
}

} // namespace
} // namespace quiral::test
