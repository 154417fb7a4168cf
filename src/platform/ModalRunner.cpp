/*
 * Centres the dialog first, then runs it modally and returns its result.
 */
#include "ModalRunner.h"

#include "CentralizaJanela.h"

#include <QDialog>

namespace quiral {

int QtModalRunner::run(QDialog& dialog) {
    centralizaJanela(dialog);
    return dialog.exec();
}

} // namespace quiral
