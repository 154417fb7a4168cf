#include "MessageBoxes.h"

#include <QApplication>

namespace quiral {

QMessageBox::StandardButton QtMessageBoxes::show(const MessageBoxSpec& box) {
    QMessageBox dialog(box.icon, box.caption, box.text, box.buttons, QApplication::activeWindow());
    if (box.defaultButton != QMessageBox::NoButton)
        dialog.setDefaultButton(box.defaultButton);
    return static_cast<QMessageBox::StandardButton>(dialog.exec());
}

} // namespace quiral
