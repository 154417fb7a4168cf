/*
 * Opens a data set on the queue's connection over a history query and builds the status dialog
 * over it. The tests then check which columns the grid shows, the header text, and the read-only
 * box holding the current row's observation. The fixture inserts two history rows of the same
 * person, so the descending order puts the later change first.
 */
#include "dialogs/TfrmAlteraStatus.h"

#include "BancoDialogos.h"
#include "db/DataSet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using quiral::TfrmAlteraStatus;

namespace {

// Written in the server's dialect with NOLOCK hints and dbo functions. Its first column, DSOBS, is
// the observation the dialog takes out of the grid, which leaves five visible titles for six
// selected columns.
const QString historicoPessoa =
    "SELECT HS.DSOBS, HS.DTALT, OP.DSNOMEOP, DBO.F_SITUACAOCADASTRAL(HS.FLSIT) AS SITATUAL, "
    "DBO.F_SITUACAOCADASTRAL(HS.FLSITANT) AS SITANT, PFJ.DSNOME FROM HISTALTSTATUS HS (NOLOCK) LEFT JOIN OP "
    "(NOLOCK) ON OP.CDOP = HS.CDOP LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON PFJ.CDPFJ = HS.CDCLI WHERE HS.CDPFJ "
    "= 10 "
    "ORDER BY HS.DTALT DESC";

// Two status changes of ANA SOUZA, the latest one first in the history.
class HistoricoStatus : public BancoDialogos {
protected:
    HistoricoStatus() {
        banco->run(R"(
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso) VALUES (7, 'Maria', 'MARIA')
INSERT INTO HistAltStatus (CdPFJ, CdCli, dsObs, dtAlt, flSit, flSitAnt, CdOp)
  VALUES (10, 50, 'Processo criminal encontrado.', '2026-03-01 10:00:00', 3, 2, 7)
INSERT INTO HistAltStatus (CdPFJ, CdCli, dsObs, dtAlt, flSit, flSitAnt, CdOp)
  VALUES (10, 50, 'Processo arquivado, conforme certidão.', '2026-03-08 16:20:00', 2, 3, 7)
)");
    }

    // The data set is given its text and opened before the dialog is built over it, and the dialog
    // is shown so clicks reach its grid.
    std::unique_ptr<TfrmAlteraStatus> janela(const QString& sql) {
        historico.setText(sql);
        historico.open();
        auto dialogo = std::make_unique<TfrmAlteraStatus>(historico);
        dialogo->defineCabecalho("    Nome: ANA SOUZA");
        dialogo->show();
        return dialogo;
    }
    // Collects the headers of the visible columns only, in model order.
    static QStringList titulos(const QTableView& grade) {
        QStringList lista;
        for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna)
            if (!grade.isColumnHidden(coluna))
                lista << grade.model()->headerData(coluna, Qt::Horizontal).toString();
        return lista;
    }

    // fila belongs to the base class and is initialized before this member, so the connection
    // exists when the data set binds to it.
    quiral::db::DataSet historico{*fila};
};

TEST_F(HistoricoStatus, TheObservationLeavesTheGridForTheBoxThatFollowsTheCurrentRow) {
    const auto dialogo = janela(historicoPessoa);
    EXPECT_EQ(QString("HISTÓRICO DE ALTERAÇÃO DE STATUS DE CADASTRO"), dialogo->windowTitle());
    EXPECT_EQ("    Nome: ANA SOUZA", filho<QLabel>(*dialogo, "pnlMotVeic").text());
    auto& grade = filho<QTableView>(*dialogo, "wwdbHistAltStatus");
    EXPECT_EQ(titulos(grade),
              (QStringList{"Data Alteração", "Operador", "Alterado para", "Situação Anterior", "Cliente"}));
    EXPECT_EQ(2, grade.model()->rowCount());
    EXPECT_EQ("Indicado", grade.model()->index(0, 2).data().toString());
    EXPECT_EQ(QAbstractItemView::SelectRows, grade.selectionBehavior());
    EXPECT_TRUE(grade.wordWrap());

    const auto& observacao = filho<QPlainTextEdit>(*dialogo, "dbmObs");
    EXPECT_TRUE(observacao.isReadOnly());
    EXPECT_EQ("Processo arquivado, conforme certidão.", observacao.toPlainText());
    // Clicking a cell of the second row moves the data set to row 1, and the box follows it.
    const QRect segunda = grade.visualRect(grade.model()->index(1, 1));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, segunda.center());
    EXPECT_EQ(1, historico.row());
    EXPECT_EQ("Processo criminal encontrado.", observacao.toPlainText());
}

// When the observation is not the first column it stays in the grid titled Observação, and the box
// still shows the current row's text.
TEST_F(HistoricoStatus, AnObservationThatIsNotTheFirstColumnStaysInTheGrid) {
    const auto dialogo =
        janela("SELECT HS.DTALT, HS.DSOBS FROM HISTALTSTATUS HS (NOLOCK) WHERE HS.CDPFJ = 10 "
               "ORDER BY HS.DTALT DESC");
    EXPECT_EQ(titulos(filho<QTableView>(*dialogo, "wwdbHistAltStatus")),
              (QStringList{"Data Alteração", "Observação"}));
    EXPECT_EQ("Processo arquivado, conforme certidão.",
              filho<QPlainTextEdit>(*dialogo, "dbmObs").toPlainText());
}

} // namespace
