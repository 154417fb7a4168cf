#pragma once

#include "dialogs/TfrmDebug.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramLocation.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace quiral {

// Where the statement routines put their statement text for the operator to paste.
class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    virtual void copia(const QString& texto) = 0;
};

// The system clipboard.
class AreaTransferenciaSistema : public AreaTransferencia {
public:
    void copia(const QString& texto) override;
};

// What the statement routines need around them: boxes, the program's folder for logs, the clock,
// the clipboard, and the SQL trace switch with its debug window.
class AmbienteSql {
public:
    AmbienteSql(MessageBoxes& caixas, ProgramLocation local, Clock& relogio, AreaTransferencia& area);
    ~AmbienteSql();
    AmbienteSql(const AmbienteSql&) = delete;
    AmbienteSql& operator=(const AmbienteSql&) = delete;

    MessageBoxes& caixas() const { return caixas_; }
    const ProgramLocation& local() const { return local_; }
    Clock& relogio() const { return relogio_; }
    AreaTransferencia& areaTransferencia() const { return area_; }

    // On: the debug window is created hidden and receives the traces; off: it is destroyed.
    void ligaTraceSql(bool ligado, QWidget* pai = nullptr);
    bool traceSql() const { return frmDebug_ != nullptr; }
    TfrmDebug* frmDebug() const { return frmDebug_; }

private:
    MessageBoxes& caixas_;
    ProgramLocation local_;
    Clock& relogio_;
    AreaTransferencia& area_;
    QPointer<TfrmDebug> frmDebug_;
};

} // namespace quiral
