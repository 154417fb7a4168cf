/*
 * Measures the grids of the item windows once they are shown. Each test inserts the rows a grid
 * will list and opens the window for an item with abre. It then expects cortadas to find no title
 * and no cell text wider than its column. abre keeps the window in the fixture's janela so that
 * cortadas can find the grid by name afterwards.
 */
#include "JanelaItemFixture.h"
#include "items/antcrim/TfrmCadAntCrimNew.h"
#include "items/refcom/TfrmCadRefComNew.h"
#include "items/refpes/TfrmCadRefPesNew.h"
#include "support/Filhos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// The earlier findings of the item windows show each column whole: its title and the texts of its
// rows, whatever width the window asks for in characters.
class ColunasHistoricoTest : public JanelaItemFixture {
protected:
    // Initialises the window for the item before showing it. It then waits until the window is
    // exposed so the columns have their final widths when measured.
    template <typename Janela> void abre(int cdPesq) {
        auto nova = std::make_unique<Janela>(recursos());
        nova->inicializa(cdPesq);
        janela = std::move(nova);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    // "Title" for a title cut, "Title: text" for a text cut; free text past the grid's limit is
    // meant to be cut. An empty grid would prove nothing.
    QStringList cortadas(const char* nome) const {
        const auto& grade = filho<QTableView>(*janela, nome);
        const QHeaderView& cabecalho = *grade.horizontalHeader();
        const QStyle& estilo = *grade.style();
        // A title needs its text width plus the header margin on each side; a cell needs the
        // focus-frame margin plus one pixel on each side.
        const int margemTitulo = estilo.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
        const int margemTexto = estilo.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
        QStringList cortes;
        // An empty model is reported as a cut, so a grid with no rows never passes.
        if (grade.model()->rowCount() == 0)
            cortes << "nenhuma linha";
        for (int secao = 0; secao < cabecalho.count(); ++secao) {
            const QString titulo = grade.model()->headerData(secao, Qt::Horizontal).toString();
            // Example: a title 50 pixels wide with a 4-pixel margin needs 58 pixels, so a 57-pixel
            // section lists it.
            if (cabecalho.sectionSize(secao) <
                cabecalho.fontMetrics().horizontalAdvance(titulo) + 2 * margemTitulo)
                cortes << titulo;
            for (int linha = 0; linha < grade.model()->rowCount(); ++linha) {
                const QModelIndex indice = grade.model()->index(linha, secao);
                const QString texto = indice.data().toString();
                // A cell counts as cut when its visual width less both margins is below its text's
                // width; a text of 61 characters is never checked.
                if (texto.size() <= 60 && grade.visualRect(indice).width() - 2 * margemTexto <
                                              grade.fontMetrics().horizontalAdvance(texto))
                    cortes << titulo + ": " + texto;
            }
        }
        return cortes;
    }

    std::unique_ptr<QWidget> janela;
};

TEST_F(ColunasHistoricoTest, TheChangeLogShowsTheWholeMomentOfEachOperation) {
    // One change-log row whose moment, seconds included, is the text the moment column must fit.
    exec("INSERT INTO HistRefPes (CdPFJ, cdRefPes, dsTipoOperacao, dtOperacao, dsNome, dsNomeAnt, "
         "flClassifRef, "
         "flClassifRefAnt) VALUES (10, 1, 'ALTERAÇÃO', '2026-03-10 15:42:07', 'JOAQUIM', 'JOAO', 0, 2)");
    abre<TfrmCadRefPesNew>(10);
    EXPECT_EQ(cortadas("grdHistorico"), QStringList());
}

TEST_F(ColunasHistoricoTest, EarlierCriminalFindingsShowTheirLegalProvisionWhole) {
    solicitacao(2, ana, 5, {{2, 1, 15}});
    // One earlier criminal finding of the person, with its legal provision from EnquadLegal and
    // its process situation from ComboFixa.
    exec(R"(
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (157, '171', 'ESTELIONATO', 'CP', 'TJ-SP', 1)
INSERT INTO ComboFixa (dsChave, cdCodigo, dsDesc) VALUES ('SITPROC', 1, 'EM ANDAMENTO')
INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, dsNomeVitima, cdResultProces, CdCid, dtConsulta, CdOp)
  VALUES (9, 7, 10, 157, 'TJ-SP', '2ª Vara Criminal', 'POSTO SERRANO', 1, 2, '2025-11-03 09:00:00', 17)
)");
    abre<TfrmCadAntCrimNew>(22);
    EXPECT_EQ(cortadas("grdHistorico"), QStringList());
}

TEST_F(ColunasHistoricoTest, EarlierCommercialFindingsAndTheirDocumentsShowWhole) {
    solicitacao(2, ana, 5, {{1, 1, 15}});
    // An earlier commercial finding and one document of it, whose value of 1250000.75 must fit its
    // column.
    exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (102, 'CHEQUE SEM FUNDOS', 4, 'SPC', 1, 1)
INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs, dtConsulta, CdOp)
  VALUES (5, 102, 10, 102, -1, 'SERASA', 'obs', '2025-11-03 09:00:00', 17)
INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc, vlDoc, dtBaixa, CdOp) VALUES (5, 10, 2, '8501019', 1250000.75, '2025-12-01', 15)
)");
    abre<TfrmCadRefComNew>(21);
    EXPECT_EQ(cortadas("grdHistorico"), QStringList());
    EXPECT_EQ(cortadas("grdDocumentosHistorico"), QStringList());
}

// The entries of this item as well: the references' name is the widest column and shows whole.
TEST_F(ColunasHistoricoTest, TheReferencesShowTheirNamesWholeInTheWidestColumn) {
    exec("INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, nrFone1, flClassifRef, CdPesq, dtVerificacao, CdOp) "
         "VALUES (10, 1, 'JOSE REFERENCIA DA SILVA SANTOS', '1932221100', 0, 10, '2026-03-09 10:00:00', 17)");
    abre<TfrmCadRefPesNew>(10);
    EXPECT_EQ(cortadas("grdEntradas"), QStringList());
    const QHeaderView& cabecalho = *filho<QTableView>(*janela, "grdEntradas").horizontalHeader();
    // Column 1 must be strictly wider than every other column.
    for (int secao = 0; secao < cabecalho.count(); ++secao)
        if (secao != 1)
            EXPECT_GT(cabecalho.sectionSize(1), cabecalho.sectionSize(secao)) << secao;
    // Without word wrap a long name stays on one line, so the width check alone decides whether it
    // shows whole.
    EXPECT_FALSE(filho<QTableView>(*janela, "grdEntradas").wordWrap());
    // Twelve digits and the box's own margins.
    QLineEdit& fone = filho<QLineEdit>(*janela, "edtNrFone2");
    EXPECT_GE(fone.width(), fone.fontMetrics().horizontalAdvance(QString(12, '9')));
}

TEST_F(ColunasHistoricoTest, TheDocumentsOfAnEntryShowWhole) {
    solicitacao(2, ana, 5, {{1, 1, 15}});
    // Here the finding belongs to request 21, the one opened, so it is listed among this item's
    // entries along with its document, check count and dates.
    exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (102, 'CHEQUE SEM FUNDOS', 4, 'SPC', 1, 1)
INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs, dtConsulta, CdOp)
  VALUES (5, 21, 10, 102, -1, 'SERASA DO BRASIL', 'obs', '2026-03-09 09:00:00', 17)
INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc, vlDoc, qtdChqs, dtRegOcorrencia, dtUltOcorrencia, CdOp)
  VALUES (5, 10, 2, '8501019', 1250000.75, 3, '2025-12-01', '2026-01-15', 15)
)");
    abre<TfrmCadRefComNew>(21);
    EXPECT_EQ(cortadas("grdEntradas"), QStringList());
    EXPECT_EQ(cortadas("grdDocumentos"), QStringList());
}

} // namespace
} // namespace quiral::test
