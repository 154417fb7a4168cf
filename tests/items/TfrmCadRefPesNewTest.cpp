/*
 * Drives the reference-registration window through its actions and widgets against a test
 * database, checking both what the window shows and the rows left in RefPes, HistRefPes and
 * PesqRefPes. The fixture seeds rows with referencia, then abre builds, initialises and shows a
 * new window. Each test queues the answers to the message boxes and modal dialogs it expects
 * before the action that raises them, and reads results back through referencias or direct
 * queries. Covers save prompts on moving and closing, concluding, numbering, validation, area
 * codes, the change log's colouring, read-only opening and deletion.
 */
#include "items/refpes/TfrmCadRefPesNew.h"

#include "JanelaItemFixture.h"
#include "items/refpes/ModeloHistoricoRefPes.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// Text of the question asked before unsaved changes are left behind; it is checked both when
// moving between records and when closing.
const QString pergunta = "Salvar as alterações para o registro?";

class RefPesTest : public JanelaItemFixture {
protected:
    // Inserts one RefPes row for CdPFJ 10 with fixed operator and dates; passing an empty QVariant
    // as classificacao stores NULL, which leaves the reference unclassified.
    void referencia(int numero, const QString& nome, const QVariant& classificacao, int cdPesq = 10) {
        banco->run("INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef, CdPesq, CdOp, dtVerificacao, "
                   "dtAlter) "
                   "VALUES (10, :n, :nome, :c, :p, 17, '2026-01-05 10:00:00', '2026-01-05 10:00:00')",
                   {{"n", numero}, {"nome", nome}, {"c", classificacao}, {"p", cdPesq}});
    }
    // Each call replaces any earlier window, so a test may close the window and open a fresh one
    // on the same data.
    void abre() {
        janela = std::make_unique<TfrmCadRefPesNew>(recursos());
        janela->inicializa(10);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    QLineEdit& caixa(const char* nome) { return filho<QLineEdit>(*janela, nome); }
    // Selecting everything first makes the typed keys replace the box's contents instead of being
    // appended to them.
    void digita(const char* nome, const QString& texto) {
        QLineEdit& alvo = caixa(nome);
        alvo.setFocus();
        alvo.selectAll();
        QTest::keyClicks(&alvo, texto);
    }
    // ISNULL turns a missing classification into -1, so an unclassified row still gives four
    // values, such as "1|JOAO|-1|10".
    QStringList referencias() {
        return rowTexts(
            banco->run("SELECT cdRefPes, dsNome, ISNULL(flClassifRef, -1), CdPesq FROM RefPes ORDER BY "
                       "cdRefPes"));
    }

    std::unique_ptr<TfrmCadRefPesNew> janela;
};

TEST_F(RefPesTest, MovingWithAChangeAsksAndCancelAbandonsTheMoveKeepingTheChange) {
    referencia(1, "JOAO", 0);
    referencia(2, "PEDRO", 1);
    abre();
    digita("edtDsNome", "JOAQUIM");
    ASSERT_TRUE(acao("actSalvar").isEnabled());
    // Queued before the trigger, this answers the save question with Cancel.
    contexto.boxes().expect(Botao::Cancelar);
    acao("actProximo").trigger();
    EXPECT_EQ(contexto.boxes().last(),
              (MessageBoxSpec{"Confirmação", pergunta, Icone::Pergunta,
                              Botao::Sim | Botao::Nao | Botao::Cancelar, Botao::Sim}));
    // Nothing typed is lost: the entry is still being edited, as the operator left it.
    EXPECT_EQ(caixa("edtDsNome").text(), "JOAQUIM");
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    // Cancelling wrote nothing, so both rows still hold their seeded values.
    EXPECT_EQ(referencias(), (QStringList{"1|JOAO|0|10", "2|PEDRO|1|10"}));

    // Answering Yes saves the edit and then completes the move, so the window shows the second
    // record and row 1 holds the new name.
    contexto.boxes().expect(Botao::Sim);
    acao("actProximo").trigger();
    EXPECT_EQ(caixa("edtDsNome").text(), "PEDRO");
    EXPECT_EQ(referencias()[0], "1|JOAQUIM|0|10");
}

TEST_F(RefPesTest, ClosingWithAChangeAsksAndCancelKeepsTheWindowOpen) {
    referencia(1, "JOAO", 0);
    abre();
    digita("edtDsNome", "JOAQUIM");
    contexto.boxes().expect(Botao::Cancelar);
    // Closing goes through reject, which asks the same question; with Cancel the window stays open
    // and keeps the edit.
    janela->reject();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(caixa("edtDsNome").text(), "JOAQUIM");
    // Answering No closes the window and drops the edit, leaving the database untouched.
    contexto.boxes().expect(Botao::Nao);
    janela->reject();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(referencias(), QStringList{"1|JOAO|0|10"});

    abre();
    digita("edtDsNome", "JOAQUIM");
    // Answering Yes saves before closing.
    contexto.boxes().expect(Botao::Sim);
    janela->reject();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(referencias(), QStringList{"1|JOAQUIM|0|10"});
}

// The single reference starts with no classification, so concluding stays disabled until one is
// saved.
TEST_F(RefPesTest, ConcludingWaitsForEveryClassificationAndUsesTheReferenceMode) {
    referencia(1, "JOAO", QVariant());
    abre();
    EXPECT_FALSE(acao("actConcluir").isEnabled());
    filho<QComboBox>(*janela, "cmbFlClassifRef").setFocus();
    QComboBox& classificacao = filho<QComboBox>(*janela, "cmbFlClassifRef");
    classificacao.setCurrentIndex(0);
    // setCurrentIndex never emits activated, which Qt raises only for user choices, so the test
    // emits it to run the window's handler.
    emit classificacao.activated(0);
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    ASSERT_TRUE(acao("actConcluir").isEnabled());

    // The conclusion dialog is answered Rejected, so the window stays open and its own result is
    // not Accepted.
    contexto.modal().expect("frmConcPesqNew", [](QDialog&) { return QDialog::Rejected; });
    acao("actConcluir").trigger();
    EXPECT_TRUE(janela->isVisible()) << "a cancelled conclusion brings the window back";
    EXPECT_NE(janela->result(), QDialog::Accepted);
}

// With no rows there is nothing unclassified, so conclusion is allowed at once.
TEST_F(RefPesTest, APersonWithoutReferencesCanConclude) {
    abre();
    EXPECT_TRUE(acao("actConcluir").isEnabled());
    contexto.modal().expect("frmConcPesqNew", [](QDialog&) { return QDialog::Accepted; });
    acao("actConcluir").trigger();
    EXPECT_EQ(janela->result(), QDialog::Accepted);
}

// RefPes is empty, but the change log already records number 7, so the new reference must be
// numbered 8 rather than 1.
TEST_F(RefPesTest, NumbersContinueAfterTheHighestInTheChangeLog) {
    exec("INSERT INTO HistRefPes (CdPFJ, cdRefPes, dsTipoOperacao, dtOperacao) VALUES (10, 7, 'EXCLUSÃO', "
         "GETDATE())");
    abre();
    acao("actNovo").trigger();
    digita("edtDsNome", "MARCOS");
    QComboBox& classificacao = filho<QComboBox>(*janela, "cmbFlClassifRef");
    // Index 2 is stored as flClassifRef 2, as the expected "8|MARCOS|2|10" shows.
    classificacao.setCurrentIndex(2);
    emit classificacao.activated(2);
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    EXPECT_EQ(referencias(), QStringList{"8|MARCOS|2|10"});
}

TEST_F(RefPesTest, MissingNameOrClassificationIsRefusedAndTheEntryStaysBeingEdited) {
    abre();
    acao("actNovo").trigger();
    // Two answers are queued: Yes to the save question, then the default answer for the message
    // that refuses the save.
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    EXPECT_EQ(contexto.boxes().last().text,
              " O campo \"Nome\" está vazio, preencha \r\n corretamente antes de salvá-lo.     ");
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    digita("edtDsNome", "MARCOS");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    // The name is checked before the classification, so the second refusal only appears once a
    // name is present.
    acao("actSalvar").trigger();
    EXPECT_EQ(contexto.boxes().last().text,
              " O campo \"Classificação da Referência\" está vazio, \r\n preencha "
              "corretamente antes de salvá-lo.          ");
    EXPECT_TRUE(referencias().isEmpty());
}

TEST_F(RefPesTest, AreaCodesTakeDigitsOnlyAndACityFillsOnlyTheBlankOnes) {
    referencia(1, "JOAO", 0);
    abre();
    // The letter is dropped as it is typed, so "1a9" leaves "19".
    digita("edtNrDDD1", "1a9");
    EXPECT_EQ(caixa("edtNrDDD1").text(), "19");
    digita("edtNrDDD1", "11");
    QComboBox& cidade = filho<QComboBox>(*janela, "cmbCidade");
    const int santos = cidade.findText("SANTOS");
    // Choosing a city writes its area code only into empty boxes: DDD1 keeps "11" and the empty
    // DDD2 receives "13".
    cidade.setCurrentIndex(santos);
    emit cidade.activated(santos);
    EXPECT_EQ(caixa("edtNrDDD1").text(), "11");
    EXPECT_EQ(caixa("edtNrDDD2").text(), "13");
}

// The row is seeded with CdPesq 99 and operator 17; after saving, CdPesq is still 99 while the
// operator becomes 15 and both dates take a new value.
TEST_F(RefPesTest, ReSavingAnOldReferenceKeepsItsItemAndMovesItsVerification) {
    referencia(1, "JOAO", 0, 99);
    abre();
    digita("edtNrFone1", "32345678");
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    EXPECT_EQ(rowTexts(banco->run("SELECT CdPesq, CdOp, dtVerificacao, dtAlter, nrFone1 FROM RefPes")),
              QStringList{"99|15|2026-03-10 15:00:00|2026-03-10 15:00:00|32345678"});
}

TEST_F(RefPesTest, TheChangeLogMarksEveryValueThatChanged) {
    // One change-log row where only the name differs from its previous value; the street is the
    // same before and after, and the classification goes from 2 to 0.
    exec("INSERT INTO HistRefPes (CdPFJ, cdRefPes, dsTipoOperacao, dtOperacao, dsNome, dsNomeAnt, dsRua, "
         "dsRuaAnt, "
         "flClassifRef, flClassifRefAnt) VALUES (10, 1, 'ALTERAÇÃO', GETDATE(), 'JOAQUIM', 'JOAO', 'RUA A', "
         "'RUA A', "
         "0, 2)");
    abre();
    auto& modelo = static_cast<ModeloHistoricoRefPes&>(*filho<QTableView>(*janela, "grdHistorico").model());
    // Finds the first row's cell for a column by name, ignoring case, and returns an invalid index
    // when no column has that name.
    const auto celula = [&modelo](const QString& coluna) {
        for (int secao = 0; secao < modelo.columnCount(); ++secao)
            if (modelo.coluna(secao).compare(coluna, Qt::CaseInsensitive) == 0)
                return modelo.index(0, secao);
        return QModelIndex();
    };
    // A changed value is painted yellow with red text; the unchanged street and the previous-value
    // column get no background at all.
    EXPECT_EQ(celula("DSNOME").data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_EQ(celula("DSNOME").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(celula("DSRUA").data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(celula("DSNOMEANT").data(Qt::BackgroundRole).isValid());
    // The classification codes appear as words, 0 as "Boa" and 2 as "Reprovada", in both the
    // current and previous columns.
    EXPECT_EQ(celula("FLCLASSIFREF").data().toString(), "Boa");
    EXPECT_EQ(celula("FLCLASSIFREFANT").data().toString(), "Reprovada");
    EXPECT_EQ(modelo.headerData(celula("DSNOMEANT").column(), Qt::Horizontal).toString(), "Nome Ant.");
}

TEST_F(RefPesTest, FromAConsultationWithoutTheRightNothingCanBeEditedOrConcluded) {
    referencia(1, "JOAO", 0);
    abre();
    // With both flags false, editing is disabled and the conclude and delete actions are hidden.
    janela->abreDaConsulta(false, false);
    EXPECT_FALSE(caixa("edtDsNome").isEnabled());
    EXPECT_FALSE(acao("actConcluir").isVisible());
    EXPECT_FALSE(acao("actExcluir").isVisible());
    EXPECT_FALSE(acao("actNovo").isEnabled());
}

TEST_F(RefPesTest, DeletingFreesTheLinkFirstWithoutAQuestion) {
    referencia(1, "JOAO", 0);
    exec("INSERT INTO PesqRefPes (CdPFJ, cdRefPes, CdPesq) VALUES (10, 1, 10)");
    abre();
    acao("actExcluir").trigger();
    // No message box at all appears: the delete neither asks nor reports.
    EXPECT_TRUE(contexto.boxes().shown().empty());
    EXPECT_TRUE(referencias().isEmpty());
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM PesqRefPes")), QStringList{"0"});
}

// The link goes with the reference or stays with it.
TEST_F(RefPesTest, AReferenceThatCannotBeDeletedKeepsItsLink) {
    referencia(1, "JOAO", 0);
    exec("INSERT INTO PesqRefPes (CdPFJ, cdRefPes, CdPesq) VALUES (10, 1, 10)");
    // The trigger makes every delete on RefPes fail with its own message, which the window must
    // pass on to the operator.
    exec("CREATE TRIGGER trRecusa BEFORE DELETE ON RefPes BEGIN SELECT RAISE(ABORT, 'exclusao recusada'); "
         "END");
    abre();
    // One box is expected here, the one reporting the refused delete.
    contexto.boxes().expect();
    acao("actExcluir").trigger();
    EXPECT_TRUE(contexto.boxes().last().text.contains("exclusao recusada"));
    EXPECT_EQ(referencias(), QStringList{"1|JOAO|0|10"});
    // The link row is still there after the failed delete, and the window still shows the
    // reference.
    EXPECT_EQ(rowTexts(banco->run("SELECT CdPFJ, cdRefPes, CdPesq FROM PesqRefPes")), QStringList{"10|1|10"});
    EXPECT_EQ(caixa("edtDsNome").text(), "JOAO");
}

} // namespace
} // namespace quiral::test
