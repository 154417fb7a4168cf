#include "PanelStatusBar.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <numeric>
#include <vector>

namespace quiral {

namespace {

constexpr int larguraSemTexto = 40;
constexpr int folgaTexto = 4;
constexpr int espacoEntrePaineis = 2;

struct MedidaPainel {
    int minima;
    int desejada;
    int stretch;
};

// What is left after every panel got its width goes to the stretching panels by their stretch,
// or to the last panel when none stretches.
void distribuiSobra(const std::vector<MedidaPainel>& medidas, std::vector<int>& larguras, int sobra) {
    if (sobra <= 0 || medidas.empty())
        return;
    const int total = std::accumulate(medidas.begin(), medidas.end(), 0,
                                      [](int soma, const MedidaPainel& m) { return soma + m.stretch; });
    if (total == 0) {
        larguras.back() += sobra;
        return;
    }
    int dada = 0;
    size_t ultimo = 0;
    for (size_t i = 0; i < medidas.size(); ++i) {
        if (medidas[i].stretch <= 0)
            continue;
        const int parte = sobra * medidas[i].stretch / total;
        larguras[i] += parte;
        dada += parte;
        ultimo = i;
    }
    larguras[ultimo] += sobra - dada;
}

// Every panel gets its minimum; then the growth its text asks for, smallest first, so that one
// long text gives way before the short ones.
std::vector<int> distribuiLarguras(const std::vector<MedidaPainel>& medidas, int largura) {
    std::vector<int> larguras;
    int sobra = largura;
    for (const MedidaPainel& m : medidas) {
        larguras.push_back(m.minima);
        sobra -= m.minima;
    }
    std::vector<size_t> ordem(medidas.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::ranges::stable_sort(ordem, {}, [&](size_t i) { return medidas[i].desejada - medidas[i].minima; });
    for (size_t i : ordem) {
        const int cresce = std::clamp(medidas[i].desejada - medidas[i].minima, 0, std::max(sobra, 0));
        larguras[i] += cresce;
        sobra -= cresce;
    }
    distribuiSobra(medidas, larguras, sobra);
    return larguras;
}

} // namespace

// One panel: a sunken frame around a text that is cut short with an ellipsis when it has to.
class PanelStatusBar::Painel : public QLabel {
public:
    Painel(const QString& texto, Qt::Alignment alinhamento, int stretch, int largura, QWidget* pai)
        : QLabel(texto, pai), largura_(largura > 0 ? largura : larguraSemTexto), stretch_(stretch) {
        setAlignment(alinhamento | Qt::AlignVCenter);
        setFrameShape(QFrame::StyledPanel);
        setTextFormat(Qt::PlainText);
    }

    MedidaPainel medida() const { return {largura_, desejada(), stretch_}; }
    QSize sizeHint() const override { return {desejada(), altura()}; }
    QSize minimumSizeHint() const override { return {largura_, altura()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        drawFrame(&pintor);
        const QRect area = areaTexto();
        const QString visivel = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&pintor, area, int(alignment()), palette(), isEnabled(), visivel,
                              foregroundRole());
    }

private:
    QRect areaTexto() const { return contentsRect().adjusted(folgaTexto, 0, -folgaTexto, 0); }
    int desejada() const {
        // Rounded up: the ellipsis cuts a text that lacks a fraction of a pixel.
        const qreal largura = QFontMetricsF(font()).horizontalAdvance(text());
        const int texto = qCeil(largura) + 2 * (frameWidth() + folgaTexto);
        return std::max(largura_, texto);
    }
    int altura() const { return fontMetrics().height() + 2 * frameWidth() + 2; }

    int largura_;
    int stretch_;
};

// The row of panels, laid out by distribuiLarguras.
class PanelStatusBar::Linha : public QWidget {
public:
    using QWidget::QWidget;

    Painel* painel(int indice) const {
        return indice >= 0 && indice < int(paineis_.size()) ? paineis_[size_t(indice)] : nullptr;
    }
    int quantos() const { return int(paineis_.size()); }
    void adiciona(Painel* painel) {
        paineis_.push_back(painel);
        painel->show();
        mudou();
    }
    void mudou() {
        updateGeometry();
        posiciona();
    }
    QSize sizeHint() const override {
        return soma([](const Painel& p) { return p.sizeHint(); });
    }
    // Wide enough for every text as far as the screen allows, and never below the panels' widths.
    QSize minimumSizeHint() const override {
        const QSize justa = sizeHint();
        const int base = soma([](const Painel& p) { return p.minimumSizeHint(); }).width();
        return {std::clamp(justa.width(), base, std::max(base, larguraNaTela())), justa.height()};
    }

protected:
    void resizeEvent(QResizeEvent*) override { posiciona(); }

private:
    template <typename Medida> QSize soma(Medida medida) const {
        QSize total(std::max(0, quantos() - 1) * espacoEntrePaineis, 0);
        for (const Painel* p : paineis_)
            total = {total.width() + medida(*p).width(), std::max(total.height(), medida(*p).height())};
        return total;
    }
    // The width the row can have on its screen, beside what its window puts around it.
    int larguraNaTela() const {
        const int bordas = isVisible() ? window()->width() - width() : 0;
        return screen()->availableGeometry().width() - bordas;
    }
    void posiciona() {
        std::vector<MedidaPainel> medidas;
        for (const Painel* p : paineis_)
            medidas.push_back(p->medida());
        const int espacos = std::max(0, quantos() - 1) * espacoEntrePaineis;
        const std::vector<int> larguras = distribuiLarguras(medidas, width() - espacos);
        int x = 0;
        for (size_t i = 0; i < paineis_.size(); ++i) {
            paineis_[i]->setGeometry(x, 0, larguras[i], height());
            x += larguras[i] + espacoEntrePaineis;
        }
    }

    std::vector<Painel*> paineis_;
};

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent), linha_(new Linha(this)) {
    setSizeGripEnabled(false);
    addPermanentWidget(linha_, 1);
}

void PanelStatusBar::addPanel(const QString& text, Qt::Alignment alignment, int stretch, int width) {
    auto* painel = new Painel(text, alignment, stretch, width, linha_);
    painel->setObjectName(QString("painel%1").arg(linha_->quantos()));
    linha_->adiciona(painel);
}

int PanelStatusBar::panelCount() const {
    return linha_->quantos();
}

QString PanelStatusBar::panelText(int index) const {
    const Painel* painel = linha_->painel(index);
    return painel ? painel->text() : QString();
}

// The same text again changes nothing: the counters are set after every load, mostly unchanged,
// and laying the row out again measures every panel's text.
void PanelStatusBar::setPanelText(int index, const QString& text) {
    Painel* painel = linha_->painel(index);
    if (!painel || painel->text() == text)
        return;
    painel->setText(text);
    linha_->mudou();
}

} // namespace quiral
