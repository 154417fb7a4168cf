#pragma once

#include <QStatusBar>

namespace quiral {

// A status bar of panels addressed by position. A panel is never narrower than its width and
// grows to fit its text; panels with a stretch share the width the others leave, and when none
// has one the last panel takes it. Texts widen the bar only as far as the screen allows: when
// they do not all fit, the one that asks for the most gives way first, cut short with an ellipsis.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);

    // A width of 0 leaves the panel as wide as its text, and at least 40 pixels.
    void addPanel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft, int stretch = 0,
                  int width = 0);
    int panelCount() const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    class Painel;
    class Linha;

    Linha* linha_;
};

} // namespace quiral
