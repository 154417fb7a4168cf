/*
 * Drives the request-conclusion dialog through the BancoDialogos fixture. Each test loads one
 * operator's rights into a DireitosOperador and builds the dialog with those rights, the fixture's
 * message-box recorder and a function that asks for the server's time. It then works the dialog by
 * keyboard and mouse and reads the result back through its accessors. Whether the provisional
 * expiry date is offered depends only on the loaded rights. Whether a typed date survives depends
 * on the server's today, checked when focus leaves the box, while the refused items, the approval
 * state and the height are set directly by the caller-side methods.
 */
#include "dialogs/TfrmConcSolic.h"

#include "BancoDialogos.h"
#include "data/AmbienteSql.h"
#include "data/LeitoresValor.h"
#include "session/DireitosOperador.h"
#include "widgets/CaixaData.h"
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using quiral::Botao;
using quiral::CaixaData;
using quiral::Icone;
using quiral::TfrmConcSolic;

namespace {

class ConclusaoSolicitacao : public BancoDialogos {
protected:
    // The values are the cdOp rows inserted below; the only difference between their groups is
    // application 500001009, which group 2 has and group 3 lacks.
    enum Operador { comDireito = 7, semDireito = 8 };

    // Operator 7's group may set the provisional expiry date, operator 8's may only conclude. The
    // workstation's clock runs days ahead of the server's, which alone decides.
    ConclusaoSolicitacao() {
        banco->run(R"(
INSERT INTO Op (cdOp, cdGrupo, dsNomeAcesso) VALUES (7, 2, 'MARIA')
INSERT INTO Op (cdOp, cdGrupo, dsNomeAcesso) VALUES (8, 3, 'JOAO')
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, '500001009')
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, '500002001')
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (3, '500002001')
)");
        // The local clock is set to 20/03/2026 while the tests expect the server's today to be
        // 10/03/2026, so 11/03/2026, accepted in the second test, would be refused if the local
        // date were used.
        contexto.clock().set(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    }

    // Fails the test if CarregaDireitos does not load the rights for "50". It waits until the
    // dialog is the active window so that the key clicks that follow reach it. The lambda is
    // called whenever the dialog needs the time and reads the server's now through the fixture's
    // queue.
    std::unique_ptr<TfrmConcSolic> janela(Operador operador) {
        quiral::DireitosOperador direitos;
        EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *fila, operador, "50"));
        auto dialogo = std::make_unique<TfrmConcSolic>(
            direitos, caixas, [this] { return quiral::ServerNow(*fila, contexto.clock()); });
        dialogo->show();
        dialogo->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
        return dialogo;
    }
    static CaixaData& data(const TfrmConcSolic& dialogo) {
        return filho<CaixaData>(dialogo, "dtExpProvisoria");
    }
    // Types the date's digits into the box and moves on with Tab.
    static void digitaData(const TfrmConcSolic& dialogo, const QString& digitos) {
        quiral::MaskEdit& editor = data(dialogo).editor();
        editor.setFocus();
        // Home puts the cursor at the mask's first position so the digits fill it from the start;
        // the Tab that follows takes focus away, and the tests expect any date check and message
        // to have happened by then.
        QTest::keyClick(&editor, Qt::Key_Home);
        QTest::keyClicks(&editor, digitos);
        QTest::keyClick(&editor, Qt::Key_Tab);
    }

    // Environment used for loading rights, built from the fixture's message boxes, location, clock
    // and clipboard.
    quiral::AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(),
                                 contexto.clipboard()};
};

// An operator without the right sees neither the date nor its label nor Panel2 and starts on
// approved; OK then returns approval, the typed remark and no date.
TEST_F(ConclusaoSolicitacao, WithoutTheRightNoDateIsOfferedNorReturned) {
    const auto dialogo = janela(semDireito);
    EXPECT_EQ("Concluir Solicitação", dialogo->windowTitle());
    EXPECT_FALSE(data(*dialogo).isVisible());
    EXPECT_FALSE(filho<QLabel>(*dialogo, "lblExpProvisoria").isVisible());
    EXPECT_FALSE(filho<QWidget>(*dialogo, "Panel2").isVisible());
    EXPECT_TRUE(filho<QRadioButton>(*dialogo, "rbAprovada").isChecked());

    QTest::keyClicks(&filho<QPlainTextEdit>(*dialogo, "memObs"), "Cliente avisado.");
    QTest::mouseClick(&filho<QPushButton>(*dialogo, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, dialogo->result());
    EXPECT_TRUE(dialogo->aprovada());
    EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());
    EXPECT_EQ("Cliente avisado.", dialogo->observacao());
}

// The date counts from midnight, so the server's today is already past at 14:30.
TEST_F(ConclusaoSolicitacao, ADateBeforeTheServersNowBecomesToday) {
    // Traced with today as 10/03/2026: 09/03 is earlier, and 10/03 is only the midnight of a day
    // already begun, so both show the message and become 10/03; 11/03 shows nothing and is kept.
    const struct {
        const char* digitos;
        bool mensagem;
        QDate resultado;
    } casos[] = {
        {"09032026", true, QDate(2026, 3, 10)},
        {"10032026", true, QDate(2026, 3, 10)},
        {"11032026", false, QDate(2026, 3, 11)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitos);
        const auto dialogo = janela(comDireito);
        EXPECT_TRUE(data(*dialogo).isVisible());
        EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());
        // Counting the boxes shown before typing lets each case check only the message its own
        // entry caused; expect() registers that box before it appears.
        const size_t antes = caixas.shown().size();
        if (caso.mensagem)
            caixas.expect();
        digitaData(*dialogo, caso.digitos);
        // ASSERT stops the case if the count is wrong, so last() below is never read from some
        // other box.
        ASSERT_EQ(antes + (caso.mensagem ? 1 : 0), caixas.shown().size());
        if (caso.mensagem) {
            EXPECT_EQ("A data selecionada não pode ser menor que a data de hoje (10/03/2026)",
                      caixas.last().text);
            EXPECT_EQ(QApplication::applicationDisplayName(), caixas.last().caption);
            EXPECT_EQ(Icone::Nenhum, caixas.last().icon);
            EXPECT_EQ(quiral::Botoes(Botao::Ok), caixas.last().buttons);
        }
        EXPECT_EQ(caso.resultado, dialogo->dataExpiracaoProvisoria());
        // The box itself then shows the corrected date, not the digits typed.
        EXPECT_EQ(caso.resultado.toString("dd/MM/yyyy"), data(*dialogo).editor().text());
    }
}

// Choosing not recommended disables and empties the date. Going back to approved enables it again
// but leaves it empty, and defineAprovada(false) does from code what the click did.
TEST_F(ConclusaoSolicitacao, NotRecommendedEmptiesAndDisablesTheDate) {
    const auto dialogo = janela(comDireito);
    digitaData(*dialogo, "15042026");
    ASSERT_EQ(QDate(2026, 4, 15), dialogo->dataExpiracaoProvisoria());

    QTest::mouseClick(&filho<QRadioButton>(*dialogo, "rbNegativada"), Qt::LeftButton);
    EXPECT_FALSE(dialogo->aprovada());
    EXPECT_FALSE(data(*dialogo).isEnabled());
    EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());
    EXPECT_EQ("", data(*dialogo).editor().value());

    QTest::mouseClick(&filho<QRadioButton>(*dialogo, "rbAprovada"), Qt::LeftButton);
    EXPECT_TRUE(data(*dialogo).isEnabled());
    EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());

    dialogo->defineAprovada(false);
    EXPECT_TRUE(filho<QRadioButton>(*dialogo, "rbNegativada").isChecked());
    EXPECT_FALSE(data(*dialogo).isEnabled());
}

TEST_F(ConclusaoSolicitacao, TheOperatorClearsTheDateByKeyboardAndHalfADateIsUndone) {
    const auto dialogo = janela(comDireito);
    digitaData(*dialogo, "15042026");
    quiral::MaskEdit& editor = data(*dialogo).editor();
    editor.setFocus();
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());

    // Four of the eight digits is half a date: leaving the box empties it without any message,
    // unlike a whole date before today.
    digitaData(*dialogo, "2005");
    EXPECT_FALSE(dialogo->dataExpiracaoProvisoria().has_value());
    EXPECT_EQ("", editor.value());
    EXPECT_TRUE(caixas.shown().empty());
}

TEST_F(ConclusaoSolicitacao, TheCallerListsTheRefusedItems) {
    const auto dialogo = janela(semDireito);
    dialogo->defineObservacao("Cliente pede retorno.");
    // The items end up one per line, joined with a newline, in the read-only Memo1 inside the now
    // visible Panel2.
    dialogo->mostraItensNegativados({"CNH\t\t - Solicitação em: 01/03/2026 08:00:00",
                                     "Antecedentes\t - Solicitação em: 01/03/2026 08:00:00"});
    EXPECT_TRUE(filho<QWidget>(*dialogo, "Panel2").isVisible());
    EXPECT_EQ(QString("ESTA SOLICITAÇÃO POSSUI ÍTENS NEGATIVADOS:"),
              filho<QLabel>(*dialogo, "lblNegativada").text());
    const auto& itens = filho<QPlainTextEdit>(*dialogo, "Memo1");
    EXPECT_TRUE(itens.isReadOnly());
    EXPECT_EQ(
        "CNH\t\t - Solicitação em: 01/03/2026 08:00:00\nAntecedentes\t - Solicitação em: 01/03/2026 08:00:00",
        itens.toPlainText());
    EXPECT_EQ("Cliente pede retorno.", dialogo->observacao());
    dialogo->ocultaItensNegativados();
    EXPECT_FALSE(filho<QWidget>(*dialogo, "Panel2").isVisible());

    // Escape rejects the dialog.
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    EXPECT_EQ(QDialog::Rejected, dialogo->result());
}

// The caller's height goes to the remark; a height below the contents' is not taken.
TEST_F(ConclusaoSolicitacao, TheRemarkTakesTheHeightTheCallerGives) {
    const auto dialogo = janela(comDireito);
    const auto& memo = filho<QPlainTextEdit>(*dialogo, "memObs");
    // Between these two calls the dialog grows by 385 - 295 = 90 pixels, and the remark must take
    // all 90.
    dialogo->defineAltura(295);
    // processEvents lets the layout apply the new height before it is measured.
    QApplication::processEvents();
    const int baixo = memo.height();
    dialogo->defineAltura(385);
    QApplication::processEvents();
    EXPECT_EQ(385, dialogo->height());
    EXPECT_EQ(baixo + 90, memo.height());
    // 50 is below the contents, so the dialog stays at least as tall as minimumSizeHint.
    dialogo->defineAltura(50);
    QApplication::processEvents();
    EXPECT_GE(dialogo->height(), dialogo->minimumSizeHint().height());
}

} // namespace
