/*
 * Tests the window that classifies a registry check of a person's tax number for item 36. consulta
 * inserts the automatic check as a cdOp 0 row, with a chosen flSitRF and the registry's name. A
 * save adds a new row under CdOp 15 and sets Pesquisa.tlPontosNeg to the chosen classification's
 * nrPontos. The two writes are kept together: either both are stored or neither is. The fixture
 * starts tlPontosNeg at 9, so every test can tell whether the points changed. It also seeds a
 * classified check of item 5, which feeds the history grid.
 */
#include "items/recfed/TfrmCadRecFedNew.h"

#include "JanelaItemFixture.h"
#include "TextosHostis.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// The save and close question that several tests compare against.
const QString perguntaSalvarRf = "Salvar as alterações para o registro?";

// ANA SOUZA's tax item 36 with the automatic check of this item (status given per test) and a
// classified check of an earlier item; three classifications, one of them without points.
class RecFedTest : public JanelaItemFixture {
protected:
    // Kind 603 has NULL points and flSituacao 0, yet classifica can still pick it. Its case
    // expects 0 points.
    RecFedTest() {
        solicitacao(3, ana, 5, {{6, 1, 15}});
        exec(R"(
UPDATE Pesquisa SET tlPontosNeg = 9 WHERE cdPesq = 36
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (601, 'CPF REGULAR', 0, 6, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (602, 'CPF SUSPENSO', 6, 6, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (603, 'A VERIFICAR', NULL, 6, 0)
INSERT INTO HistConsultaCPFRecFed (cdPesq, cdOp, dtConsulta, cdPFJ, cdTpRestr, dsNome, dsNomeRF, flSitRF, vlQtdeTentativa, dsObs)
 VALUES (5, 17, '2025-06-01 08:00:00', 10, 601, 'ANA SOUZA', 'ANA SOUZA', 1, 1, 'conferido em 2025')
)");
    }
    // Named bind values carry the registry name, so names with spaces are stored exactly as given.
    // Each call adds one more cdOp 0 check for item 36.
    void consulta(int situacao, const QString& nomeReceita = "ANA SOUZA") {
        banco->run(
            "INSERT INTO HistConsultaCPFRecFed (cdPesq, cdOp, dtConsulta, cdPFJ, dsNome, dsNomeRF, flSitRF, "
            "vlQtdeTentativa, dsObs) VALUES (36, 0, '2026-03-10 14:26:00', 10, 'ANA SOUZA', :rf, :sit, 1, "
            "'')",
            {{"rf", nomeReceita}, {"sit", situacao}});
    }
    void abre() {
        janela = std::make_unique<TfrmCadRecFedNew>(recursos());
        janela->inicializa(36);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    // Finds the entry by its data, the cdTpRestr, rather than by its position. The signal is
    // emitted by hand because setCurrentIndex does not emit activated.
    void classifica(int cdTpRestr) {
        QComboBox& lista = filho<QComboBox>(*janela, "cmbClassificacao");
        const int indice = lista.findData(cdTpRestr);
        lista.setCurrentIndex(indice);
        emit lista.activated(indice);
    }
    void observa(const QString& texto) { filho<QPlainTextEdit>(*janela, "memObs").setPlainText(texto); }
    QStringList linhas(const QString& sql) { return rowTexts(banco->run(sql)); }
    // Returns an empty string if item 36 has no Pesquisa row.
    QString pontos() { return linhas("SELECT tlPontosNeg FROM Pesquisa WHERE cdPesq = 36").value(0); }

    std::unique_ptr<TfrmCadRecFedNew> janela;
};

struct CasoPontos {
    int classificacao;
    QString pontos;
};

class RecFedPontosTest : public RecFedTest, public ::testing::WithParamInterface<CasoPontos> {};

// The expected row shows that a save inserts a new check rather than editing the automatic one.
// The memo is stored trimmed, vlQtdeTentativa is 0, and both stamps take the fixture's time.
// Afterwards the memo shows the trimmed text and Salvar turns off.
TEST_P(RecFedPontosTest, SavingWritesANewCheckAndGivesTheItemTheClassificationsPoints) {
    consulta(1);
    abre();
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtCPF").text(), "123.456.789-01");
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtSitRF").text(), "REGULAR");
    classifica(GetParam().classificacao);
    observa("  Conferido no site.  ");
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    // When saving a classification, the question offers only Sim and Não, with Sim as the default.
    EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{"Confirmação", perguntaSalvarRf, Icone::Pergunta,
                                                       Botao::Sim | Botao::Nao, Botao::Sim}));
    EXPECT_EQ(
        linhas(
            "SELECT cdPesq, cdOp, dtConsulta, cdPFJ, cdTpRestr, dsNome, dsNomeRF, flSitRF, dtIncl, dtAlter, "
            "vlQtdeTentativa, dsObs FROM HistConsultaCPFRecFed WHERE cdOp = 15"),
        QStringList{"36|15|2026-03-10 14:26:00|10|" + QString::number(GetParam().classificacao) +
                    "|ANA SOUZA|ANA SOUZA|1|2026-03-10 15:00:00|2026-03-10 15:00:00|0|Conferido no site."});
    EXPECT_EQ(pontos(), GetParam().pontos);
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObs").toPlainText(), "Conferido no site.");
    EXPECT_FALSE(acao("actSalvar").isEnabled()) << "the shown check is stored: nothing left to save";
}

// 602 gives 6 points and 601 gives 0. 603 has NULL nrPontos and must also give 0.
INSTANTIATE_TEST_SUITE_P(Classificacoes, RecFedPontosTest,
                         ::testing::Values(CasoPontos{602, "6"}, CasoPontos{601, "0"}, CasoPontos{603, "0"}));

// The count stays at 2, the seeded earlier check plus the automatic one, and the points stay at 9.
TEST_F(RecFedTest, WithoutAClassificationNothingIsSaved) {
    consulta(1);
    abre();
    observa("sem classificação");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    EXPECT_EQ(contexto.boxes().last().text,
              "  O campo \"Classificação\" está vazio,    \r\n  preencha corretamente antes de salvá-lo  ");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistConsultaCPFRecFed"), QStringList{"2"});
    EXPECT_EQ(pontos(), "9");
}

// A check with no flSitRF shows NÃO CONSULTADO. Saving it is refused, even with a classification
// chosen.
TEST_F(RecFedTest, ACheckWithoutARegistryStatusCannotBeSaved) {
    exec("INSERT INTO HistConsultaCPFRecFed (cdPesq, cdOp, dtConsulta, cdPFJ, dsNome, dsNomeRF, "
         "vlQtdeTentativa) "
         "VALUES (36, 0, '2026-03-10 14:26:00', 10, 'ANA SOUZA', 'ANA SOUZA', 1)");
    abre();
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtSitRF").text(), "NÃO CONSULTADO");
    classifica(602);
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    EXPECT_EQ(contexto.boxes().last().text,
              "  Consulta sem a situação da Receita Federal,  \r\n  não pode ser salva  ");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistConsultaCPFRecFed"), QStringList{"2"});
    EXPECT_EQ(pontos(), "9");
}

// The new check and the item's points go together: a refused points update keeps no check.
TEST_F(RecFedTest, AFailedPointsUpdateKeepsNoNewCheck) {
    consulta(1);
    exec("CREATE TRIGGER trRecusa BEFORE UPDATE OF tlPontosNeg ON Pesquisa BEGIN SELECT RAISE(ABORT, "
         "'pontos recusados'); END");
    abre();
    classifica(602);
    observa("classificado");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect();
    acao("actSalvar").trigger();
    EXPECT_EQ(contexto.boxes().last().caption, "Informação do Banco de Dados");
    EXPECT_TRUE(contexto.boxes().last().text.contains("pontos recusados"));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistConsultaCPFRecFed"), QStringList{"2"});
    EXPECT_EQ(pontos(), "9");
    EXPECT_TRUE(acao("actSalvar").isEnabled()) << "the check is still there to save";
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObs").toPlainText(), "classificado");
}

// With no checks at all, the panel and every listed action are disabled.
TEST_F(RecFedTest, ASubjectWithoutChecksCanNeitherSaveNorConclude) {
    exec("DELETE FROM HistConsultaCPFRecFed");
    abre();
    EXPECT_FALSE(filho<QWidget>(*janela, "pnlConsulta").isEnabled());
    for (const char* nome : {"actSalvar", "actConcluir", "actPrimeiro", "actUltimo", "actNovo", "actExcluir"})
        EXPECT_FALSE(acao(nome).isEnabled()) << nome;
}

// With a single check, navigation, Novo and Excluir stay off. Salvar turns on only once a
// classification is made.
TEST_F(RecFedTest, NavigationNovoAndExcluirStayDisabledAndNothingHasAKey) {
    consulta(1);
    abre();
    EXPECT_EQ(filho<QLabel>(*janela, "lblCabecalho").text(), "Receita Federal");
    EXPECT_TRUE(filho<QWidget>(*janela, "pnlConsulta").isEnabled());
    for (const char* nome :
         {"actPrimeiro", "actAnterior", "actProximo", "actUltimo", "actNovo", "actExcluir"})
        EXPECT_FALSE(acao(nome).isEnabled()) << nome;
    for (const char* nome : {"actAbrirCad", "actConcluir"}) {
        EXPECT_TRUE(acao(nome).isEnabled()) << nome;
        EXPECT_TRUE(acao(nome).shortcut().isEmpty()) << nome;
    }
    EXPECT_FALSE(acao("actSalvar").isEnabled()) << "nothing changed yet";
    EXPECT_TRUE(acao("actSalvar").shortcut().isEmpty());
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
    classifica(602);
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    // Closing with a change asks, as the other item windows do; Não closes without storing.
    contexto.boxes().expect(Botao::Nao);
    janela->reject();
    EXPECT_EQ(contexto.boxes().last().text, perguntaSalvarRf);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistConsultaCPFRecFed"), QStringList{"2"});
}

// The registry window opens the person, pf(10).
TEST_F(RecFedTest, CadastroOpensThePerson) {
    QString macro;
    RecursosJanelaItem r = recursos();
    r.executarCadastro = [&macro](const QString& texto) { macro = texto; };
    TfrmCadRecFedNew janela(r);
    janela.inicializa(36);
    filho<QAction>(janela, "actAbrirCad").trigger();
    EXPECT_EQ(macro, "pf(10)");
}

// Status 4 with a different registry name enables the button. The field takes the registry name as
// given, while CadastroPFJ stores it trimmed. The button turns off after use.
TEST_F(RecFedTest, AtualizarNomeTakesTheRegistrysName) {
    consulta(4, " ANA DE SOUZA ");
    abre();
    QPushButton& botao = filho<QPushButton>(*janela, "btnAtualizaNome");
    ASSERT_TRUE(botao.isEnabled());
    botao.click();
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_EQ(filho<QLineEdit>(*janela, "edtNome").text(), " ANA DE SOUZA ");
    EXPECT_EQ(linhas("SELECT dsNome FROM CadastroPFJ WHERE cdPFJ = 10"), QStringList{"ANA DE SOUZA"});
}

// The checks of item 36 are cleared before each round, so exactly one automatic check exists. An
// equal name and a whitespace-only name must both leave the button off.
TEST_F(RecFedTest, AtualizarNomeStaysOffWhenTheNamesAgreeOrTheRegistryGaveNone) {
    for (const QString& nome : {QString("ANA SOUZA"), QString("   ")}) {
        exec("DELETE FROM HistConsultaCPFRecFed WHERE cdPesq = 36");
        consulta(1, nome);
        abre();
        EXPECT_FALSE(filho<QPushButton>(*janela, "btnAtualizaNome").isEnabled()) << nome.toStdString();
    }
}

// Concluding twice, each time with Sim to the save and a rejected conclusion dialog, must queue
// exactly one resend row. The rejected dialog keeps the window open.
TEST_F(RecFedTest, AnUnansweredCheckQueuesOneResendAfterTheConclusion) {
    consulta(6);
    abre();
    for (int classificacao : {601, 602}) {
        classifica(classificacao);
        contexto.boxes().expect(Botao::Sim);
        contexto.modal().expect("frmConcPesqNew", [](QDialog&) { return QDialog::Rejected; });
        acao("actConcluir").trigger();
    }
    EXPECT_EQ(linhas("SELECT cdSolPesq, cdOpIncl, flReenvio, stTpPesq FROM ReenvioCadastro"),
              QStringList{"3|15|0|6"});
    EXPECT_TRUE(janela->isVisible());
}

// Não to the save question stops the conclusion and writes nothing. The unsaved classification and
// memo stay, and a later save stores them.
TEST_F(RecFedTest, NoToTheSaveQuestionStopsTheConclusionAndKeepsTheChange) {
    consulta(6);
    abre();
    classifica(601);
    observa("a conferir");
    contexto.boxes().expect(Botao::Nao);
    acao("actConcluir").trigger();
    EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM ReenvioCadastro) || '/' || (SELECT COUNT(*) FROM "
                     "HistConsultaCPFRecFed)"),
              QStringList{"0/2"});
    EXPECT_EQ(filho<QComboBox>(*janela, "cmbClassificacao").currentText(), "CPF REGULAR");
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObs").toPlainText(), "a conferir");
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    EXPECT_EQ(linhas("SELECT cdTpRestr, dsObs FROM HistConsultaCPFRecFed WHERE cdOp = 15"),
              QStringList{"601|a conferir"});
}

// The history lists only classified checks of earlier items. Columns 2 and 3 show the registry
// status and the classification. The memo shows that row's observation.
TEST_F(RecFedTest, EarlierClassifiedChecksShowAsHistory) {
    consulta(1);
    abre();
    QTableView& historico = filho<QTableView>(*janela, "grdHistorico");
    ASSERT_EQ(historico.model()->rowCount(), 1);
    QStringList titulos, valores;
    for (int coluna = 0; coluna < 4; ++coluna) {
        titulos << historico.model()->headerData(coluna, Qt::Horizontal).toString();
        valores << historico.model()->index(0, coluna).data().toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Usuário", "Dt.Última Consulta", "Retorno da RF", "Ação"}));
    EXPECT_EQ(valores.mid(2), (QStringList{"REGULAR", "CPF REGULAR"}));
    EXPECT_EQ(filho<QPlainTextEdit>(*janela, "memObsHistorico").toPlainText(), "conferido em 2025");
}

// The observation holds 255 characters: a longer one is refused with a message, the rest stored.
class RecFedTextoTest : public RecFedTest, public ::testing::WithParamInterface<TextoHostil> {};

// Texts up to 255 characters, counted as QString size, are stored exactly and set the points to 6.
// Longer ones are refused with a warning, which needs the extra OK, and nothing is written.
TEST_P(RecFedTextoTest, TheObservationIsStoredExactlyOrRefusedWithAMessage) {
    const QString texto = GetParam().texto;
    consulta(1);
    abre();
    classifica(602);
    observa(texto);
    contexto.boxes().expect(Botao::Sim);
    const bool cabe = texto.size() <= 255;
    if (!cabe)
        contexto.boxes().expect();
    acao("actSalvar").trigger();
    if (cabe) {
        EXPECT_EQ(
            banco->run("SELECT dsObs FROM HistConsultaCPFRecFed WHERE cdOp = 15").value(0, 0).toString(),
            texto);
        EXPECT_EQ(pontos(), "6");
    } else {
        EXPECT_EQ(contexto.boxes().last().text, "  O campo \"Observações\" aceita no máximo 255 caracteres,  "
                                                "\r\n  corrija-o antes de salvá-lo  ");
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM HistConsultaCPFRecFed"), QStringList{"2"});
        EXPECT_EQ(pontos(), "9");
    }
    // Pesquisa must hold 3 rows whichever branch ran.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Pesquisa"), QStringList{"3"});
}

INSTANTIATE_TEST_SUITE_P(Textos, RecFedTextoTest, ::testing::ValuesIn(textosHostis()),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace quiral::test
