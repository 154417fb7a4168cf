#pragma once

#include <QMainWindow>

namespace quiral {

class Tdm;

// The main window of the research module.
class TfrmPrincNew : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincNew(Tdm& dm, QWidget* parent = nullptr);
};

} // namespace quiral
