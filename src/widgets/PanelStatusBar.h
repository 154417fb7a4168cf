#pragma once

#include <QStatusBar>

class QLabel;

namespace quiral {

// A status bar of fixed panels addressed by position.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);

    // A width of 0 leaves the panel as wide as its text.
    void addPanel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft, int stretch = 0,
                  int width = 0);
    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    QList<QLabel*> panels_;
};

} // namespace quiral
