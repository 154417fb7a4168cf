/*
 * Runs the same behavioural checks against every item window the queue registers, with one table
 * row per kind. Each row names the window, the findings table, two seed entries and the flags that
 * switch checks on or off. ContratoTest seeds the database from the current row and registers the
 * windows with a resources copy whose cadastro callback records each macro. abre then opens the
 * item through JanelasPesquisa and runs the test's work inside the modal expectation for that
 * window. Tests read the stored observations back through observacoes and the questions through
 * contexto.boxes(), and CoberturaTest requires a row for each kind the registry can open.
 */
#include "JanelaItemFixture.h"
#include "app/RegistroJanelasItens.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace contrato {

// What every item window promises, and what tells its kind apart in those promises. A new kind
// is covered by one more row.
struct Contrato {
    // Becomes the test-name suffix through the generator in INSTANTIATE_TEST_SUITE_P, so it must
    // be a plain identifier that no other row repeats.
    const char* nome;
    // Passed to janelas.abre, and matched by CoberturaTest against each kind for which temJanela
    // is true.
    int tpPesq;
    // The item opened and the cdPesq that observacoes filters on; the rows in entradas carry the
    // same value.
    int cdPesq;
    // Object name the modal expectation waits for; both DETRAN kinds share one window name.
    const char* janela;
    // The findings table and two entries of the item in it (one check for the federal tax).
    QString tabela;
    // Run by the fixture constructor after the shared lookup rows; the observations 'um' and
    // 'dois' mark the first and second entry.
    QString entradas;
    // Object name of the QPlainTextEdit that observa writes to and the tests read back; the
    // federal tax window uses another name.
    const char* caixaObs;
    // The exact string the cadastro action must hand to executarCadastro.
    QString macro;
    // Compared with the whole button set of the save question; rows without Cancelar skip the
    // Cancel test.
    Botoes botoes;
    // False skips the move and list tests, as for the single-check window.
    bool navega;
    // Moving away from a changed entry asks at once (the DETRAN owner list only after a save).
    bool perguntaAoMover;
    // When true, Excluir must first show the OK/Cancel warning.
    bool perguntaAoExcluir;
    // After the save question the list starts again from its first entry.
    bool voltaAoPrimeiro;
    // Where typing a new entry starts.
    const char* primeiroCampo;
};

// A row's botoes must equal the offered set exactly, because the MessageBoxSpec comparison covers
// every button.
const Botoes simNaoCancelar = Botao::Sim | Botao::Nao | Botao::Cancelar;
const Botoes simNao = Botao::Sim | Botao::Nao;
// Compared character for character with the question text, accents included.
const QString pergunta = "Salvar as alterações para o registro?";
// Typed into the observation: quotes, a statement, comments and letters beyond Latin-1.
const QString hostil = "D'ÁVILA \"O MOÇO\" x'; DELETE FROM Pesquisa; -- /* */ ção€😀";

// Field order follows Contrato. For example, ReceitaFederal has navega, perguntaAoExcluir and
// primeiroCampo off, so the move, list, delete and Novo tests all skip it. Proprietario differs
// from Licenciamento only in perguntaAoMover.
const Contrato contratos[] = {
    {"ReferenciasPessoais", 0, 20, "frmCadRefPesNew", "RefPes",
     "INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef, CdPesq, dsObs, CdOp) VALUES "
     "(10, 1, 'JOAO', 0, 20, 'um', 17), (10, 2, 'PEDRO', 1, 20, 'dois', 17)",
     "memDsObs", "pf(10)", simNaoCancelar, true, true, false, false, "edtDsNome"},
    {"ReferenciasComerciais", 1, 21, "frmCadRefComNew", "HistComercial",
     "INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs, "
     "dtConsulta, CdOp) VALUES (1, 21, 10, 101, -1, 'SERASA', 'um', '2026-03-10 10:00:00', 17), "
     "(2, 21, 10, 101, -1, 'SERASA', 'dois', '2026-03-10 11:00:00', 17)",
     "memDsObs", "pf(10)", simNao, true, true, true, false, "cmbTpRestr"},
    {"Antecedentes", 2, 22, "frmCadAntCrimNew", "HistCriminal",
     "INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, dtConsulta, "
     "CdOp) "
     "VALUES (1, 22, 10, 157, 'TJ-SP', 'um', '2026-03-10 10:00:00', 17), "
     "(2, 22, 10, 157, 'TJ-SP', 'dois', '2026-03-10 11:00:00', 17)",
     "memDsObs", "pf(10)", simNaoCancelar, true, true, true, true, "cmbEnquadLegal"},
    {"Licenciamento", 3, 33, "frmCadDetranNew", "HistRestrVeic",
     "INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq, cdVeic, cdTpRestr, cdTpRestrVeic, dsObs, "
     "dtConsulta, "
     "CdOp) VALUES (1, 33, 5, 301, -1, 'um', '2026-03-10 10:00:00', 17), "
     "(2, 33, 5, 301, -1, 'dois', '2026-03-10 11:00:00', 17)",
     "memDsObs", "veic(5)", simNaoCancelar, true, true, true, true, "cmbTpRestr"},
    {"Proprietario", 4, 34, "frmCadDetranNew", "HistRestrVeicProp",
     "INSERT INTO HistRestrVeicProp (cdVeic, cdPesq, cdTpRestr, dsObs, dtConsulta, CdOp) VALUES "
     "(5, 34, 401, 'um', '2026-03-10 10:00:00', 17), (5, 34, 401, 'dois', '2026-03-10 11:00:00', 17)",
     "memDsObs", "veic(5)", simNaoCancelar, true, false, true, true, "cmbTpRestr"},
    {"Cnh", 5, 25, "frmCadCNHNew", "HistRestrCNH",
     "INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dsObs, dtConsulta, CdOp) VALUES "
     "(25, 10, 502, 'DETRAN', 'um', '2026-03-10 10:00:00', 17), "
     "(25, 10, 502, 'DETRAN', 'dois', '2026-03-10 11:00:00', 17)",
     "memDsObs", "pf(10)", simNaoCancelar, true, true, true, true, "cmbTpRestr"},
    {"ReceitaFederal", 6, 26, "frmCadRecFedNew", "HistConsultaCPFRecFed",
     "INSERT INTO HistConsultaCPFRecFed (cdPesq, cdOp, dtConsulta, cdPFJ, cdTpRestr, dsNome, dsNomeRF, "
     "flSitRF, "
     "vlQtdeTentativa, dsObs) VALUES (26, 0, '2026-03-10 14:26:00', 10, 601, 'ANA SOUZA', 'ANA SOUZA', 1, 1, "
     "'um')",
     "memObs", "pf(10)", simNao, false, false, false, false, nullptr},
};

// ANA SOUZA's request 2 with an item of every person kind and CARLOS's vehicle ABC1234 with its
// two DETRAN items, each item with the entries of its row, opened through the windows registered
// for the queue.
// The line edit and the drop-down grid that belong to a combo box.
bool dentroDeLista(const QWidget* controle) {
    // Walks up through every ancestor, so an editor nested several levels inside a combo or date
    // box still counts; the date box is matched by its class name string.
    for (const QWidget* pai = controle->parentWidget(); pai; pai = pai->parentWidget())
        if (qobject_cast<const QComboBox*>(pai) || pai->inherits("quiral::CaixaData"))
            return true;
    // Reached for a top-level widget, or when no ancestor is a combo or date box.
    return false;
}

class ContratoTest : public JanelaItemFixture, public ::testing::WithParamInterface<Contrato> {
protected:
    // The first number of each item tuple equals a row's tpPesq: 0, 1, 2, 5 and 6 on the person's
    // request, and 3 and 4 on the vehicle's request.
    ContratoTest() {
        solicitacao(2, ana, 30, {{0, 1, 15}, {1, 1, 15}, {2, 1, 15}, {5, 1, 15}, {6, 1, 15}});
        solicitacao(3, abc1234, 30, {{3, 1, 15}, {4, 1, 15}});
        // Lookup rows that the seeded entries reference; restriction kind 502 comes from
        // JanelaItemFixture.
        exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (101, 'NADA CONSTA', 0, 'SERASA', 1, 1)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (157, '171', 'ESTELIONATO', 'CP', 'TJ-SP', 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (301, 'LICENCIAMENTO EM DIA', 0, 3, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (401, 'PROPRIETARIO CONFERE', 0, 4, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (601, 'CPF REGULAR', 0, 6, 1)
)");
        // Only the current row's entries are inserted, so every other findings table starts empty.
        exec(GetParam().entradas);
        // Set before r reaches registraJanelasItens, so the windows opened through the registry
        // report to macros.
        r.executarCadastro = [this](const QString& macro) { macros << macro; };
        registraJanelasItens(janelas, r);
    }

    // Opens the row's item as the queue does and works in its window.
    void abre(const std::function<void(QDialog&)>& trabalho) {
        // Armed before janelas.abre, so the window is caught when it shows. trabalho is captured
        // by reference, so the expectation has to be consumed within this call. The dialog's
        // result becomes the modal outcome.
        contexto.modal().expect(GetParam().janela, [&trabalho](QDialog& janela) {
            trabalho(janela);
            return janela.result();
        });
        janelas.abre(GetParam().cdPesq, GetParam().tpPesq);
    }
    static QAction& acao(QDialog& janela, const char* nome) { return filho<QAction>(janela, nome); }
    void observa(QDialog& janela, const QString& texto) {
        // The tests rely on setPlainText alone marking the entry as changed and enabling Salvar.
        filho<QPlainTextEdit>(janela, GetParam().caixaObs).setPlainText(texto);
    }
    // Sorted by dsObs, so before/after comparisons do not depend on insertion order; :p is bound
    // to the row's cdPesq.
    QStringList observacoes() {
        return rowTexts(
            banco->run("SELECT dsObs FROM " + GetParam().tabela + " WHERE cdPesq = :p ORDER BY dsObs",
                       {{"p", GetParam().cdPesq}}));
    }
    // Only meaningful after an action that should have asked; it reads the latest recorded box.
    QString perguntaFeita() { return contexto.boxes().last().text; }

    RecursosJanelaItem r = recursos();
    // Opens windows through the fixture's modal context, which is where abre's expectations
    // intercept them.
    JanelasPesquisa janelas{contexto.modal()};
    // Every macro passed to executarCadastro, in call order.
    QStringList macros;
};

TEST_P(ContratoTest, CadastroOpensTheSubjectsRecord) {
    abre([](QDialog& janela) { acao(janela, "actAbrirCad").trigger(); });
    // Exactly one request, for the row's own subject.
    EXPECT_EQ(macros, QStringList{GetParam().macro});
}

TEST_P(ContratoTest, ClosingWithAChangeAsksAndSimStoresTheObservationExactly) {
    abre([this](QDialog& janela) {
        observa(janela, hostil);
        EXPECT_TRUE(acao(janela, "actSalvar").isEnabled());
        // The answer is queued before reject because the question is asked inside reject itself.
        contexto.boxes().expect(Botao::Sim);
        janela.reject();
        // The whole spec is compared: title, text, question icon, the row's buttons, and Sim as
        // the default.
        EXPECT_EQ(contexto.boxes().last(),
                  (MessageBoxSpec{"Confirmação", pergunta, Icone::Pergunta, GetParam().botoes, Botao::Sim}));
        EXPECT_FALSE(janela.isVisible());
    });
    // The text is found verbatim, quotes and characters outside Latin-1 included; the join shows
    // what was stored if it is not.
    EXPECT_TRUE(observacoes().contains(hostil)) << observacoes().join(" | ").toStdString();
}

TEST_P(ContratoTest, ConcludingWithAChangeAsksFirstAndACancelledConclusionKeepsTheWindow) {
    // Armed directly because the same callback must also arm the conclusion dialog's expectation
    // before Concluir fires.
    contexto.modal().expect(GetParam().janela, [this](QDialog& janela) {
        observa(janela, "conferido");
        contexto.boxes().expect(Botao::Sim);
        // Answering Rejected stands for an operator who cancels the conclusion.
        contexto.modal().expect("frmConcPesqNew", [](QDialog&) { return QDialog::Rejected; });
        acao(janela, "actConcluir").trigger();
        EXPECT_EQ(perguntaFeita(), pergunta);
        EXPECT_TRUE(janela.isVisible());
        // Salvar is already off, which shows the Sim answer saved the change before the conclusion
        // dialog opened.
        EXPECT_FALSE(acao(janela, "actSalvar").isEnabled());
        return janela.result();
    });
    // The window is still open when the callback returns, and abre must report false, while the
    // observation stays saved.
    EXPECT_FALSE(janelas.abre(GetParam().cdPesq, GetParam().tpPesq));
    EXPECT_TRUE(observacoes().contains("conferido"));
}

// Cancel (where the question offers it) goes back to the entry as the operator left it.
TEST_P(ContratoTest, CancelAtTheSaveQuestionKeepsWhatWasTyped) {
    // simNao rows have no Cancel to test.
    if (!(GetParam().botoes & Botao::Cancelar))
        GTEST_SKIP() << "the question has no Cancel";
    // Snapshot taken before opening, so the final comparison proves that neither Cancel nor Não
    // wrote anything.
    const QStringList antes = observacoes();
    abre([this](QDialog& janela) {
        observa(janela, "digitado");
        // Cancel at the question raised by Salvar must leave both the typed text and Salvar as
        // they were.
        contexto.boxes().expect(Botao::Cancelar);
        acao(janela, "actSalvar").trigger();
        EXPECT_EQ(filho<QPlainTextEdit>(janela, GetParam().caixaObs).toPlainText(), "digitado");
        EXPECT_TRUE(acao(janela, "actSalvar").isEnabled());
        // Cancel at the question on closing keeps the window open.
        contexto.boxes().expect(Botao::Cancelar);
        janela.reject();
        EXPECT_TRUE(janela.isVisible());
        // Não then closes the window without saving.
        contexto.boxes().expect(Botao::Nao);
        janela.reject();
    });
    EXPECT_EQ(observacoes(), antes);
}

TEST_P(ContratoTest, MovingAwayFromAChangedEntryAsks) {
    if (!GetParam().navega)
        GTEST_SKIP() << "one check, no moves";
    abre([this](QDialog& janela) {
        EXPECT_FALSE(acao(janela, "actPrimeiro").isEnabled()) << "already on the first entry";
        EXPECT_TRUE(acao(janela, "actProximo").isEnabled());
        observa(janela, "mudou");
        // Rows that do not ask on a move must still store the change, as the final check requires.
        if (GetParam().perguntaAoMover)
            contexto.boxes().expect(Botao::Sim);
        acao(janela, "actProximo").trigger();
        if (GetParam().perguntaAoMover)
            EXPECT_EQ(perguntaFeita(), pergunta);
    });
    EXPECT_TRUE(observacoes().contains("mudou"));
}

TEST_P(ContratoTest, AfterTheSaveQuestionTheListStartsFromItsFirstEntryWhereTheKindSaysSo) {
    if (!GetParam().navega)
        GTEST_SKIP() << "one check, no list";
    abre([this](QDialog& janela) {
        // Moves to the second entry first, so the post-save position reveals whether the list
        // restarted.
        acao(janela, "actUltimo").trigger();
        EXPECT_FALSE(acao(janela, "actUltimo").isEnabled()) << "already on the last entry";
        observa(janela, "segunda");
        contexto.boxes().expect(Botao::Sim);
        acao(janela, "actSalvar").trigger();
        const QString mostrada = filho<QPlainTextEdit>(janela, GetParam().caixaObs).toPlainText();
        // Antecedentes (voltaAoPrimeiro true) shows the first entry's seeded "um" after saving,
        // while ReferenciasPessoais keeps showing "segunda".
        EXPECT_EQ(mostrada, GetParam().voltaAoPrimeiro ? "um" : "segunda");
    });
}

TEST_P(ContratoTest, DeletingAsksWhereTheKindAsks) {
    if (!GetParam().perguntaAoExcluir)
        GTEST_SKIP() << "deletes without a question, or has nothing to delete";
    const QStringList antes = observacoes();
    abre([this](QDialog& janela) {
        // Cancelar at the warning must leave the rows untouched; the expected spec's default
        // button is Ok.
        contexto.boxes().expect(Botao::Cancelar);
        acao(janela, "actExcluir").trigger();
        EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{"Aviso", "Excluir o registro atual?", Icone::Aviso,
                                                           Botao::Ok | Botao::Cancelar, Botao::Ok}));
    });
    EXPECT_EQ(observacoes(), antes);
}

TEST_P(ContratoTest, NovoPutsTheFocusOnTheFirstFieldOfTheNewEntry) {
    if (!GetParam().primeiroCampo)
        GTEST_SKIP() << "no new entries";
    abre([](QDialog& janela) {
        EXPECT_EQ(acao(janela, "actNovo").toolTip(), "Novo");
        acao(janela, "actNovo").trigger();
        // ASSERT ends the lambda when nothing has focus, so the next line never dereferences null.
        ASSERT_NE(janela.focusWidget(), nullptr);
        EXPECT_EQ(janela.focusWidget()->objectName(), GetParam().primeiroCampo);
        // The new entry is the last: nothing lies beyond it.
        EXPECT_FALSE(acao(janela, "actProximo").isEnabled());
        EXPECT_FALSE(acao(janela, "actUltimo").isEnabled());
    });
}

// The grid of entries is one stop of the Tab chain, not a trap.
TEST_P(ContratoTest, TabLeavesTheGridOfEntries) {
    abre([](QDialog& janela) {
        // The grid is searched for inside tsInformacoes; a window that does not show it ends the
        // check with no expectation.
        QWidget& grade = *filho<QWidget>(janela, "tsInformacoes").findChild<QTableView*>();
        if (!grade.isVisible())
            return;
        // Keyboard focus only moves within an active window, so the test waits for activation
        // before pressing Tab.
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        grade.setFocus();
        QTest::keyClick(&grade, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &grade);
    });
}

// What a screen reader says of each box is the label beside it, never the value it holds.
TEST_P(ContratoTest, EveryInputIsNamedAfterItsOwnLabel) {
    abre([](QDialog& janela) {
        QStringList nomes;
        for (QWidget* controle : janela.findChildren<QWidget*>()) {
            // Only these four input types are checked; hidden ones and editors inside combo or
            // date boxes are skipped.
            const bool entrada = qobject_cast<QLineEdit*>(controle) || qobject_cast<QComboBox*>(controle) ||
                                 qobject_cast<QPlainTextEdit*>(controle) ||
                                 qobject_cast<QTableView*>(controle);
            if (!entrada || controle->isHidden() || dentroDeLista(controle))
                continue;
            EXPECT_FALSE(controle->accessibleName().isEmpty()) << controle->objectName().toStdString();
            // Only a combo with a selection has current text to compare; an index of -1 skips the
            // check.
            if (auto* lista = qobject_cast<QComboBox*>(controle); lista && lista->currentIndex() >= 0)
                EXPECT_NE(controle->accessibleName(), lista->currentText());
            // Grids need a name but may share one, so they stay out of the uniqueness list.
            if (!qobject_cast<QTableView*>(controle))
                nomes << controle->accessibleName() + " (" + controle->objectName() + ")";
        }
        nomes.sort();
        // After sorting, equal names sit next to each other, so comparing neighbours finds every
        // duplicate: "A (x)" and "A (y)" both reduce to "A" and fail.
        for (qsizetype i = 1; i < nomes.size(); ++i)
            EXPECT_NE(nomes[i].section(" (", 0, 0), nomes[i - 1].section(" (", 0, 0))
                << nomes[i - 1].toStdString() << " / " << nomes[i].toStdString();
    });
}

// Tests are named after each row, for example
// Tipos/ContratoTest.CadastroOpensTheSubjectsRecord/Cnh.
INSTANTIATE_TEST_SUITE_P(Tipos, ContratoTest, ::testing::ValuesIn(contratos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

using CoberturaTest = JanelaItemFixture;

// Every kind the queue can open has a row above.
TEST_F(CoberturaTest, EveryRegisteredKindHasARow) {
    // Builds its own registry from fresh resources; only kinds -1 through 100 are probed.
    JanelasPesquisa janelas(contexto.modal());
    registraJanelasItens(janelas, recursos());
    for (int tpPesq = -1; tpPesq <= 100; ++tpPesq)
        if (janelas.temJanela(tpPesq))
            EXPECT_TRUE(std::any_of(std::begin(contratos), std::end(contratos), [tpPesq](const Contrato& c) {
                return c.tpPesq == tpPesq;
            })) << tpPesq;
}

} // namespace contrato
} // namespace quiral::test
