#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace quiral {

class AmbienteSql;
class TfrmDebug;

// The SQL trace switch of the main window: a checkable menu entry that shows whether tracing is
// on. On, the debug window receives the traced statements and is shown; closing it turns
// tracing off, so the entry always tells the truth.
class InterruptorTrace : public QObject {
    Q_OBJECT
public:
    InterruptorTrace(AmbienteSql& ambiente, QWidget& janela);
    ~InterruptorTrace() override;

    QAction* acao() const { return acao_; }

private:
    void liga(bool ligado);
    void desliga();

    AmbienteSql& ambiente_;
    QWidget& janela_;
    QAction* acao_;
    QPointer<TfrmDebug> frmDebug_;
};

} // namespace quiral
