/*
 * Checks the reopen-request dialog on its own. It starts with every kind box disabled and
 * unticked, the federal one hidden, and OK disabled. ofereceTipo enables a kind before show,
 * tipoMarcado reports the ticks after the dialog closes, and OK follows the ticks in between.
 */
#include "dialogs/TfrmReabSolic.h"

#include "support/Filhos.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using quiral::TfrmReabSolic;
using quiral::test::filho;

namespace {

// The seven kind boxes. Index 5 is cbCNH, the box that ofereceTipo(5) enables, and tipoMarcado is
// read for types 0 to 6.
const char* const caixasReabertura[] = {"cbRefPes",       "cbRefCom", "cbAntCrim",   "cbDetran",
                                        "cbProprietario", "cbCNH",    "cbRecFederal"};

TEST(TfrmReabSolic, StartsWithNothingToReopen) {
    TfrmReabSolic janela;
    janela.show();
    EXPECT_EQ("Reabrir Solicitação", janela.windowTitle());
    // The title bar is customised and has no close button.
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::CustomizeWindowHint));
    for (const char* nome : caixasReabertura) {
        const auto& caixa = filho<QCheckBox>(janela, nome);
        EXPECT_FALSE(caixa.isEnabled()) << nome;
        EXPECT_FALSE(caixa.isChecked()) << nome;
    }
    EXPECT_FALSE(filho<QCheckBox>(janela, "cbRecFederal").isVisible());
    const auto& ok = filho<QPushButton>(janela, "btnOK");
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_TRUE(ok.isDefault());
}

TEST(TfrmReabSolic, OkFollowsTheTickOfTheOnlyKindOffered) {
    TfrmReabSolic janela;
    // With a single kind offered, that kind comes ticked, so OK is enabled from the start.
    janela.ofereceTipo(5);
    janela.show();
    auto& cnh = filho<QCheckBox>(janela, "cbCNH");
    auto& ok = filho<QPushButton>(janela, "btnOK");
    EXPECT_TRUE(cnh.isEnabled());
    EXPECT_TRUE(cnh.isChecked());
    EXPECT_FALSE(filho<QCheckBox>(janela, "cbRefPes").isEnabled());
    EXPECT_TRUE(ok.isEnabled());

    // A point 8 pixels in at mid-height lands on the check indicator at the box's left, so each
    // click toggles the tick.
    const QPoint marca(8, cnh.height() / 2);
    QTest::mouseClick(&cnh, Qt::LeftButton, {}, marca);
    EXPECT_FALSE(ok.isEnabled());
    QTest::mouseClick(&cnh, Qt::LeftButton, {}, marca);
    EXPECT_TRUE(ok.isEnabled());

    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, janela.result());
    // After accepting, only type 5 is reported as marked.
    for (int tipo = 0; tipo <= 6; ++tipo)
        EXPECT_EQ(tipo == 5, janela.tipoMarcado(tipo)) << tipo;
}

TEST(TfrmReabSolic, CancelAndEscapeEndWithTheCancelResult) {
    // Both Cancel and Escape must hide the dialog with the Rejected result.
    for (const bool escape : {false, true}) {
        TfrmReabSolic janela;
        janela.ofereceTipo(0);
        janela.ofereceTipo(1);
        janela.show();
        if (escape)
            QTest::keyClick(&janela, Qt::Key_Escape);
        else
            QTest::mouseClick(&filho<QPushButton>(janela, "btnCancelar"), Qt::LeftButton);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(QDialog::Rejected, janela.result());
    }
}

} // namespace
