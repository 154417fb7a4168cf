/*
 * Tests ajustaLargurasColunas on a two-column QTableView whose last section stretches. In each
 * case the first column has a title, a text in its middle row and a width in characters asked for
 * through the callback, and it must be at least as wide as each of the three. Long free text with
 * no width asked for is cut near kCaracteresMaximosConteudo characters while its title stays
 * whole. A stretched last column never drops below its text, yet it still fills a wider grid.
 */
#include "widgets/LargurasColunas.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// A column with its title, what its rows show and the width the window asks for in characters;
// the grid has a second column after it.
struct CasoLargura {
    const char* nome;
    QString titulo;
    QString texto;
    int caracteres;
};

class LargurasColunasTest : public testing::TestWithParam<CasoLargura> {
protected:
    LargurasColunasTest() {
        // Rows 0 and 2 hold "1", so only row 1 carries the case's text; "Operador" with "ANA" is
        // the stretched last section.
        modelo.setHorizontalHeaderLabels({GetParam().titulo, "Operador"});
        for (int linha = 0; linha < 3; ++linha)
            modelo.appendRow(
                {new QStandardItem(linha == 1 ? GetParam().texto : "1"), new QStandardItem("ANA")});
        grade.setModel(&modelo);
        grade.horizontalHeader()->setStretchLastSection(true);
        grade.resize(300, 200);
    }
    int largura() const { return grade.horizontalHeader()->sectionSize(0); }
    // The width the cell leaves for its text, as the style paints it.
    int espacoTexto(const QModelIndex& indice) const {
        // Each side loses the focus-frame margin plus one pixel: with a 2-pixel metric, a
        // 100-pixel cell leaves 100 - 2 * 3 = 94 pixels.
        const int margem = grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
        return grade.visualRect(indice).width() - 2 * margem;
    }
    int caractere() const { return grade.fontMetrics().averageCharWidth(); }

    QStandardItemModel modelo;
    QTableView grade;
};

TEST_P(LargurasColunasTest, AColumnHoldsItsTitleItsTextAndTheWidthAskedFor) {
    // Only section 0 asks for a width; any other section gets 0 characters, which asks for
    // nothing.
    ajustaLargurasColunas(grade, [](int secao) { return secao == 0 ? GetParam().caracteres : 0; });
    const QHeaderView& cabecalho = *grade.horizontalHeader();
    const int margemTitulo = grade.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
    // The title needs its own advance plus PM_HeaderMargin on both sides.
    EXPECT_GE(largura(), cabecalho.fontMetrics().horizontalAdvance(GetParam().titulo) + 2 * margemTitulo);
    EXPECT_GE(espacoTexto(modelo.index(1, 0)), grade.fontMetrics().horizontalAdvance(GetParam().texto));
    // For example, 18 characters with an average character width of 7 pixels need at least 126
    // pixels.
    EXPECT_GE(largura(), GetParam().caracteres * caractere());
}

// In the cases the title is wider than the request, dates reach past 10 characters, and a request
// is wider than its one-character content.
INSTANTIATE_TEST_SUITE_P(
    Colunas, LargurasColunasTest,
    testing::Values(CasoLargura{"TituloMaisLargoQueOPedido", "Dt. Registro/Inclusão", "10/03/2026", 10},
                    CasoLargura{"DataAteOsMinutos", "Data da Operação", "10/03/2026 15:42", 10},
                    CasoLargura{"DataAteOsSegundos", "Data da Operação", "10/03/2026 15:42:07", 18},
                    CasoLargura{"PedidoMaisLargoQueOConteudo", "N°", "7", 12}),
    [](const testing::TestParamInfo<CasoLargura>& caso) { return std::string(caso.param.nome); });

class ConteudoLongoTest : public LargurasColunasTest {};

// Free text would widen the grid without end: past the limit it is cut, its title still whole.
TEST_P(ConteudoLongoTest, LongFreeTextIsCutAtTheLimit) {
    // No callback is given, so content and title alone decide the width; 200 'M's go far past the
    // limit.
    ajustaLargurasColunas(grade);
    EXPECT_LT(espacoTexto(modelo.index(1, 0)), grade.fontMetrics().horizontalAdvance(GetParam().texto));
    // Two characters above the limit are allowed as slack for the cell's margins.
    EXPECT_LE(largura(), (kCaracteresMaximosConteudo + 2) * caractere());
    EXPECT_GE(largura(), grade.horizontalHeader()->fontMetrics().horizontalAdvance(GetParam().titulo));
}

INSTANTIATE_TEST_SUITE_P(Colunas, ConteudoLongoTest,
                         testing::Values(CasoLargura{"Observacao", "Observação", QString(200, 'M'), 0}),
                         [](const testing::TestParamInfo<CasoLargura>& caso) {
                             return std::string(caso.param.nome);
                         });

// The stretched last column fills the grid, but never narrower than its text.
TEST(LargurasColunasUltima, TheStretchedLastColumnKeepsItsText) {
    QStandardItemModel modelo;
    modelo.setHorizontalHeaderLabels({"N°", "Tipo de Restrição"});
    modelo.appendRow({new QStandardItem("1"), new QStandardItem("PROTESTO (CADASTRO ANTIGO) EM CARTÓRIO")});
    QTableView grade;
    grade.setModel(&modelo);
    grade.horizontalHeader()->setStretchLastSection(true);
    // At 120 pixels the grid is narrower than the last column's text, so the stretch alone would
    // leave that column short.
    grade.resize(120, 100);
    ajustaLargurasColunas(grade);
    const int texto = grade.fontMetrics().horizontalAdvance(modelo.item(0, 1)->text());
    EXPECT_GE(grade.horizontalHeader()->sectionSize(1), texto);
    grade.resize(2000, 100);
    grade.show();
    // Once the grid is 2000 pixels wide and shown, the stretch takes over and the text's width
    // does not hold the section at its minimum.
    EXPECT_GT(grade.horizontalHeader()->sectionSize(1), texto + 1000);
}

} // namespace
