/*
 * Sizes table columns by measuring the header's own hint and the display texts of a sample of
 * rows. ajustaLargurasColunas walks every section and skips those ajustavel rejects. It sets each
 * remaining section to the largest of three widths: the header hint, the capped content width plus
 * the cell margin, and the requested character width plus the margin.
 */
#include "widgets/LargurasColunas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace quiral {

namespace {

int larguraTexto(const QTableView& grade, const QModelIndex& indice) {
    const QString texto = indice.data(Qt::DisplayRole).toString();
    if (texto.isEmpty())
        return 0;
    // A cell that gives its own font through FontRole is measured in that font; any other cell is
    // measured in the grid's font.
    const QVariant fonte = indice.data(Qt::FontRole);
    return fonte.isValid() ? QFontMetrics(fonte.value<QFont>()).horizontalAdvance(texto)
                           : grade.fontMetrics().horizontalAdvance(texto);
}

int ultimaVisivel(const QHeaderView& cabecalho) {
    // Walking visual positions from the right finds the section shown last, even after sections
    // have been moved or hidden.
    for (int visual = cabecalho.count() - 1; visual >= 0; --visual)
        if (!cabecalho.isSectionHidden(cabecalho.logicalIndex(visual)))
            return cabecalho.logicalIndex(visual);
    return -1;
}

int larguraConteudo(const QTableView& grade, int secao, int linhas) {
    const QAbstractItemModel& modelo = *grade.model();
    int maior = 0;
    // Only the first `linhas` rows are measured, which keeps the cost bounded on large results.
    for (int linha = 0; linha < linhas; ++linha)
        maior = std::max(maior, larguraTexto(grade, modelo.index(linha, secao)));
    return maior;
}

// The header sizes its stretched and fitted sections itself; the stretched last section takes the
// width given as its least.
bool ajustavel(const QHeaderView& cabecalho, int secao) {
    if (cabecalho.isSectionHidden(secao))
        return false;
    switch (cabecalho.sectionResizeMode(secao)) {
    case QHeaderView::Interactive:
    case QHeaderView::Fixed:
        return true;
    case QHeaderView::Stretch:
        return cabecalho.stretchLastSection() && secao == ultimaVisivel(cabecalho);
    default:
        return false;
    }
}

} // namespace

int margemCelula(const QTableView& grade) {
    // The focus-frame margin plus one pixel goes on each side, and the grid line adds one: a style
    // margin of 2 gives 2*3+1 = 7.
    const int margem = grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
    return 2 * margem + (grade.showGrid() ? 1 : 0);
}

void ajustaLargurasColunas(QTableView& grade, const std::function<int(int secao)>& caracteres, int amostra) {
    if (!grade.model())
        return;
    QHeaderView& cabecalho = *grade.horizontalHeader();
    const int caractere = grade.fontMetrics().averageCharWidth();
    const int margem = margemCelula(grade);
    const int linhas = std::min(grade.model()->rowCount(), amostra);
    for (int secao = 0; secao < cabecalho.count(); ++secao) {
        if (!ajustavel(cabecalho, secao))
            continue;
        // With an average character width of 7 pixels, content is capped at 60*7 = 420 pixels,
        // however long the text is.
        const int conteudo =
            std::min(larguraConteudo(grade, secao, linhas), kCaracteresMaximosConteudo * caractere);
        // Without a callback there is no requested width, and a callback that returns 0 has the
        // same effect.
        const int pedida = caracteres ? caracteres(secao) * caractere : 0;
        // The section takes the largest of the three widths, so a request narrower than the
        // content never cuts the content.
        cabecalho.resizeSection(
            secao, std::max({cabecalho.sectionSizeHint(secao), conteudo + margem, pedida + margem}));
    }
}

} // namespace quiral
