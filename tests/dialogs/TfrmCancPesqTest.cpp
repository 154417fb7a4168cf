/*
 * Checks the cancel dialog's two endings: OK accepts and returns the remark typed into memObs,
 * while Cancel rejects and leaves the remark empty.
 */
#include "dialogs/TfrmCancPesq.h"

#include "support/Filhos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using quiral::TfrmCancPesq;
using quiral::test::filho;

namespace {

TEST(TfrmCancPesq, OkGivesTheRemarkAndCancelGivesUp) {
    TfrmCancPesq janela;
    janela.show();
    EXPECT_EQ("Cancelar Pesquisa", janela.windowTitle());
    EXPECT_EQ("A pesquisa será cancelada e estará disponível para outros usuários. Você pode inserir uma "
              "justificativa abaixo:",
              filho<QLabel>(janela, "lblTexto").text());
    QTest::keyClicks(&filho<QPlainTextEdit>(janela, "memObs"), "Cliente desistiu.");
    QTest::mouseClick(&filho<QPushButton>(janela, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, janela.result());
    EXPECT_EQ("Cliente desistiu.", janela.observacao());

    // A fresh dialog, so nothing typed into the first one carries over.
    TfrmCancPesq desistencia;
    desistencia.show();
    QTest::mouseClick(&filho<QPushButton>(desistencia, "btnCancelar"), Qt::LeftButton);
    EXPECT_EQ(QDialog::Rejected, desistencia.result());
    EXPECT_EQ("", desistencia.observacao());
}

} // namespace
