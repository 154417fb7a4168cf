/*
 * Tests the item window that records vehicle findings in two modes: mode 3 writes HistRestrVeic
 * rows with cdTpRestrVeic -1, and mode 4 writes HistRestrVeicProp rows. The fixture seeds the
 * request and the restriction kinds. abre builds and shows a window for item 20 plus the mode. The
 * helpers drive the kind combo, the memo and the save action. Every box the window will show must
 * be queued on contexto.boxes() before the action that raises it, in the order the boxes appear.
 * Each test then checks the stored rows and the widget state.
 */
#include "items/detran/TfrmCadDetranNew.h"

#include "JanelaItemFixture.h"
#include "TextosHostis.h"
#include "app/RegistroJanelasItens.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// CARLOS's vehicle ABC1234 (5) with its licensing item 23 and its owner item 24; kinds of both.
class DetranTest : public JanelaItemFixture {
protected:
    // Kind 309 has flSituacao 0, so it must not be offered. The parameterised test expects only
    // 301 and 302 in mode 3, and 401 in mode 4.
    DetranTest() {
        solicitacao(2, abc1234, 20, {{3, 1, 15}, {4, 1, 15}});
        exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (301, 'LICENCIAMENTO EM DIA', 0, 3, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (302, 'MULTAS PENDENTES', 2, 3, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (309, 'ANTIGA INATIVA', 2, 3, 0)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (401, 'PROPRIETARIO CONFERE', 0, 4, 1)
INSERT INTO TipoRestrVeic (cdTpRestrVeic, dsTpRestrVeic) VALUES (7, 'ROUBO/FURTO')
)");
    }
    // Opens item 20 + modo, so mode 3 opens item 23 and mode 4 opens item 24. Assigning to janela
    // destroys any earlier window, which lets a loop call abre once per mode. The ASSERT only
    // leaves this helper, not the calling test.
    void abre(int modo) {
        janela = std::make_unique<TfrmCadDetranNew>(recursos(), modo);
        janela->inicializa(20 + modo);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    QComboBox& tipos() { return filho<QComboBox>(*janela, "cmbTpRestr"); }
    // setCurrentIndex alone does not emit activated. The signal is emitted here by hand so the
    // window reacts as it would to a user's choice.
    void escolheTipo(int indice = 0) {
        tipos().setCurrentIndex(indice);
        emit tipos().activated(indice);
    }
    // Focus is given first, as a user would click into the memo before typing.
    void digitaObservacao(const QString& texto) {
        QPlainTextEdit& obs = filho<QPlainTextEdit>(*janela, "memDsObs");
        obs.setFocus();
        obs.setPlainText(texto);
    }
    // The save asks for confirmation. Sim must be queued before the trigger, or no answer is ready
    // when the box appears.
    void salva() {
        contexto.boxes().expect(Botao::Sim);
        acao("actSalvar").trigger();
    }
    // Each result row comes back as one string with its columns joined by '|'.
    QStringList linhas(const QString& sql) { return rowTexts(banco->run(sql)); }

    std::unique_ptr<TfrmCadDetranNew> janela;
};

// gravadas reads the mode's own table and must yield exactly esperada. outra counts rows in the
// other mode's table, which must stay at 0.
struct CasoModo {
    int modo;
    QString cabecalho;
    QString grade;
    QString tituloTipo;
    QStringList tipos;
    QString gravadas;
    QString esperada;
    QString outra;
};

class DetranModoTest : public DetranTest, public ::testing::WithParamInterface<CasoModo> {};

// A new entry with the first offered kind and a memo is saved. Only the table of the open mode may
// receive a row, and the grid must then show that kind.
TEST_P(DetranModoTest, EachModeShowsItsKindsAndWritesItsOwnTableWithItsOwnKey) {
    const CasoModo& caso = GetParam();
    abre(caso.modo);
    EXPECT_EQ(janela->windowTitle(), "Pesquisa Detran");
    EXPECT_EQ(filho<QLabel>(*janela, "lblCabecalho").text(), caso.cabecalho);
    QStringList oferecidos;
    for (int i = 0; i < tipos().count(); ++i)
        oferecidos << tipos().itemText(i);
    EXPECT_EQ(oferecidos, caso.tipos);
    // Concluir stays off while the item has no stored entry. It turns on only after the save.
    EXPECT_FALSE(acao("actConcluir").isEnabled());
    acao("actNovo").trigger();
    escolheTipo();
    digitaObservacao("Consulta ao DETRAN-SP.");
    salva();
    // Selecting cdHistRestrVeic > 0 turns the generated key into 1, so the expected row does not
    // depend on the key's value. CdOp 15 and both timestamps come from the fixture.
    EXPECT_EQ(linhas(caso.gravadas), QStringList{caso.esperada});
    EXPECT_EQ(linhas(caso.outra), QStringList{"0"});
    QTableView& grade = filho<QTableView>(*janela, caso.grade);
    EXPECT_EQ(grade.model()->headerData(0, Qt::Horizontal).toString(), caso.tituloTipo);
    // Row 0, column 0 of the mode's grid must show the first kind offered in the combo.
    EXPECT_EQ(grade.model()->index(0, 0).data().toString(), caso.tipos.first());
    EXPECT_TRUE(acao("actConcluir").isEnabled());
}

// The name generator gives each case a readable suffix, such as Modo3 or Modo4.
INSTANTIATE_TEST_SUITE_P(
    Modos, DetranModoTest,
    ::testing::Values(
        CasoModo{
            3,
            "Licenciamento",
            "grdVeiculo",
            "Tipo de Restricao",
            {"LICENCIAMENTO EM DIA", "MULTAS PENDENTES"},
            "SELECT cdHistRestrVeic > 0, cdPesq, cdVeic, cdTpRestr, dsObs, CdOp, dtConsulta, dtIncl FROM "
            "HistRestrVeic WHERE cdTpRestrVeic = -1",
            "1|23|5|301|Consulta ao DETRAN-SP.|15|2026-03-10 15:00:00|2026-03-10 15:00:00",
            "SELECT COUNT(*) FROM HistRestrVeicProp"},
        CasoModo{
            4,
            "Proprietário",
            "grdProprietario",
            "Tipo de Restrição",
            {"PROPRIETARIO CONFERE"},
            "SELECT cdHistRestrVeicProp > 0, cdPesq, cdVeic, cdTpRestr, dsObs, CdOp, dtConsulta, dtIncl FROM "
            "HistRestrVeicProp",
            "1|24|5|401|Consulta ao DETRAN-SP.|15|2026-03-10 15:00:00|2026-03-10 15:00:00",
            "SELECT COUNT(*) FROM HistRestrVeic"}),
    [](const auto& info) { return "Modo" + std::to_string(info.param.modo); });

// Another item already holds key 40, while item 23 has no rows. The new key must still be above
// 40, so keys are not numbered per item. escolheTipo(1) picks the second kind, 302.
TEST_F(DetranTest, TheVehicleKeysComeFromTheCounters) {
    exec("INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dtConsulta, "
         "CdOp) "
         "VALUES (40, 13, 5, 301, -1, '2025-01-05 10:00:00', 17)");
    abre(3);
    acao("actNovo").trigger();
    escolheTipo(1);
    salva();
    const QStringList chaves = linhas("SELECT cdHistRestrVeic FROM HistRestrVeic WHERE cdPesq = 23");
    ASSERT_EQ(chaves.size(), 1);
    EXPECT_GT(chaves.first().toInt(), 40);
}

// Runs in both modes. Sim answers the save question and the plain OK answers the empty-kind
// warning. The refused entry must stay open for editing, with its memo intact. Picking a kind and
// saving again then stores it, which gives the final 1/1.
TEST_F(DetranTest, AnEntryWithoutAKindIsRefusedAndStaysBeingEdited) {
    for (const int modo : {3, 4}) {
        abre(modo);
        acao("actNovo").trigger();
        digitaObservacao("sem tipo");
        contexto.boxes().expect(Botao::Sim);
        contexto.boxes().expect();
        acao("actSalvar").trigger();
        // The warning text is compared exactly, including its padding spaces and its \r\n.
        EXPECT_EQ(
            contexto.boxes().last().text,
            "  O campo \"Tipo de Restrição\" está vazio,    \r\n  preencha corretamente antes de salvá-lo  ");
        EXPECT_TRUE(acao("actSalvar").isEnabled());
        EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memDsObs").toPlainText(), "sem tipo");
        escolheTipo();
        salva();
    }
    EXPECT_EQ(
        linhas(
            "SELECT (SELECT COUNT(*) FROM HistRestrVeic) || '/' || (SELECT COUNT(*) FROM HistRestrVeicProp)"),
        QStringList{"1/1"});
}

// The seeded row uses an old vehicle kind (7) and has no cdTpRestr. Its description shows as the
// combo's placeholder until a current kind is chosen. No actNovo is triggered, so the existing row
// is edited. Saving writes kind 302, resets cdTpRestrVeic to -1, keeps the memo and records
// operator 15.
TEST_F(DetranTest, AnOldVehicleKindShowsItsDescriptionUntilAnotherKindIsChosen) {
    exec(
        "INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestrVeic, dsObs, dtConsulta, CdOp) "
        "VALUES (41, 23, 5, 7, 'registro antigo', '2026-03-10 14:40:00', 17)");
    abre(3);
    EXPECT_EQ(tipos().placeholderText(), "ROUBO/FURTO");
    escolheTipo(1);
    EXPECT_EQ(tipos().placeholderText(), "");
    salva();
    EXPECT_EQ(linhas("SELECT cdTpRestr, cdTpRestrVeic, dsObs, CdOp FROM HistRestrVeic"),
              QStringList{"302|-1|registro antigo|15"});
}

// The seeded rows belong to other items (13 and 14) of the same vehicle. In mode 3, row 0 holds
// 43, the later consultation, and row 1 holds 42. Column 2 shows the current kind's description,
// or the old vehicle kind's description when there is no current kind. The memo follows the
// selected first row.
TEST_F(DetranTest, EarlierFindingsOfTheVehicleShowInEachMode) {
    exec(R"(
INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestrVeic, dsObs, dtConsulta, CdOp) VALUES (42, 13, 5, 7, 'furto em 2019', '2025-01-05 10:00:00', 17)
INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dsObs, dtConsulta, CdOp) VALUES (43, 13, 5, 302, -1, 'multas', '2025-02-05 10:00:00', 17)
INSERT INTO HistRestrVeicProp (cdVeic, cdPesq, cdTpRestr, dsObs, dtConsulta, CdOp) VALUES (5, 14, 401, 'confere', '2025-01-05 10:00:00', 17)
)");
    abre(3);
    QTableView& historico = filho<QTableView>(*janela, "grdHistorico");
    ASSERT_EQ(historico.model()->rowCount(), 2);
    EXPECT_EQ(historico.model()->headerData(0, Qt::Horizontal).toString(), "Data da Consulta");
    EXPECT_EQ(historico.model()->index(0, 2).data().toString(), "MULTAS PENDENTES");
    EXPECT_EQ(historico.model()->index(1, 2).data().toString(), "ROUBO/FURTO");
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObsHistorico").toPlainText(), "multas");
    abre(4);
    QTableView& doDono = filho<QTableView>(*janela, "grdHistorico");
    ASSERT_EQ(doDono.model()->rowCount(), 1);
    // In owner mode, column 1 holds the fixture's name for operator 17.
    EXPECT_EQ(doDono.model()->index(0, 1).data().toString(), "Ana");
    EXPECT_EQ(doDono.model()->index(0, 2).data().toString(), "PROPRIETARIO CONFERE");
}

// None of these actions may carry a key shortcut. Escape must not hide the window.
TEST_F(DetranTest, NoShortcutsAndEscDoesNotClose) {
    abre(4);
    for (const char* nome :
         {"actAbrirCad", "actPrimeiro", "actProximo", "actNovo", "actExcluir", "actSalvar", "actConcluir"})
        EXPECT_TRUE(acao(nome).shortcut().isEmpty()) << nome;
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
}

// Closing with a changed memo asks a three-button question with Sim as the default. Cancel keeps
// the window open and leaves the stored memo as it was.
TEST_F(DetranTest, ClosingWithAChangeAsksWithCancelAndCancelKeepsTheWindowOpen) {
    exec("INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dsObs, "
         "dtConsulta, "
         "CdOp) VALUES (44, 23, 5, 301, -1, 'antes', '2026-03-10 14:40:00', 17)");
    abre(3);
    digitaObservacao("depois");
    contexto.boxes().expect(Botao::Cancelar);
    janela->reject();
    EXPECT_EQ(contexto.boxes().last(),
              (MessageBoxSpec{"Confirmação", "Salvar as alterações para o registro?", Icone::Pergunta,
                              Botao::Sim | Botao::Nao | Botao::Cancelar, Botao::Sim}));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(linhas("SELECT dsObs FROM HistRestrVeic"), QStringList{"antes"});
}

// The owner list saves a changed entry silently on a move until a save or a delete has run;
// the vehicle list asks from the start.
TEST_F(DetranTest, MovingAwayFromAChangedOwnerEntryAsksOnlyAfterTheFirstSave) {
    // Two owner entries of item 24. The first change is saved without any box when moving on, and
    // CdOp becomes 15. After the explicit save, the next move asks. With Cancel, nothing is
    // written. Two boxes are shown in total: the save question and the move question.
    exec(R"(
INSERT INTO HistRestrVeicProp (cdVeic, cdPesq, cdTpRestr, dsObs, dtConsulta, CdOp) VALUES (5, 24, 401, 'um', '2026-03-10 14:00:00', 17)
INSERT INTO HistRestrVeicProp (cdVeic, cdPesq, cdTpRestr, dsObs, dtConsulta, CdOp) VALUES (5, 24, 401, 'dois', '2026-03-10 14:01:00', 17)
)");
    abre(4);
    digitaObservacao("um mudado");
    acao("actProximo").trigger();
    EXPECT_TRUE(contexto.boxes().shown().empty());
    EXPECT_EQ(linhas("SELECT dsObs, CdOp FROM HistRestrVeicProp ORDER BY cdHistRestrVeicProp"),
              (QStringList{"um mudado|15", "dois|17"}));
    digitaObservacao("dois mudado");
    salva();
    acao("actProximo").trigger();
    digitaObservacao("dois de novo");
    contexto.boxes().expect(Botao::Cancelar);
    acao("actAnterior").trigger();
    EXPECT_EQ(contexto.boxes().shown().size(), 2u);
    EXPECT_EQ(linhas("SELECT dsObs FROM HistRestrVeicProp ORDER BY cdHistRestrVeicProp"),
              (QStringList{"um mudado", "dois mudado"}));
}

// In vehicle mode, the first move away from a change already asks. Cancel leaves both stored memos
// unchanged.
TEST_F(DetranTest, MovingAwayFromAChangedVehicleEntryAsksAtOnce) {
    exec(R"(
INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dsObs, dtConsulta, CdOp) VALUES (45, 23, 5, 301, -1, 'um', '2026-03-10 14:00:00', 17)
INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dsObs, dtConsulta, CdOp) VALUES (46, 23, 5, 301, -1, 'dois', '2026-03-10 14:01:00', 17)
)");
    abre(3);
    digitaObservacao("um mudado");
    contexto.boxes().expect(Botao::Cancelar);
    acao("actProximo").trigger();
    EXPECT_EQ(contexto.boxes().last().text, "Salvar as alterações para o registro?");
    EXPECT_EQ(linhas("SELECT dsObs FROM HistRestrVeic ORDER BY cdHistRestrVeic"),
              (QStringList{"um", "dois"}));
}

// The delete question is answered with Ok. Once the only entry is gone, Concluir turns off again.
TEST_F(DetranTest, DeletingAsksAndReloads) {
    exec("INSERT INTO HistRestrVeicProp (cdVeic, cdPesq, cdTpRestr, dtConsulta, CdOp) VALUES "
         "(5, 24, 401, '2026-03-10 14:00:00', 15)");
    abre(4);
    contexto.boxes().expect(Botao::Ok);
    acao("actExcluir").trigger();
    EXPECT_EQ(contexto.boxes().last().text, "Excluir o registro atual?");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistRestrVeicProp"), QStringList{"0"});
    EXPECT_FALSE(acao("actConcluir").isEnabled());
}

// JanelasPesquisa opens a window by item code and kind. The modal fake catches the dialog by its
// object name, checks its mode and cdPesq, and rejects it. abre then returns false.
TEST_F(DetranTest, TheQueueOpensBothKindsInTheirModes) {
    JanelasPesquisa janelas(contexto.modal());
    registraJanelasItens(janelas, recursos());
    for (const int tipo : {3, 4}) {
        contexto.modal().expect("frmCadDetranNew", [tipo](QDialog& dialogo) {
            auto* detran = qobject_cast<TfrmCadDetranNew*>(&dialogo);
            EXPECT_TRUE(detran && detran->modo() == tipo && detran->cdPesq() == 20 + tipo);
            return QDialog::Rejected;
        });
        EXPECT_FALSE(janelas.abre(20 + tipo, tipo));
    }
}

// The window is never shown here. executarCadastro is replaced so that the macro text can be
// captured. Both modes must ask for the same vehicle, veic(5).
TEST_F(DetranTest, CadastroOpensTheVehicle) {
    QString macro;
    RecursosJanelaItem r = recursos();
    r.executarCadastro = [&macro](const QString& texto) { macro = texto; };
    for (const int modo : {3, 4}) {
        TfrmCadDetranNew janela(r, modo);
        janela.inicializa(20 + modo);
        filho<QAction>(janela, "actAbrirCad").trigger();
        EXPECT_EQ(macro, "veic(5)");
    }
}

// The observation is a memo: any text is stored as typed, and nothing else changes.
class DetranTextoTest : public DetranTest, public ::testing::WithParamInterface<TextoHostil> {};

// Exactly two boxes, one save question per mode, prove that no text raised a warning. Pesquisa
// must still hold 4 rows after both saves.
TEST_P(DetranTextoTest, TheObservationIsStoredExactlyInBothModes) {
    const QString texto = GetParam().texto;
    for (const int modo : {3, 4}) {
        abre(modo);
        acao("actNovo").trigger();
        escolheTipo();
        digitaObservacao(texto);
        salva();
    }
    const auto obs = [this](const QString& tabela) {
        return banco->run("SELECT dsObs FROM " + tabela).value(0, 0).toString();
    };
    EXPECT_EQ(obs("HistRestrVeic"), texto);
    EXPECT_EQ(obs("HistRestrVeicProp"), texto);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Pesquisa"), QStringList{"4"});
    EXPECT_EQ(contexto.boxes().shown().size(), 2u);
}

// Each case is named by its own nome field.
INSTANTIATE_TEST_SUITE_P(Textos, DetranTextoTest, ::testing::ValuesIn(textosHostis()),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace quiral::test
