#include "AmbienteSql.h"

#include "dialogs/TfrmDebug.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quiral {

void AreaTransferenciaSistema::copia(const QString& texto) { QGuiApplication::clipboard()->setText(texto); }

AmbienteSql::AmbienteSql(MessageBoxes& caixas, ProgramLocation local, Clock& relogio, AreaTransferencia& area)
    : caixas_(caixas), local_(std::move(local)), relogio_(relogio), area_(area) {}

AmbienteSql::~AmbienteSql() { delete frmDebug_.data(); }

void AmbienteSql::ligaTraceSql(bool ligado, QWidget* pai) {
    if (ligado && !frmDebug_)
        frmDebug_ = new TfrmDebug(caixas_, pai);
    else if (!ligado && frmDebug_)
        delete frmDebug_.data();
}

} // namespace quiral
