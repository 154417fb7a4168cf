#include "ModalRunner.h"

#include <QDialog>

namespace quiral {

int QtModalRunner::run(QDialog& dialog) { return dialog.exec(); }

} // namespace quiral
