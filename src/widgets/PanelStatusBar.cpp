#include "PanelStatusBar.h"

#include <QLabel>

namespace quiral {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
}

void PanelStatusBar::addPanel(const QString& text, Qt::Alignment alignment, int stretch, int width) {
    auto* panel = new QLabel(text, this);
    panel->setObjectName(QString("painel%1").arg(panels_.size()));
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(width > 0 ? width : 40);
    addPermanentWidget(panel, stretch);
    panels_.append(panel);
}

QString PanelStatusBar::panelText(int index) const {
    return panels_.value(index) ? panels_[index]->text() : QString();
}

void PanelStatusBar::setPanelText(int index, const QString& text) {
    if (QLabel* panel = panels_.value(index))
        panel->setText(text);
}

} // namespace quiral
