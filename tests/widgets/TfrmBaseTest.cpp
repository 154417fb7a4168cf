/*
 * Derives a form that places an OK button in conteudo(), and drives its message boxes through
 * ScriptedMessageBoxes. The tests check that the status bar "sbar" has seven fixed panels. They
 * check that defineHint splits "short|long", with the short part as the tooltip and the long part
 * in the hint panel on Enter, cleared on Leave, while a hint without '|' shows whole. They also
 * check that MensagemAviso is a warning with Ok, and that PerguntaSimNao asks Yes/No with No as
 * the default when its flag is 1 and Yes when it is 0.
 */
#include "widgets/TfrmBase.h"

#include "support/ScriptedMessageBoxes.h"
#include "widgets/Hint.h"
#include "widgets/PanelStatusBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

class Descendant : public TfrmBase {
public:
    explicit Descendant(MessageBoxes& boxes) : TfrmBase(boxes), button(new QPushButton("OK", &conteudo())) {
        // The layout is set on conteudo() after the button exists, and the button is then added to
        // it.
        new QVBoxLayout(&conteudo());
        conteudo().layout()->addWidget(button);
    }
    QPushButton* button;
};

class BaseForm : public testing::Test {
protected:
    void hover(QWidget& widget) {
        // An Enter event is delivered straight to the widget, as when the pointer enters it,
        // without moving the cursor.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&widget, &enter);
    }
    test::ScriptedMessageBoxes boxes;
    Descendant form{boxes};
};

TEST_F(BaseForm, StatusBarHasItsSevenPanels) {
    const PanelStatusBar& bar = form.sbar();
    EXPECT_EQ("sbar", bar.objectName());
    // The text panels interleave with the value panels; index 1 is the hint panel's place in this
    // list.
    const QStringList expected{"Msg:", "", "Operador:", "strOp", "Versão:", "strVersao", ""};
    ASSERT_EQ(7, bar.panelCount());
    for (int i = 0; i < bar.panelCount(); ++i)
        EXPECT_EQ(expected[i], bar.panelText(i)) << i;
}

TEST_F(BaseForm, HintPanelShowsTheLongPartOfTheHint) {
    form.show();
    defineHint(*form.button, "Retornar|Retorna para a tela anterior");
    hover(*form.button);
    EXPECT_EQ("Retorna para a tela anterior", form.sbar().panelText(TfrmBase::painelHint));
    EXPECT_EQ("Retornar", form.button->toolTip());

    defineHint(*form.button, "Fecha esta janela");
    hover(*form.button);
    EXPECT_EQ("Fecha esta janela", form.sbar().panelText(TfrmBase::painelHint));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form.button, &leave);
    EXPECT_EQ("", form.sbar().panelText(TfrmBase::painelHint));
}

TEST_F(BaseForm, MensagemAvisoIsAWarningWithOk) {
    boxes.expect();
    form.MensagemAviso("Texto", "Aviso");
    EXPECT_EQ("Aviso", boxes.last().caption);
    EXPECT_EQ("Texto", boxes.last().text);
    EXPECT_EQ(Icone::Aviso, boxes.last().icon);
    EXPECT_EQ(Botoes(Botao::Ok), boxes.last().buttons);
}

TEST_F(BaseForm, PerguntaSimNaoDefaultsToNoWhenAsked) {
    for (const auto& [flag, defaultButton] :
         std::vector<std::pair<int, Botao>>{{1, Botao::Nao}, {0, Botao::Sim}}) {
        // The scripted box answers Sim, and the call must return that answer.
        boxes.expect(Botao::Sim);
        EXPECT_EQ(Botao::Sim, form.PerguntaSimNao("Continua?", "Confirmação", flag));
        EXPECT_EQ(Icone::Pergunta, boxes.last().icon);
        EXPECT_EQ(Botao::Sim | Botao::Nao, boxes.last().buttons);
        EXPECT_EQ(defaultButton, boxes.last().defaultButton);
    }
}

} // namespace
