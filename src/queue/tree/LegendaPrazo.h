#pragma once

#include <QWidget>

namespace quiral {

// The colour legend of the deadline scale, shown under the information panel.
class LegendaPrazo : public QWidget {
    Q_OBJECT
public:
    explicit LegendaPrazo(QWidget* parent = nullptr);
};

} // namespace quiral
